// Look-ups on a template.
#include "Template.h"

#include "ado/SqlScan.h"

namespace reports {

// Sections other than group ones hold group 0, so the default matches them. The pointer goes stale
// when sections grows.
const Section* Template::Find(Section_Kind kind, int group) const {
    for (const Section& s : sections)
        if (s.kind == kind && s.group == group) return &s;
    return nullptr;
}

// A missing section counts as height 0, so sums of heights need no test.
int Template::Height_Of(Section_Kind kind, int group) const {
    const Section* s = Find(kind, group);
    return s ? s->height : 0;
}

int Template::Parameter_Index(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (ado::sql::Same_Text(parameters[i].name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace reports

// Sort field texts.
#include "Sort_Fields.h"

#include <cctype>

#include "Report_Errors.h"
#include "ado/SqlScan.h"
#include "vb/Error.h"

namespace reports {

// Writes the sign and braces whichever form Add read: position 1 gives specs_[0], such as
// "-{Monday}".
std::string Sort_Fields::Item(long position) const {
    if (position < 1 || position > Count()) vb::Raise(vb::vbErrSubscriptOutOfRange, "reports.Sort_Fields.Item");
    const Sort_Spec& s = specs_[static_cast<size_t>(position - 1)];
    return (s.descending ? "-{" : "+{") + s.field + "}";
}

// Peels off the sign, then the braces, trimming after each: " - { Monday } " is stored as Monday,
// descending. Without a sign the field is ascending. Whether the field exists or is already listed
// is not checked.
void Sort_Fields::Add(std::string_view text) {
    std::string_view t = ado::sql::Trim(text);
    Sort_Spec spec;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        spec.descending = t.front() == '-';
        t = ado::sql::Trim(t.substr(1));
    }
    if (t.size() >= 2 && t.front() == '{' && t.back() == '}') t = ado::sql::Trim(t.substr(1, t.size() - 2));
    bool plain = !t.empty();
    for (char c : t) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.');
    if (!plain)
        Raise_Report_Error(errFormula, "Sort_Fields.Add", "\"" + std::string(text) + "\" is no sort field.");
    spec.field = std::string(t);
    specs_.push_back(std::move(spec));
}

// Later fields move down one position, so a loop deleting several has to run from the end.
void Sort_Fields::Delete(long position) {
    if (position < 1 || position > Count()) vb::Raise(vb::vbErrSubscriptOutOfRange, "reports.Sort_Fields.Delete");
    specs_.erase(specs_.begin() + (position - 1));
}

}  // namespace reports

// Field look-up on a run's rows.
#include "Report_Data.h"

#include "Report_Errors.h"
#include "ado/SqlScan.h"

namespace reports {

int Report_Data::Index_Of(std::string_view field) const {
    field = ado::sql::Trim(field);
    if (field.size() >= 2 && field.front() == '{' && field.back() == '}') field = field.substr(1, field.size() - 2);
    const size_t dot = field.rfind('.');
    if (dot != std::string_view::npos) field = field.substr(dot + 1);
    for (size_t i = 0; i < names.size(); ++i)
        if (ado::sql::Same_Text(names[i], field)) return static_cast<int>(i);
    return -1;
}

int Report_Data::Require(std::string_view field, const std::string& what) const {
    const int index = Index_Of(field);
    if (index < 0)
        Raise_Report_Error(errFormula, "Report_Data",
                           what + " names the field " + std::string(field) + ", which the report's query does not return.");
    return index;
}

}  // namespace reports

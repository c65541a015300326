// Field look-up on a run's rows.
#include "Report_Data.h"

#include <limits>

#include "Report_Errors.h"
#include "Value_Compare.h"
#include "ado/SqlScan.h"

namespace reports {

void Report_Rows::push_back(const std::vector<vb::Variant>& row) {
    if (order_.empty() && cells_.names.empty()) {
        columns_ = row.size();
        // The cells' own column count (the result's names) is the rows'.
        cells_.names.assign(columns_, std::string());
    }
    // Both checks come before a cell is added, so a refused row leaves the earlier rows as they
    // were.
    if (row.size() != columns_)
        Raise_Report_Error(errFormula, "Report_Rows", "A row of the report's query has another number of fields.");
    if (order_.size() >= std::numeric_limits<std::uint32_t>::max())
        Raise_Report_Error(errFormula, "Report_Rows", "The report's query returned too many rows.");
    for (const vb::Variant& value : row) cells_.Add(value);
    order_.push_back(static_cast<std::uint32_t>(order_.size()));
}

// Only equal texts take the short way; texts that differ still go to Sort_Order, which may hold
// them equal.
int Report_Rows::Order(size_t a, size_t b, size_t column) const {
    std::string_view x, y;
    if (Text(a, column, x) && Text(b, column, y) && x == y) return 0;
    return Sort_Order(Value(a, column), Value(b, column));
}

// Cells stay where they are and only the place list changes. order names present places, not cell
// rows, hence the look-up through order_: places {2, 0, 1} with order {1, 2, 0} become {0, 1, 2}.
void Report_Rows::Reorder(const std::vector<size_t>& order) {
    std::vector<std::uint32_t> moved;
    moved.reserve(order.size());
    for (size_t place : order) moved.push_back(order_[place]);
    order_ = std::move(moved);
}

// "{Orders.Total}" loses its braces, then all up to the last dot, and is looked up as Total. Of
// two columns with the same name the first is found.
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

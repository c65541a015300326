// The rows of one run, as the query returned them and then selected and
// sorted, and the look-up of fields by name ("Field", "table.Field" and
// "{Field}" all name the column Field, without regard to case).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vb/Variant.h"

namespace reports {

struct Report_Data {
    std::vector<std::string> names;
    std::vector<std::vector<vb::Variant>> rows;

    int Index_Of(std::string_view field) const;  // -1 when the rows have no such field
    // 20515 naming the field and what asked for it when there is none.
    int Require(std::string_view field, const std::string& what) const;
};

}  // namespace reports

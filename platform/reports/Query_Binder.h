// A template's query names its parameters as {?name}.  Before it runs, each
// one becomes a "?" marker with the parameter's value bound to it, so no
// value is ever pasted into the SQL text.  Markers inside literals, quoted
// names and comments are left alone.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ado/Parameter.h"
#include "vb/Variant.h"

namespace reports {

struct Bound_Query {
    std::string sql;
    std::vector<ado::Parameter> parameters;
};

// The names of the {?name} markers, in the order they stand.
std::vector<std::string> Query_Parameter_Names(std::string_view query);

// 20553 for a marker whose parameter has no value.
using Parameter_Value_Of = std::function<const vb::Variant*(std::string_view name)>;
Bound_Query Bind_Query(std::string_view query, const Parameter_Value_Of& value_of);

// The command parameter for a value: whole numbers as Long, other numbers
// as Double, dates as dates, the rest as text.
ado::Parameter Query_Parameter(const vb::Variant& value);

}  // namespace reports

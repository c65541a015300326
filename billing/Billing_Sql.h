// The SQL pieces the billing queries share: the dialect of the module's
// connection and the user's name filters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "ado/Parameter.h"

namespace QX_Billing::Billing_Sql {

// The dialect of gobjADOCon.
ado::Dialect Dialect();

// The module's connection; 91 (object not set) before one is opened or
// handed over.
ado::Connection& Connection();

// Adds " WHERE " (or " AND " once `first` is false) and a LIKE on `column`
// that ignores case on every engine, bound to the filter with each "*"
// turned into "%".  "%" and "_" stay wildcards; an empty filter adds nothing.
void Like_Filter(std::string& sql, std::vector<ado::Parameter>& params, bool& first, std::string_view column,
                 const std::string& filter);

}  // namespace QX_Billing::Billing_Sql

// Small helpers the expense services share for their statements: the
// thread's connection, typed parameters, and reading values that may be
// Null.  Internal to the expense services.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ado/Connection.h"
#include "ado/Parameter.h"
#include "ado/Recordset.h"
#include "ado/SqlText.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Variant.h"

namespace expense_db {

inline ado::Connection& Cn() { return General::Connection(); }

using General::Date_Param;
using General::Double_Param;
using General::Long_Param;
using General::Text_Param;

using General::Whole_Number;

inline double Double_Of(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return 0;
    if (value.IsString()) return vb::Val(value.String());
    return vb::CDbl(value);
}

// The text of a value, Null as empty text.
inline std::string Text_Of(const vb::Variant& value) { return vb::Text(value); }

using General::First_Value;

}  // namespace expense_db

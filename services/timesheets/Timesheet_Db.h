// Small helpers the timesheet services share for their statements: the
// thread's connection, typed parameters, and reading values that may be
// Null.  Internal to the timesheet services; not part of any published
// interface.
#pragma once

#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/Parameter.h"
#include "ado/Recordset.h"
#include "ado/SqlText.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Variant.h"

namespace timesheet_db {

inline ado::Connection& Cn() { return General::Connection(); }

using General::Date_Param;
using General::Double_Param;
using General::Long_Param;
using General::Null_Param;
using General::Text_Param;

using General::Whole_Number;

inline vb::Date Date_Of(const vb::Variant& value) { return vb::CDate(value); }

// The text of a value, Null as empty text.
inline std::string Text_Of(const vb::Variant& value) { return vb::Text(value); }

using General::First_Value;

}  // namespace timesheet_db

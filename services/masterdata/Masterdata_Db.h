// Small helpers shared by the rate, list and permission members: reading
// values that may be Null, one-value look-ups, row arrays for the lists,
// and the duplicate-refusal pattern of the saves.  Internal to the master
// data services; not part of any published interface.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ado/Connection.h"
#include "ado/Parameter.h"
#include "ado/Recordset.h"
#include "ado/SqlText.h"
#include "services/core/General.h"
#include "vb/Array2D.h"
#include "vb/Convert.h"
#include "vb/Variant.h"

namespace md {

using General::Date_Param;
using General::Double_Param;
using General::Long_Param;
using General::Text_Param;

// The text of a value, Null as empty text.
inline std::string Text_Of(const vb::Variant& value) { return vb::Text(value); }

using General::Whole_Number;

// A rate or amount that may be Null (read as 0).
inline double Double_Of(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return 0;
    if (value.IsString()) return vb::Val(value.String());
    return vb::CDbl(value);
}

using General::First_Value;

// The provider's number of the first error the connection reports, 0 when
// it reports none.  Read it before a rollback, which clears the list.
inline long First_Provider_Error(const ado::Connection& connection) {
    return connection.Errors().empty() ? 0 : connection.Errors().front().Number;
}

// The rows of a select as a row array (column first), or no array at all
// when there is no row.  `row_count` receives the number of rows.
inline std::optional<vb::Array2D> Rows_Of(ado::Recordset& rs, long& row_count) {
    if (rs.State() != ado::adStateOpen || rs.EOF_()) return std::nullopt;
    vb::Array2D rows = rs.GetRows();
    row_count = rows.Rows();
    return rows;
}

}  // namespace md

// The hierarchy members' reading helpers; see the header.
#include "services/masterdata/Hierarchy_Query.h"

#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace hierarchy {

vb::Variant Last_Value(const ado::SqlText& sql) {
    ado::Recordset rs = General::Connection().Execute(sql);
    vb::Variant value;
    // Keys are unique, so there is at most one row; should there be more,
    // the last one answers.
    while (!rs.EOF_()) {
        value = rs.Fields(0).Value();
        rs.MoveNext();
    }
    return value;
}

std::string Text_Value(const ado::SqlText& sql) { return vb::Text(Last_Value(sql)); }

long Long_Value(const ado::SqlText& sql) {
    ado::Recordset rs = General::Connection().Execute(sql);
    long value = 0;
    while (!rs.EOF_()) {
        const vb::Variant& v = rs.Fields(0).Value();
        if (v.IsNull() || v.IsEmpty()) vb::Raise(vb::vbErrTypeMismatch);
        value = vb::CLng(v);
        rs.MoveNext();
    }
    return value;
}

double As_Double(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty() || !vb::IsNumeric(value)) vb::Raise(vb::vbErrTypeMismatch);
    return vb::CDbl(value);
}


}  // namespace hierarchy

// Reading a recordset row by row, and the one factory of row sources.
#include "Recordset_Row_Source.h"

namespace reports {

Recordset_Row_Source::Recordset_Row_Source(ado::Recordset rs) : rs_(std::move(rs)) {
    // A recordset that is not open gives no names here, and Read then returns false at once.
    if (rs_.State() == ado::adStateOpen) names_ = rs_.Field_Names();
}

bool Recordset_Row_Source::Read(std::vector<vb::Variant>& row) {
    if (rs_.State() != ado::adStateOpen || rs_.EOF_()) return false;
    const int count = rs_.FieldCount();
    row.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) row[static_cast<size_t>(i)] = rs_[i];
    // Moves on only after the copy: an opened recordset already stands on its first row, so moving
    // first would lose that row.
    rs_.MoveNext();
    return true;
}

std::unique_ptr<Row_Source> Open_Rows(ado::Connection& connection, const std::string& sql,
                                      const std::vector<ado::Parameter>& parameters) {
    return std::make_unique<Recordset_Row_Source>(connection.Execute(sql, parameters));
}

}  // namespace reports

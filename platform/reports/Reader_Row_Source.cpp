// Reading a forward-only reader row by row, and the one factory of row
// sources.
#include "Reader_Row_Source.h"

namespace reports {

Reader_Row_Source::Reader_Row_Source(ado::Reader reader) : reader_(std::move(reader)) {
    for (int i = 0; i < reader_.FieldCount(); ++i) names_.push_back(reader_.Name(i));
}

bool Reader_Row_Source::Read(std::vector<vb::Variant>& row) {
    if (!reader_.Is_Open() || !reader_.Read()) return false;
    const int count = reader_.FieldCount();
    row.resize(static_cast<size_t>(count));
    // Straight into the caller's row, whose texts keep their buffers.
    for (int i = 0; i < count; ++i) reader_.Value_Into(i, row[static_cast<size_t>(i)]);
    return true;
}

std::unique_ptr<Row_Source> Open_Rows(ado::Connection& connection, const std::string& sql,
                                      const std::vector<ado::Parameter>& parameters) {
    return std::make_unique<Reader_Row_Source>(connection.Read(sql, parameters));
}

}  // namespace reports

// SQL text with its positional parameters, built piece by piece, so that
// values (a user's text, a date the program computed) travel as bound
// parameters while the statement's shape stays as the caller writes it:
//
//   SqlText sql;
//   sql << "SELECT StatusID FROM tblTimesheets WHERE ResourceID = ";
//   sql.Value(adInteger, id) << " AND TimesheetDate = ";
//   sql.Date(week);
//   connection.Execute(sql);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Parameter.h"

namespace ado {

class SqlText {
public:
    SqlText() = default;
    explicit SqlText(std::string_view text) : text_(text) {}

    // SQL as written (no user values here).
    SqlText& operator<<(std::string_view piece) {
        text_ += piece;
        return *this;
    }
    // A "?" marker and its value.
    SqlText& Value(DataTypeEnum type, vb::Variant value) {
        text_ += '?';
        parameters_.push_back(CreateParameter({}, type, std::move(value)));
        return *this;
    }
    SqlText& Text(std::string_view value) { return Value(adVarChar, vb::Variant(value)); }
    SqlText& Long(long value) { return Value(adInteger, vb::Variant(value)); }
    // A date bound as a date: the same value on every kind, where the SQL
    // text would otherwise carry a literal ('yyyy mm dd hh:mm:ss' or #...#).
    SqlText& Date(vb::Date value) { return Value(adDate, vb::Variant(value)); }

    const std::string& Sql() const { return text_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }

private:
    std::string text_;
    std::vector<Parameter> parameters_;
};

}  // namespace ado

// SQL text with its positional parameters, built piece by piece, so that
// every "?" marker is written together with its value and none can be
// counted against a separate list:
//
//   SqlText sql("SELECT StatusID FROM tblTimesheets WHERE ResourceID = ", Long_Param(id),
//               " AND TimesheetDate = ", Date_Param(week));
//   sql << " AND StatusID = " << Long_Param(state);
//   connection.Execute(sql);
//
// A piece of SQL text holding a marker of its own is refused (error 5): it
// would take the value meant for the next marker.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Parameter.h"
#include "../vb/Date.h"

namespace ado {

// The values of a list of markers, written as one piece:
// SqlText("INSERT INTO t (a, b, c) VALUES (", Values{pa, pb, pc}, ")")
// gives "(?, ?, ?)" with the three values in order.
class Values {
public:
    Values(std::initializer_list<Parameter> items) : items_(items) {}
    explicit Values(std::vector<Parameter> items) : items_(std::move(items)) {}
    const std::vector<Parameter>& Items() const { return items_; }

private:
    std::vector<Parameter> items_;
};

class SqlText {
public:
    SqlText() = default;
    // SQL as written, without values.
    explicit SqlText(std::string_view text) { *this << text; }
    // Pieces of SQL text, parameters and fragments in the order they stand.
    template <class... Parts>
        requires(sizeof...(Parts) > 1)
    explicit SqlText(Parts&&... parts) {
        (*this << ... << std::forward<Parts>(parts));
    }

    // SQL as written (no user values here, and no markers).
    SqlText& operator<<(std::string_view piece);
    // A "?" marker and its value.
    SqlText& operator<<(Parameter value);
    // Another statement piece with its own values, appended in place.
    SqlText& operator<<(const SqlText& fragment);
    // "?, ?, ?": one marker for each value, in order.
    SqlText& operator<<(const Values& values);

    SqlText& Value(DataTypeEnum type, vb::Variant value) { return *this << CreateParameter({}, type, std::move(value)); }
    SqlText& Text(std::string_view value) { return Value(adVarChar, vb::Variant(value)); }
    SqlText& Long(long value) { return Value(adInteger, vb::Variant(value)); }
    // A date bound as a date: the same value on every kind, where the SQL
    // text would otherwise carry a literal ('yyyy mm dd hh:mm:ss' or #...#);
    // to the nearest whole second, which is what the file database keeps,
    // so the same value lands on both engines.
    SqlText& Date(vb::Date value) { return Value(adDate, vb::Variant(vb::Whole_Second(value))); }

    const std::string& Sql() const { return text_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    bool Empty() const { return text_.empty(); }

private:
    std::string text_;
    std::vector<Parameter> parameters_;
};

// One column of a row to write and the value it gets.
struct Column_Value {
    std::string column;
    Parameter value;
};
// "INSERT INTO <table> (a, b) VALUES (?, ?)" and "UPDATE <table> SET a = ?,
// b = ?" with each value beside its column.  Table and column names are
// the program's own, never a user's.
SqlText Insert_Into(std::string_view table, const std::vector<Column_Value>& row);
SqlText Update_Set(std::string_view table, const std::vector<Column_Value>& row);

}  // namespace ado

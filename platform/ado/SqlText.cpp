// The statement builder: pieces of SQL text and the values of their
// markers, kept in step.
#include "SqlText.h"

#include "Error_Sources.h"
#include "SqlScan.h"
#include "../vb/Error.h"

namespace ado {

namespace {

// Whether a piece of SQL holds a "?" outside its literals, names and
// comments.  Most pieces hold no "?" at all and are not read.
bool Holds_Marker(std::string_view piece) {
    if (piece.find('?') == std::string_view::npos) return false;
    sql::Lexer lexer(piece, false);
    sql::Token t;
    while (lexer.Next(t))
        if (t.kind == sql::Token_Kind::Marker) return true;
    return false;
}

}  // namespace

SqlText& SqlText::operator<<(std::string_view piece) {
    if (Holds_Marker(piece))
        vb::Raise(vb::vbErrInvalidProcedureCall, sources::kSqlText,
                  "A \"?\" marker in SQL text must be written with its value: " + std::string(piece));
    text_ += piece;
    return *this;
}

SqlText& SqlText::operator<<(Parameter value) {
    text_ += '?';
    parameters_.push_back(std::move(value));
    return *this;
}

SqlText& SqlText::operator<<(const SqlText& fragment) {
    text_ += fragment.text_;
    parameters_.insert(parameters_.end(), fragment.parameters_.begin(), fragment.parameters_.end());
    return *this;
}

SqlText& SqlText::operator<<(const Values& values) {
    const std::vector<Parameter>& items = values.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text_ += ", ";
        *this << items[i];
    }
    return *this;
}

SqlText Insert_Into(std::string_view table, const std::vector<Column_Value>& row) {
    SqlText sql("INSERT INTO ", table, " (");
    for (size_t i = 0; i < row.size(); ++i) sql << (i > 0 ? ", " : "") << row[i].column;
    sql << ") VALUES (";
    for (size_t i = 0; i < row.size(); ++i) sql << (i > 0 ? ", " : "") << row[i].value;
    return sql << ")";
}

SqlText Update_Set(std::string_view table, const std::vector<Column_Value>& row) {
    SqlText sql("UPDATE ", table, " SET ");
    for (size_t i = 0; i < row.size(); ++i) sql << (i > 0 ? ", " : "") << row[i].column << " = " << row[i].value;
    return sql;
}

}  // namespace ado

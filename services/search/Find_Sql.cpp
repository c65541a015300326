// The shared pieces of the searches: name conditions, column readings and
// the trap's location text.
#include "services/search/Find_Sql.h"

#include <charconv>
#include <cmath>

#include "ado/Dialect.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace find_sql {

std::string Like_Pattern(std::string_view text) { return General::Convert_Wildcards(text); }

std::string Like_Pattern_Stars_Only(std::string_view text) { return vb::Text(General::Replace_All(text, "*", "%")); }

namespace {

bool Declared_Not_Null(std::string_view table, std::string_view column) {
    static const hvdb::Schema schema = QX_Schema();
    const hvdb::Table* described = schema.Find_Table(table);
    const size_t dot = column.find('.');
    const hvdb::Column* found =
        described ? described->Find_Column(dot == std::string_view::npos ? column : column.substr(dot + 1)) : nullptr;
    return found && found->not_null;
}

bool Matches_Everything(std::string_view like_pattern) {
    return !like_pattern.empty() && like_pattern.find_first_not_of('%') == std::string_view::npos;
}

}  // namespace

void Like(ado::SqlText& sql, std::string_view column, std::string_view like_pattern) {
    // A pattern of "%" alone matches every text and no Null: the same rows
    // without upper-casing and matching each one ("*" over a large table).
    if (Matches_Everything(like_pattern)) {
        sql << "(" << column << " IS NOT NULL)";
        return;
    }
    sql << ado::Dialect(General::Database_Kind()).Like_Ignoring_Case(column, like_pattern);
}

void Name_Like(ado::SqlText& sql, std::string_view column, std::string_view text) {
    Like(sql, column, Like_Pattern(text));
}

void Name_Like_Of(ado::SqlText& sql, std::string_view table, std::string_view column, std::string_view text) {
    const std::string like = Like_Pattern(text);
    if (Matches_Everything(like) && Declared_Not_Null(table, column)) {
        sql << "(1 = 1)";
        return;
    }
    Like(sql, column, like);
}

bool Is_Star(std::string_view text) { return vb::Trim(text) == "*"; }

std::string Select_List(std::initializer_list<const char*> columns, std::string_view prefix) {
    std::string list;
    for (const char* c : columns) {
        if (!list.empty()) list += ", ";
        list += prefix;
        list += c;
    }
    return list;
}

ado::Recordset Open(const ado::SqlText& sql) { return General::Connection().Execute(sql); }

std::string Text(const ado::Recordset& rs, int column) {
    // A text, or a Null (most optional columns), straight from the result
    // without a Variant between.
    if (rs.Is_Text(column)) return std::string(rs.Text(column));
    if (rs.Is_Null(column)) return {};
    return vb::Text(rs[column]);
}

std::string_view Text_View(const ado::Recordset& rs, int column, std::string& spare) {
    if (rs.Is_Text(column)) return rs.Text(column);
    if (rs.Is_Null(column)) return {};
    spare = vb::Text(rs[column]);
    return spare;
}

const vb::Variant& Text_Variant(const ado::Recordset& rs, int column, vb::Variant& spare) {
    const vb::Variant& v = rs[column];
    if (v.IsString()) return v;
    spare = vb::Variant(vb::Text(v));
    return spare;
}

namespace {

// A whole number cell's value, read without making its Variant.
bool Whole_Cell(const ado::Cell* cell, long long& value) {
    if (!cell || (cell->type != vb::VarType::Long && cell->type != vb::VarType::Integer)) return false;
    value = cell->whole;
    return true;
}

// A whole number or real cell's value as a double, the same way.
bool Number_Cell(const ado::Cell* cell, double& value) {
    if (!cell) return false;
    switch (cell->type) {
        case vb::VarType::Long:
        case vb::VarType::Integer: value = static_cast<double>(cell->whole); return true;
        case vb::VarType::Double: value = cell->real; return true;
        default: return false;
    }
}

}  // namespace

long Id(const ado::Recordset& rs, int column) {
    if (long long whole = 0; Whole_Cell(rs.Typed(column), whole)) return static_cast<long>(whole);
    const vb::Variant& v = rs[column];
    if (v.IsNull() || v.IsEmpty()) vb::Raise(vb::vbErrTypeMismatch);
    return vb::CLng(v);
}

double Number(const ado::Recordset& rs, int column) {
    if (double value = 0; Number_Cell(rs.Typed(column), value)) return value;
    const vb::Variant& v = rs[column];
    if (v.IsNull() || v.IsEmpty()) vb::Raise(vb::vbErrTypeMismatch);
    return vb::CDbl(v);
}

long Whole_Number(const ado::Recordset& rs, int column) {
    const vb::Variant& v = rs[column];
    if (v.IsNumber()) return vb::CLng(v);
    return vb::CLng(vb::Variant(vb::Val(vb::Text(v))));
}

std::string Number_As_Text(const ado::Recordset& rs, int column) {
    const vb::Variant& v = rs[column];
    return vb::Number_To_Text(v.IsNumber() ? v.Number() : vb::Val(vb::Text(v)));
}

std::string Hours_Minutes(const ado::Recordset& rs, int column) {
    // Whole, non-negative minutes (every stored budget) are written here
    // without the round trip through a text and the format engine; the
    // rest goes the general way.
    if (double value = 0; Number_Cell(rs.Typed(column), value) &&
                          value >= 0 && value < 1e15 && value == std::floor(value)) {
        if (value == 0) return {};
        // "hh:mm", the hours at least two digits.
        const auto whole = static_cast<long long>(value);
        const long long hours = whole / 60, minutes = whole % 60;
        char text[32];
        char* end = text;
        if (hours < 10) *end++ = '0';
        end = std::to_chars(end, text + sizeof text - 3, hours).ptr;
        *end++ = ':';
        *end++ = static_cast<char>('0' + minutes / 10);
        *end++ = static_cast<char>('0' + minutes % 10);
        return std::string(text, end);
    }
    const vb::Variant& cell = rs[column];
    vb::Variant minutes(vb::Text(cell));
    return vb::Text(General::Convert_Minutes_HHMM(minutes));
}

std::string At(std::string_view member) {
    std::string text = "..clsFindComponent..";
    text += member;
    return text;
}

}  // namespace find_sql

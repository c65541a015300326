// The shared pieces of the searches: name conditions, column readings and
// the trap's location text.
#include "services/search/Find_Sql.h"

#include <cmath>

#include "ado/Dialect.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace find_sql {

namespace {

// Format(n, "00") of a whole, non-negative number.
std::string Two_Digits(long long n) {
    std::string text = std::to_string(n);
    if (text.size() < 2) text.insert(0, 1, '0');
    return text;
}

}  // namespace

std::string Like_Pattern(std::string_view text) { return General::Convert_Wildcards(text); }

std::string Like_Pattern_Stars_Only(std::string_view text) { return vb::Text(General::Replace_All(text, "*", "%")); }

void Like(ado::SqlText& sql, std::string_view column, std::string_view like_pattern) {
    // A pattern of "%" alone matches every text and no Null: the same rows
    // without upper-casing and matching each one ("*" over a large table).
    if (!like_pattern.empty() && like_pattern.find_first_not_of('%') == std::string_view::npos) {
        sql << "(" << column << " IS NOT NULL)";
        return;
    }
    sql << ado::Dialect(General::Database_Kind()).Like_Ignoring_Case(column, like_pattern);
}

void Name_Like(ado::SqlText& sql, std::string_view column, std::string_view text) {
    Like(sql, column, Like_Pattern(text));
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

long Id(const ado::Recordset& rs, int column) {
    const vb::Variant& v = rs[column];
    if (v.IsNull() || v.IsEmpty()) vb::Raise(vb::vbErrTypeMismatch);
    return vb::CLng(v);
}

double Number(const ado::Recordset& rs, int column) {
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
    const vb::Variant& cell = rs[column];
    if (cell.IsNumber()) {
        const double value = cell.Number();
        if (value >= 0 && value < 1e15 && value == std::floor(value)) {
            if (value == 0) return {};
            const auto whole = static_cast<long long>(value);
            std::string text = Two_Digits(whole / 60);
            text += ':';
            text += Two_Digits(whole % 60);
            return text;
        }
    }
    vb::Variant minutes(vb::Text(cell));
    return vb::Text(General::Convert_Minutes_HHMM(minutes));
}

std::string At(std::string_view member) {
    std::string text = "..clsFindComponent..";
    text += member;
    return text;
}

}  // namespace find_sql

// {?name} markers to bound "?" parameters, read with the ADO layer's SQL
// lexer so that literals and comments keep their text.
#include "Query_Binder.h"

#include <cctype>
#include <cmath>

#include "Report_Errors.h"
#include "ado/SqlScan.h"

namespace reports {

namespace {

// Calls `found(offset, length, name)` for each {?name} outside literals.
template <class F>
void Scan_Markers(std::string_view query, F&& found) {
    ado::sql::Lexer lexer(query, /*jet=*/false);
    ado::sql::Token token;
    size_t open = std::string_view::npos;  // offset of a "{" that may start a marker
    while (lexer.Next(token)) {
        // The token's text is a view into the query itself, so the pointer difference is its
        // offset.
        const size_t at = static_cast<size_t>(token.text.data() - query.data());
        if (token.kind == ado::sql::Token_Kind::Symbol && token.text == "{") {
            open = at;
            continue;
        }
        if (open == std::string_view::npos) continue;
        // The question mark must directly follow the brace, so "{ ?id}" is not a marker.
        if (token.kind == ado::sql::Token_Kind::Marker && at == open + 1) {
            const size_t close = query.find('}', at);
            if (close != std::string_view::npos) {
                // Spaces around the name are dropped: "{? id }" gives "id".
                const std::string_view name = ado::sql::Trim(query.substr(at + 1, close - at - 1));
                bool plain = !name.empty();
                // A name with anything but letters, digits and underscores is not reported, and
                // its text stays in the query.
                for (char c : name) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
                if (plain) {
                    found(open, close + 1 - open, name);
                    // Step the lexer past the marker.
                    while (lexer.Offset() <= close && lexer.Next(token)) {
                    }
                }
            }
        }
        // Any token other than a brace ends the wait for a marker.
        open = std::string_view::npos;
    }
}

}  // namespace

// A name used twice is listed twice.
std::vector<std::string> Query_Parameter_Names(std::string_view query) {
    std::vector<std::string> names;
    Scan_Markers(query, [&](size_t, size_t, std::string_view name) { names.emplace_back(name); });
    return names;
}

// 3.0 goes as a Long, while 3.5 and 3000000000 go as Double, the latter because it exceeds the
// 32-bit range checked here. Null and empty values both become a text parameter holding Null.
ado::Parameter Query_Parameter(const vb::Variant& value) {
    if (value.IsNumber() || value.IsBoolean()) {
        const double n = value.Number();
        if (std::floor(n) == n && n >= -2147483648.0 && n <= 2147483647.0)
            return ado::CreateParameter("", ado::adInteger, vb::Variant(static_cast<long>(n)));
        return ado::CreateParameter("", ado::adDouble, vb::Variant(n));
    }
    if (value.IsDate()) return ado::CreateParameter("", ado::adDate, value);
    if (value.IsNull() || value.IsEmpty()) return ado::CreateParameter("", ado::adVarChar, vb::Variant(vb::Null));
    return ado::CreateParameter("", ado::adVarChar, value);
}

// For "a={?id} b" the marker has offset 2 and length 5: "a=" is copied, "?" added, copied becomes
// 7, and the tail " b" completes "a=? b". Parameters are matched by position, so a repeated name
// is bound once for each marker.
Bound_Query Bind_Query(std::string_view query, const Parameter_Value_Of& value_of) {
    Bound_Query bound;
    size_t copied = 0;
    Scan_Markers(query, [&](size_t offset, size_t length, std::string_view name) {
        // A null pointer means no value at all and raises the error; a variant holding Null is
        // bound as Null.
        const vb::Variant* value = value_of(name);
        if (!value)
            Raise_Report_Error(errNoParameterValue, "Bind_Query",
                               "The parameter " + std::string(name) + " of the report's query has no value.");
        bound.sql.append(query.substr(copied, offset - copied));
        bound.sql += '?';
        bound.parameters.push_back(Query_Parameter(*value));
        copied = offset + length;
    });
    // Also copies the whole query when it has no markers.
    bound.sql.append(query.substr(copied));
    return bound;
}

}  // namespace reports

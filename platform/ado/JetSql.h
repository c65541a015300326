// The Jet (Access) SQL forms that kind 2's statements use, rewritten for
// SQLite: #...# date literals become ISO text literals of the same value
// (dates are stored as that text, so they compare and sort right),
// "DateValue(x) + n" and "#d# + n" add days, TOP n becomes LIMIT n,
// DISTINCTROW becomes DISTINCT, and SELECT ... INTO t FROM ... is split
// off so the provider can make the table.  The functions (UCASE, Nz, IIf
// ...) need no rewriting; the provider registers them.
#pragma once

#include <string>
#include <string_view>

namespace ado::jet {

struct Rewritten {
    std::string sql;         // the SQLite text (without INTO t for a SELECT ... INTO)
    std::string into_table;  // SELECT ... INTO: the table to make, as written ([x] kept); else empty
};

// Throws ProviderFailure (0x80040E21) for a date literal that is no date.
Rewritten Rewrite(std::string_view jet_sql);

}  // namespace ado::jet

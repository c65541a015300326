// The Jet functions that kind 2's SQL calls, registered on an SQLite
// connection: UCASE, LCASE, DateValue, DateAdd, Nz, IIf, Val, Format, and
// Jet's Now() and Date().  Dates go in and come out as the stored ISO text.
// Letter case is Jet's, for every script: UCASE, LCASE, LIKE and the
// collation of case-blind columns all fold by vb/Fold.h.
#pragma once

struct sqlite3;
struct sqlite3_value;

#include <cstddef>
#include <optional>
#include <string_view>

#include "Dialect.h"
#include "../vb/Variant.h"

namespace ado::jet {

// The functions, LIKE in place of SQLite's own, and the collation
// kCase_Blind_Collation.  A connection without them still reads every
// table (the sqlite3 shell does), but cannot compare or write a case-blind
// column.
void Register_Functions(sqlite3* db);
inline constexpr std::string_view kCase_Blind_Collation = Dialect::kFile_Case_Blind_Collation;

// `text` LIKE `pattern` [ESCAPE `escape`], without regard to case: "%" any
// run of characters, "_" one character, the escape character making the
// next one plain.
bool Like_Ignoring_Case(std::string_view text, std::string_view pattern, std::optional<std::string_view> escape);

// An SQLite value as a Variant; a text in the exact stored date form
// becomes a Date.
vb::Variant From_Sqlite(sqlite3_value* value);

}  // namespace ado::jet

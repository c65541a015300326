// The Jet functions that kind 2's SQL calls, registered on an SQLite
// connection: UCASE, LCASE, DateValue, DateAdd, Nz, IIf, Val, Format, and
// Jet's Now() and Date().  Dates go in and come out as the stored ISO text.
#pragma once

struct sqlite3;
struct sqlite3_value;

#include "../vb/Variant.h"

namespace ado::jet {

void Register_Functions(sqlite3* db);

// An SQLite value as a Variant; a text in the exact stored date form
// becomes a Date.
vb::Variant From_Sqlite(sqlite3_value* value);

}  // namespace ado::jet

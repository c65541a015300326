// Result field names as the statement or the schema spells them.
// PostgreSQL folds every unquoted name to lower case, so "SELECT ClientID"
// comes back as "clientid" where the file database gives "ClientID"; the
// windows show and write those names (grid headings, export headings), so
// the ODBC provider gives each folded name back its written spelling: the
// schema's (the names a loaded schema description has made known), as the
// file database gives a column, else the statement's own (an alias).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

// Makes a table or column name known in its written spelling.  The first
// spelling of a name stays.
void Know_Name(std::string_view name);
// Called once, on the first folded name, to make the schema's names known
// (a library that describes the schema sets it).
void Name_Source(std::function<void()> load);

// The written spelling of a field name that came back in lower case: the
// known name, else the first name or alias in `sql` equal to it but for
// case; any other name (one holding a capital, or unknown) as it is.
std::string Spelled_Field_Name(std::string_view returned, std::string_view sql);
void Spell_Field_Names(std::vector<std::string>& names, std::string_view sql);

}  // namespace ado

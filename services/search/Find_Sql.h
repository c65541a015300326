// What every search of clsFindComponent shares: the name condition built
// from a user's pattern (always a bound parameter), the readings of a
// column into the types the records hold, and the location text of a trap.
// Internal to the search service.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <functional>

#include "ado/Recordset.h"
#include "ado/SqlText.h"
#include "services/search/Search_Types.h"
#include "vb/Variant.h"


namespace find_sql {

// ---- name conditions ------------------------------------------------------

// A user's pattern in LIKE form: "*" becomes "%" and "?" becomes "_"; "%"
// and "_" typed by the user stay wildcards.
std::string Like_Pattern(std::string_view text);
// The same with only "*" translated ("?" stays a plain character).
std::string Like_Pattern_Stars_Only(std::string_view text);

// Appends "UCASE(<column>) LIKE ? ESCAPE '\'" ("UPPER" on the servers),
// binding `like_pattern` (already in LIKE form) upper-cased and with its
// backslashes doubled.  Every name search compares without regard to case,
// in every script, on every engine: the system's names are unique that way
// (ado::Dialect, case-blind columns).  The escape is named because without
// it PostgreSQL would take a typed backslash as one (and refuse a pattern
// ending in one), while the file database would not.
void Like(ado::SqlText& sql, std::string_view column, std::string_view like_pattern);
// Like() of Like_Pattern(text).
void Name_Like(ado::SqlText& sql, std::string_view column, std::string_view text);

// Name_Like() of `column` (an alias before a dot is allowed) of `table`,
// read where the statement cannot miss the row (not the outer side of an
// outer join).  Where the schema declares the column NOT NULL, a pattern
// matching every text ("*") matches every row and adds no test for the
// engine to make of each one: such a test keeps it from answering from an
// index that leaves the name out (the clients that own a project, looked
// up by client).
void Name_Like_Of(ado::SqlText& sql, std::string_view table, std::string_view column, std::string_view text);

// True when the text, trimmed of blanks, is "*" (the searches that then
// leave their name condition out).
bool Is_Star(std::string_view text);

// "a, b, c" with each name behind `prefix` ("p." gives "p.a, p.b, p.c").
std::string Select_List(std::initializer_list<const char*> columns, std::string_view prefix = {});

// Runs the statement on the thread's connection (error 91 without one).
ado::Recordset Open(const ado::SqlText& sql);

// ---- readings of a column of the current row ------------------------------

// Text, Null giving "".
std::string Text(const ado::Recordset& rs, int column);
// The same without a copy when the column holds a text: a view of the
// cell, or of `spare` holding the text of any other value.
std::string_view Text_View(const ado::Recordset& rs, int column, std::string& spare);
// The same as a Variant: the column's own value when it is text already
// (no copy), else its text put in `spare`.  For the light lists, which
// hand Variants on.
const vb::Variant& Text_Variant(const ado::Recordset& rs, int column, vb::Variant& spare);
// The whole number the column holds; Null or a text that is no number is
// the type mismatch (13).
long Id(const ado::Recordset& rs, int column);
// The number the column holds, as a double; Null or no number is 13.
double Number(const ado::Recordset& rs, int column);
// The leading numeric part of the column's text as a long; blank or Null
// gives 0.
long Whole_Number(const ado::Recordset& rs, int column);
// The same number written back as text ("0" for blank or Null).
std::string Number_As_Text(const ado::Recordset& rs, int column);
// Stored minutes as "hh:mm" through General.Convert_Minutes_HHMM: 0 gives
// "", Null gives "0".
std::string Hours_Minutes(const ado::Recordset& rs, int column);

// ---- permissions ------------------------------------------------------------

// The id a filtered member's key text names (its leading number).
long Id_Of_Key(const vb::Variant& key);
// The clients `statement` reads.  Filtered, it is handed the statement
// that reads the ids of the clients a resource (with its group) or a user
// may see, to test its clients against inside its own statement
// ("ClientID IN (...)"), so the engine looks only at the permitted ones;
// unfiltered, it is handed none.  `group_of` gives a resource's group.  A
// filtered search's failure, the group's reading included, is reported
// under the `filter` member's name, as filtering the search's rows
// afterwards would report it.
ado::Recordset Open_Clients(bool filtered, std::string_view filter, long id, PermissionType kind,
                            const std::function<long()>& group_of,
                            const std::function<ado::SqlText(const ado::SqlText* permitted)>& statement);

// ---- errors -----------------------------------------------------------------

// "..clsFindComponent..<member>", what each search appends to the source.
std::string At(std::string_view member);

}  // namespace find_sql

// The ODBC data sources of this desktop, as unixODBC keeps them: the user's
// (~/.odbc.ini, or $ODBCINI) first, then the machine's (/etc/odbc.ini, or
// $ODBCSYSINI/odbc.ini), read through the odbcinst API and written whole,
// under a lock that every program of Hourvane respects.
#pragma once

#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odbcconfig {

// Held while anything of this process reads or writes the ODBC settings,
// the driver manager's own reads while it connects included: unixODBC keeps
// the scope it reads (SQLSetConfigMode) and its cache of the files as state
// of the whole process, so two threads reading at once can tear it.  The
// members below take it themselves; do not call them while holding it.
std::unique_lock<std::mutex> Lock_Settings();

struct DataSource {
    std::string name;
    std::string driver;    // a driver name of odbcinst.ini ("SQLite3") or a library path
    std::string database;  // "Database", else "DBQ"
    std::map<std::string, std::string> attributes;  // every entry but "Driver", names as written
    bool user_scope = false;
};

// The user's data source of that name, else the machine's; the name
// compares without regard to case.  Nothing when neither has it.
std::optional<DataSource> Find_Data_Source(std::string_view name);

// Every data source, the user's first, then the machine's (a name defined
// in both appears twice, once per scope).
std::vector<DataSource> List_Data_Sources();

// The database kind of a driver (a name or a library path): 2 SQLite,
// 1 PostgreSQL and Oracle, 0 SQL Server, -1 unknown.  A name that is not
// one of the known ones is looked up in odbcinst.ini and judged by its
// library.
int Kind_Of_Driver(std::string_view driver);

// Which engine a driver speaks, finer than the kind: "sqlite", "postgresql",
// "oracle", "sqlserver", or "" when unknown.
std::string Driver_Family(std::string_view driver);

// The driver's "Description" in odbcinst.ini, or the driver text itself.
std::string Driver_Description(std::string_view driver);

// The login kept in the data source entry: "UID"/"PWD", or the
// "Username"/"Password" that psqlODBC itself reads; empty when none.
struct Login {
    std::string user;
    std::string password;
};
Login Data_Source_Login(const DataSource& source);

// The first of these entries that the data source holds with a value (the
// names compare without regard to case); empty when none.
std::string Data_Source_Value(const DataSource& source, std::initializer_list<std::string_view> keys);

// A user's data source file written by hand keeps the umask's mode, often
// 0644: a password in it can be read by every local user.  When the user's
// file ($ODBCINI, else ~/.odbc.ini) holds a password, this takes away what
// its group and others may do with it, as for a file it writes, but only
// when it is the user's own: a plain file (not a link) owned by the user
// this program runs as, and not the machine's file.  A shared or
// machine-wide file keeps the mode its installation gave it.  Gives the
// notice to pass on when it changed the file (so it is given once) or
// could not; nothing when there was nothing to do.
std::optional<std::string> Protect_User_Passwords();

// Writes the data source in its scope.  An existing entry keeps the values
// that `source` does not name; `replace` clears it first.  `database`, when
// set, is written as "Database" unless `attributes` names one itself.  The
// file is written whole: another program reading it finds the entry as it
// was or as it is now, never a part, and two programs writing at once each
// keep the other's entries; every other entry and line of the file stays
// as it was.  A file that is to hold a password is made private first: the
// user's own readable by the user alone, the machine's or a shared one (a
// link, another owner's) by its owner and group only.  A link is written
// through to its file.  False (with the reason in `error`) when it cannot
// be written, for instance the machine's file without the rights.
bool Write_Data_Source(const DataSource& source, bool replace = false, std::string* error = nullptr);

// Removes the data source of that name (any case) from one scope, written
// whole as above.  False when there was none or it cannot be removed.
bool Remove_Data_Source(std::string_view name, bool user_scope, std::string* error = nullptr);

}  // namespace odbcconfig

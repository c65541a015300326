// The file database's case-blind collation and its Jet functions as an
// SQLite loadable extension, so that the sqlite3 shell (".load" with this
// library's path) compares, finds and writes names and codes by the same
// rules as the client.  Without it the shell reads every table but refuses
// any comparison, index use or write on a case-blind column.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "JetFunctions.h"

// The shell finds this entry from the library's file name, hourvane_fold.
extern "C" int sqlite3_hourvanefold_init(sqlite3* db, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    (void)error;
    ado::jet::Register_Functions(db);
    return SQLITE_OK;
}

// modDBUpdates, the launcher's patch lists: the server list (run on the
// data source HVLink or HVOracle) and the file-database list (run on
// HourMill).  Each list is one versioned patch, applied in one transaction
// under the database's write lock and recorded in the DBVERSION row of
// tblSystemKeys, read inside that same transaction: a recorded patch never
// runs again, and of two desktops that race one applies it, the other skips.
// Every statement first looks at what the database already has, so a
// database patched in part by an older launcher still ends whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ado {
class Connection;
}
namespace hvdb {
class Schema;
}
namespace vb {
class Error;
}

namespace modDBUpdates {

// The patch these lists make; a database without DBVERSION counts as 2.6.4.
inline constexpr const char* kPatch_Version = "2.6.5";
inline constexpr const char* kUnpatched_Version = "2.6.4";

// The engine a list is rendered for.
enum class Engine { File, Server };
// The engine's database kind, as the dialect takes it.
int Kind_Of(Engine engine);

struct Patch_Step {
    std::string sql;
    // Whether the statement still has work to do on this database.
    std::function<bool(ado::Connection&)> needed;
};

// The lists as they run on `engine`; `version` is the launcher's own
// (major.minor.revision), written into DBVERSION.
std::vector<Patch_Step> Oracle_Updates(Engine engine, const std::string& version);
std::vector<Patch_Step> Access_Updates(Engine engine, const std::string& version);

// What happened to one patch.
enum class Patch_Result { Applied, Skipped, Failed };

struct Patch_Outcome {
    Patch_Result result = Patch_Result::Skipped;
    int statements_run = 0;
    std::string failed_sql;  // the statement that failed, "" when the connection did
    long number = 0;
    std::string source;
    std::string description;
    // What a patch that changed rows has to say in the update log.
    std::vector<std::string> notes{};
};

// Catalogue reads the patches share; the names are the patches' own.
long Count(ado::Connection& cn, const std::string& sql);
bool Table_Exists(ado::Connection& cn, Engine engine, const std::string& table);
bool Column_Exists(ado::Connection& cn, Engine engine, const std::string& table, const std::string& column);

// Runs a list on an open connection: the lock, the DBVERSION check, the
// needed statements and the record, all in one transaction.
Patch_Outcome Apply_Patch(ado::Connection& cn, Engine engine, const std::vector<Patch_Step>& steps,
                          const std::string& version);

// A patch's failure: its transaction rolled back, the error and the
// statement that was running (none: the connection or a check failed) kept.
void Record_Failure(ado::Connection& cn, const vb::Error& e, const std::string* running, Patch_Outcome& outcome);

// Brings a database's keys to those `schema` describes, all in one
// transaction.  On the file database the tables whose names and codes
// still compare by SQLite's ASCII-only NOCASE are rebuilt with the
// described keys and their rows copied; on the server the case-blind
// columns take the ICU collation and the indexes missing or keyed
// otherwise are made again.  Stored rows that one key would hold under the
// new rules refuse the patch, named in the outcome's description, with
// nothing changed; so does a server without ICU, told so.
Patch_Outcome Apply_Key_Patch(ado::Connection& cn, Engine engine, const hvdb::Schema& schema);

// Brings a database's rows to what a new database holds, in one
// transaction: a database without the record of the default rows (the
// DEFAULTROWS system key) gets the export profiles and fixed instant
// reports `schema` seeds that it has no row of that name for, each under
// the next free id, and then the record, so they are added once; rows an
// administrator added or changed stay as they are.  A standard day stored
// as "37.5" (the budget day of a database made before the day was kept in
// minutes) becomes 450, 7:30; any other value stays.  The outcome's notes
// say what changed.
Patch_Outcome Apply_Default_Rows_Patch(ado::Connection& cn, Engine engine, const hvdb::Schema& schema);

// The lists as the launcher runs them: connection, patch, log.  True when
// the patch was committed or was already there.
bool ApplyOracleUpdates();
bool ApplyAccessUpdates();

}  // namespace modDBUpdates

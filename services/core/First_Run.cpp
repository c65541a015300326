// The set-up: make the embedded database and the data source HourMill when
// missing, give an empty database (the file's or a server's) the schema,
// and add the first administrator.  A database that holds anything else is
// left alone.  No password is built in; it comes from the installer.
#include "services/core/First_Run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "database/Schema.h"
#include "odbcconfig/DataSources.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "services/core/Set_Up_Lock.h"
#include "services/core/First_Run_Question.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace First_Run {

namespace {

constexpr const char* kSource = "First_Run";

[[noreturn]] void Fail(const std::string& description) { vb::Raise(vb::vbErrApplication, kSource, description); }

std::string Terminal_Password(const std::string& admin_name, const Target& target) {
    std::cout << "Setting up " << target.description << "." << std::endl;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string first = Read_Hidden("Password for the first administrator, " + admin_name + ": ");
        if (first.empty()) continue;
        if (Read_Hidden("Type it again: ") == first) return first;
        std::fputs("The two passwords differ.\n", stderr);
    }
    Fail("No password given for the first administrator");
}

std::string Admin_Password(const Options& options, const Target& target) {
    if (options.ask_password) return options.ask_password(target);
    if (const char* given = std::getenv("HOURVANE_ADMIN_PASSWORD")) return given;
    return Terminal_Password(options.admin_name, target);
}

// The database holds business data and password hashes: its folder is the
// user's alone (0700) and the file, with SQLite's -wal and -shm beside it
// (which SQLite makes with the file's own mode), 0600, whatever the umask.
void Make_Private_Database_File(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::filesystem::create_directories(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        Fail("The folder " + folder.string() + " could not be made: " + std::strerror(errno));
    if (::chmod(folder.c_str(), 0700) != 0)
        Fail("The folder " + folder.string() + " could not be made private: " + std::strerror(errno));
    // SQLite takes an empty file as an empty database.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) Fail("The database file " + file.string() + " could not be made: " + std::strerror(errno));
    const int refused = ::fchmod(fd, 0600) == 0 ? 0 : errno;
    ::close(fd);
    if (refused != 0)
        Fail("The database file " + file.string() + " could not be made private: " + std::strerror(refused));
    for (const char* tail : {"-wal", "-shm", "-journal"}) {
        const std::string companion = file.string() + tail;
        if (::chmod(companion.c_str(), 0600) != 0 && errno != ENOENT)
            Fail("The file " + companion + " could not be made private: " + std::strerror(errno));
    }
}

// What the database behind the data source holds, as the set-up and the
// logon see it.
enum class State {
    Empty,              // no table at all: the set-up makes everything
    Set_Up,             // recognisably Hourvane's, with users: nothing to do
    No_Administrator,   // exactly Hourvane's tables, no user: the set-up adds the first
    Foreign_Tables,     // tables that are not Hourvane's
    Part_Of_Schema,     // some of Hourvane's tables, not all
    Nowhere_To_Create,  // no table, but the login may make none where they would go
};

// The states the set-up refuses, changing nothing.
bool Refused(State state) {
    return state == State::Foreign_Tables || state == State::Part_Of_Schema || state == State::Nowhere_To_Create;
}

struct Inspection {
    State state = State::Empty;
    std::vector<std::string> foreign;     // tables that are not Hourvane's, as shown
    std::vector<std::string> missing;     // Hourvane's tables that are not there
    size_t wanted = 0;                    // how many tables Hourvane has
    std::string users_table;              // a tblUsers that is not Hourvane's, as shown
    std::vector<std::string> users_lack;  // the logon's columns that it lacks
    hvdb::Creation_Place place;           // where new tables would go
};

// What every version of Hourvane's database has had.  An older database
// lacks what later versions added, which the launcher's patch brings, so
// this is all that must stand for a database to count as Hourvane's: the
// users' table with the columns a logon reads and writes, and the tables
// the patch works on.
constexpr std::string_view kEvery_Version_Tables[] = {
    "tblUsers", "tblResources", "tblTimesheets", "tblTimesheetData", "tblForms", "tblFormPermissions",
    "tblUserProjClientPermissions"};
constexpr std::string_view kLogon_Columns[] = {"UserId", "UserName", "Password", "LoggedIn",
                                               "LastLoggedInResourceId"};

// Whether the services' name `ours`, written unquoted, reaches what the
// engine stores as `stored`.  The server folds it to lower case, so a
// table or column stored as "TblUsers" is out of its reach, and some other
// program's.
bool Reached_By(std::string_view stored, std::string_view ours, int kind) {
    if (!hvdb::Same_Name(stored, ours)) return false;
    return kind == ado::dbAccess || std::none_of(stored.begin(), stored.end(), [](char c) {
               return std::isupper(static_cast<unsigned char>(c)) != 0;
           });
}
bool Reached_By(const hvdb::Found_Table& table, std::string_view ours, int kind) {
    return Reached_By(table.name, ours, kind);
}

bool Is_Ours(const hvdb::Schema& schema, const hvdb::Found_Table& table, int kind) {
    if (Reached_By(table, hvdb::kStored_Query_Table, kind)) return true;
    return std::any_of(schema.Tables().begin(), schema.Tables().end(),
                       [&](const hvdb::Table& t) { return Reached_By(table, t.name, kind); });
}

Inspection Inspect(ado::Connection& connection, int kind, const hvdb::Schema& schema) {
    Inspection found;
    found.place = hvdb::Where_Tables_Go(connection, kind);
    // A statement reaches the first table of a name along the search path;
    // one of the same name further on is hidden behind it.
    std::vector<hvdb::Found_Table> tables;
    for (hvdb::Found_Table& table : hvdb::Search_Path_Tables(connection, kind))
        if (std::none_of(tables.begin(), tables.end(),
                         [&table](const hvdb::Found_Table& t) { return t.name == table.name; }))
            tables.push_back(std::move(table));
    if (tables.empty()) {
        if (!found.place.may_create) found.state = State::Nowhere_To_Create;
        return found;
    }
    // Named with their schema when it is not the one the services would
    // make tables in, so a table in a later schema of the path is found.
    const auto shown = [&found](const hvdb::Found_Table& t) {
        return t.schema.empty() || t.schema == found.place.schema ? t.name : t.schema + "." + t.name;
    };
    const auto reached = [&tables, kind](std::string_view name) -> const hvdb::Found_Table* {
        for (const hvdb::Found_Table& t : tables)
            if (Reached_By(t, name, kind)) return &t;
        return nullptr;
    };

    const hvdb::Found_Table* users = reached("tblUsers");
    bool users_ours = false;
    long users_count = 0;
    if (users) {
        const std::vector<std::string> columns = hvdb::Table_Columns(connection, kind, *users);
        for (std::string_view column : kLogon_Columns)
            if (std::none_of(columns.begin(), columns.end(),
                             [column, kind](const std::string& c) { return Reached_By(c, column, kind); }))
                found.users_lack.emplace_back(column);
        users_ours = found.users_lack.empty();
        if (users_ours) {
            ado::Recordset rs = connection.Execute("SELECT COUNT(*) FROM tblUsers");
            users_count = rs.EOF_() ? 0 : vb::CLng(rs.Fields(0).Value());
        } else {
            found.users_table = shown(*users);
        }
    }
    if (users_ours && users_count > 0 &&
        std::all_of(std::begin(kEvery_Version_Tables), std::end(kEvery_Version_Tables),
                    [&reached](std::string_view name) { return reached(name) != nullptr; })) {
        found.state = State::Set_Up;
        return found;
    }

    for (const hvdb::Found_Table& table : tables)
        if (!Is_Ours(schema, table, kind) || (&table == users && !users_ours)) found.foreign.push_back(shown(table));
    std::vector<std::string> wanted{std::string(hvdb::kStored_Query_Table)};
    for (const hvdb::Table& table : schema.Tables()) wanted.push_back(table.name);
    found.wanted = wanted.size();
    for (const std::string& table : wanted)
        if (!reached(table)) found.missing.push_back(table);
    found.state = !found.foreign.empty()   ? State::Foreign_Tables
                  : !found.missing.empty() ? State::Part_Of_Schema
                                           : State::No_Administrator;
    return found;
}

// "a, b, c and 4 more".
std::string Some_Of(const std::vector<std::string>& names) {
    constexpr size_t kShown = 5;
    std::string text;
    for (size_t i = 0; i < names.size() && i < kShown; ++i) text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

Target Target_Of(const odbcconfig::DataSource& source, int kind) {
    Target target;
    target.server = kind != ado::dbAccess;
    if (!target.server) {
        target.description = "the file database " + source.database + " (data source " + source.name + ")";
        return target;
    }
    const std::string server = odbcconfig::Data_Source_Value(source, {"Servername", "Server"});
    const std::string port = odbcconfig::Data_Source_Value(source, {"Port"});
    std::string text =
        source.database.empty() ? "the login's default database" : "the database \"" + source.database + "\"";
    text += server.empty() ? " on this computer's server" : " on the server " + server;
    if (!port.empty()) text += ", port " + port;
    target.description = text + " (data source " + source.name + ")";
    return target;
}

std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// How to name the set-up program: with its path when it is beside us.
std::string Set_Up_Program_Text() {
    const std::filesystem::path program = Set_Up_Program();
    std::error_code ignored;
    if (!program.empty() && std::filesystem::exists(program, ignored))
        return "the set-up program hv_first_run (" + program.string() + ")";
    return "the set-up program hv_first_run";
}

// "a, b or c".
std::string One_Of(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

// What a database that is neither empty nor Hourvane's holds.
std::string Contents(const Inspection& found) {
    if (found.state == State::Foreign_Tables) {
        std::string text = "it holds tables that are not Hourvane's (" + Some_Of(found.foreign) + ")";
        if (!found.users_table.empty())
            text += "; " + found.users_table + " is not Hourvane's table of users: it has no " +
                    One_Of(found.users_lack);
        return text;
    }
    return "it holds only part of Hourvane's tables (" + std::to_string(found.wanted - found.missing.size()) +
           " of " + std::to_string(found.wanted) + "; missing: " + Some_Of(found.missing) + ")";
}

std::string Refusal(const Inspection& found, const Target& target) {
    if (found.state == State::Nowhere_To_Create) {
        const std::string login = "\"" + found.place.login + "\"";
        const std::string own_schema =
            "Give the login a schema of its own (CREATE SCHEMA " + login + " AUTHORIZATION " + login + ")";
        if (found.place.schema.empty())
            return Capitalised(target.description) + " holds no tables, but the search path of the login " + login +
                   " names no schema that exists, so there is nowhere to make Hourvane's; nothing was changed. " +
                   own_schema + ", or name one in its search path.";
        return Capitalised(target.description) + " holds no tables, but the login " + login +
               " may not make tables in the schema \"" + found.place.schema +
               "\", the first of its search path, where Hourvane's would go; nothing was changed. " + own_schema +
               ", or the right to create in that schema, or set up as the schema's owner.";
    }
    return Capitalised(target.description) + " is not empty: " + Contents(found) +
           ". Hourvane is set up only in an empty database, so nothing was changed. Give Hourvane an empty "
           "database of its own and name it in the data source.";
}

// Hands the thread this connection for the set-up and puts back what it had.
class Connection_Scope {
public:
    Connection_Scope(std::shared_ptr<ado::Connection> connection, int kind)
        : previous_(General::Get_Connection()), previous_kind_(General::Database_Kind()) {
        General::Use_Connection(std::move(connection), kind);
    }
    ~Connection_Scope() { General::Use_Connection(previous_, previous_kind_); }
    Connection_Scope(const Connection_Scope&) = delete;
    Connection_Scope& operator=(const Connection_Scope&) = delete;

private:
    std::shared_ptr<ado::Connection> previous_;
    int previous_kind_;
};

void Add_Administrator(ado::Connection& connection, const hvdb::Schema& schema, const std::string& name,
                       const std::string& password) {
    const std::string stored = Password_Hash::Hash(password);
    General::Transaction transaction(connection);
    const long id = General::MaxPlusOneId("tblUsers", "UserId");
    connection.Execute(
        ado::SqlText("INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Password, Active, LoggedIn, "
                     "SignOffUser, LastLoggedInResourceId, UserResourceId) VALUES (",
                     ado::Values{General::Long_Param(id), General::Text_Param(name), General::Text_Param(""),
                                 General::Text_Param("Administrator"), General::Text_Param(stored)},
                     ", '1', '0', '0', 0, 0)"));
    // Every form and report at full rights, for the tables that this build has.
    if (schema.Find_Table("tblForms") && schema.Find_Table("tblFormPermissions"))
        connection.Execute(ado::SqlText("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) SELECT ",
                                        General::Long_Param(id), ", FormName, 2 FROM tblForms"));
    if (schema.Find_Table("tblReports") && schema.Find_Table("tblReportPermissions"))
        connection.Execute(ado::SqlText("INSERT INTO tblReportPermissions (UserId, ReportName) SELECT ",
                                        General::Long_Param(id), ", ReportName FROM tblReports"));
    transaction.Commit();
}

// What a set-up that lost a race to a program that took no lock (an older
// hv_first_run, or one whose login sees another schema) is told, in place
// of the engine's words about a table or key that is there already.
std::string Raced_Message(const Target& target) {
    return Capitalised(target.description) +
           " was being set up by another program at the same moment, so this set-up stopped and made nothing. "
           "Run hv_first_run again to see what the database holds now.";
}

}  // namespace

std::filesystem::path Database_File() {
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) Fail("Neither XDG_DATA_HOME nor HOME is set");
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return base / "hourvane" / "Hourvane.db";
}

std::filesystem::path Set_Up_Program() {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    return self.parent_path() / "hv_first_run";
}

Outcome Ensure_Database(const Options& options) {
    // The set-up lock taken, once there is something to make.
    std::unique_ptr<Set_Up_Lock> lock;
    std::optional<odbcconfig::DataSource> source = odbcconfig::Find_Data_Source(General::kDataSourceName);
    if (!source) {
        const std::filesystem::path file = Database_File();
        Make_Private_Database_File(file);
        lock = Lock_File_Set_Up(file, "the file database " + file.string());
        // Another set-up may have written it while this one waited.
        source = odbcconfig::Find_Data_Source(General::kDataSourceName);
    }
    if (!source) {
        const std::filesystem::path file = Database_File();
        odbcconfig::DataSource entry;
        entry.name = std::string(General::kDataSourceName);
        entry.driver = "SQLite3";
        entry.database = file.string();
        entry.user_scope = true;
        std::string error;
        if (!odbcconfig::Write_Data_Source(entry, false, &error))
            Fail("The data source " + entry.name + " could not be written: " + error);
        source = odbcconfig::Find_Data_Source(General::kDataSourceName);
        if (!source) Fail("The data source " + entry.name + " was written but cannot be found");
    }

    const int kind = odbcconfig::Kind_Of_Driver(source->driver);
    if (kind < 0) Fail("The data source " + source->name + " names a driver of no known kind: " + source->driver);

    auto connection = std::make_shared<ado::Connection>();
    connection->ConnectionString = General::Connection_String(kind);
    connection->Open();

    const hvdb::Schema schema = QX_Schema();
    Inspection found = Inspect(*connection, kind, schema);
    const Target target = Target_Of(*source, kind);
    const auto set_up_already = [&lock] {
        return lock && lock->Waited() ? Outcome::Set_Up_Meanwhile : Outcome::Already_Set_Up;
    };
    if (found.state == State::Set_Up) return set_up_already();
    if (Refused(found.state)) Fail(Refusal(found, target));

    // Something to make: one set-up at a time, and a second look at the
    // database once this one holds the lock.
    if (!lock) {
        lock = Lock_Set_Up(*source, kind, connection, target);
        found = Inspect(*connection, kind, schema);
        if (found.state == State::Set_Up) return set_up_already();
        if (Refused(found.state)) Fail(Refusal(found, target));
    }

    // Asked before anything is written, so a refusal leaves no half set-up.
    const std::string password = Admin_Password(options, target);
    if (password.empty()) Fail("The first administrator needs a password");
    try {
        if (found.state == State::Empty) hvdb::Create_Database(*connection, kind, schema);
        Connection_Scope scope(connection, kind);
        Add_Administrator(*connection, schema, options.admin_name, password);
    } catch (const vb::Error&) {
        // What the database holds now tells a lost race from a failure.
        State now = found.state;
        try {
            auto look = std::make_shared<ado::Connection>();
            look->ConnectionString = General::Connection_String(kind);
            look->Open();
            now = Inspect(*look, kind, schema).state;
        } catch (...) {
            // The first failure is the one to report.
        }
        if (now != found.state) Fail(Raced_Message(target));
        throw;
    }
    connection->Close();
    return Outcome::Created;
}

std::string Not_Set_Up_Message(ado::Connection& connection, int kind) {
    const std::optional<odbcconfig::DataSource> source = odbcconfig::Find_Data_Source(General::kDataSourceName);
    if (!source) return {};
    const Inspection found = Inspect(connection, kind, QX_Schema());
    const Target target = Target_Of(*source, kind);
    switch (found.state) {
        case State::Set_Up: return {};
        case State::Empty:
        // The desktops' own login may well make no tables; the set-up's says so itself.
        case State::Nowhere_To_Create:
            return "Nobody can log on yet: " + target.description +
                   " is empty; it holds no Hourvane tables.\n\nAn administrator sets it up once with " +
                   Set_Up_Program_Text() + ", which makes the tables and the first administrator.";
        case State::No_Administrator:
            return "Nobody can log on yet: " + target.description +
                   " holds Hourvane's tables but no user.\n\nAn administrator runs " + Set_Up_Program_Text() +
                   " once, which adds the first administrator.";
        case State::Foreign_Tables:
        case State::Part_Of_Schema: break;
    }
    return "Hourvane cannot log on to " + target.description + ": " + Contents(found) +
           ".\n\nName the database that Hourvane was set up in in the data source " + source->name +
           ", or give Hourvane an empty database of its own and set it up with " + Set_Up_Program_Text() + ".";
}

}  // namespace First_Run

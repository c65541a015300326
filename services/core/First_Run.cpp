// First run: make the embedded database and the data source HourMill when
// missing, give an empty database the schema, and add the first
// administrator.  No password is built in; it comes from the installer.
#include "services/core/First_Run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "ado/Connection.h"
#include "odbcconfig/DataSources.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace First_Run {

namespace {

constexpr const char* kSource = "First_Run";

[[noreturn]] void Fail(const std::string& description) { vb::Raise(vb::vbErrApplication, kSource, description); }

// Reads one line from the terminal with echo off.
std::string Read_Hidden(const std::string& prompt) {
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty) Fail("No password given: set HOURVANE_ADMIN_PASSWORD or run from a terminal");
    const int fd = fileno(tty);
    termios saved{};
    const bool is_terminal = tcgetattr(fd, &saved) == 0;
    if (is_terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    std::fputs(prompt.c_str(), tty);
    std::fflush(tty);
    std::string line;
    for (int c = std::fgetc(tty); c != EOF && c != '\n'; c = std::fgetc(tty)) line += static_cast<char>(c);
    if (is_terminal) tcsetattr(fd, TCSAFLUSH, &saved);
    std::fputs("\n", tty);
    std::fclose(tty);
    return line;
}

std::string Terminal_Password(const std::string& admin_name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string first = Read_Hidden("Password for the first administrator, " + admin_name + ": ");
        if (first.empty()) continue;
        if (Read_Hidden("Type it again: ") == first) return first;
        std::fputs("The two passwords differ.\n", stderr);
    }
    Fail("No password given for the first administrator");
}

std::string Admin_Password(const Options& options) {
    if (options.ask_password) return options.ask_password();
    if (const char* given = std::getenv("HOURVANE_ADMIN_PASSWORD")) return given;
    return Terminal_Password(options.admin_name);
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

// Whether the database has the schema, and how many users.
struct Database_State {
    bool has_schema = false;
    long users = 0;
};

Database_State Inspect(ado::Connection& connection) {
    Database_State state;
    try {
        ado::Recordset rs = connection.Execute("SELECT COUNT(*) FROM tblUsers");
        state.has_schema = true;
        state.users = vb::CLng(rs.Fields(0).Value());
    } catch (const vb::Error&) {
        state.has_schema = false;
    }
    return state;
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

Outcome Ensure_Database(const Options& options) {
    std::optional<odbcconfig::DataSource> source = odbcconfig::Find_Data_Source(General::kDataSourceName);
    if (!source) {
        const std::filesystem::path file = Database_File();
        Make_Private_Database_File(file);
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

    const Database_State state = Inspect(*connection);
    if (state.has_schema && state.users > 0) return Outcome::Already_Set_Up;

    // Asked before anything is written, so a refusal leaves no half set-up.
    const std::string password = Admin_Password(options);
    if (password.empty()) Fail("The first administrator needs a password");
    const hvdb::Schema schema = QX_Schema();
    if (!state.has_schema) hvdb::Create_Database(*connection, kind, schema);
    {
        Connection_Scope scope(connection, kind);
        Add_Administrator(*connection, schema, options.admin_name, password);
    }
    connection->Close();
    return Outcome::Created;
}

}  // namespace First_Run

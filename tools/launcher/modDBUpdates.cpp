// The patch lists and the run that applies them.  Jet's forms become each
// engine's own: UPDATE ... FROM for the join update, CREATE TABLE ... AS
// for the make-table query, the engine's current date, and on the file
// database a unique index where Jet added a primary key to a table.
#include "modDBUpdates.h"

#include <memory>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "modInstaller.h"
#include "modRegistry.h"
#include "odbcconfig/DataSources.h"
#include "registry/Registry.h"
#include "services/Schema.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"
#include "ui/App.h"

namespace modDBUpdates {

namespace {
// Names below are the lists' own, never outside input.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }
}  // namespace

long Count(ado::Connection& cn, const std::string& sql) {
    ado::Recordset rs = cn.Execute(sql);
    return rs.EOF_() ? 0 : static_cast<long>(vb::CDbl(rs.Fields(0).Value()));
}

bool Table_Exists(ado::Connection& cn, Engine engine, const std::string& table) {
    if (engine == Engine::File)
        return Count(cn, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(" +
                             Quoted(table) + ")") > 0;
    // The catalog itself: information_schema's views cost a few
    // milliseconds a look.
    return Count(cn, "SELECT COUNT(*) FROM pg_catalog.pg_class WHERE oid = to_regclass(" + Quoted(table) +
                         ") AND relkind IN ('r', 'p')") > 0;
}

bool Column_Exists(ado::Connection& cn, Engine engine, const std::string& table, const std::string& column) {
    if (engine == Engine::File)
        return Count(cn, "SELECT COUNT(*) FROM pragma_table_info(" + Quoted(table) + ") WHERE lower(name) = lower(" +
                             Quoted(column) + ")") > 0;
    return Count(cn, "SELECT COUNT(*) FROM pg_catalog.pg_attribute WHERE attrelid = to_regclass(" + Quoted(table) +
                         ") AND NOT attisdropped AND attnum > 0 AND lower(attname) = lower(" + Quoted(column) + ")") > 0;
}

namespace {

using Needed = std::function<bool(ado::Connection&)>;

bool Has_Primary_Key(ado::Connection& cn, Engine engine, const std::string& table, const std::string& index) {
    if (engine == Engine::File)
        return Count(cn, "SELECT COUNT(*) FROM pragma_index_list(" + Quoted(table) + ") WHERE origin = 'pk' " +
                             "OR lower(name) = lower(" + Quoted(index) + ")") > 0;
    return Count(cn, "SELECT COUNT(*) FROM pg_catalog.pg_constraint WHERE conrelid = to_regclass(" + Quoted(table) +
                         ") AND contype = 'p'") > 0;
}

bool Row_Exists(ado::Connection& cn, const std::string& table, const std::string& column, const std::string& value) {
    return Count(cn, "SELECT COUNT(*) FROM " + table + " WHERE " + column + " = " + Quoted(value)) > 0;
}

Needed No_Table(Engine e, std::string table) {
    return [e, table](ado::Connection& cn) { return !Table_Exists(cn, e, table); };
}
Needed No_Column(Engine e, std::string table, std::string column) {
    return [e, table, column](ado::Connection& cn) { return !Column_Exists(cn, e, table, column); };
}
Needed No_Key(Engine e, std::string table, std::string index = {}) {
    return [e, table, index](ado::Connection& cn) { return !Has_Primary_Key(cn, e, table, index); };
}
Needed No_Row(std::string table, std::string column, std::string value) {
    return [table, column, value](ado::Connection& cn) { return !Row_Exists(cn, table, column, value); };
}
std::string Date_Type(Engine e) { return e == Engine::File ? "DATETIME" : "TIMESTAMP"; }
std::string Today(Engine e) {
    return e == Engine::File ? "strftime('%Y-%m-%d 00:00:00', 'now', 'localtime')" : "CURRENT_DATE";
}

void Add_System_Keys(std::vector<Patch_Step>& steps, Engine e, const std::string& version) {
    steps.push_back({"CREATE TABLE tblSystemKeys (KeyName VARCHAR(20) NOT NULL CONSTRAINT tblSysKeysCnstnt "
                     "PRIMARY KEY, KeyValue VARCHAR(255))",
                     No_Table(e, "tblSystemKeys")});
    steps.push_back({"INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES ('DBVERSION', " + Quoted(version) + ")",
                     No_Row("tblSystemKeys", "KeyName", "DBVERSION")});
}

void Add_Date_Range(std::vector<Patch_Step>& steps, Engine e) {
    steps.push_back({"CREATE TABLE tblDateRange (SortDay " + Date_Type(e) +
                         " NOT NULL CONSTRAINT tblDateRangeConstraint PRIMARY KEY)",
                     No_Table(e, "tblDateRange")});
}

// The resources' first timesheet week: a new column filled through a work
// table, the rest set to today.  The block runs while the column is
// missing, or stands with no value in it (an older launcher stopped half
// way), and not otherwise: a filled column keeps what users have since set.
void Add_First_Timesheet(std::vector<Patch_Step>& steps, Engine e) {
    const auto block = std::make_shared<bool>(false);
    steps.push_back({"ALTER TABLE tblResources ADD First_Timesheet " + Date_Type(e) + " NULL",
                     [e, block](ado::Connection& cn) {
                         const bool missing = !Column_Exists(cn, e, "tblResources", "First_Timesheet");
                         *block = missing || Count(cn, "SELECT COUNT(*) FROM tblResources WHERE First_Timesheet IS "
                                                       "NOT NULL") == 0;
                         return missing;
                     }});
    steps.push_back({"CREATE TABLE tblTemp AS SELECT ResourceID, MIN(TimesheetDate) AS First_Week "
                     "FROM tblTimesheets GROUP BY ResourceID",
                     [e, block](ado::Connection& cn) { return *block && !Table_Exists(cn, e, "tblTemp"); }});
    const Needed in_block = [block](ado::Connection&) { return *block; };
    steps.push_back({"UPDATE tblResources SET First_Timesheet = tblTemp.First_Week FROM tblTemp "
                     "WHERE tblTemp.ResourceID = tblResources.ResourceID",
                     in_block});
    steps.push_back({"UPDATE tblResources SET First_Timesheet = " + Today(e) + " WHERE First_Timesheet IS NULL",
                     in_block});
    steps.push_back({"DROP TABLE tblTemp", in_block});
}

void Add_Form(std::vector<Patch_Step>& steps, const std::string& name, const std::string& description,
              const std::string& read_only) {
    steps.push_back({"INSERT INTO tblForms (FormName, Description, AuditEnable, AllowReadOnly) VALUES (" +
                         Quoted(name) + ", " + Quoted(description) + ", 'X', " + read_only + ")",
                     No_Row("tblForms", "FormName", name)});
}

// The desktop session that holds a week's edit lock.  Desktops of this
// version write and check it with every lock; without the column they
// could take no lock at all.
void Add_Lock_Token(std::vector<Patch_Step>& steps, Engine e) {
    steps.push_back({"ALTER TABLE tblTimesheets ADD Lock_Token VARCHAR(40) NULL",
                     No_Column(e, "tblTimesheets", "Lock_Token")});
}

void Add_Signoff_Admin(std::vector<Patch_Step>& steps, Engine e) {
    steps.push_back({"ALTER TABLE tblResources ADD TimeSheetSignOffAdmin INTEGER NULL",
                     No_Column(e, "tblResources", "TimeSheetSignOffAdmin")});
}

std::string Add_Key_Sql(Engine e, const std::string& table, const std::string& name, const std::string& columns) {
    if (e == Engine::File) return "CREATE UNIQUE INDEX " + name + " ON " + table + " (" + columns + ")";
    return "ALTER TABLE " + table + " ADD CONSTRAINT " + name + " PRIMARY KEY (" + columns + ")";
}

// A database this system's schema made: its tblSystemKeys and
// tblUserLastTimesheet stand, with no DBVERSION row written by a launcher.
bool Made_By_Schema(ado::Connection& cn, Engine e) {
    return Table_Exists(cn, e, "tblUserLastTimesheet") && !Row_Exists(cn, "tblSystemKeys", "KeyName", "DBVERSION");
}

Engine Engine_Of(const std::string& data_source) {
    const auto source = odbcconfig::Find_Data_Source(data_source);
    return source && odbcconfig::Driver_Family(source->driver) == "sqlite" ? Engine::File : Engine::Server;
}

// The login the installation's settings give a kind of database ("Oracle"
// or "Access"); empty leaves the data source's own.
std::pair<std::string, std::string> Settings_Login(const std::string& kind) {
    std::string key(modInstaller::kHourvane_Key);
    key += "Database\\";
    const auto read = [&key](const std::string& name) {
        std::string value = modRegistry::ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, key, name);
        return value == "Not Found" ? std::string() : value;
    };
    return {read(kind + "User"), read(kind + "Password")};
}

bool Run_List(const std::string& data_source, const std::string& login_kind, const std::string& head,
              std::vector<Patch_Step> (*list)(Engine, const std::string&)) {
    const Engine engine = Engine_Of(data_source);
    const std::string version = modInstaller::Launcher_Version();
    Patch_Outcome outcome;
    ado::Connection cn;
    try {
        const auto [user, password] = Settings_Login(login_kind);
        cn.Open("DSN=" + data_source + ";", user, password);
    } catch (const vb::Error& e) {
        outcome = {Patch_Result::Failed, 0, "", e.number, e.source, e.description};
    }
    if (outcome.result != Patch_Result::Failed) outcome = Apply_Patch(cn, engine, list(engine, version), version);
    // Then the keys, in a transaction of their own: a database whose rows
    // clash under them keeps the patch above and is told which rows.
    const hvdb::Schema schema = QX_Schema();
    if (outcome.result != Patch_Result::Failed) {
        Patch_Outcome keys = Apply_Key_Patch(cn, engine, schema);
        if (keys.result == Patch_Result::Failed) outcome = std::move(keys);
    }
    // Then the rows a new database is given, once the tables stand as they should.
    if (outcome.result != Patch_Result::Failed) {
        Patch_Outcome rows = Apply_Default_Rows_Patch(cn, engine, schema);
        for (const std::string& note : rows.notes) modInstaller::WriteLog(note);
        if (rows.result == Patch_Result::Failed) outcome = std::move(rows);
    }
    if (cn.State() != ado::adStateClosed) cn.Close();
    if (outcome.result == Patch_Result::Failed) {
        modInstaller::Log_SQL_Error_Record(head, vb::Error(outcome.number, outcome.source, outcome.description),
                                           outcome.failed_sql);
        return false;
    }
    return true;
}

}  // namespace

std::vector<Patch_Step> Oracle_Updates(Engine e, const std::string& version) {
    std::vector<Patch_Step> steps;
    Add_System_Keys(steps, e, version);
    steps.push_back({Add_Key_Sql(e, "tblTimesheetData", "pkTimesheetData", "ResourceID, LineNum, TimesheetID, WorkDate"),
                     No_Key(e, "tblTimesheetData", "pkTimesheetData")});
    steps.push_back({Add_Key_Sql(e, "tblFormPermissions", "pkFormPermissions", "FormID, UserID, PermissionLevel"),
                     No_Key(e, "tblFormPermissions", "pkFormPermissions")});
    steps.push_back({"ALTER TABLE tblUserProjClientPermissions ADD Active VARCHAR(1) DEFAULT '1' NULL",
                     No_Column(e, "tblUserProjClientPermissions", "Active")});
    steps.push_back({Add_Key_Sql(e, "tblUserProjClientPermissions", "pkUserProjClientPermissions",
                                 "UserID, ClientID, ProjectID, Active"),
                     No_Key(e, "tblUserProjClientPermissions", "pkUserProjClientPermissions")});
    Add_Date_Range(steps, e);
    Add_First_Timesheet(steps, e);
    Add_Form(steps, "frmNotSubmitted", "Tools - Timesheets  Not Submitted", "0");
    Add_Form(steps, "frmSystemKeys", "Tools - System Keys", "1");
    Add_Signoff_Admin(steps, e);
    Add_Lock_Token(steps, e);
    return steps;
}

std::vector<Patch_Step> Access_Updates(Engine e, const std::string& version) {
    std::vector<Patch_Step> steps;
    Add_System_Keys(steps, e, version);
    Add_Date_Range(steps, e);
    Add_First_Timesheet(steps, e);
    Add_Form(steps, "frmNotSubmitted", "Timesheets - Not Submitted", "0");
    Add_Form(steps, "frmSystemKeys", "Tools - System Keys", "1");
    steps.push_back({"CREATE TABLE tblUserLastTimesheet (UserID INTEGER NOT NULL, ResourceID INTEGER NOT NULL, "
                     "TimesheetID INTEGER NOT NULL, TimesheetDate " + Date_Type(e) + " NULL)",
                     No_Table(e, "tblUserLastTimesheet")});
    steps.push_back({Add_Key_Sql(e, "tblUserLastTimesheet", "pkUserLastTimesheet", "UserID, ResourceID, TimesheetID"),
                     No_Key(e, "tblUserLastTimesheet", "pkUserLastTimesheet")});
    Add_Signoff_Admin(steps, e);
    Add_Lock_Token(steps, e);
    return steps;
}

void Record_Failure(ado::Connection& cn, const vb::Error& e, const std::string* running, Patch_Outcome& outcome) {
    if (cn.TransactionLevel() > 0) {
        try {
            cn.RollbackTrans();
        } catch (const vb::Error&) {
            // The first failure is the one worth reporting.
        }
    }
    outcome.result = Patch_Result::Failed;
    outcome.failed_sql = running ? *running : std::string();
    outcome.number = e.number;
    outcome.source = e.source;
    outcome.description = e.description;
}

Patch_Outcome Apply_Patch(ado::Connection& cn, Engine engine, const std::vector<Patch_Step>& steps,
                          const std::string& version) {
    Patch_Outcome outcome;
    // On the server a desktop that loses the race to create tblSystemKeys
    // fails once, or finds it made before it tries; it then finds the
    // table, waits for its lock and skips.
    for (int attempt = 0; attempt < 2; ++attempt) {
        outcome = {};
        bool keys_existed = false;
        const std::string* running = nullptr;
        try {
            cn.BeginTrans();  // the file database takes its write lock here
            keys_existed = Table_Exists(cn, engine, "tblSystemKeys");
            if (keys_existed) {
                if (engine == Engine::Server) cn.Execute(ado::Dialect(ado::dbOracle).Write_Lock_Statement("tblSystemKeys"));
                if (Made_By_Schema(cn, engine)) {
                    cn.RollbackTrans();
                    return outcome;
                }
                ado::Recordset rs = cn.Execute("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = 'DBVERSION'");
                const std::string recorded = rs.EOF_() ? kUnpatched_Version : vb::Text(rs.Fields(0).Value());
                if (modRegistry::Compare_Versions(recorded, kPatch_Version) >= 0) {
                    cn.RollbackTrans();
                    return outcome;
                }
            }
            for (const Patch_Step& step : steps) {
                running = nullptr;
                if (!step.needed(cn)) continue;
                running = &step.sql;
                cn.Execute(step.sql);
                ++outcome.statements_run;
            }
            running = nullptr;
            if (!keys_existed && outcome.statements_run == 0) {
                // The keys table was made after the look above: on the
                // server another desktop patched and committed meanwhile,
                // and every step it took now looks done.  The next attempt
                // finds its version and skips.
                cn.RollbackTrans();
                continue;
            }
            cn.Execute("UPDATE tblSystemKeys SET KeyValue = " + Quoted(version) + " WHERE KeyName = 'DBVERSION'");
            cn.CommitTrans();
            outcome.result = Patch_Result::Applied;
            return outcome;
        } catch (const vb::Error& e) {
            Record_Failure(cn, e, running, outcome);
            if (keys_existed || engine != Engine::Server) return outcome;
        }
    }
    return outcome;
}

bool ApplyOracleUpdates() {
    return Run_List(modInstaller::State().DataSourceName, "Oracle", "An error occurred executing oracle SQL:-",
                    Oracle_Updates);
}

bool ApplyAccessUpdates() {
    return Run_List("Hourmill", "Access", "An error occurred executing access SQL:-", Access_Updates);
}

}  // namespace modDBUpdates

// The DBUpdate line through Main on both engines: the file database behind
// HourMill takes the file-database list, a PostgreSQL HVLink the server
// list.  A pre-patch database patched once, the race of two desktops, a
// failing statement that leaves everything as it was, a database of the
// current schema left alone, the key patch on a database of older keys,
// the default rows and the standard day of an older database, the local
// copy and DBVersion.txt.
#include <algorithm>
#include <functional>
#include <thread>

#include <QTimer>

#include "Launcher_Fixture.h"
#include "ado/Connection.h"
#include "ado/ConnectionString.h"
#include "database/Schema.h"
#include "modDBUpdates.h"
#include "modRegistry.h"
#include "registry/Registry.h"
#include "odbcconfig/DataSources.h"
#include "services/Schema.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Strings.h"

namespace launcher_test {
namespace {

using modDBUpdates::Engine;

// Runs the launcher against a real database on one engine, named by the test parameter. A test
// makes a database, which also registers an ODBC data source leading to it, then runs a script
// with a DBUpdate line and judges the log, the tables and DBVersion.txt. Some tests call the patch
// functions directly to see their outcome.
class DB_Update : public Launcher_Run, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        if (const std::string why = hv::test::Engine_Unavailable(GetParam()); !why.empty()) {
            // Where PostgreSQL is required, a missing server must fail the run; a skip would let
            // the server half go untested unnoticed.
            if (hv::test::Pg_Required()) FAIL() << why;
            GTEST_SKIP() << why;
        }
        // Has to be set before the first Make_Database(true), which relies on it to fill the new
        // database with the current tables.
        hv::test::Set_Schema_Creator(
            [](ado::Connection& cn, int kind) { hvdb::Create_Database(cn, kind, QX_Schema()); });
        // Earlier than the 3.0.1 that Run_DBUpdate scripts, so the run has a later version to
        // install. Tests that loop set it again after each round.
        Installed_Version("3.0");
    }
    bool File() const { return GetParam() == "file"; }
    Engine Engine_() const { return File() ? Engine::File : Engine::Server; }

    // Replaces the test's database and points the data source at the new one: HourMill for the
    // file database, HVLink for the server. Without `with_schema` the database starts without
    // tables.
    void Make_Database(bool with_schema) {
        db_ = std::make_unique<hv::test::Test_Database>(GetParam(), with_schema);
        odbcconfig::DataSource source;
        if (File()) {
            source.name = "HourMill";
            source.driver = "SQLite3";
            source.database = db_->File().string();
        } else {
            // The test server's connection string is taken apart into the data source's
            // attributes; a part it lacks is stored empty.
            const ado::ConnectionString server(std::getenv("HOURVANE_TEST_PG"));
            source.name = "HVLink";
            source.driver = "PostgreSQL Unicode";
            // ConnSettings holds SQL that the driver runs on connecting. Here it selects this
            // test's own schema, so the unqualified table names in the patch lists reach these
            // tables and not those of another test on the same server.
            source.attributes = {{"DSN", "HVLink"},
                                 {"Servername", server.Get("Server").value_or("")},
                                 {"Port", server.Get("Port").value_or("")},
                                 {"Database", server.Get("Database").value_or("")},
                                 {"Username", server.Get("UID").value_or("")},
                                 {"Password", server.Get("PWD").value_or("")},
                                 {"ConnSettings", "SET search_path TO " + db_->Schema()}};
        }
        // A failed assertion returns from this helper alone; the test that called it goes on.
        ASSERT_TRUE(odbcconfig::Write_Data_Source(source));
    }

    // The tables the lists work on, as they stood before the patch.
    void Make_Pre_Patch(bool forms_complete = true) {
        // The tables are written out by hand because the current schema already holds what the
        // patch is to add.
        Make_Database(false);
        auto cn = db_->Connection();
        const std::string date = File() ? "DATETIME" : "TIMESTAMP";
        cn->Execute("CREATE TABLE tblResources (ResourceID INTEGER PRIMARY KEY, ResourceName VARCHAR(50))");
        cn->Execute("CREATE TABLE tblTimesheets (TimesheetID INTEGER PRIMARY KEY, ResourceID INTEGER, TimesheetDate " +
                    date + ")");
        // Leaving out AllowReadOnly makes the patch's INSERT into tblForms fail, as it names that
        // column. The failing-statement test uses this to stop the patch partway.
        cn->Execute(std::string("CREATE TABLE tblForms (FormName VARCHAR(100) PRIMARY KEY, Description VARCHAR(255)") +
                    (forms_complete ? ", AllowReadOnly INTEGER" : "") + ", AuditEnable VARCHAR(1))");
        cn->Execute("CREATE TABLE tblTimesheetData (ResourceID INTEGER NOT NULL, LineNum INTEGER NOT NULL, "
                    "TimesheetID INTEGER NOT NULL, WorkDate " + date + " NOT NULL)");
        cn->Execute("CREATE TABLE tblFormPermissions (FormID INTEGER NOT NULL, UserID INTEGER NOT NULL, "
                    "PermissionLevel INTEGER NOT NULL)");
        cn->Execute("CREATE TABLE tblUserProjClientPermissions (UserID INTEGER NOT NULL, ClientID INTEGER NOT NULL, "
                    "ProjectID INTEGER NOT NULL)");
        cn->Execute("INSERT INTO tblResources VALUES (1, 'Ann')");
        cn->Execute("INSERT INTO tblResources VALUES (2, 'Bob')");
        // Ann's later week has the lower TimesheetID, so a patch that took her first row instead
        // of her earliest date would be caught. Bob has no timesheet at all.
        cn->Execute("INSERT INTO tblTimesheets VALUES (10, 1, '2003-03-17 00:00:00')");
        cn->Execute("INSERT INTO tblTimesheets VALUES (11, 1, '2003-03-10 00:00:00')");
    }

    std::string Value(const std::string& sql) {
        ado::Recordset rs = db_->Connection()->Execute(sql);
        return rs.EOF_() ? std::string("<none>") : vb::Text(rs.Fields(0).Value());
    }
    // Applies the version's list directly, past the launcher's own decision whether to patch, and
    // tells how many statements ran. 0 means that no step found work left. On an unpatched
    // database this call would patch it.
    long Statements_Run() {
        ado::Connection cn;
        cn.Open(File() ? "DSN=HourMill;" : "DSN=HVLink;");
        const auto list = File() ? modDBUpdates::Access_Updates(Engine_(), "3.0.1")
                                 : modDBUpdates::Oracle_Updates(Engine_(), "3.0.1");
        return modDBUpdates::Apply_Patch(cn, Engine_(), list, "3.0.1").statements_run;
    }
    // Extra lines follow the DBUpdate line, so a Launch line given here is reached after the
    // database work and can show whether an error stopped the run.
    int Run_DBUpdate(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> lines = {"<Application>Hourvane</Application>", "<Version>3.0.1</Version>",
                                          "<DBUpdate></DBUpdate>"};
        lines.insert(lines.end(), extra.begin(), extra.end());
        Script(lines);
        return Run();
    }
    // The server's heading says "oracle" on PostgreSQL too, in step with Oracle_Updates, the list
    // the server takes.
    std::string Head() const {
        return File() ? "An error occurred executing access SQL:-" : "An error occurred executing oracle SQL:-";
    }

    void Make_Old_Keys();
    void Make_Before_Default_Rows(const std::string& standard_day);
    void Race(const std::function<modDBUpdates::Patch_Outcome(ado::Connection&)>& patch,
              modDBUpdates::Patch_Outcome (&outcomes)[2]);
    std::string Keys_As_Stored(ado::Connection& cn, const std::string& schema);

    // Declared before db_ and so destroyed after it: the database goes first, then the data source
    // settings that lead to it.
    hv::test::Odbc_Config_Scope odbc_;
    std::unique_ptr<hv::test::Test_Database> db_;
};

TEST_P(DB_Update, PatchesAPrePatchDatabaseOnceAndRecordsItsVersion) {
    Make_Pre_Patch();
    EXPECT_EQ(Run_DBUpdate(), 0) << Log();
    EXPECT_EQ(Log().find("An error occurred"), std::string::npos) << Log();
    EXPECT_EQ(Value("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = 'DBVERSION'"), "3.0.1");
    // The patch adds these two forms; Make_Pre_Patch leaves tblForms empty, so both rows come from
    // it.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblForms WHERE FormName IN ('frmNotSubmitted', 'frmSystemKeys')"), "2");
    // Ann's first week is her earliest timesheet; Bob, without one, gets a date.
    EXPECT_EQ(Value("SELECT First_Timesheet FROM tblResources WHERE ResourceID = 1").substr(0, 10), "10/03/2003");
    EXPECT_NE(Value("SELECT First_Timesheet FROM tblResources WHERE ResourceID = 2"), "");
    // A missing table would raise an error, so a count of 0 proves that the table was made and is
    // empty. In the same way the next two checks prove that the new columns exist and are null in
    // both old rows.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblDateRange"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblResources WHERE TimeSheetSignOffAdmin IS NULL"), "2");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblTimesheets WHERE Lock_Token IS NULL"), "2");
    // This table is expected from the file-database list alone, so the server is not asked for it.
    if (File()) {
        EXPECT_EQ(Value("SELECT COUNT(*) FROM tblUserLastTimesheet"), "0");
    }

    // The first run's log is removed so that the text read below belongs to the second run.
    fs::remove(Log_File());
    EXPECT_EQ(Run_DBUpdate(), 0);
    EXPECT_EQ(Log().find("An error occurred"), std::string::npos) << Log();
    // The second launch may have skipped the list by its version; this goes through the steps
    // themselves and finds none with work left.
    EXPECT_EQ(Statements_Run(), 0);
}

TEST_P(DB_Update, WithoutDBVersionTxtThePatchIsAnnouncedInTheWindowAndTheLog) {
    Make_Pre_Patch();
    // A tenth of the default pause keeps the test short and still leaves the 2 ms timer several
    // ticks to see a status.
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, modRegistry::kLauncher_Key, "Pause", "20");
    ASSERT_FALSE(fs::exists(Updates() / "DBVersion.txt"));
    std::vector<std::string> seen;
    QTimer watch;
    watch.setInterval(2);
    // The timer fires while Main handles events during its pauses, which is how the test can watch
    // a run that has not returned yet.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto& window = modInstaller::State().window;
        // The window does not exist until the run makes it, so early ticks find nothing to read.
        if (!window || !window->isVisible()) return;
        const std::string status = window->Status().toStdString();
        // A status is noted when it changes, so `seen` holds the sequence of texts and not one
        // entry per tick.
        if (seen.empty() || seen.back() != status) seen.push_back(status);
    });
    watch.start();
    EXPECT_EQ(Run_DBUpdate(), 0) << Log();
    watch.stop();
    // The log line and the window's status are two texts: "patches..." in the log, "patch..." in
    // the window.
    EXPECT_NE(Log().find("Applying database patches...\r\n"), std::string::npos) << Log();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Applying database patch..."), seen.end());
    // Main has returned, but the window stays until modInstaller::Release drops the state.
    EXPECT_TRUE(modInstaller::State().window->isVisible());
    // The server list records its version in the file; the file database's does not.
    EXPECT_EQ(fs::exists(Updates() / "DBVersion.txt"), !File());
}

// Two desktops run `patch` at once; each outcome is kept, and an error
// that left its thread is told by a failure.
void DB_Update::Race(const std::function<modDBUpdates::Patch_Outcome(ado::Connection&)>& patch,
                     modDBUpdates::Patch_Outcome (&outcomes)[2]) {
    // One slot per thread, as with the outcomes and connections, so the threads share no variable
    // they write and need no lock.
    std::string escaped[2];
    // Both desktops connect first, one after the other: reading a data
    // source's settings in the ODBC layer is not safe from two threads of one
    // process (a desktop once got a server's default port). The race under
    // test is the patch's.
    ado::Connection connections[2];
    for (auto& cn : connections) cn.Open(File() ? "DSN=HourMill;" : "DSN=HVLink;");
    {
        // The captures bind references to the elements of index i when a thread is made. The loop
        // variable itself is not captured, so a thread that starts late cannot read a changed i.
        std::vector<std::thread> desktops;
        for (int i = 0; i < 2; ++i)
            desktops.emplace_back([&outcome = outcomes[i], &error = escaped[i], &cn = connections[i], &patch] {
                // An error leaving the thread would end the whole run; keep it for the report.
                try {
                    outcome = patch(cn);
                } catch (const std::exception& e) {
                    error = e.what();
                }
            });
        // Joining comes before any outcome or error is read; until then the threads may still be
        // writing them.
        for (auto& d : desktops) d.join();
    }
    EXPECT_EQ(escaped[0], "");
    EXPECT_EQ(escaped[1], "");
}

TEST_P(DB_Update, OfTwoDesktopsRacingOneAppliesThePatchAndTheOtherSkips) {
    Make_Pre_Patch();
    modDBUpdates::Patch_Outcome outcomes[2];
    Race(
        [this](ado::Connection& cn) {
            // Each thread builds a list of its own, so the step functions are not shared between
            // the two patches.
            const auto list = File() ? modDBUpdates::Access_Updates(Engine_(), "3.0.1")
                                     : modDBUpdates::Oracle_Updates(Engine_(), "3.0.1");
            return modDBUpdates::Apply_Patch(cn, Engine_(), list, "3.0.1");
        },
        outcomes);
    using modDBUpdates::Patch_Result;
    // The comparisons add up as 0 or 1, so the test accepts either desktop as the winner but
    // demands exactly one.
    const int applied = (outcomes[0].result == Patch_Result::Applied) + (outcomes[1].result == Patch_Result::Applied);
    const int skipped = (outcomes[0].result == Patch_Result::Skipped) + (outcomes[1].result == Patch_Result::Skipped);
    EXPECT_EQ(applied, 1) << outcomes[0].statements_run << " statements, " << outcomes[0].description << " / "
                          << outcomes[1].statements_run << " statements, " << outcomes[1].description;
    EXPECT_EQ(skipped, 1);
    // Had both desktops run the list, the form would be there twice or the second insert would
    // have failed.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblForms WHERE FormName = 'frmSystemKeys'"), "1");
}

// The race's other order on the server: the second desktop looks for the
// keys table before the first commits, and the first has committed by the
// time the second weighs its steps, each of which then looks done.
TEST_P(DB_Update, ADesktopThatFindsThePatchMadeAfterItLookedSkipsIt) {
    if (File()) GTEST_SKIP() << "the file database's write lock keeps the second desktop out from its first look";
    Make_Pre_Patch();
    ado::Connection first, second;
    first.Open("DSN=HVLink;");
    second.Open("DSN=HVLink;");
    const auto list = modDBUpdates::Oracle_Updates(Engine::Server, "3.0.1");
    modDBUpdates::Patch_Outcome firsts;
    // A copy of the list whose first step is changed, so that the second desktop's patch can be
    // interrupted at a known point. The first desktop uses the unchanged list.
    std::vector<modDBUpdates::Patch_Step> seconds = list;
    // `was` keeps the step's own test, since the assignment replaces it. When the second desktop
    // asks whether its first step is needed, the hook lets the first desktop patch and finish,
    // then answers with the real test, which now sees the patched tables.
    seconds.front().needed = [&, was = list.front().needed](ado::Connection& cn) {
        // Statements are counted once the first desktop has patched, so a repeated question does
        // not start its patch again.
        if (firsts.statements_run == 0) firsts = modDBUpdates::Apply_Patch(first, Engine::Server, list, "3.0.1");
        return was(cn);
    };
    const modDBUpdates::Patch_Outcome outcome = modDBUpdates::Apply_Patch(second, Engine::Server, seconds, "3.0.1");
    EXPECT_EQ(firsts.result, modDBUpdates::Patch_Result::Applied) << firsts.description;
    EXPECT_EQ(outcome.result, modDBUpdates::Patch_Result::Skipped) << outcome.statements_run << " statements";
    // The result alone would not show whether the second desktop had run something before it gave
    // up; the count does.
    EXPECT_EQ(outcome.statements_run, 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblForms WHERE FormName = 'frmSystemKeys'"), "1");
}

TEST_P(DB_Update, AFailingStatementLeavesTheDatabaseAsItWasAndStopsTheLaunch) {
    Make_Pre_Patch(/*forms_complete=*/false);
    Run_DBUpdate({"<Launch>" + Client_Program() + "</Launch>"});
    // The Launch line stands after the DBUpdate line, so the client not starting shows that the
    // error ended the script.
    EXPECT_FALSE(Launched(Client(), 300));
    const std::string log = Log();
    EXPECT_NE(log.find(Head() + "\r\n\tDescription: "), std::string::npos) << log;
    // The log must quote the failing statement as well as the description, so that a reader can
    // tell which step broke.
    EXPECT_NE(log.find("\tSQL:- \r\n\r\nINSERT INTO tblForms (FormName, Description, AuditEnable, AllowReadOnly)"),
              std::string::npos)
        << log;
    EXPECT_TRUE(modInstaller::State().ErrorsOccurred);
    // Nothing of the patch stands: no keys table, no new column, no date table.
    auto cn = db_->Connection();
    // Each query must raise an error, because the table or column it names must not exist. They
    // cover steps of different kinds, so a patch undone in part would show.
    for (const char* probe : {"SELECT COUNT(*) FROM tblSystemKeys", "SELECT First_Timesheet FROM tblResources",
                              "SELECT COUNT(*) FROM tblDateRange", "SELECT COUNT(*) FROM tblTemp"}) {
        SCOPED_TRACE(probe);
        EXPECT_THROW(cn->Execute(probe), vb::Error);
    }
    // The rows from before the patch are still there: the undoing took away the patch's work and
    // not the data.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblResources"), "2");
}

// A new database carries its DBVERSION; one the schema made before it did
// has none and is told by its tables.
TEST_P(DB_Update, ADatabaseOfTheCurrentSchemaIsLeftAlone) {
    for (const bool seeded : {true, false}) {
        SCOPED_TRACE(seeded ? "with its DBVERSION" : "made before the DBVERSION seed");
        Make_Database(true);
        // A database made from the current schema starts with the patch's version, which is what
        // lets the patch be skipped by version.
        EXPECT_EQ(Value("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = 'DBVERSION'"), modDBUpdates::kPatch_Version);
        // Without the key the version tells nothing, and the steps have to find their work done by
        // looking at the tables.
        if (!seeded) db_->Connection()->Execute("DELETE FROM tblSystemKeys WHERE KeyName = 'DBVERSION'");
        EXPECT_EQ(Run_DBUpdate(), 0) << Log();
        EXPECT_EQ(Log().find("An error occurred"), std::string::npos) << Log();
        EXPECT_EQ(Statements_Run(), 0);
        // In the unseeded round the key stays absent: leaving the database alone includes not
        // recording a version in it.
        EXPECT_EQ(Value("SELECT COUNT(*) FROM tblSystemKeys WHERE KeyName = 'DBVERSION'"), seeded ? "1" : "0");
        auto cn = db_->Connection();
        // tblDateRange is made by the patch list and is no part of the current schema, so its
        // absence shows that the list did not run.
        EXPECT_THROW(cn->Execute("SELECT COUNT(*) FROM tblDateRange"), vb::Error);
    }
}

// A database the schema made before it carried its default rows: no
// export profiles, no fixed instant reports, no record of either, and the
// standard day as it was then stored.
void DB_Update::Make_Before_Default_Rows(const std::string& standard_day) {
    Make_Database(true);
    auto cn = db_->Connection();
    // The DEFAULTROWS key records that the rows were given once. It has to go together with the
    // rows, or the patch would take their absence for the administrator's choice and add nothing.
    for (const char* statement : {"DELETE FROM tblSystemKeys WHERE KeyName = 'DEFAULTROWS'",
                                  "DELETE FROM tblExportProfiles", "DELETE FROM tblQRReportFields",
                                  "DELETE FROM tblQuickReportProfiles"})
        cn->Execute(statement);
    // The standard day is stored as text, so the exact spelling reaches the patch: "37.5" and
    // "37.50" are two values here.
    cn->Execute("UPDATE tblSystemOptions SET BudgetStandardHours = ?", {General::Text_Param(standard_day)});
}

TEST_P(DB_Update, AnOlderDatabaseGetsTheDefaultRowsOnceBesideItsOwn) {
    Make_Before_Default_Rows("37.5");
    auto cn = db_->Connection();
    // An administrator's own profiles, one under a default's name, and a user's report.
    cn->Execute("INSERT INTO tblExportProfiles (ProfileID, Description, SQL_SELECT, SQL_FROM) "
                "VALUES (1, 'Time Booked', 'TimesheetId', 'tblTimesheetData')");
    cn->Execute("INSERT INTO tblExportProfiles (ProfileID, Description, SQL_SELECT, SQL_FROM) "
                "VALUES (2, 'Clients', 'ClientName', 'tblClients')");
    cn->Execute("INSERT INTO tblQuickReportProfiles (ReportID, Report_Name, Fixed_Report) VALUES (1, 'Weekly', 0)");
    // Gives the user's report a field, so the counts below can show that the patch left its fields
    // alone.
    cn->Execute("INSERT INTO tblQRReportFields (ReportID, FieldID, Seq) VALUES (1, 101, 1)");

    EXPECT_EQ(Run_DBUpdate(), 0) << Log();
    std::string log = Log();
    EXPECT_EQ(log.find("An error occurred"), std::string::npos) << log;
    // 450 minutes divided by 60 is 7.5 hours, which the log shows as 7:30.
    EXPECT_NE(log.find("The standard day was stored as 37.5, a budget day of 37.5 minutes: it is now 450 minutes "
                       "(7:30).\r\n"),
              std::string::npos)
        << log;
    // The third default, 'Time Booked', is not named because a profile of that name was there
    // already. The administrator's version keeps its place and its contents.
    EXPECT_NE(log.find("Export profiles added: 'Expense Claims' and 'Project Hierarchy'.\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Fixed instant reports added: 'Time by Client and Project', 'Time by Resource' and "
                       "'Expenses by Resource'.\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(Value("SELECT BudgetStandardHours FROM tblSystemOptions"), "450");
    const std::string profiles = "SELECT ProfileID, Description, SQL_FROM FROM tblExportProfiles ORDER BY ProfileID";
    // The stored FROM text is read back and used in the expected value, so the test fixes which
    // table it draws on without repeating the whole join.
    const std::string added = Value("SELECT SQL_FROM FROM tblExportProfiles WHERE Description = 'Expense Claims'");
    EXPECT_NE(added.find("tblExpenses"), std::string::npos);
    // The added profiles take the numbers after the highest in use: 1 and 2 are the
    // administrator's, so the new ones become 3 and 4.
    const std::string expected_profiles = "1/Time Booked/tblTimesheetData;2/Clients/tblClients;3/Expense Claims/" +
                                          added + ";4/Project Hierarchy/" +
                                          Value("SELECT SQL_FROM FROM tblExportProfiles WHERE ProfileID = 4") + ";";
    // Writes a whole result as one text, fields parted by "/" and each row closed by ";", so that
    // a single comparison covers values, order and the number of rows.
    const auto rows = [&](const std::string& sql) {
        std::string all;
        for (ado::Recordset rs = db_->Connection()->Execute(sql); !rs.EOF_(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i) {
                if (i) all += '/';
                all += vb::Text(rs.Fields(i).Value());
            }
            all += ";";
        }
        return all;
    };
    EXPECT_EQ(rows(profiles), expected_profiles);
    // The LEFT JOIN keeps a report that has no fields and counts 0 for it; an inner join would
    // hide it. "2/Time by Client and Project/1/2" reads as report 2, fixed, with two fields.
    const std::string reports =
        "SELECT p.ReportID, p.Report_Name, p.Fixed_Report, COUNT(f.FieldID) FROM tblQuickReportProfiles p "
        "LEFT JOIN tblQRReportFields f ON f.ReportID = p.ReportID GROUP BY p.ReportID, p.Report_Name, p.Fixed_Report "
        "ORDER BY p.ReportID";
    EXPECT_EQ(rows(reports), "1/Weekly/0/1;2/Time by Client and Project/1/2;3/Time by Resource/1/1;"
                             "4/Expenses by Resource/1/2;");
    EXPECT_EQ(Value("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = 'DEFAULTROWS'"), "1");

    // Again: nothing twice, and a default the administrator removed stays removed.
    cn->Execute("DELETE FROM tblExportProfiles WHERE Description = 'Project Hierarchy'");
    fs::remove(Log_File());
    EXPECT_EQ(Run_DBUpdate(), 0) << Log();
    log = Log();
    EXPECT_EQ(log.find("An error occurred"), std::string::npos) << log;
    // Neither notice may come back: a run that changes nothing has nothing to tell.
    for (const char* line : {"standard day", "added"}) EXPECT_EQ(log.find(line), std::string::npos) << log;
    // Four profiles less the one just deleted. The DEFAULTROWS key is what keeps the patch from
    // putting it back.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblExportProfiles"), "3");
    EXPECT_EQ(rows(reports), "1/Weekly/0/1;2/Time by Client and Project/1/2;3/Time by Resource/1/1;"
                             "4/Expenses by Resource/1/2;");
}

// A report stored under a fixed report's name in other letter case or
// with blanks at either end is the one the instant-report window would
// refuse to store twice: the patch adds no second one.  A name that
// differs within (two blanks inside) the window takes as another report.
TEST_P(DB_Update, AFixedReportIsNotAddedBesideOneOfItsNameInOtherCaseOrBlanks) {
    struct Case {
        const char* stored;
        bool added;
    };
    const Case cases[] = {
        {"time by resource", false},
        {"  TIME BY RESOURCE  ", false},
        {" Time by Resource", false},
        {"Time  by Resource", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // 450 is already a working day in minutes, so the standard day stays out of this test and
        // the log tells of added rows alone.
        Make_Before_Default_Rows("450");
        db_->Connection()->Execute(
            "INSERT INTO tblQuickReportProfiles (ReportID, Report_Name, Fixed_Report) VALUES (1, ?, 0)",
            {General::Text_Param(c.stored)});
        fs::remove(Log_File());
        EXPECT_EQ(Run_DBUpdate(), 0) << Log();
        const std::string log = Log();
        EXPECT_EQ(log.find("An error occurred"), std::string::npos) << log;
        // The wording follows the number of names: three read "'A', 'B' and 'C'", two read "'A'
        // and 'B'".
        EXPECT_NE(log.find(c.added ? "Fixed instant reports added: 'Time by Client and Project', 'Time by Resource' "
                                     "and 'Expenses by Resource'.\r\n"
                                   : "Fixed instant reports added: 'Time by Client and Project' and 'Expenses by "
                                     "Resource'.\r\n"),
                  std::string::npos)
            << log;
        // Counts the names holding both words in any case, which are the stored one and the
        // default 'Time by Resource'. 'Expenses by Resource' lacks "time" and 'Time by Client and
        // Project' lacks "resource", so neither disturbs the count.
        EXPECT_EQ(Value("SELECT COUNT(*) FROM tblQuickReportProfiles WHERE UPPER(Report_Name) LIKE '%RESOURCE%' "
                        "AND UPPER(Report_Name) LIKE '%TIME%'"),
                  c.added ? "2" : "1");
        // The stored name keeps its own case and blanks; matching it to the default must not
        // rewrite it.
        EXPECT_EQ(Value("SELECT Report_Name FROM tblQuickReportProfiles WHERE ReportID = 1"), c.stored);
        // The rows are recorded as given even when one was held back, so a later run does not try
        // that report again.
        EXPECT_EQ(Value("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = 'DEFAULTROWS'"), "1");
        // Ends the round by hand: the database is dropped, the launcher's state released and the
        // installed version put back, so the next case starts as SetUp left things.
        db_.reset();
        modInstaller::Release();
        Installed_Version("3.0");
    }
}

// Only the day stored as "37.5" was the old default; any other value is
// the administrator's.
TEST_P(DB_Update, OnlyAStandardDayOf37Point5BecomesAWorkingDay) {
    struct Case {
        const char* stored;
        const char* after;
    };
    // "37.50" is the same number as "37.5" but not the same text, and so stays. The empty value
    // shows that a missing setting is not filled in.
    const Case cases[] = {{"37.5", "450"}, {"420", "420"}, {"37.50", "37.50"}, {"450", "450"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Make_Before_Default_Rows(c.stored);
        fs::remove(Log_File());
        EXPECT_EQ(Run_DBUpdate(), 0) << Log();
        EXPECT_EQ(Value("SELECT BudgetStandardHours FROM tblSystemOptions"), c.after);
        // The log must mention the day exactly when it was changed. The stored text is made a
        // std::string because comparing two char pointers would compare addresses.
        EXPECT_EQ(Log().find("The standard day") != std::string::npos, std::string(c.stored) == "37.5") << Log();
        db_.reset();
        modInstaller::Release();
        Installed_Version("3.0");
    }
}

TEST_P(DB_Update, OfTwoDesktopsAddingTheDefaultRowsOneAddsThem) {
    Make_Before_Default_Rows("37.5");
    const hvdb::Schema schema = QX_Schema();
    modDBUpdates::Patch_Outcome outcomes[2];
    // Calls the default-rows patch directly, since two launcher runs in one process would share
    // the launcher's state. Both threads read the one const schema.
    Race([&](ado::Connection& cn) { return modDBUpdates::Apply_Default_Rows_Patch(cn, Engine_(), schema); },
         outcomes);
    using modDBUpdates::Patch_Result;
    // The desktop that comes second must find the rows made, not run into a duplicate key and
    // report a failure.
    for (const auto& outcome : outcomes) EXPECT_NE(outcome.result, Patch_Result::Failed) << outcome.description;
    EXPECT_EQ((outcomes[0].result == Patch_Result::Applied) + (outcomes[1].result == Patch_Result::Applied), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblExportProfiles"), "3");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblQuickReportProfiles"), "3");
    // The three fixed reports have 2, 1 and 2 fields, so 5 in all; a second helping would show as
    // a higher number.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblQRReportFields"), "5");
    EXPECT_EQ(Value("SELECT BudgetStandardHours FROM tblSystemOptions"), "450");
}

// A new database holds its default rows already: the patch adds nothing.
TEST_P(DB_Update, ANewDatabaseGetsNoDefaultRowTwice) {
    Make_Database(true);
    auto cn = db_->Connection();
    // The patch is called directly because its outcome tells the result, the statement count and
    // the notes, which a launcher run shows only through the log.
    const modDBUpdates::Patch_Outcome outcome = modDBUpdates::Apply_Default_Rows_Patch(*cn, Engine_(), QX_Schema());
    EXPECT_EQ(outcome.result, modDBUpdates::Patch_Result::Skipped) << outcome.description;
    EXPECT_EQ(outcome.statements_run, 0);
    EXPECT_TRUE(outcome.notes.empty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblExportProfiles"), "3");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblQuickReportProfiles WHERE Fixed_Report = 1"), "3");
}

// A database of the current tables as they were made before names folded
// by ICU: the file database's case-blind columns under SQLite's ASCII-only
// NOCASE, the server's under its default collation with keys on plain
// upper(), and on neither the list items' case-sensitive key.
void DB_Update::Make_Old_Keys() {
    Make_Database(false);
    auto cn = db_->Connection();
    // Takes the statements that make the current tables and turns their text back to the old keys,
    // so the tables follow the current schema and differ from it in the keys alone.
    for (const std::string& statement : hvdb::Render_DDL(QX_Schema(), File() ? ado::dbAccess : ado::dbOracle)) {
        // Leaves out the index that is to hold list codes apart. The blanks around the name keep
        // the search from matching a longer name.
        if (statement.find(" tblListItems_ListKey ") != std::string::npos) continue;
        cn->Execute(File() ? vb::Replace(statement, "UNICODE_NOCASE", "NOCASE")
                           : vb::Replace(statement, " COLLATE \"und-x-icu\"", ""));
    }
}

// The keys a database stands with, as text: the file database's table and
// index statements; the server's index definitions and its columns'
// collations.
std::string DB_Update::Keys_As_Stored(ado::Connection& cn, const std::string& schema) {
    std::vector<std::string> queries;
    if (File()) {
        // SQLite stores no SQL text for the indexes it makes by itself for keys, and their rows
        // are passed over. The ordering makes the result independent of the order in which things
        // were created.
        queries = {"SELECT type || ' ' || name || ': ' || sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY 1"};
    } else {
        // The index definitions alone would miss a column whose collation changed without an index
        // on it, hence the second query.
        queries = {"SELECT pg_get_indexdef(x.indexrelid) FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class t ON "
                   "t.oid = x.indrelid WHERE t.relnamespace = to_regnamespace(current_schema()) ORDER BY 1",
                   "SELECT table_name || '.' || column_name || ' ' || coalesce(collation_name, '') FROM "
                   "information_schema.columns WHERE table_schema = current_schema() ORDER BY 1"};
    }
    std::string text;
    for (const std::string& sql : queries)
        for (ado::Recordset rs = cn.Execute(sql); !rs.EOF_(); rs.MoveNext())
            text += vb::Text(rs.Fields(0).Value()) + "\n";
    // Index definitions on the server carry the schema's name, which differs from one test
    // database to the next. Taking it out lets two databases be compared; an empty schema leaves
    // the text as it is.
    return schema.empty() ? text : vb::Replace(text, schema + ".", "");
}

// The key patch brings a database of the old keys to the new ones, or
// names the rows that would clash and changes nothing.
TEST_P(DB_Update, TheKeyPatchBringsOldKeysToTheNewOnesOrNamesTheRowsThatClash) {
    const hvdb::Schema schema = QX_Schema();
    std::string fresh_keys;
    {
        // The yardstick: a database made new from the current schema. The block ends its life once
        // its keys are read, before the cases make their own.
        hv::test::Test_Database fresh(GetParam(), true);
        fresh_keys = Keys_As_Stored(*fresh.Connection(), fresh.Schema());
    }
    struct Item {
        const char* list;
        const char* code;
    };
    struct Case {
        const char* what;
        std::vector<const char*> names;
        std::vector<Item> items;
        std::vector<const char*> clashing;  // empty: the patch applies
    };
    // In the first case the list names differ in case only, but the codes "ab" and "AB" are
    // distinct under a case-sensitive key, so the pair is allowed. In the last case the codes are
    // equal too, and the pair clashes.
    const Case cases[] = {
        {"no two names alike", {"Élan", "Straße", "Acme"}, {{"Colour", "ab"}, {"COLOUR", "AB"}}, {}},
        // Each pair differs beyond ASCII, so the old keys took both.
        {"twins under full folding",
         {"Élan", "élan", "Straße", "STRASSE", "Acme"},
         {{"Colour", "ab"}},
         {"tblClients: ", "'Élan'", "'élan'", "'Straße'", "'STRASSE'"}},
        // The codes' key was not there to hold them apart.
        {"one code twice in a list", {"Acme"}, {{"Colour", "AB"}, {"COLOUR", "AB"}},
         {"tblListItems: 'Colour' / 'AB', 'COLOUR' / 'AB'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make_Old_Keys();
        auto cn = db_->Connection();
        long id = 0;
        // Numbers the clients from 1 in the order given, so in the first case 'Straße' is client
        // 2, which the lookup further down relies on.
        for (const char* name : c.names)
            cn->Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (?, ?, '1')",
                        {General::Long_Param(++id), General::Text_Param(name)});
        for (const Item& item : c.items)
            cn->Execute("INSERT INTO tblListItems (ListID, ItemKey, ItemText, Active) VALUES (?, ?, 'x', 1)",
                        {General::Text_Param(item.list), General::Text_Param(item.code)});
        const std::string before = Keys_As_Stored(*cn, db_->Schema());
        // Guards the test itself: if the old keys equalled the new ones, the comparisons below
        // would pass without the patch having done anything.
        ASSERT_NE(before, fresh_keys) << "the old keys differ from the new";

        const modDBUpdates::Patch_Outcome outcome = modDBUpdates::Apply_Key_Patch(*cn, Engine_(), schema);
        // The patch may rebuild tables, so both row counts are checked whether it applied or
        // failed.
        EXPECT_EQ(Value("SELECT COUNT(*) FROM tblClients"), std::to_string(c.names.size()));
        EXPECT_EQ(Value("SELECT COUNT(*) FROM tblListItems"), std::to_string(c.items.size()));
        if (c.clashing.empty()) {
            EXPECT_EQ(outcome.result, modDBUpdates::Patch_Result::Applied) << outcome.description;
            // A patched database must be indistinguishable by its keys from a new one, down to the
            // text of the definitions.
            EXPECT_EQ(Keys_As_Stored(*cn, db_->Schema()), fresh_keys) << "the keys of a new database";
            EXPECT_EQ(Value("SELECT ClientID FROM tblClients WHERE ClientName = 'Straße'"), "2");
            // Each is a second spelling of a stored name: 'élan' folds together with 'Élan', and
            // 'STRASSE' with 'Straße', as ß folds to ss. The old keys accepted such pairs.
            for (const char* twin : {"élan", "STRASSE"}) {
                SCOPED_TRACE(twin);
                EXPECT_THROW(cn->Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (9, ?, '1')",
                                         {General::Text_Param(twin)}),
                             vb::Error);
            }
            // 'colour' matches the stored 'Colour' without regard to case, and the code 'ab' is
            // the same, so the row is a duplicate.
            EXPECT_THROW(cn->Execute("INSERT INTO tblListItems (ListID, ItemKey, Active) VALUES ('colour', 'ab', 1)"),
                         vb::Error);
            // 'Ab' is neither 'ab' nor 'AB', so it is a third code in the same list.
            EXPECT_NO_THROW(
                cn->Execute("INSERT INTO tblListItems (ListID, ItemKey, Active) VALUES ('colour', 'Ab', 1)"))
                << "codes keep their case";
            const modDBUpdates::Patch_Outcome again = modDBUpdates::Apply_Key_Patch(*cn, Engine_(), schema);
            EXPECT_EQ(again.result, modDBUpdates::Patch_Result::Skipped) << again.description;
            EXPECT_EQ(again.statements_run, 0);
        } else {
            EXPECT_EQ(outcome.result, modDBUpdates::Patch_Result::Failed);
            // The description has to name the table and the clashing rows, so that an
            // administrator can find and change them.
            for (const char* shown : c.clashing)
                EXPECT_NE(outcome.description.find(shown), std::string::npos) << shown << " in " << outcome.description;
            // 'Acme' clashes with nothing; naming it would send the administrator after a row that
            // is in order.
            EXPECT_EQ(outcome.description.find("'Acme'"), std::string::npos) << outcome.description;
            EXPECT_NE(outcome.description.find("Nothing was changed."), std::string::npos);
            EXPECT_EQ(Keys_As_Stored(*cn, db_->Schema()), before) << "nothing changed";
        }
        // The connection is let go before its database is dropped, so nothing is still open on it
        // when the next case makes a new one.
        cn.reset();
        db_.reset();
    }
}

// The whole launcher run on a database whose rows clash under the new keys:
// the error and the rows logged, the program not launched, nothing changed.
TEST_P(DB_Update, ALaunchOnADatabaseThatClashesUnderTheNewKeysLogsTheRowsAndChangesNothing) {
    Make_Old_Keys();
    auto cn = db_->Connection();
    cn->Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (1, 'Straße', '1')");
    cn->Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (2, 'STRASSE', '1')");
    // Taken before the run and compared at the end, since the row count by itself would not show a
    // changed index or collation.
    const std::string before = Keys_As_Stored(*cn, db_->Schema());
    Run_DBUpdate({"<Launch>" + Client_Program() + "</Launch>"});
    EXPECT_FALSE(Launched(Client(), 300));
    const std::string log = Log();
    EXPECT_NE(log.find(Head() + "\r\n\tDescription: The database cannot take the new keys: "), std::string::npos)
        << log;
    const size_t rows = log.find("\r\ntblClients: ");
    ASSERT_NE(rows, std::string::npos) << log;
    // The search starts at the line break, so 2 is added to step over it; the text then runs to
    // the next break and holds the table's line alone.
    const std::string line = log.substr(rows + 2, log.find("\r\n", rows + 2) - rows - 2);
    // Both spellings must stand on that one line, which shows them as a clash with each other.
    for (const char* name : {"'Straße'", "'STRASSE'"}) EXPECT_NE(line.find(name), std::string::npos) << line;
    EXPECT_NE(log.find("Nothing was changed."), std::string::npos) << log;
    EXPECT_TRUE(modInstaller::State().ErrorsOccurred);
    // The keys are still the old ones, so the launch can be tried again after the rows have been
    // changed.
    EXPECT_EQ(Keys_As_Stored(*cn, db_->Schema()), before);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblClients"), "2");
}

TEST_P(DB_Update, DBVersionFileIsRewrittenOnlyForALaterInstalledVersion) {
    Make_Pre_Patch();
    const fs::path file = Updates() / "DBVersion.txt";
    // With the file present and older than 3.0.1, both engines are expected to rewrite it. The
    // line break at its end comes from the launcher, as the text written here has none.
    std::ofstream(file, std::ios::binary) << "2.6.4";
    EXPECT_EQ(Run_DBUpdate(), 0);
    EXPECT_EQ(Read(file), "3.0.1\r\n");

    std::ofstream(file, std::ios::binary | std::ios::trunc) << "2.6.4";
    // This script has no Version line, so the run installs nothing later. The file keeps its old
    // text although the script still asks for a database update.
    Script({"<Application>Hourvane</Application>", "<DBUpdate></DBUpdate>"});
    Run();
    EXPECT_EQ(Read(file), "2.6.4");
}

// A SQL Server HVLink: announced on every run, no statement, no DBVersion.txt.
TEST_F(Launcher_Run, ASqlServerSourceIsAnnouncedButNotPatched) {
    // This test is not built on DB_Update, so it needs its own scope for the data source settings
    // and sets the installed version itself.
    hv::test::Odbc_Config_Scope odbc;
    Installed_Version("3.0");
    odbcconfig::DataSource link;
    link.name = "HVLink";
    link.driver = "ODBC Driver 18 for SQL Server";
    // There is no such server to reach: the run must know the kind of database from the data
    // source's driver and get by without a connection.
    link.attributes["Server"] = "nowhere";
    ASSERT_TRUE(odbcconfig::Write_Data_Source(link));
    // The second run shows that announcing the patch leaves no mark that would silence it the next
    // time.
    for (int run = 0; run < 2; ++run) {
        fs::remove(Log_File());
        Script({"<Application>Hourvane</Application>", "<Version>3.0.1</Version>", "<DBUpdate></DBUpdate>"});
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(modInstaller::State().LauncherDatabaseKind, 2) << Log();
        EXPECT_NE(Log().find("Applying database patches...\r\n"), std::string::npos) << Log();
        EXPECT_EQ(Log().find("An error occurred"), std::string::npos) << Log();
        EXPECT_FALSE(fs::exists(Updates() / "DBVersion.txt"));
        modInstaller::Release();
        Installed_Version("3.0");
    }
}

// Runs every DB_Update test once for each engine; a test meant for one engine skips itself by
// asking File().
INSTANTIATE_TEST_SUITE_P(Engines, DB_Update, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// The local copy, on the file database behind HourMill.
class Local_Copy : public DB_Update {};

TEST_P(Local_Copy, KeepsTheOldFilePointsHourMillAtTheCopyAndPatchesIt) {
    if (!File()) GTEST_SKIP() << "the local copy is a file database";
    Make_Pre_Patch();
    const fs::path local = Client() / "Hourvane.mdb";
    std::ofstream(local, std::ios::binary) << "the old local copy";
    // SQLite may still hold recent changes in its write-ahead log beside the database. The
    // checkpoint moves them into the main file, so the copy made next has all the tables.
    db_->Connection()->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    fs::copy_file(db_->File(), Updates() / "Hourvane.mdb");
    EXPECT_EQ(Run_DBUpdate(), 0) << Log();
    EXPECT_EQ(Read(Client() / "Hourvane.mdb.bak"), "the old local copy");
    // The data source must now name the client's own file, since that is the one patched and used
    // from here on.
    EXPECT_EQ(odbcconfig::Find_Data_Source("HourMill")->database, local.string());
    ado::Connection cn;
    cn.Open("DSN=HourMill;");
    // Read through the data source and not from a path, so it proves both that HourMill leads to
    // the copy and that the copy was patched.
    EXPECT_EQ(vb::Text(cn.Execute("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = 'DBVERSION'").Fields(0).Value()),
              "3.0.1");
    // The updates folder's own file is not patched.
    EXPECT_EQ(Read(Updates() / "Hourvane.mdb"), Read(db_->File()));
}

TEST_P(Local_Copy, WithoutAnUpdatesCopyNothingChanges) {
    if (!File()) GTEST_SKIP() << "the local copy is a file database";
    Make_Pre_Patch();
    // A local file without a counterpart in the updates folder is not replaced, and HourMill goes
    // on naming the database it had.
    std::ofstream(Client() / "Hourvane.mdb", std::ios::binary) << "local";
    EXPECT_EQ(Run_DBUpdate(), 0);
    EXPECT_EQ(Read(Client() / "Hourvane.mdb"), "local");
    EXPECT_EQ(odbcconfig::Find_Data_Source("HourMill")->database, db_->File().string());
}

TEST_P(Local_Copy, AServerHourMillKeepsItsDatabase) {
    if (File()) GTEST_SKIP() << "a server HourMill";
    // On the server engine this makes the HVLink database, so the run has a proper patch to apply
    // while HourMill is left alone.
    Make_Pre_Patch();
    odbcconfig::DataSource server;
    server.name = "HourMill";
    server.driver = "PostgreSQL Unicode";
    server.database = "hourvane";
    ASSERT_TRUE(odbcconfig::Write_Data_Source(server));
    // A copy stands ready in the updates folder, so what keeps HourMill from being pointed at it
    // is its server driver and not a missing file.
    std::ofstream(Updates() / "Hourvane.mdb", std::ios::binary) << "a file database";
    EXPECT_EQ(Run_DBUpdate(), 0) << Log();
    EXPECT_EQ(odbcconfig::Find_Data_Source("HourMill")->database, "hourvane");
}

// A derived fixture is a suite of its own in GoogleTest: the instantiation of DB_Update does not
// reach it. It runs the tests above and not those of DB_Update again.
INSTANTIATE_TEST_SUITE_P(Engines, Local_Copy, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace launcher_test

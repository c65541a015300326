// Setting up the database that HourMill names, on both engines, as an
// administrator does: through the built set-up program hv_first_run, on an
// empty database (the schema and the first administrator), a second time
// (nothing made, nothing asked), and on a database that holds other tables
// or only part of Hourvane's (refused, nothing changed); and what a logon
// is told about each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "registry/Registry.h"
#include "services/Schema.h"
#include "services/core/First_Run.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "services/core/clsSystemManager.h"
#include "services/core/tests/Set_Up_Program_Run.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

using core_test::Contains;
using core_test::Program_Run;
using core_test::Run_Set_Up_Program;

class Database_Set_Up : public core_test::Set_Up_Program_Test {
protected:
    void SetUp() override {
        Set_Up_Program_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);
        std::string error;
        ASSERT_TRUE(odbcconfig::Write_Data_Source(Db().Data_Source("HourMill", true), true, &error)) << error;
    }

    std::vector<std::string> Tables() { return hvdb::Database_Tables(*Connection(), Kind()); }

    long Count(const std::string& sql) { return vb::CLng(Connection()->Execute(sql).Fields(0).Value()); }

    // What a logon on this database is told.
    std::string Logon_Message() {
        auto cn = Db().New_Connection();
        return First_Run::Not_Set_Up_Message(*cn, Kind());
    }

    hv::test::Temp_Folder data_{"hv-data"};
};

TEST_P(Database_Set_Up, TheSetUpProgramMakesTheSchemaAndTheAdministratorOnce) {
    const std::string empty = Logon_Message();
    EXPECT_TRUE(Contains(empty, "is empty; it holds no Hourvane tables")) << empty;
    EXPECT_TRUE(Contains(empty, "data source HourMill")) << empty;
    EXPECT_TRUE(Contains(empty, "hv_first_run")) << empty;
    EXPECT_TRUE(Contains(empty, Kind() == ado::dbAccess ? Db().File().string() : "on the server 127.0.0.1"))
        << empty;

    const Program_Run first = Run_Set_Up_Program({"HOURVANE_ADMIN_PASSWORD=Start-123"});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(Contains(first.output, "database ready, first administrator Admin")) << first.output;
    EXPECT_FALSE(Contains(first.output, "Start-123"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUsers"), 1);
    EXPECT_GT(Count("SELECT COUNT(*) FROM tblForms"), 0) << "the seed rows came with the schema";
    EXPECT_EQ(Logon_Message(), "");
    {
        clsSystemManager sm;
        ASSERT_TRUE(sm.Create_Database_Connection(Kind(), "Hourvane"));
        long id = 0;
        EXPECT_EQ(sm.Login("admin", "start-123", id), 1);
        sm.LogOut(id, 0);
        sm.Close_Database_Connection();
    }

    // A second desktop, or the same program again: no password to give and
    // none asked for (without a terminal, asking would fail it).
    const size_t tables = Tables().size();
    const Program_Run second = Run_Set_Up_Program({});
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(Contains(second.output, "set up already; nothing was changed")) << second.output;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUsers"), 1);
    EXPECT_EQ(Tables().size(), tables);
    int asked = 0;
    First_Run::Options options;
    options.ask_password = [&asked](const First_Run::Target&) {
        ++asked;
        return std::string("other");
    };
    EXPECT_EQ(First_Run::Ensure_Database(options), First_Run::Outcome::Already_Set_Up);
    EXPECT_EQ(asked, 0);
}

// The question says where the set-up works: a server's database shared by
// every desktop, or this desktop's own file.
TEST_P(Database_Set_Up, TheQuestionNamesTheDatabaseItSetsUp) {
    First_Run::Target asked_for;
    First_Run::Options options;
    options.ask_password = [&asked_for](const First_Run::Target& target) {
        asked_for = target;
        return std::string("Start-123");
    };
    ASSERT_EQ(First_Run::Ensure_Database(options), First_Run::Outcome::Created);
    EXPECT_EQ(asked_for.server, Kind() != ado::dbAccess);
    if (asked_for.server) {
        const std::string database = Db().Data_Source("HourMill", true).attributes.at("Database");
        EXPECT_EQ(asked_for.description, "the database \"" + database + "\" on the server 127.0.0.1, port " +
                                             Db().Data_Source("HourMill", true).attributes.at("Port") +
                                             " (data source HourMill)");
    } else {
        EXPECT_EQ(asked_for.description, "the file database " + Db().File().string() + " (data source HourMill)");
    }
}

// A database that is not empty and not Hourvane's is refused before any
// question, and left exactly as it was; a logon on it is told the same.
TEST_P(Database_Set_Up, ADatabaseHoldingOtherTablesOrPartOfTheSchemaIsRefused) {
    struct Case {
        const char* what;
        std::function<void(ado::Connection&, int)> prepare;
        std::string refusal;  // in the set-up program's words
        std::string logon;    // in the logon's
    };
    const std::vector<Case> cases = {
        {"another application's tables",
         [](ado::Connection& cn, int) {
             cn.Execute("CREATE TABLE orders (id INTEGER)");
             cn.Execute("CREATE TABLE customers (id INTEGER)");
         },
         "it holds tables that are not Hourvane's (customers, orders). Hourvane is set up only in an empty "
         "database, so nothing was changed.",
         "it holds tables that are not Hourvane's (customers, orders)"},
        {"part of the schema",
         [](ado::Connection& cn, int kind) {
             hvdb::Create_Database(cn, kind, QX_Schema());
             cn.Execute("DROP TABLE tblTimesheets");
         },
         "it holds only part of Hourvane's tables", "missing: tblTimesheets"},
        {"Hourvane's tables beside someone else's",
         [](ado::Connection& cn, int kind) {
             hvdb::Create_Database(cn, kind, QX_Schema());
             cn.Execute("CREATE TABLE orders (id INTEGER)");
         },
         "it holds tables that are not Hourvane's (orders)", "not Hourvane's (orders)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hv::test::Test_Database db(GetParam());
        std::string error;
        ASSERT_TRUE(odbcconfig::Write_Data_Source(db.Data_Source("HourMill", true), true, &error)) << error;
        auto cn = db.Connection();
        c.prepare(*cn, db.Kind());
        const std::vector<std::string> before = hvdb::Database_Tables(*cn, db.Kind());

        const Program_Run run = Run_Set_Up_Program({"HOURVANE_ADMIN_PASSWORD=Start-123"});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(Contains(run.output, "(data source HourMill) is not empty: ")) << run.output;
        EXPECT_TRUE(Contains(run.output, c.refusal)) << run.output;
        EXPECT_FALSE(Contains(run.output, "(513")) << "a refusal, not a failure: " << run.output;
        EXPECT_EQ(hvdb::Database_Tables(*cn, db.Kind()), before);
        const std::string users_table = Kind() == ado::dbAccess ? "tblUsers" : "tblusers";
        if (std::find(before.begin(), before.end(), users_table) != before.end()) {
            EXPECT_EQ(vb::CLng(cn->Execute("SELECT COUNT(*) FROM tblUsers").Fields(0).Value()), 0);
        }

        int asked = 0;
        First_Run::Options options;
        options.ask_password = [&asked](const First_Run::Target&) {
            ++asked;
            return std::string("pw");
        };
        EXPECT_THROW(First_Run::Ensure_Database(options), vb::Error);
        EXPECT_EQ(asked, 0);

        const std::string logon = First_Run::Not_Set_Up_Message(*cn, db.Kind());
        EXPECT_TRUE(Contains(logon, "Hourvane cannot log on to ")) << logon;
        EXPECT_TRUE(Contains(logon, c.logon)) << logon;
    }
}

// The set-up stopped between the schema and the administrator (a power
// cut): the next run adds the administrator, and a logon is told to run it.
TEST_P(Database_Set_Up, TheSchemaWithoutAUserGetsItsAdministrator) {
    hvdb::Create_Database(*Connection(), Kind(), QX_Schema());
    const std::string message = Logon_Message();
    EXPECT_TRUE(Contains(message, "holds Hourvane's tables but no user")) << message;
    const Program_Run run = Run_Set_Up_Program({"HOURVANE_ADMIN_PASSWORD=Start-123"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUsers"), 1);
    EXPECT_EQ(Logon_Message(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Database_Set_Up, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

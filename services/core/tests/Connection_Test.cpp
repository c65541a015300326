// The thread's connection through the data source HourMill, on both
// engines: opening, replacing, a kind without a connection string, closing,
// and what ending a system manager does.  Each test writes its own
// temporary HourMill entry naming the test's database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "Core_Fixture.h"
#include "ado/ConnectionString.h"
#include "odbcconfig/DataSources.h"
#include "registry/Registry.h"
#include "services/core/clsSystemManager.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

// Exercises how the system manager opens, replaces and closes the single connection that module
// General keeps for the thread. SetUp clears that connection and its kind and writes a HourMill
// entry leading to the test's own database, so a test begins unopened and makes its own opens. The
// tests then compare three things that can change separately: the recorded kind, the connection
// now handed out, and the state of a connection held from before. Tests about a login or a server
// session skip on the file engine.
class Database_Connection : public core_test::Core_Test {
protected:
    void SetUp() override {
        Core_Test::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The services start with no connection; the fixture's own stays
        // the test's to read with.
        General::Drop_Connection();
        // The kind is reset along with the connection because
        // AMissingDataSourceFailsWithTheProvidersMessage expects it still to be 0 after a failed
        // first open.
        General::Set_Database_Kind(0);
        Write_HourMill(/*with_login=*/true);
    }

    // HourMill naming this test's database: the SQLite file, or the server
    // with the test's schema first on the search path.
    void Write_HourMill(bool with_login) {
        odbcconfig::DataSource dsn;
        dsn.name = "HourMill";
        dsn.user_scope = true;
        if (GetParam() == "file") {
            dsn.driver = "SQLite3";
            dsn.database = Db().File().string();
        } else {
            const ado::ConnectionString server(std::getenv("HOURVANE_TEST_PG"));
            dsn.driver = "PostgreSQL Unicode";
            dsn.attributes["Servername"] = server.Get("Server").value_or("127.0.0.1");
            dsn.attributes["Port"] = server.Get("Port").value_or("5432");
            dsn.attributes["Database"] = server.Get("Database").value_or("postgres");
            // Without a login the entry has no Username or Password key at all, which leaves the
            // machine settings as the source.
            if (with_login) {
                dsn.attributes["Username"] = server.Get("UID").value_or("");
                dsn.attributes["Password"] = server.Get("PWD").value_or("");
            }
            // The driver runs this on connecting, so unqualified table names resolve in the test's
            // schema on a reopened session too.
            dsn.attributes["ConnSettings"] = "SET search_path TO " + Db().Schema();
        }
        std::string error;
        ASSERT_TRUE(odbcconfig::Write_Data_Source(dsn, true, &error)) << error;
    }

    // Members are destroyed in reverse order, so the system manager and the box responder end
    // before this scope does.
    hv::test::Odbc_Config_Scope odbc_;
    vb::MsgBox_Responder boxes_;
    clsSystemManager sm_;
};

TEST_P(Database_Connection, NothingBeforeTheFirstOpen) {
    // A new thread has opened nothing, so this checks the per-thread starting state and not merely
    // what SetUp reset. The join keeps the fixture alive until the checks finish.
    std::thread([this] {
        EXPECT_EQ(sm_.DatabaseType(), 0);
        EXPECT_EQ(sm_.DatabaseConnection(), nullptr);
        EXPECT_EQ(sm_.Get_Crystal_ConnectString(), "");
    }).join();
}

TEST_P(Database_Connection, OpensHourMillAndRecordsTheKind) {
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), "Hourvane"));
    EXPECT_EQ(sm_.DatabaseType(), Kind());
    auto cn = sm_.DatabaseConnection();
    ASSERT_NE(cn, nullptr);
    EXPECT_EQ(cn->State(), ado::adStateOpen);
    // The manager hands out General's own object, not a second connection.
    EXPECT_EQ(cn, General::Get_Connection());
    EXPECT_EQ(sm_.Get_Crystal_ConnectString(), "");
    // It reaches the test's own database.
    EXPECT_FALSE(sm_.Is_System_Setup());
    // The user is added behind the manager's back; its answer can turn from false to true only if
    // HourMill led to this same database.
    Add_User(1, "Admin", "pw");
    EXPECT_TRUE(sm_.Is_System_Setup());
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(Database_Connection, ASecondOpenReplacesTheFirst) {
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    // Holding the first connection lets its state be read after it has been replaced.
    auto first = sm_.DatabaseConnection();
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    auto second = sm_.DatabaseConnection();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->State(), ado::adStateClosed);
    EXPECT_EQ(second->State(), ado::adStateOpen);
}

TEST_P(Database_Connection, ReplacingStillOpensWhenClosingTheOldOneFails) {
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    auto first = sm_.DatabaseConnection();
    first->Close();  // closing it again fails with 3704
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    EXPECT_EQ(sm_.DatabaseConnection()->State(), ado::adStateOpen);
}

TEST_P(Database_Connection, KindThreeFailsAtTheOpenAndKeepsThePreviousKind) {
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    try {
        sm_.Create_Database_Connection(3, "");
        FAIL() << "kind 3 opened";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.source.ends_with("..Business Services..clsSystemManager..Create_Database_Connection"))
            << e.source;
        // The box, when shown, says what the provider said.
        if (boxes_.Count() > 0) {
            EXPECT_EQ(boxes_.Last().buttons, vb::vbOKOnly);
            EXPECT_FALSE(boxes_.Last().prompt.empty());
        }
    }
    // The kind changes only when an open succeeds, while the connection does not survive the
    // attempt: the kind still names the first open, yet the connection handed out is closed. A
    // non-null connection is therefore no proof of an open one.
    EXPECT_EQ(sm_.DatabaseType(), Kind());
    ASSERT_NE(sm_.DatabaseConnection(), nullptr);
    EXPECT_EQ(sm_.DatabaseConnection()->State(), ado::adStateClosed);
}

TEST_P(Database_Connection, AMissingDataSourceFailsWithTheProvidersMessage) {
    ASSERT_TRUE(odbcconfig::Remove_Data_Source("HourMill", true));
    EXPECT_THROW(sm_.Create_Database_Connection(Kind(), ""), vb::Error);
    EXPECT_EQ(sm_.DatabaseType(), 0);
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().buttons, vb::vbOKOnly);
    // The failed open leaves its connection object in place, which is why the provider's errors
    // can still be read from it here.
    EXPECT_EQ(boxes_.Last().prompt, sm_.DatabaseConnection()->Errors().front().Description);
}

TEST_P(Database_Connection, CloseDropsTheConnectionAndKeepsTheKind) {
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    auto cn = sm_.DatabaseConnection();
    EXPECT_TRUE(sm_.Close_Database_Connection());
    EXPECT_EQ(cn->State(), ado::adStateClosed);
    EXPECT_EQ(sm_.DatabaseConnection(), nullptr);
    EXPECT_EQ(sm_.DatabaseType(), Kind());
    try {
        // A second close raises an error instead of returning False, so callers must not treat
        // closing as repeatable.
        sm_.Close_Database_Connection();
        FAIL() << "closed with no connection";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.source.ends_with("..Business Services..clsSystemManager..Close_Database_Connection"))
            << e.source;
    }
}

TEST_P(Database_Connection, EndingAnySystemManagerDropsTheSharedConnection) {
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    auto held = sm_.DatabaseConnection();
    { clsSystemManager other; }
    EXPECT_EQ(sm_.DatabaseConnection(), nullptr);
    EXPECT_EQ(held->State(), ado::adStateOpen);  // dropped, not closed
    EXPECT_THROW(sm_.Is_System_Setup(), vb::Error);
    // The manager does not reopen by itself after such a drop; an explicit open makes it usable
    // again.
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    EXPECT_FALSE(sm_.Is_System_Setup());
}

TEST_P(Database_Connection, TheServerLoginCanBeAMachineSetting) {
    if (GetParam() != "pg") GTEST_SKIP() << "the file database has no login";
    // SetUp wrote the entry with a login, so it is written again without one; otherwise the
    // settings below would prove nothing.
    Write_HourMill(/*with_login=*/false);
    const ado::ConnectionString server(std::getenv("HOURVANE_TEST_PG"));
    // The value names say Oracle, but they supply the PostgreSQL login as well.
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Database", "OracleUser",
                                    server.Get("UID").value_or("")));
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Database", "OraclePassword",
                                    server.Get("PWD").value_or("")));
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    EXPECT_FALSE(sm_.Is_System_Setup());
}

TEST_P(Database_Connection, AServerSessionEndedUnderTheDesktopIsOpenedAgainByTheNextCall) {
    if (GetParam() != "pg") GTEST_SKIP() << "the file database has no server session to lose";
    ASSERT_TRUE(sm_.Create_Database_Connection(Kind(), ""));
    auto cn = sm_.DatabaseConnection();
    const long pid = vb::CLng(cn->Execute("SELECT pg_backend_pid()")[0]);
    // A server restart, or an administrator ending the session; the server
    // answers once the session has ended (a minute is only the bound).
    ASSERT_TRUE(vb::CBool(Db().New_Connection()->Execute("SELECT pg_terminate_backend(?, 60000)",
                                                          {General::Long_Param(pid)})[0]));
    EXPECT_THROW(sm_.Is_System_Setup(), vb::Error);  // the loss is told once
    EXPECT_FALSE(sm_.Is_System_Setup());              // then the same connection works, in the same schema
    // The object is the same but its server process is new, so code that holds the connection need
    // not fetch it again after a loss.
    EXPECT_EQ(sm_.DatabaseConnection(), cn);
    EXPECT_NE(vb::CLng(cn->Execute("SELECT pg_backend_pid()")[0]), pid);
}

INSTANTIATE_TEST_SUITE_P(Engines, Database_Connection, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

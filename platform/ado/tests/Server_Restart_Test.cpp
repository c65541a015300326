// The database server stopped and started again under connected desktops:
// neither crashes, whatever order the loss, the reconnect and the close
// come in; an action while the server is down gets the clear lost
// connection error and saves nothing; the next action once it is back
// works on a new session without a new logon.  Only a server restarts, so
// these run on the test's own PostgreSQL cluster, never the shared one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ado/Connection.h"
#include "testkit/Private_Server.h"
#include "testkit/Raised_Error.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using ado::CreateParameter;
using hv::test::Raised_Error;

constexpr const char* kLost =
    "The connection to the database server was lost, so this action did not complete. The next action connects "
    "again.";
constexpr const char* kLostInTransaction =
    "The connection to the database server was lost and the open transaction was rolled back: none of its "
    "changes were saved. The next action after it connects again.";
constexpr const char* kNotYet =
    "The connection to the database server was lost and cannot be made again yet, so this action did not "
    "complete. The next action tries again.";

class Server_Restart : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<hv::test::Private_Server>(); }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (!server_->ok()) {
            const char* required = std::getenv("HOURVANE_REQUIRE_PG");
            if (required && std::string(required) == "1") FAIL() << server_->why();
            GTEST_SKIP() << server_->why();
        }
        if (!server_->Start()) FAIL() << "the private server did not start";
        auto setup = Session();
        setup->Execute("DROP TABLE IF EXISTS tblItems");
        setup->Execute("CREATE TABLE tblItems (ItemID INTEGER PRIMARY KEY, ItemName VARCHAR(50))");
        Insert(*setup, 1);
    }

    static std::unique_ptr<ado::Connection> Session() {
        auto cn = std::make_unique<ado::Connection>();
        cn->Open(server_->Connection_Text());
        return cn;
    }

    static void Insert(ado::Connection& cn, long id) {
        cn.Execute("INSERT INTO tblItems (ItemID, ItemName) VALUES (?, ?)",
                   {CreateParameter("", ado::adInteger, vb::Variant(id)),
                    CreateParameter("", ado::adVarChar, vb::Variant("item " + std::to_string(id)))});
    }

    static long Count(ado::Connection& cn) { return vb::CLng(cn.Execute("SELECT COUNT(*) FROM tblItems")[0]); }
    static long Backend(ado::Connection& cn) { return vb::CLng(cn.Execute("SELECT pg_backend_pid()")[0]); }

    static std::unique_ptr<hv::test::Private_Server> server_;
};

std::unique_ptr<hv::test::Private_Server> Server_Restart::server_;

TEST_F(Server_Restart, TwoDesktopsLiveThroughARestartAndTheNextActionWorks) {
    auto a = Session();
    auto b = Session();
    const long a_before = Backend(*a);
    // Statements that each session has prepared and still holds.
    EXPECT_EQ(Count(*a), 1);
    EXPECT_EQ(Count(*b), 1);
    ado::Reader open_reading = a->Read("SELECT ItemID FROM tblItems ORDER BY ItemID");
    b->BeginTrans();
    Insert(*b, 2);

    ASSERT_TRUE(server_->Stop());

    // Desktop a: the loss, then "not yet" while the server stays down.
    const vb::Error lost = Raised_Error([&] { Insert(*a, 3); });
    EXPECT_EQ(lost.number, ado::adErrUnspecified);
    EXPECT_EQ(lost.description, kLost);
    EXPECT_EQ(Raised_Error([&] { Count(*a); }).description, kNotYet);
    // Its reader was ended with the connection, and says why.
    const vb::Error reading = Raised_Error([&] { open_reading.Read(); });
    EXPECT_EQ(reading.description, kLost);
    EXPECT_NE(reading.number, ado::adErrObjectClosed);

    // Desktop b: its transaction is gone and never resumed.
    EXPECT_EQ(Raised_Error([&] { Insert(*b, 4); }).description, kLostInTransaction);
    EXPECT_EQ(Raised_Error([&] { b->CommitTrans(); }).description, kLostInTransaction);
    b->RollbackTrans();
    EXPECT_EQ(Raised_Error([&] { Count(*b); }).description, kNotYet);

    ASSERT_TRUE(server_->Start());

    // The next action of each works, on a new session, and nothing that
    // was refused during the outage was stored.
    EXPECT_EQ(Count(*a), 1);
    EXPECT_NE(Backend(*a), a_before);
    EXPECT_EQ(Count(*b), 1);
    Insert(*a, 5);
    b->BeginTrans();
    Insert(*b, 6);
    b->CommitTrans();
    EXPECT_EQ(Count(*a), 3);
    open_reading = ado::Reader();
    a->Close();
    b->Close();
}

// The close (a new logon, the program's end) comes before any reconnect,
// or after one that failed: each handle is still released once only.
TEST_F(Server_Restart, ALostSessionClosesWhetherOrNotItConnectedAgain) {
    struct Case {
        const char* name;
        bool try_while_down;  // an action while down tries to connect again, and fails
        bool close_while_down;
    };
    const Case cases[] = {
        {"closed at once", false, true},
        {"closed after a failed reconnect", true, true},
        {"dropped after the restart, never used", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server_->Start());
        auto cn = Session();
        EXPECT_EQ(Count(*cn), 1);
        ado::Reader held = cn->Read("SELECT ItemID FROM tblItems");
        ASSERT_TRUE(server_->Stop());
        EXPECT_EQ(Raised_Error([&] { Count(*cn); }).description, kLost);
        if (c.try_while_down) {
            EXPECT_EQ(Raised_Error([&] { Count(*cn); }).description, kNotYet);
        }
        if (c.close_while_down) {
            cn->Close();
            EXPECT_EQ(cn->State(), ado::adStateClosed);
        }
        ASSERT_TRUE(server_->Start());
        cn.reset();
        held = ado::Reader();
    }
    auto after = Session();
    EXPECT_EQ(Count(*after), 1);
}

}  // namespace

// A server connection that goes away (a restart, or the session ended by
// an administrator): the desktop used to stay dead until it was restarted.
// Now the loss is reported once, clearly; the next call outside a
// transaction connects again with the same text and settings, and a
// transaction that was open is reported as rolled back, never resumed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "ado/Connection.h"
#include "ado/ConnectionString.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Raised_Error.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using ado::CreateParameter;
using hv::test::Raised_Error;

class Lost_Connection : public hv::test::Database_Test {
protected:
    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cn_ = Connection();
        cn_->Execute("CREATE TABLE tblItems (ItemID INTEGER PRIMARY KEY, ItemName VARCHAR(50))");
        Insert(1);
    }

    void Insert(long id) {
        cn_->Execute("INSERT INTO tblItems (ItemID, ItemName) VALUES (?, ?)",
                     {CreateParameter("", ado::adInteger, vb::Variant(id)),
                      CreateParameter("", ado::adVarChar, vb::Variant("item " + std::to_string(id)))});
    }

    long Backend() { return vb::CLng(cn_->Execute("SELECT pg_backend_pid()")[0]); }

    // Ends the desktop's server session from a second connection, as an
    // administrator (or a server restart) would, and waits until it is gone.
    void Terminate(long pid) {
        auto admin = Db().New_Connection();
        admin->Execute("SELECT pg_terminate_backend(?, 5000)", {CreateParameter("", ado::adInteger, vb::Variant(pid))});
        for (int i = 0; i < 1000; ++i) {
            ado::Recordset rs =
                admin->Execute("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?",
                               {CreateParameter("", ado::adInteger, vb::Variant(pid))});
            if (vb::CLng(rs[0]) == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        FAIL() << "the server session " << pid << " did not end";
    }

    long Count() { return vb::CLng(cn_->Execute("SELECT COUNT(*) FROM tblItems")[0]); }

    std::shared_ptr<ado::Connection> cn_;
};

TEST_P(Lost_Connection, TheLossIsReportedOnceAndTheNextCallConnectsAgain) {
    const long before = Backend();
    Terminate(before);

    const vb::Error lost = Raised_Error([&] { Count(); });
    EXPECT_EQ(lost.number, ado::adErrUnspecified);
    EXPECT_EQ(lost.description,
              "The connection to the database server was lost, so this action did not complete. The next action "
              "connects again.");
    ASSERT_FALSE(cn_->Errors().empty());
    EXPECT_EQ(cn_->Errors().front().Description, lost.description);

    // The next call works, on a new session with the same settings: the
    // test's schema is still first on the search path.
    EXPECT_EQ(Count(), 1);
    EXPECT_NE(Backend(), before);
    Insert(2);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(cn_->State(), ado::adStateOpen);
}

TEST_P(Lost_Connection, AnOpenTransactionIsReportedRolledBackAndNeverResumed) {
    cn_->BeginTrans();
    Insert(2);
    Terminate(Backend());

    const char* rolled_back =
        "The connection to the database server was lost and the open transaction was rolled back: none of its "
        "changes were saved. The next action after it connects again.";
    EXPECT_EQ(Raised_Error([&] { Insert(3); }).description, rolled_back);
    // Still inside the lost transaction: no call quietly runs outside it.
    EXPECT_EQ(Raised_Error([&] { Insert(4); }).description, rolled_back);
    EXPECT_EQ(Raised_Error([&] { cn_->CommitTrans(); }).description, rolled_back);
    EXPECT_EQ(cn_->TransactionLevel(), 1);
    cn_->RollbackTrans();  // the caller's trap: quiet, the work is gone already
    EXPECT_EQ(cn_->TransactionLevel(), 0);

    EXPECT_EQ(Count(), 1);  // nothing of the lost transaction was saved
    cn_->BeginTrans();
    Insert(5);
    cn_->CommitTrans();
    EXPECT_EQ(Count(), 2);
}

TEST_P(Lost_Connection, ALossInsideASavepointRollsBackTheWholeTransaction) {
    cn_->BeginTrans();
    Insert(2);
    cn_->BeginTrans();
    Insert(3);
    Terminate(Backend());
    EXPECT_EQ(Raised_Error([&] { Insert(4); }).number, ado::adErrUnspecified);
    cn_->RollbackTrans();
    EXPECT_EQ(Raised_Error([&] { Insert(5); }).number, ado::adErrUnspecified);  // the outer one is gone too
    cn_->RollbackTrans();
    EXPECT_EQ(Count(), 1);
}

TEST_P(Lost_Connection, ALossFoundAtTheCommitIsReportedAsRolledBack) {
    cn_->BeginTrans();
    Insert(2);
    Terminate(Backend());
    const vb::Error e = Raised_Error([&] { cn_->CommitTrans(); });
    EXPECT_EQ(e.number, ado::adErrUnspecified);
    EXPECT_NE(e.description.find("the open transaction was rolled back"), std::string::npos) << e.description;
    cn_->RollbackTrans();
    EXPECT_EQ(Count(), 1);
}

// A login role of the test's own, dropped with everything granted to it.
class Test_Role {
public:
    Test_Role(ado::Connection& admin, std::string name) : admin_(admin), name_(std::move(name)) {
        admin_.Execute("CREATE ROLE " + name_ + " LOGIN PASSWORD 'gate-pw'");
    }
    ~Test_Role() {
        try {
            admin_.Execute("DROP OWNED BY " + name_);
            admin_.Execute("DROP ROLE " + name_);
        } catch (const vb::Error&) {
            // the cluster is the tests' own
        }
    }
    Test_Role(const Test_Role&) = delete;
    Test_Role& operator=(const Test_Role&) = delete;
    const std::string& Name() const { return name_; }

private:
    ado::Connection& admin_;
    std::string name_;
};

TEST_P(Lost_Connection, AServerThatCannotBeReachedYetIsTriedAgainByTheNextCall) {
    const bool may = vb::CBool(cn_->Execute("SELECT rolcreaterole FROM pg_roles WHERE rolname = current_user")[0]);
    if (!may) GTEST_SKIP() << "the test login may not make roles";
    // The desktop logs in as a role that the test can shut out, standing
    // in for a server that does not take connections yet.
    Test_Role role(*cn_, Db().Schema() + "_desk");
    cn_->Execute("GRANT USAGE ON SCHEMA " + Db().Schema() + " TO " + role.Name());
    cn_->Execute("GRANT SELECT ON tblItems TO " + role.Name());
    const ado::ConnectionString server(std::getenv("HOURVANE_TEST_PG"));
    auto desktop = std::make_shared<ado::Connection>();
    desktop->Open("Driver=" + server.Get("Driver").value_or("PostgreSQL Unicode") +
                  ";Server=" + server.Get("Server").value_or("127.0.0.1") + ";Port=" +
                  server.Get("Port").value_or("5432") + ";Database=" + server.Get("Database").value_or("postgres") +
                  ";UID=" + role.Name() + ";PWD=gate-pw;ConnSettings=SET search_path TO " + Db().Schema() + ";");
    const long pid = vb::CLng(desktop->Execute("SELECT pg_backend_pid()")[0]);

    cn_->Execute("ALTER ROLE " + role.Name() + " NOLOGIN");
    Terminate(pid);
    EXPECT_EQ(Raised_Error([&] { desktop->Execute("SELECT 1"); }).description,
              "The connection to the database server was lost, so this action did not complete. The next action "
              "connects again.");
    const vb::Error refused = Raised_Error([&] { desktop->Execute("SELECT 1"); });
    EXPECT_EQ(refused.number, ado::adErrUnspecified);
    EXPECT_EQ(refused.description,
              "The connection to the database server was lost and cannot be made again yet, so this action did not "
              "complete. The next action tries again.");

    cn_->Execute("ALTER ROLE " + role.Name() + " LOGIN");
    EXPECT_EQ(vb::CLng(desktop->Execute("SELECT COUNT(*) FROM tblItems")[0]), 1);
    desktop->Close();
}

// A server connection is the PostgreSQL engine's alone.
INSTANTIATE_TEST_SUITE_P(Server, Lost_Connection, ::testing::Values(std::string("pg")), hv::test::Engine_Test_Name);

}  // namespace

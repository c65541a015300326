// The client's trap: an open transaction is rolled back, the procedure's
// place is appended to the source, the window shows the record (or the
// component's number when it reads the failure itself).
#include <gtest/gtest.h>

#include "Client_Trap.h"
#include "Shell_Fixture.h"

namespace {

// Checks the trap against a real connection on each engine, by inserting a user row inside a
// transaction, forcing a failure and then looking at the transaction level, the stored row or the
// recorded error. Each test uses its own user id, 50 to 52.
class Trap : public shell_test::Shell_Db_Test {
protected:
    void SetUp() override {
        Shell_Db_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests reach the database through the system manager, so its connection must exist
        // first. The early return above is needed because a skip in the base set-up does not stop
        // this one.
        gobjSystemManager->Create_Database_Connection(Kind(), "Hourvane");
    }
};

TEST_P(Trap, ALeftOpenTransactionIsRolledBackBeforeTheReport) {
    const bool ran = Client_Trap(".frmTest.cmdOK_Click", [] {
        Client_Transaction transaction;
        gobjSystemManager->DatabaseConnection()->Execute(
            "INSERT INTO tblUsers (UserId, UserName, Password, Active, LoggedIn) VALUES (50, 'Temp', 'x', '1', '0')");
        vb::Raise(-2147220991, "..Business Services..clsSystemManager..User_Save", "Refused");
    });
    EXPECT_FALSE(ran);
    // A level of 0 shows that the transaction was ended, and the row count below that its insert
    // was undone.
    EXPECT_EQ(gobjSystemManager->DatabaseConnection()->TransactionLevel(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblUsers WHERE UserId = 50"), "0");
    ASSERT_EQ(errors_.shown.size(), 1u);
    EXPECT_EQ(errors_.shown[0].number, "-2147220991");
    EXPECT_EQ(errors_.shown[0].source, "..Business Services..clsSystemManager..User_Save.frmTest.cmdOK_Click");
    EXPECT_EQ(errors_.shown[0].description, "Refused");
}

TEST_P(Trap, TheFlagRollsBackWhatTheProcedureLeftOpen) {
    Client_Transaction transaction;
    gobjSystemManager->DatabaseConnection()->Execute(
        "INSERT INTO tblUsers (UserId, UserName, Password, Active, LoggedIn) VALUES (51, 'Temp2', 'x', '1', '0')");
    // The transaction is still in scope during the checks, so the rollback comes from this call
    // and not from its destructor.
    Report_Current_Error(vb::Error(-2147220991, "x", "Failed"), ".modGeneral.Cleanup_Report_Table_This_User",
                         &transaction);
    EXPECT_FALSE(transaction.Open());
    EXPECT_EQ(gobjSystemManager->DatabaseConnection()->TransactionLevel(), 0);
    ASSERT_EQ(errors_.shown.size(), 1u);
    // The component's number is the raised one less the Visual Basic object error base:
    // -2147220991 + 2147221504 = 513.
    EXPECT_EQ(errors_.shown[0].number, "513");
    EXPECT_EQ(errors_.shown[0].source, "x.modGeneral.Cleanup_Report_Table_This_User");
}

TEST_P(Trap, ACommittedTransactionIsLeftAlone) {
    const bool ran = Client_Trap(".frmTest.cmdApply_Click", [] {
        Client_Transaction transaction;
        gobjSystemManager->DatabaseConnection()->Execute(
            "INSERT INTO tblUsers (UserId, UserName, Password, Active, LoggedIn) VALUES (52, 'Kept', 'x', '1', '0')");
        transaction.Commit();
        // A standard exception carries no number or source, so the report shows 5 and starts the
        // source with HVApp.
        throw std::runtime_error("after the commit");
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblUsers WHERE UserId = 52"), "1");
    ASSERT_EQ(errors_.shown.size(), 1u);
    EXPECT_EQ(errors_.shown[0].number, "5");
    EXPECT_EQ(errors_.shown[0].source, "HVApp.frmTest.cmdApply_Click");
}

INSTANTIATE_TEST_SUITE_P(Engines, Trap, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Record locks on user records, on both engines: taking, refusing with the
// holder's name, releasing everything a holder had, and the cases where the
// holder cannot be found.
#include <gtest/gtest.h>

#include "Core_Fixture.h"
#include "services/core/clsSystemManager.h"

namespace {

class Record_Locks : public core_test::Core_Test {
protected:
    void SetUp() override {
        Core_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(1, "Admin1", "a");
        Add_User(2, "Admin2", "b");
        Add_User(3, "Clerk3", "c");
        Add_User(4, "Clerk4", "d");
    }
    std::string Holder(long user) {
        return Value("SELECT Lock_UserId FROM tblUsers WHERE UserID = ?", {General::Long_Param(user)});
    }
    clsSystemManager sm_;
};

TEST_P(Record_Locks, AFreeRecordIsTakenWhetherEmptyOrZero) {
    Cn().Execute("UPDATE tblUsers SET Lock_UserId = NULL WHERE UserID = 4");
    std::string name = "unchanged";
    EXPECT_TRUE(sm_.Request_Lock(ltUserRecord, 3, 1, name));
    EXPECT_TRUE(sm_.Request_Lock(ltUserRecord, 4, 1, name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(Holder(3), "1");
    EXPECT_EQ(Holder(4), "1");
    // Asking again while holding it succeeds.
    EXPECT_TRUE(sm_.Request_Lock(ltUserRecord, 3, 1, name));
}

TEST_P(Record_Locks, ASecondAdministratorGetsFalseAndTheHoldersName) {
    std::string name;
    ASSERT_TRUE(sm_.Request_Lock(ltUserRecord, 3, 1, name));
    EXPECT_FALSE(sm_.Request_Lock(ltUserRecord, 3, vb::Variant("2"), name));
    EXPECT_EQ(name, "Admin1");
    EXPECT_EQ(Holder(3), "1");
}

TEST_P(Record_Locks, ReleaseFreesEveryRecordOfTheHolder) {
    std::string name;
    ASSERT_TRUE(sm_.Request_Lock(ltUserRecord, 3, 1, name));
    ASSERT_TRUE(sm_.Request_Lock(ltUserRecord, 4, 1, name));
    ASSERT_TRUE(sm_.Request_Lock(ltUserRecord, 2, 2, name));
    EXPECT_TRUE(sm_.Release_Lock(ltUserRecord, 1));
    EXPECT_EQ(Holder(3), "0");
    EXPECT_EQ(Holder(4), "0");
    EXPECT_EQ(Holder(2), "2");
    // Releasing with nothing held changes nothing.
    EXPECT_TRUE(sm_.Release_Lock(ltUserRecord, 1));
    EXPECT_EQ(Holder(2), "2");
    // And the record is free for the next one.
    EXPECT_TRUE(sm_.Request_Lock(ltUserRecord, 3, 2, name));
    EXPECT_EQ(Holder(3), "2");
}

TEST_P(Record_Locks, AHolderThatCannotBeFoundGivesFalseWithNoName) {
    // The holder's id names no user (as when the holder let go and another
    // took it between the two statements, the name lookup finds nothing).
    Cn().Execute("UPDATE tblUsers SET Lock_UserId = 77 WHERE UserID = 3");
    std::string name = "stale";
    EXPECT_FALSE(sm_.Request_Lock(ltUserRecord, 3, 1, name));
    EXPECT_EQ(name, "");
    EXPECT_EQ(Holder(3), "77");
    // A key that names no record.
    name = "stale";
    EXPECT_FALSE(sm_.Request_Lock(ltUserRecord, 999, 1, name));
    EXPECT_EQ(name, "");
}

TEST_P(Record_Locks, OtherLockTypesFail) {
    std::string name;
    try {
        sm_.Request_Lock(static_cast<LockType>(2), 3, 1, name);
        FAIL() << "lock type 2 was accepted";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.source.ends_with("|clsSystemManager.Request_Lock")) << e.source;
    }
    EXPECT_THROW(sm_.Release_Lock(static_cast<LockType>(0), 1), vb::Error);
}

INSTANTIATE_TEST_SUITE_P(Engines, Record_Locks, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Login and logout on both engines: case-blind names and passwords, what an
// unknown name, a wrong password or an inactive user leave behind, the
// timesheet edit locks, the logged-in flag and the last resource.
#include <gtest/gtest.h>

#include "Core_Fixture.h"
#include "services/core/clsSystemManager.h"

namespace {

using core_test::Core_Test;

// Seeds two users and four locked timesheets, calls clsSystemManager, then reads tblUsers and
// tblTimesheets directly through Cn(), so a stored effect is judged by the rows and not by the
// return value alone. Login answers in three ways that the cases keep apart: the return code, the
// by-reference id and the process-wide General::Current_User_Id. Cases that expect no change take
// a snapshot of the users first. A few set a current user or a lock by hand, because an effect
// shows only when there was something to clear.
class Login : public Core_Test {
protected:
    void SetUp() override {
        Core_Test::SetUp();
        // A skip or fatal failure inside the base SetUp ends just that function, so it has to be
        // asked for here before any row is added.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(3, "Alice", "Wonder1");
        Add_User(4, "Bob", "Builder2");
        // The third argument is the Locked flag and the last the user holding it: 10 and 11 are
        // Alice's, 12 is Bob's, and 13 is locked under user id 0.
        Add_Timesheet(10, 1, "1", 3);
        Add_Timesheet(11, 1, "1", 3);
        Add_Timesheet(12, 2, "1", 4);
        Add_Timesheet(13, 2, "1", 0);
    }

    // Joins id, flag and last resource of the users into one string, as in "3/0/5;". The fixed
    // order lets two snapshots be compared as plain text.
    std::string Users_Snapshot() {
        std::string all;
        ado::Recordset rs = Cn().Execute("SELECT UserId, LoggedIn, LastLoggedInResourceId FROM tblUsers ORDER BY UserId");
        for (; !rs.EOF_(); rs.MoveNext())
            all += vb::Text(rs[0]) + "/" + vb::Text(rs[1]) + "/" + vb::Text(rs[2]) + ";";
        return all;
    }
    std::string Locked(long timesheet) {
        return Value("SELECT Locked FROM tblTimesheets WHERE TimesheetID = ?", {General::Long_Param(timesheet)});
    }

    clsSystemManager sm_;
};

TEST_P(Login, NamesAndPasswordsMatchWithoutRegardToCase) {
    // Starts at a value no user has, so an id that was never written would show.
    long returned = 99;
    EXPECT_EQ(sm_.Login("aLiCe", "WONDER1", returned), 3);
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(General::Current_User_Id(), 3);
    EXPECT_EQ(Value("SELECT LoggedIn FROM tblUsers WHERE UserId = 3"), "1");
    EXPECT_EQ(Value("SELECT LoggedIn FROM tblUsers WHERE UserId = 4"), "0");
}

TEST_P(Login, ClearsOnlyTheUsersOwnEditLocks) {
    long returned = 0;
    ASSERT_EQ(sm_.Login("Alice", "wonder1", returned), 3);
    EXPECT_EQ(Locked(10), "0");
    EXPECT_EQ(Locked(11), "0");
    EXPECT_EQ(Locked(12), "1");
    // The lock's holder and date stay.
    EXPECT_EQ(Value("SELECT UserID FROM tblTimesheets WHERE TimesheetID = 10"), "3");
}

// Current user 4 and the 42 are set beforehand because an unknown name resets both to 0, though no
// user row is touched.
TEST_P(Login, UnknownNameGivesMinusOneAndWritesNoUser) {
    General::Set_Current_User_Id(4);
    const std::string before = Users_Snapshot();
    long returned = 42;
    EXPECT_EQ(sm_.Login("Nobody", "x", returned), lrUnknownUser);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(General::Current_User_Id(), 0);
    EXPECT_EQ(Users_Snapshot(), before);
    EXPECT_EQ(Locked(10), "1");
}

// Unlike an unknown name, a wrong password leaves the by-reference id at 42 and user 4 current.
// Callers must therefore go by the return code.
TEST_P(Login, WrongPasswordGivesMinusTwoAndChangesNothing) {
    General::Set_Current_User_Id(4);
    const std::string before = Users_Snapshot();
    long returned = 42;
    EXPECT_EQ(sm_.Login("Alice", "Wonder2", returned), lrWrongPassword);
    EXPECT_EQ(returned, 42);
    EXPECT_EQ(General::Current_User_Id(), 4);
    EXPECT_EQ(Users_Snapshot(), before);
    EXPECT_EQ(Locked(10), "1");
    EXPECT_EQ(Locked(11), "1");
}

TEST_P(Login, InactiveUserIsRefusedAsAnUnknownOne) {
    // The fourth argument is the active flag. The password is right, so the refusal comes from the
    // flag alone.
    Add_User(5, "Carol", "Pass5", "0");
    long returned = 42;
    EXPECT_EQ(sm_.Login("Carol", "Pass5", returned), lrUnknownUser);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(General::Current_User_Id(), 0);
    EXPECT_EQ(Value("SELECT LoggedIn FROM tblUsers WHERE UserId = 5"), "0");
}

TEST_P(Login, AlreadyLoggedInStillLogsIn) {
    // The last argument sets LoggedIn beforehand, as after a session that ended without a logout.
    // Such a flag must not shut the user out.
    Add_User(6, "Dave", "Pw6", "1", "1");
    long returned = 0;
    EXPECT_EQ(sm_.Login("Dave", "pw6", returned), 6);
    EXPECT_EQ(Value("SELECT LoggedIn FROM tblUsers WHERE UserId = 6"), "1");
}

TEST_P(Login, PatternCharactersInTheNameMatchOnlyThemselves) {
    long returned = 0;
    EXPECT_EQ(sm_.Login("%", "Wonder1", returned), lrUnknownUser);
    EXPECT_EQ(sm_.Login("Al_ce", "Wonder1", returned), lrUnknownUser);
    // Alice has to be logged in before the patterns are tried: if "A%" worked as a LIKE pattern it
    // would now find her and give true.
    ASSERT_EQ(sm_.Login("Alice", "Wonder1", returned), 3);
    EXPECT_FALSE(sm_.Is_User_Logged_In("%"));
    EXPECT_FALSE(sm_.Is_User_Logged_In("A%"));
    EXPECT_FALSE(sm_.Is_User_Logged_In("_lice"));
    EXPECT_TRUE(sm_.Is_User_Logged_In("ALICE"));
}

TEST_P(Login, AFailureAfterTheFlagLeavesTheUserLoggedOut) {
    // Without the timesheet table the lock clearing fails inside the
    // login's transaction; the flag must not stay set.
    Cn().Execute("DROP TABLE tblTimesheets");
    long returned = 0;
    try {
        sm_.Login("Alice", "Wonder1", returned);
        FAIL() << "the login should have failed";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.source.ends_with("..Business Services..clsSystemManager..Login")) << e.source;
    }
    EXPECT_EQ(Value("SELECT LoggedIn FROM tblUsers WHERE UserId = 3"), "0");
    // Level 0 shows that the login closed its own transaction on the way out. One left open would
    // swallow whatever the connection does next.
    EXPECT_EQ(Cn().TransactionLevel(), 0);
}

// Id 20 is free, so the unique key that fails is the one on the name. The third spelling shows
// that outer blanks do not make a name different either.
TEST_P(Login, TheSchemaRefusesASecondUserOfTheSameUpperCasedName) {
    for (const char* name : {"ALICE", "alice", " Alice "}) {
        try {
            Add_User(20, name, "other");
            ADD_FAILURE() << "a second user named '" << name << "' was stored";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number, ado::adErrUniqueKey) << name;
        }
    }
}

TEST_P(Login, StoredPasswordsHoldNoPasswordAndDifferForTheSamePassword) {
    // Eve gets Alice's password, so equal stored values would mean the hash had no salt of its own
    // per user.
    Add_User(7, "Eve", "Wonder1");
    const std::string alice = Value("SELECT Password FROM tblUsers WHERE UserId = 3");
    const std::string eve = Value("SELECT Password FROM tblUsers WHERE UserId = 7");
    EXPECT_NE(alice, eve);
    for (const std::string& stored : {alice, eve}) {
        EXPECT_NE(stored, "Wonder1");
        EXPECT_EQ(stored.find("Wonder1"), std::string::npos);
        // The upper-cased spelling is looked for as well, since passwords match without regard to
        // case and a folded copy would give them away just as much.
        EXPECT_EQ(stored.find("WONDER1"), std::string::npos);
    }
    long returned = 0;
    EXPECT_EQ(sm_.Login("eve", "wonder1", returned), 7);
}

TEST_P(Login, IsUserLoggedIn) {
    EXPECT_FALSE(sm_.Is_User_Logged_In("Nobody"));
    // Alice exists but has not logged in, which gives the same false as a name nobody has.
    EXPECT_FALSE(sm_.Is_User_Logged_In("alice"));
    long returned = 0;
    ASSERT_EQ(sm_.Login("Alice", "Wonder1", returned), 3);
    EXPECT_TRUE(sm_.Is_User_Logged_In("alice"));
    EXPECT_FALSE(sm_.Is_User_Logged_In("Bob"));
}

TEST_P(Login, NamesOfEveryScriptMatchWithoutRegardToCaseOnBothEngines) {
    Add_User(5, "Élan Straße", "Pass5");
    long returned = 0;
    // "ß" has to fold to "ss", which changes the length, so upper-casing character by character
    // would not match these two names.
    EXPECT_EQ(sm_.Login("élan strasse", "pass5", returned), 5);
    EXPECT_TRUE(sm_.Is_User_Logged_In("ÉLAN STRASSE"));
    EXPECT_FALSE(sm_.Is_User_Unique(" élan straße ", 0));
    EXPECT_TRUE(sm_.Is_User_Unique("Elan Straße", 0));  // an accent is no case
}

TEST_P(Login, LogOutStoresTheResourceAndClearsFlagAndLocks) {
    long returned = 0;
    ASSERT_EQ(sm_.Login("Alice", "Wonder1", returned), 3);
    // The login has just cleared this lock, so it is set again to give LogOut something to
    // release. Bob's lock on 12 must survive.
    Cn().Execute("UPDATE tblTimesheets SET Locked = '1' WHERE TimesheetID = 10");
    sm_.LogOut(3, 17);
    EXPECT_EQ(Value("SELECT LoggedIn FROM tblUsers WHERE UserId = 3"), "0");
    EXPECT_EQ(Locked(10), "0");
    EXPECT_EQ(Locked(12), "1");
    EXPECT_EQ(General::Current_User_Id(), 0);
    EXPECT_EQ(sm_.Get_Users_last_Resource(3), 17);
    EXPECT_EQ(sm_.Get_Last_ResourceID_For_User(3), "17");

    // A resource of 0 is stored as it is, but the two readers differ: the numeric one turns 0 into
    // -1 for "none", the text one returns "0".
    sm_.LogOut(3, 0);
    EXPECT_EQ(sm_.Get_Users_last_Resource(3), -1);
    EXPECT_EQ(sm_.Get_Last_ResourceID_For_User(3), "0");
}

// NULL reads as -1 or as empty text. For a user without a row the text reader still gives empty
// text, while the numeric one raises.
TEST_P(Login, LastResourceWhenEmptyOrMissing) {
    Cn().Execute("UPDATE tblUsers SET LastLoggedInResourceId = NULL WHERE UserId = 4");
    EXPECT_EQ(sm_.Get_Users_last_Resource(4), -1);
    EXPECT_EQ(sm_.Get_Last_ResourceID_For_User(4), "");
    EXPECT_EQ(sm_.Get_Last_ResourceID_For_User(999), "");
    // A user id without a row has no first row to read.
    try {
        sm_.Get_Users_last_Resource(999);
        FAIL() << "no row, yet a resource came back";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.source.ends_with(".clsSystemManager.Get_Users_last_Resource")) << e.source;
    }
}

// In contrast to LogOut, the reset keeps the edit locks and the current user, so it must not be
// used in place of a logout.
TEST_P(Login, UserResetLoginClearsTheFlagOnly) {
    long returned = 0;
    ASSERT_EQ(sm_.Login("Alice", "Wonder1", returned), 3);
    Cn().Execute("UPDATE tblTimesheets SET Locked = '1' WHERE TimesheetID = 10");
    sm_.User_Reset_Login(3);
    EXPECT_EQ(Value("SELECT LoggedIn FROM tblUsers WHERE UserId = 3"), "0");
    EXPECT_EQ(Locked(10), "1");
    EXPECT_EQ(General::Current_User_Id(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Login, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

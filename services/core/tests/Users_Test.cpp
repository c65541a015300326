// Users on both engines: a new user's first password, his default form
// permissions and his own resource, all stored in one transaction or not
// at all; updates that leave the password alone; login-name uniqueness.
#include <gtest/gtest.h>

#include "Admin_Fixture.h"
#include "services/core/clsUser.h"
#include "services/masterdata/clsResource.h"
#include "testkit/Clock_Scope.h"

namespace {

using admin_test::Admin_Test;
using General::Long_Param;

// Saves users through sm_ and checks what each save leaves in tblUsers, tblFormPermissions,
// tblResources and tblUserResources, as well as in the clsUser record itself. New_User builds an
// unsaved record, and User_Save inserts it while its UserID is 0 and updates it otherwise. Failure
// tests therefore check both sides: no rows left behind, and a record that still counts as new.
// The remaining tests cover passwords, reading a user and the login-name check. The text below
// lists the form permissions of a new user in FormId order, as Permissions returns them.
constexpr const char* kDefaultPermissions =
    "frmAddExpense/2;frmNewpassword/2;frmReportAnalysis/2;frmReportExpenses/2;frmReportMaintenance/2;"
    "frmRequestUnlock/2;frmTimeSheet/2;frmTimeSheetPrint/2;frmViewExpenses/2;";

class Users : public Admin_Test {
protected:
    void SetUp() override {
        Admin_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Id 2 is left free, so a new user who gets 4 shows that ids follow the highest one and
        // gaps are not filled.
        Add_User(1, "Admin", "secret");
        Add_User(3, "Alice", "Wonder1");
        // The saves act in the name of this user, which is why a resource made together with a new
        // user is linked to user 1 as well.
        General::Set_Current_User_Id(1);
    }

    // UserID is left unset, which marks the record as new. Only the login varies; the other fields
    // are the same for each user, so tests can compare them with fixed text.
    std::shared_ptr<clsUser> New_User(const std::string& login) {
        auto user = std::make_shared<clsUser>();
        user->UserName = login;
        user->ForeName = "Carol";
        user->Surname = "Singer";
        user->Title = "Ms";
        user->JobTitle = "Analyst";
        user->Email = "carol@example.org";
        user->TelNoHome = "01 234";
        user->Postcode = "AB1 2CD";
        user->Address = "1 High Street";
        user->Active = "1";
        return user;
    }

    std::string Permissions(long user) {
        // The order is needed for the comparison with kDefaultPermissions, which is one joined
        // text.
        return Rows("SELECT FormId, PermissionLevel FROM tblFormPermissions WHERE UserId = ? ORDER BY FormId",
                    {Long_Param(user)});
    }
};

TEST_P(Users, ANewUsersFirstPasswordIsHisLoginNameInAnyCase) {
    auto user = New_User("Carol");
    std::string message;
    ASSERT_TRUE(sm_.User_Save(user, message)) << message;
    ASSERT_EQ(user->UserID, 4);  // the highest id plus one

    EXPECT_TRUE(sm_.Is_User_Password_Valid(4, "Carol"));
    // Case is ignored throughout the password, but a shortened one such as "Caro" still fails.
    EXPECT_TRUE(sm_.Is_User_Password_Valid(4, "cAROL"));
    EXPECT_TRUE(sm_.User_VerifyPassword(4, "CAROL"));
    EXPECT_FALSE(sm_.Is_User_Password_Valid(4, "Caro"));
    long returned = 0;
    EXPECT_EQ(sm_.Login("carol", "carol", returned), 4);
}

TEST_P(Users, ANewUserGetsTheDefaultFormPermissionsAndNoResource) {
    auto user = New_User("Carol");
    std::string message;
    ASSERT_TRUE(sm_.User_Save(user, message)) << message;

    EXPECT_EQ(Permissions(user->UserID), kDefaultPermissions);
    EXPECT_EQ(Rows("SELECT UserResourceId, LoggedIn, SignOffUser, LastLoggedInResourceId, Active FROM tblUsers "
                   "WHERE UserId = ?",
                   {Long_Param(user->UserID)}),
              "0/0/0/0/1;");
    // Without CreateAsResource no resource is made, so there is no link for the user or for his
    // maker.
    EXPECT_EQ(Count("tblUserResources"), 0);
    EXPECT_EQ(Count("tblResources"), 0);
    // Permissions the window does not grant stay at no access.
    EXPECT_EQ(sm_.User_Has_Form_Permisison(user->UserID, "frmUserMaintenance"), 0);
    EXPECT_EQ(sm_.User_Has_Form_Permisison(user->UserID, "frmTimeSheet"), 2);
}

TEST_P(Users, CreatedAsAResourceTheUserGetsHisOwnResourceLinkedToHim) {
    auto user = New_User("Carol");
    user->CreateAsResource = true;
    std::string message;
    ASSERT_TRUE(sm_.User_Save(user, message)) << message;

    // The save clears the request and fills in the new resource's id, so the caller's record shows
    // that the resource has been made.
    EXPECT_FALSE(user->CreateAsResource);
    EXPECT_EQ(user->UserResourceId, 1);
    // The login name becomes the resource name, and the personal details are copied from the user.
    EXPECT_EQ(Rows("SELECT ResourceId, ResourceName, Forename, Surname, Title, JobTitle, Email, PostCode, "
                   "HumanResource, Active FROM tblResources"),
              "1/Carol/Carol/Singer/Ms/Analyst/carol@example.org/AB1 2CD/1/1;");
    EXPECT_EQ(Value("SELECT UserResourceId FROM tblUsers WHERE UserId = ?", {Long_Param(user->UserID)}), "1");
    // Linked to the new user, and to the administrator who made it.
    EXPECT_EQ(Rows("SELECT UserId, ResourceId FROM tblUserResources ORDER BY UserId"), "1/1;4/1;");
    EXPECT_TRUE(sm_.User_Has_Resource_Permission(user->UserID, 1));
    EXPECT_EQ(Permissions(user->UserID), kDefaultPermissions);
}

TEST_P(Users, ResourceCreatedWithTheUserStartsInTheWeekItIsMade) {
    // A Wednesday gives its week's Monday; a Sunday keeps itself, as the
    // resource window gives a new resource.
    const struct {
        // Wednesday 6 March 2024 gives Monday the 4th. Sunday the 10th gives the 10th itself, not
        // the Monday six days before it.
        vb::Date today;
        vb::Date first_week;
    } cases[] = {
        {vb::DateTime(2024, 3, 6, 15, 30, 0), vb::DateSerial(2024, 3, 4)},
        {vb::DateTime(2024, 3, 10, 9, 0, 0), vb::DateSerial(2024, 3, 10)},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Set inside the loop, so each case has its own day and the save takes that as today.
        hv::test::Clock_Scope clock(c.today);
        // The number keeps the names apart, since a second "Carol" would be refused both as a
        // login and as a resource.
        auto user = New_User("Carol" + std::to_string(++n));
        user->CreateAsResource = true;
        std::string message;
        ASSERT_TRUE(sm_.User_Save(user, message)) << message;
        EXPECT_EQ(sm_.Resource_Get(user->UserResourceId)->FirstTimesheet, c.first_week) << n;
    }
}

TEST_P(Users, ATakenResourceNameRefusesTheWholeUser) {
    Add_Resource(7, "Carol");
    // Differs from the stored "Carol" in case and by a trailing space, and still counts as the
    // same resource name. No user has this login, so the refusal comes from the resource alone.
    auto user = New_User("carol ");
    user->CreateAsResource = true;
    std::string message;
    // A taken name is an expected outcome: the save returns false with a message to show and
    // raises no error.
    EXPECT_FALSE(sm_.User_Save(user, message));
    EXPECT_EQ(message, "This resource name already exists in the system.  Please type in a unique name.");
    // Only the two users from SetUp; the user is refused along with his resource, not stored
    // without one.
    EXPECT_EQ(Count("tblUsers"), 2);
    EXPECT_EQ(Count("tblFormPermissions"), 0);
    EXPECT_EQ(Count("tblUserResources"), 0);
    // The record is as it was: still new, still to be made a resource.
    EXPECT_EQ(user->UserID, 0);
    EXPECT_EQ(user->UserResourceId, 0);
    EXPECT_TRUE(user->CreateAsResource);
}

TEST_P(Users, ATakenLoginIsRefusedAndTheRecordStaysNewForTheNextTry) {
    // Matches Alice of SetUp once the spaces and the case are disregarded.
    auto user = New_User(" ALICE ");
    std::string message;
    EXPECT_FALSE(sm_.User_Save(user, message));
    EXPECT_EQ(message, "This user login already exists in the system.  Please type in a unique login.");
    // The id must not be filled in before the save has succeeded: a record with an id is taken for
    // an existing user, and the next try would update a row that is not there.
    EXPECT_EQ(user->UserID, 0);
    EXPECT_EQ(Count("tblUsers"), 2);
    EXPECT_EQ(Count("tblFormPermissions"), 0);

    // Corrected, the same record is inserted, not updated into nothing.
    user->UserName = "Alicia";
    message.clear();
    ASSERT_TRUE(sm_.User_Save(user, message)) << message;
    EXPECT_EQ(Value("SELECT UserName FROM tblUsers WHERE UserId = ?", {Long_Param(user->UserID)}), "Alicia");
}

TEST_P(Users, AFailureAfterTheResourceWasMadeLeavesNoHalfMadeUser) {
    // Too long for a login name, not for a resource name: the user's insert
    // fails after his resource and its links were written.
    auto user = New_User(std::string(60, 'x'));
    user->CreateAsResource = true;
    std::string message;
    // Unlike a taken name, this is a database error, so it is thrown and must undo the rows
    // already written.
    EXPECT_THROW(sm_.User_Save(user, message), vb::Error);
    EXPECT_EQ(Count("tblResources"), 0);
    EXPECT_EQ(Count("tblUserResources"), 0);
    EXPECT_EQ(Count("tblFormPermissions"), 0);
    EXPECT_EQ(Count("tblUsers"), 2);
    // Undoing the transaction restores the tables only. The ids in the record must be back at 0
    // too, or it would point to a user and a resource that do not exist.
    EXPECT_EQ(user->UserID, 0);
    EXPECT_EQ(user->UserResourceId, 0);
}

TEST_P(Users, AFailedSaveNamesItsMemberInTheSource) {
    auto user = New_User(std::string(60, 'x'));
    std::string message;
    try {
        sm_.User_Save(user, message);
        FAIL() << "the save went through";
    } catch (const vb::Error& e) {
        EXPECT_NE(e.source.find("..Business Services..clsSystemManager..User_Save"), std::string::npos) << e.source;
    }
}

TEST_P(Users, AnUpdateLeavesPasswordLoggedInFlagAndOwnResourceAlone) {
    Add_User(5, "Eve", "apple", "1", "1");
    // Written directly, so that there are values which the update below could overwrite.
    Cn().Execute("UPDATE tblUsers SET UserResourceId = 9, LastLoggedInResourceId = 8 WHERE UserId = 5");
    auto user = sm_.User_Get(5);
    ASSERT_EQ(user->UserID, 5);
    user->UserName = "Eve2";
    // The apostrophe would break a statement that pasted the value into its text.
    user->Surname = "O'Neil";
    // Neither this nor the next line may have an effect on an existing user: the row keeps
    // resource 9, and no resource is made.
    user->UserResourceId = 0;
    user->CreateAsResource = true;
    std::string message;
    ASSERT_TRUE(sm_.User_Save(user, message)) << message;

    EXPECT_TRUE(sm_.Is_User_Password_Valid(5, "APPLE"));
    EXPECT_EQ(Rows("SELECT UserName, Surname, LoggedIn, UserResourceId, LastLoggedInResourceId FROM tblUsers "
                   "WHERE UserId = 5"),
              "Eve2/O'Neil/1/9/8;");
    EXPECT_EQ(Count("tblResources"), 0);
}

TEST_P(Users, UserGetReadsEveryFieldButNeverThePassword) {
    auto user = New_User("O'Brien");
    // Fields New_User leaves blank, filled here so that a column missed by the save or the read
    // shows up.
    user->Id = "U-7";
    user->FaxNo = "fax";
    user->TelNoInternal = "int";
    std::string message;
    ASSERT_TRUE(sm_.User_Save(user, message)) << message;

    // A new record from the database; comparing the saved one would only repeat what was set
    // above.
    auto read = sm_.User_Get(user->UserID);
    EXPECT_EQ(read->UserID, user->UserID);
    EXPECT_EQ(read->UserName, "O'Brien");
    EXPECT_EQ(read->ForeName, "Carol");
    EXPECT_EQ(read->Surname, "Singer");
    EXPECT_EQ(read->Title, "Ms");
    EXPECT_EQ(read->JobTitle, "Analyst");
    EXPECT_EQ(read->Email, "carol@example.org");
    EXPECT_EQ(read->TelNoHome, "01 234");
    EXPECT_EQ(read->TelNoInternal, "int");
    EXPECT_EQ(read->FaxNo, "fax");
    EXPECT_EQ(read->Postcode, "AB1 2CD");
    EXPECT_EQ(read->Address, "1 High Street");
    EXPECT_EQ(read->Id, "U-7");
    EXPECT_EQ(read->Active, "1");
    EXPECT_FALSE(read->CreateAsResource);
    // Stored as a hash, not as the text.
    const std::string stored = Value("SELECT Password FROM tblUsers WHERE UserId = ?", {Long_Param(user->UserID)});
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
    // The first password is the login name and its case does not count, so the upper-case form is
    // looked for as well.
    EXPECT_EQ(stored.find("O'BRIEN"), std::string::npos);

    EXPECT_EQ(sm_.Get_UserName_From_UserID(user->UserID), "O'Brien");
}

TEST_P(Users, AnUnknownIdGivesAnEmptyRecordAndAnEmptyName) {
    auto user = sm_.User_Get(99);
    // An id of 0 is how a caller recognises that the user was not found; no error is raised.
    EXPECT_EQ(user->UserID, 0);
    EXPECT_EQ(user->UserName, "");
    EXPECT_EQ(sm_.Get_UserName_From_UserID(99), "");
    EXPECT_EQ(sm_.Get_UserName_From_UserID(0), "");
    // An empty password must not match the empty record of an unknown user.
    EXPECT_FALSE(sm_.Is_User_Password_Valid(99, ""));
}

TEST_P(Users, ChangingThePasswordReplacesTheOldOne) {
    // The new password is held to the same rule as the first one: case is ignored, but the space
    // inside it counts.
    EXPECT_TRUE(sm_.User_ChangePassword(3, "New Pass"));
    EXPECT_TRUE(sm_.Is_User_Password_Valid(3, "new pass"));
    EXPECT_FALSE(sm_.Is_User_Password_Valid(3, "Wonder1"));
    // An unknown user: nothing stored, and the caller hears so.
    EXPECT_FALSE(sm_.User_ChangePassword(99, "x"));
    EXPECT_EQ(Count("tblUsers"), 2);
}

// `own_id` is the user whose name is being checked and who is left out of the comparison; 0 stands
// for a user not yet stored.
struct Unique_Case {
    const char* name;
    long own_id;
    bool unique;
};

TEST_P(Users, LoginNamesAreUniqueTrimmedAndWithoutRegardToCase) {
    // Alice is user 3. Her name is free for herself but taken for user 1 and for a new user. "Ali"
    // is free because whole names are compared, not beginnings.
    const Unique_Case cases[] = {
        {" alice ", 0, false}, {"ALICE", 0, false}, {"alice", 1, false},
        {"Alice", 3, true},    {"Alicia", 0, true}, {"Ali", 0, true},
    };
    for (const Unique_Case& c : cases)
        EXPECT_EQ(sm_.Is_User_Unique(c.name, c.own_id), c.unique) << "'" << c.name << "' for user " << c.own_id;
    // Without an id the check treats the name as a new user's, the same as passing 0.
    EXPECT_FALSE(sm_.Is_User_Unique("alice"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Users, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

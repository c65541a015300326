// The resource save on both engines: new ids, the creator's link and the
// automatic data permissions of a new resource, an existing row replaced
// in place, the duplicate-name refusal that leaves the old row, and the
// save run inside a caller's transaction.
#include <gtest/gtest.h>

#include "Admin_Fixture.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsResource.h"

namespace {

using admin_test::Admin_Test;
using General::Long_Param;

// Builds a resource in memory, passes it to sm_.Resource_Save and compares the tables with what
// was sent. The id steers the save: 0 means new, and the save writes the assigned id back into the
// same object, so saving it again is an update. The second argument tells the save whether the
// caller already has a transaction open. Expected ids such as 1 or 42 follow from the rows a case
// adds first, so the order of those steps matters.
class Resource_Save : public Admin_Test {
protected:
    // Leaves the id at 0 and the first timesheet, expense sign-off and default task unset, so a
    // case can see what is stored for them. The quote in the note checks that text is passed as
    // data.
    std::shared_ptr<clsResource> Resource(const std::string& name) {
        auto r = std::make_shared<clsResource>();
        r->ResourceName = name;
        r->ForeName = "Rita";
        r->Surname = "Rowe";
        r->Active = "1";
        r->HumanResource = "1";
        r->ResourceGroupId = "3";
        r->TimeSheetSignOff1 = "12";
        r->Rate = "45.5";
        r->Note = "it's noted";
        return r;
    }

    // Reads the whole options object, changes one value and saves it back, so the other options
    // keep theirs. It has to run before the resource save that should notice it.
    void Auto_Add_Permissions(bool on) {
        auto options = sm_.SystemOptions_Get();
        options->AutoAddPermissions = on;
        sm_.SystemOptions_Save(options);
    }
};

TEST_P(Resource_Save, ANewResourceTakesTheNextIdAndIsStoredWhole) {
    std::string message;
    auto first = Resource("Rita");
    ASSERT_TRUE(sm_.Resource_Save(first, false, message)) << message;
    EXPECT_EQ(first->ResourceID, 1);

    // With 41 present the next id is 42, one above the highest, and the gap after 1 is not filled.
    Add_Resource(41, "Forty-one");
    auto next = Resource("Ron");
    ASSERT_TRUE(sm_.Resource_Save(next, false, message)) << message;
    EXPECT_EQ(next->ResourceID, 42);

    EXPECT_EQ(Rows("SELECT ResourceName, Forename, ResourceGroupId, TimeSheetSignOff1, ExpenseSignOff1, QXNote, "
                   "Default_GlobalTask FROM tblResources WHERE ResourceId = 1"),
              "Rita/Rita/3/12/0/it's noted/0;");
    // Compared as a number, so it does not matter how many decimals an engine prints.
    EXPECT_DOUBLE_EQ(vb::CDbl(vb::Variant(Value("SELECT Rate FROM tblResources WHERE ResourceId = 1"))), 45.5);
    // An unset first timesheet is the zero date.
    ado::Recordset rs = Cn().Execute("SELECT First_Timesheet FROM tblResources WHERE ResourceId = 1");
    EXPECT_EQ(vb::CDate(rs["First_Timesheet"]), vb::DateSerial(1899, 12, 30));
}

TEST_P(Resource_Save, TheCreatorMayActForHisNewResource) {
    std::string message;
    General::Set_Current_User_Id(7);
    auto mine = Resource("Rita");
    ASSERT_TRUE(sm_.Resource_Save(mine, false, message)) << message;
    // User 0 stands for nobody signed in. The second resource therefore gets no link, and 7/1
    // stays the only row.
    General::Set_Current_User_Id(0);
    auto nobodys = Resource("Ron");
    ASSERT_TRUE(sm_.Resource_Save(nobodys, false, message)) << message;
    EXPECT_EQ(Rows("SELECT UserId, ResourceId FROM tblUserResources"), "7/1;");
}

TEST_P(Resource_Save, WithAutoAddPermissionsANewResourceGetsEveryClientAndProject) {
    Add_Client(1, "Acme");
    Add_Client(2, "Bygone");
    // Client 2 is made inactive to show that activity plays no part: it and its project 20 are
    // granted like the others.
    Cn().Execute("UPDATE tblClients SET Active = '0' WHERE ClientID = 2");
    Add_Project(10, 1, "Build");
    Add_Project(20, 2, "Old");
    std::string message;

    Auto_Add_Permissions(true);
    auto granted = Resource("Rita");
    ASSERT_TRUE(sm_.Resource_Save(granted, false, message)) << message;
    EXPECT_EQ(Rows("SELECT ResourceId, ClientID FROM tblResourceClientPermissions ORDER BY ClientID"), "1/1;1/2;");
    EXPECT_EQ(Rows("SELECT ResourceId, ProjectID FROM tblResourceProjectPermissions ORDER BY ProjectID"),
              "1/10;1/20;");
    // Saving it again adds nothing.
    ASSERT_TRUE(sm_.Resource_Save(granted, false, message)) << message;
    EXPECT_EQ(Count("tblResourceClientPermissions"), 2);

    Auto_Add_Permissions(false);
    auto plain = Resource("Ron");
    ASSERT_TRUE(sm_.Resource_Save(plain, false, message)) << message;
    // The text is placed after FROM, so a condition can follow the table name. Ron is resource 2,
    // since Rita took 1.
    EXPECT_EQ(Count("tblResourceClientPermissions WHERE ResourceId = 2"), 0);
    EXPECT_EQ(Count("tblResourceProjectPermissions WHERE ResourceId = 2"), 0);
}

TEST_P(Resource_Save, AnExistingResourceIsUpdatedAndKeepsItsFirstTimesheet) {
    std::string message;
    auto r = Resource("Rita");
    // The time of day is given on purpose: 15:30 must be dropped, leaving the bare date in the
    // row.
    r->FirstTimesheet = vb::DateTime(2024, 3, 4, 15, 30, 0);
    ASSERT_TRUE(sm_.Resource_Save(r, false, message)) << message;
    EXPECT_EQ(vb::CDate(Cn().Execute("SELECT First_Timesheet FROM tblResources")["First_Timesheet"]),
              vb::DateSerial(2024, 3, 4));

    r->Surname = "Rowe-Smith";
    r->FirstTimesheet = vb::DateSerial(2024, 3, 4);
    ASSERT_TRUE(sm_.Resource_Save(r, false, message)) << message;
    // One row, not two: the id written back by the first save sends the second one to the same
    // record.
    EXPECT_EQ(Count("tblResources"), 1);
    EXPECT_EQ(Rows("SELECT ResourceId, Surname FROM tblResources"), "1/Rowe-Smith;");
    EXPECT_EQ(vb::CDate(Cn().Execute("SELECT First_Timesheet FROM tblResources")["First_Timesheet"]),
              vb::DateSerial(2024, 3, 4));
}

TEST_P(Resource_Save, ARenameOntoAnotherNameIsRefusedAndTheOldRowStays) {
    Add_Resource(1, "Rita");
    Add_Resource(2, "Ron");
    // The name differs from "Rita" by case and outer blanks, and neither makes it a new name. Id 2
    // makes this a rename of Ron.
    auto r = Resource(" rita ");
    r->ResourceID = 2;
    std::string message;
    EXPECT_FALSE(sm_.Resource_Save(r, false, message));
    EXPECT_EQ(message, "This resource name already exists in the system.  Please type in a unique name.");
    EXPECT_EQ(Rows("SELECT ResourceId, ResourceName, Active FROM tblResources ORDER BY ResourceId"),
              "1/Rita/1;2/Ron/1;");
    EXPECT_EQ(r->ResourceID, 2);
}

TEST_P(Resource_Save, ANewResourceRefusedForItsNameStaysNew) {
    Add_Resource(1, "Rita");
    auto r = Resource("RITA");
    std::string message;
    EXPECT_FALSE(sm_.Resource_Save(r, false, message));
    // The id must go back to, or stay at, 0. With an id left in it, the object would no longer
    // count as new when saved under another name.
    EXPECT_EQ(r->ResourceID, 0);
    EXPECT_EQ(Count("tblResources"), 1);
}

TEST_P(Resource_Save, ARecordWhoseRowHasGoneIsStoredUnderItsId) {
    General::Set_Current_User_Id(7);
    auto r = Resource("Rita");
    // No row 9 exists, so the save has to insert, yet it keeps 9 instead of taking the next free
    // id, 1. Having an id, the record is not new, so user 7 gets no link as its creator.
    r->ResourceID = 9;
    std::string message;
    ASSERT_TRUE(sm_.Resource_Save(r, false, message)) << message;
    EXPECT_EQ(r->ResourceID, 9);
    EXPECT_EQ(Rows("SELECT ResourceId, ResourceName FROM tblResources"), "9/Rita;");
    EXPECT_EQ(Count("tblUserResources"), 0);
}

TEST_P(Resource_Save, InsideTheCallersTransactionItLandsOrGoesWithIt) {
    std::string message;
    Cn().BeginTrans();
    auto r = Resource("Rita");
    // With true the save must leave the commit to the caller: the rollback below takes the row
    // away again.
    ASSERT_TRUE(sm_.Resource_Save(r, true, message)) << message;
    EXPECT_EQ(Cn().TransactionLevel(), 1);  // the caller's is still open
    Cn().RollbackTrans();
    EXPECT_EQ(Count("tblResources"), 0);

    Cn().BeginTrans();
    auto kept = Resource("Ron");
    ASSERT_TRUE(sm_.Resource_Save(kept, true, message)) << message;
    Cn().CommitTrans();
    // Ron gets id 1 because Rita's row went with the rollback and the next id is taken from the
    // rows present.
    EXPECT_EQ(Rows("SELECT ResourceId, ResourceName FROM tblResources"), "1/Ron;");
}

TEST_P(Resource_Save, ARefusalInsideTheCallersTransactionLeavesItUsable) {
    Add_Resource(1, "Rita");
    std::string message;
    Cn().BeginTrans();
    // Written before the refusal, so its survival shows that the save undid its own work and not
    // the caller's.
    Add_Resource(5, "Before");
    auto r = Resource("Rita");
    EXPECT_FALSE(sm_.Resource_Save(r, true, message));
    EXPECT_EQ(Cn().TransactionLevel(), 1);
    // PostgreSQL rejects further statements in a transaction after an error until it is rolled
    // back, at least to a savepoint. This insert would fail if the refusal had left the
    // transaction in that state.
    Add_Resource(6, "After");
    Cn().CommitTrans();
    EXPECT_EQ(Rows("SELECT ResourceId FROM tblResources ORDER BY ResourceId"), "1;5;6;");
}

INSTANTIATE_TEST_SUITE_P(Engines, Resource_Save, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Resource reads and checks and resource groups on both engines: a read
// record carries the stored values as text, a resource's default task only
// when all its items are active, names unique without regard to case and
// blanks, and the group save with its duplicate refusal.
#include <gtest/gtest.h>

#include "Rates_Fixture.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsResourceGroup.h"
#include "services/timesheets/clsPPT_Names.h"

namespace {

using rates_test::Long_Param;
using rates_test::Text_Param;

// Drives the system manager, Sm(), against a fixture database. Rows are put in by plain SQL or
// fixture helpers, then read back through the manager, or with Value and Count when the stored row
// itself matters. The refusal text is compared whole, so its two blanks after the full stop count.
const std::string kGroupMessage = "This resource group already exists.  Please type in a unique resource group name";

class Resources : public rates_test::Rates_Test {};

TEST_P(Resources, AReadRecordHoldsTheStoredValuesAsText) {
    Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId, TimeSheetSignOff1, Rate,"
                 " TimeSheetSignOffAdmin, Default_ClientID, Default_TaskID, Default_GlobalTask, First_Timesheet)"
                 " VALUES (4, 'Ann', 0, 12, 12.5, NULL, 3, NULL, 1, NULL)");
    auto r = Sm().Resource_Get(4);
    EXPECT_EQ(r->ResourceID, 4);
    EXPECT_EQ(r->ResourceName, vb::Variant("Ann"));
    // The column was given the number 12, but the record holds the text "12". A comparison with a
    // numeric Variant would test something else.
    EXPECT_EQ(r->TimeSheetSignOff1, vb::Variant("12"));
    EXPECT_EQ(r->ResourceGroupId, vb::Variant("0"));
    // Compared as a number, so that a text such as 12.50 would pass too.
    EXPECT_EQ(vb::Val(vb::Text(r->Rate)), 12.5);
    // A Null id or number reads as 0, a Null date as the empty date. The global phase flag, which
    // the insert leaves out, reads as "0".
    EXPECT_EQ(r->TimeSheetSignOffAdmin, 0);
    EXPECT_EQ(r->Default_ClientID, 3);
    EXPECT_EQ(r->Default_TaskID, 0);
    EXPECT_EQ(r->Default_GlobalTask, "1");
    EXPECT_EQ(r->Default_GlobalPhase, "0");
    EXPECT_EQ(r->FirstTimesheet, vb::Date{});

    // An unknown id gives an empty record, not a null pointer or an error, so callers must test
    // ResourceID for 0.
    auto none = Sm().Resource_Get(99);
    EXPECT_EQ(none->ResourceID, 0);
    EXPECT_TRUE(none->ResourceName.IsEmpty());
}

TEST_P(Resources, ASavedReadRecordComesBackTheSameAndStaysOneRow) {
    Set_Auto_Add_Permissions(false);
    auto r = std::make_shared<clsResource>();
    r->ResourceName = "Ann";
    r->Surname = "Smith";
    // The empty group is stored as 0 and comes back as the text "0" below.
    r->ResourceGroupId = "";
    r->Rate = 20;
    r->FirstTimesheet = vb::DateSerial(2024, 3, 4);
    std::string message;
    ASSERT_TRUE(Sm().Resource_Save(r, false, message));
    // The second save is given the record as read, with texts where the first had a number or a
    // date. It must store the same values again.
    auto read = Sm().Resource_Get(r->ResourceID);
    read->JobTitle = "Engineer";
    ASSERT_TRUE(Sm().Resource_Save(read, false, message));
    auto again = Sm().Resource_Get(r->ResourceID);
    EXPECT_EQ(again->FirstTimesheet, vb::DateSerial(2024, 3, 4));
    EXPECT_EQ(again->JobTitle, vb::Variant("Engineer"));
    EXPECT_EQ(again->ResourceGroupId, vb::Variant("0"));
    EXPECT_EQ(again->Surname, vb::Variant("Smith"));
    // One row proves that the second save updated the row and did not insert another.
    EXPECT_EQ(Count("tblResources"), 1);
}

TEST_P(Resources, ADefaultTaskIsGivenOnlyWhenAllItsItemsAreActive) {
    Add_Client(1, "Acme");
    Add_Project(10, 1, "Build");
    Add_Phase(100, 0, "Global phase", "1");
    Add_Task(1000, 0, "Global task", "1");
    // The description differs from the task's name, so that a mix-up of the two columns shows.
    Cn().Execute("UPDATE tblTasks SET Description = 'Drawing up' WHERE TaskID = 1000");
    Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, Default_ClientID, Default_ProjectID,"
                 " Default_PhaseID, Default_TaskID, Default_GlobalPhase, Default_GlobalTask)"
                 " VALUES (1, 'Ann', 1, 10, 100, 1000, 1, 1)");
    auto names = Sm().Get_Defaults_For_Resource(1);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->ClientID, 1);
    EXPECT_EQ(names->TaskID, 1000);
    EXPECT_EQ(names->Project, "Build");
    EXPECT_EQ(names->Phase, "Global phase");
    EXPECT_EQ(names->Task, "Global task");
    EXPECT_EQ(names->Description, "Drawing up");
    EXPECT_EQ(vb::Val(names->GlobalTask), 1);
    // The client's name stays empty although its id is filled and its row is named Acme.
    EXPECT_EQ(names->Client, "");

    // Only the project is switched off. One inactive item withholds the whole default, and the
    // answer is null, as it is for resource 2, which has no row.
    Cn().Execute("UPDATE tblProjects SET Active = '0'");
    EXPECT_EQ(Sm().Get_Defaults_For_Resource(1), nullptr);
    EXPECT_EQ(Sm().Get_Defaults_For_Resource(2), nullptr);
}

TEST_P(Resources, NamesAndReferencesAreUniqueWithoutRegardToCaseAndBlanks) {
    Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, Id) VALUES (1, 'Ann Smith', 'R1')");
    EXPECT_FALSE(Sm().Is_Resource_Unique("  ann SMITH "));
    // The second argument is the id of the resource being checked. Its own row is left out, so a
    // resource can be saved again under its present name.
    EXPECT_TRUE(Sm().Is_Resource_Unique("ann smith", 1));
    EXPECT_TRUE(Sm().Is_Resource_Unique("Bob"));
    EXPECT_FALSE(Sm().Is_ResourceID_Unique("r1 ", 0));
    EXPECT_TRUE(Sm().Is_ResourceID_Unique("R1", 1));
    EXPECT_EQ(Sm().Get_ResourceName_From_ResourceID(1), "Ann Smith");
    EXPECT_EQ(Sm().Get_ResourceName_From_ResourceID(9), "");
}

TEST_P(Resources, OnlyAResourceFlaggedOneIsActive) {
    Add_Resource(1, "Ann", 0, "1");
    Add_Resource(2, "Bob", 0, "0");
    EXPECT_TRUE(Sm().Is_Resource_Active(1));
    EXPECT_FALSE(Sm().Is_Resource_Active(2));
    // Id 0 is answered with false, but an unknown id such as 9 raises an error.
    EXPECT_FALSE(Sm().Is_Resource_Active(0));
    const vb::Error e = Error_Of([&] { Sm().Is_Resource_Active(9); });
    EXPECT_NE(e.number, 0);
    // The error's source ends in the member's name, which tells where the call failed.
    EXPECT_TRUE(Ends_With(e.source, "..clsSystemManager..Is_Resource_Active"));
}

// ---- groups --------------------------------------------------------------

std::shared_ptr<clsResourceGroup> New_Group(const std::string& name, const vb::Variant& id = {}) {
    auto g = std::make_shared<clsResourceGroup>();
    g->GroupName = name;
    g->Description = "about " + name;
    g->Active = "1";
    // An empty id or 0 makes the save insert a new group, and an id such as "2" makes it update
    // that row.
    g->GroupID = id;
    return g;
}

TEST_P(Resources, NewGroupsTakeTheNextIdAndTheRecordHoldsIt) {
    std::string message;
    auto first = New_Group("Alpha");
    ASSERT_TRUE(Sm().ResourceGroup_Save(first, message));
    // The first id in an empty table is 1, and the save writes it into the record it was given.
    EXPECT_EQ(first->GroupID, vb::Variant(1));
    Add_Group(9, "Nine");
    auto next = New_Group("Beta", vb::Variant(0));
    ASSERT_TRUE(Sm().ResourceGroup_Save(next, message));
    // The new id is one above the highest, 9 + 1 = 10. The free ids from 2 to 8 are not used.
    EXPECT_EQ(next->GroupID, vb::Variant(10));
    auto read = Sm().ResourceGroup_Get(10);
    // The saved record holds the id as a number, while a record read back holds it as text.
    EXPECT_EQ(read->GroupID, vb::Variant("10"));
    EXPECT_EQ(read->GroupName, vb::Variant("Beta"));
    EXPECT_EQ(read->Description, vb::Variant("about Beta"));
    EXPECT_EQ(read->Active, vb::Variant("1"));
    EXPECT_EQ(Sm().Get_ResourceGroupName_From_ResourceGroupID(9), "Nine");
}

TEST_P(Resources, ARenameOntoAnotherGroupsNameIsRefusedAndTheRowStays) {
    Add_Group(1, "Alpha");
    Add_Group(2, "Beta");
    std::string message;
    // The new name differs from group 1's only in case, and the id points at group 2.
    auto rename = New_Group("ALPHA", vb::Variant("2"));
    EXPECT_FALSE(Sm().ResourceGroup_Save(rename, message));
    EXPECT_EQ(message, kGroupMessage);
    // Read from the table itself, because the record in memory still holds the refused name.
    EXPECT_EQ(Value("SELECT Name FROM tblResourceGroups WHERE GroupId = 2"), "Beta");
    auto changed = New_Group("Gamma", vb::Variant("2"));
    EXPECT_TRUE(Sm().ResourceGroup_Save(changed, message));
    EXPECT_EQ(Value("SELECT Name FROM tblResourceGroups WHERE GroupId = 2"), "Gamma");
}

TEST_P(Resources, ARefusedNewGroupStaysNewSoItsNextSaveInsertsIt) {
    Add_Group(1, "Alpha");
    std::string message;
    auto group = New_Group(" alpha ");
    EXPECT_FALSE(Sm().ResourceGroup_Save(group, message));
    // The refusal must leave the id empty. With an id already filled in, the next save would go
    // for an update of a row that does not exist.
    EXPECT_TRUE(group->GroupID.IsEmpty());
    group->GroupName = "Delta";
    ASSERT_TRUE(Sm().ResourceGroup_Save(group, message));
    EXPECT_EQ(Value("SELECT Name FROM tblResourceGroups WHERE GroupId = 2"), "Delta");
}

TEST_P(Resources, AGroupNameIsTakenWhateverItsCaseAndBlanks) {
    Add_Group(1, "Alpha");
    EXPECT_FALSE(Sm().Is_ResourceGroup_Unique(" ALPHA "));
    EXPECT_TRUE(Sm().Is_ResourceGroup_Unique("Beta"));
    // As with resources, an unknown group id gives an empty record.
    auto none = Sm().ResourceGroup_Get(7);
    EXPECT_TRUE(none->GroupID.IsEmpty() && none->GroupName.IsEmpty() && none->Active.IsEmpty() &&
                none->Description.IsEmpty());
    EXPECT_EQ(Sm().Get_ResourceGroupName_From_ResourceGroupID(7), "");
}

// Runs the TEST_P cases above once for each engine. Without it they would have no parameter and
// would not run.
INSTANTIATE_TEST_SUITE_P(Engines, Resources, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Reports, resource groups, resources (all, or a user's), and users: what
// each list holds, its conditions, and how every column reaches the record.
#include <gtest/gtest.h>

#include <algorithm>

#include "Search_Fixture.h"

namespace {

using search_test::Names;
using search_test::Search_Test;

// Checks the searches for resource groups, resources, users and reports against a few seeded rows.
// SetUp creates the groups and resources and links users 5 and 6 to them, directly or through a
// group; users and reports are added by the tests that need them. The tests then call find_ with
// various flags and patterns and compare the names listed, or one record field by field. The links
// alone drive the searches for a user's resources, as no row for users 5 or 6 is needed in those
// tests.
class Find_Resources_Users : public Search_Test {
protected:
    // The rows depend on the base fixture's connection, so nothing is seeded when the base was
    // skipped or failed. Expected lists throughout the class rest on these rows.
    void SetUp() override {
        Search_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The four groups carry the flags 1, 0, Null and x, so that the active condition is tried
        // on an odd text and on a missing value too.
        Insert("tblResourceGroups", {{"GroupId", 1}, {"Name", "Design team"}, {"Active", "1"}, {"Description", "D"}});
        Insert("tblResourceGroups", {{"GroupId", 2}, {"Name", "Ops"}, {"Active", "0"}});
        Insert("tblResourceGroups", {{"GroupId", 3}, {"Name", "Null group"}, {"Active", vb::Null}});
        Insert("tblResourceGroups", {{"GroupId", 4}, {"Name", "other"}, {"Active", "x"}});
        // Alice and Dave belong to group 1 and Bob to group 2. Carol has no group and is the one
        // inactive resource.
        Add_Resource(10, "Alice", 1);
        Add_Resource(11, "Bob", 2);
        Add_Resource(12, "Carol", 0, "0");
        Add_Resource(13, "Dave", 1);
        // User 5 has two direct links, one of them to the inactive Carol. User 6 gets just the
        // group link, so that way in is tested by itself.
        Insert("tblUserResources", {{"UserId", 5}, {"ResourceId", 10}});
        Insert("tblUserResources", {{"UserId", 5}, {"ResourceId", 12}});
        Insert("tblUserResourceGroups", {{"UserId", 5}, {"GroupId", 1}});  // Alice again, and Dave
        Insert("tblUserResourceGroups", {{"UserId", 6}, {"GroupId", 1}});
    }

    // This hides the base fixture's Add_User, whose arguments differ. It takes the address as a
    // Variant so that a Null can be stored, and leaves out the columns these tests do not look at.
    void Add_User(long id, const std::string& name, const std::string& active, const std::string& logged_in,
                  const vb::Variant& email) {
        Insert("tblUsers", {{"UserId", id}, {"UserName", name}, {"Active", active}, {"LoggedIn", logged_in},
                            {"Email", email}});
    }

    // The order of the list is kept, so comparisons with these names check the sorting too.
    static Names Resource_Names(const std::shared_ptr<colResources>& resources) {
        return Each(resources, [](const clsResource& r) { return vb::Text(r.ResourceName); });
    }
    // The names are sorted here by character code, which puts capitals first: Cath comes before
    // admin. The tests of users therefore say nothing about the order in which the search lists
    // them.
    static Names User_Names(const std::shared_ptr<colUSers>& users) {
        Names names = Each(users, [](const clsUser& u) { return u.UserName; });
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(Find_Resources_Users, ResourceGroupsTreatAnyFlagButZeroAsActive) {
    // With the flag off nothing is filtered, so even the group with a Null flag is listed.
    EXPECT_EQ(Values(find_.Get_ResourceGroups(false, "*")), (Names{"Design team", "Null group", "Ops", "other"}));
    // Both 0 and Null count as inactive, while x counts as active.
    EXPECT_EQ(Values(find_.Get_ResourceGroups(true, "*")), (Names{"Design team", "other"}));
    EXPECT_EQ(Values(find_.Get_ResourceGroups(false, "")), Names{});
    auto groups = find_.Get_ResourceGroups(false, "Design*");
    ASSERT_EQ(groups->Count(), 1);
    EXPECT_EQ(vb::Text(groups->Item(1)->Key), "1");
    EXPECT_EQ(vb::Text(groups->Item(1)->Active), "1");
    EXPECT_EQ(vb::Text(groups->Item(1)->Description), "D");
    // The item's Key field holds 1, but the list itself is not keyed, so a lookup by text raises
    // an error.
    EXPECT_EQ(Error_Of([&] { groups->Item("1"); }).number, vb::vbErrInvalidProcedureCall);
    // Without regard to case, on every engine.
    EXPECT_EQ(find_.Get_ResourceGroups(false, "design*")->Count(), 1);
}

TEST_P(Find_Resources_Users, ResourcesByNameWithEveryColumn) {
    // Nearly every column gets its own value, so that one read into the wrong field is noticed.
    // Two of the defaults, an id and a flag, are set to Null to see what stands in for them.
    Set("UPDATE tblResources SET Forename = 'Al', Surname = 'Ice', Title = 'Ms', Grade = 'G1', JobTitle = 'Eng', "
        "HumanResource = '1', ExpenseClaimsPermitted = '1', Address = 'Here', PostCode = 'P1', "
        "TelNoInternal = '11', TelNoHome = '12', FaxNo = '13', Email = 'al@x', QXNote = 'N', Rate = 12.5, "
        "Cost = 7, ExpenseSignOff1 = 3, TimeSheetSignOff1 = 4, TimeSheetSignOffAdmin = 6, Id = 'R1', "
        "Default_ClientID = 1, Default_ProjectID = 2, Default_PhaseID = NULL, Default_TaskID = 4, "
        "Default_GlobalTask = 1, Default_GlobalPhase = NULL WHERE ResourceId = 10");
    auto resources = find_.Get_Resources(false, "*");
    EXPECT_EQ(Resource_Names(resources), (Names{"Alice", "Bob", "Carol", "Dave"}));
    // Unlike the groups, resources can be fetched by id as text. The reference is valid as long as
    // the list is held.
    const clsResource& alice = *resources->Item("10");
    EXPECT_EQ(alice.ResourceID, 10);
    EXPECT_EQ(alice.ResourceGroupId, vb::Variant("1"));
    // Al, Ice and Ms are joined in field order, so one comparison covers three fields and would
    // notice a swap.
    EXPECT_EQ(vb::Text(alice.ForeName) + vb::Text(alice.Surname) + vb::Text(alice.Title), "AlIceMs");
    EXPECT_EQ(alice.Grade, "G1");
    EXPECT_EQ(vb::Text(alice.JobTitle) + vb::Text(alice.HumanResource) + vb::Text(alice.ExpenseClaimsPermitted),
              "Eng11");
    EXPECT_EQ(vb::Text(alice.Address) + vb::Text(alice.Postcode), "HereP1");
    EXPECT_EQ(vb::Text(alice.TelNoInternal) + vb::Text(alice.TelNoHome) + vb::Text(alice.FaxNo), "111213");
    EXPECT_EQ(vb::Text(alice.Email) + vb::Text(alice.Note), "al@xN");
    // Val turns the text back into a number, so the check does not depend on how many decimals an
    // engine writes: 12.5 and 12.50 both pass.
    EXPECT_DOUBLE_EQ(vb::Val(vb::Text(alice.Rate)), 12.5);
    EXPECT_DOUBLE_EQ(vb::Val(vb::Text(alice.Cost)), 7);
    EXPECT_EQ(alice.ExpenseSignOff1, vb::Variant("3"));
    EXPECT_EQ(alice.TimeSheetSignOff1, vb::Variant("4"));
    EXPECT_EQ(alice.TimeSheetSignOffAdmin, 6);
    EXPECT_EQ(alice.Id, vb::Variant("R1"));
    EXPECT_EQ(alice.Active, vb::Variant("1"));
    EXPECT_EQ(alice.Default_ClientID, 1);
    EXPECT_EQ(alice.Default_ProjectID, 2);
    EXPECT_EQ(alice.Default_PhaseID, 0);  // Null
    EXPECT_EQ(alice.Default_TaskID, 4);
    EXPECT_EQ(alice.Default_GlobalTask, "1");
    EXPECT_EQ(alice.Default_GlobalPhase, "0");  // Null
    EXPECT_TRUE(alice.FirstTimesheet.IsNone());
    EXPECT_EQ(resources->Item("11")->Email, vb::Variant(""));  // Null text gives ""

    // Carol is the one left out, her flag being 0.
    EXPECT_EQ(Resource_Names(find_.Get_Resources(true, "*")), (Names{"Alice", "Bob", "Dave"}));
    EXPECT_EQ(Resource_Names(find_.Get_Resources(false)), Names{});  // no pattern: only empty names
    EXPECT_EQ(Resource_Names(find_.Get_Resources(false, "b*")), Names{"Bob"});
}

TEST_P(Find_Resources_Users, AUsersResourcesComeDirectlyOrThroughGroupsOnce) {
    // The direct links give Alice and Carol, group 1 gives Alice and Dave. Alice is reached both
    // ways and must appear once.
    EXPECT_EQ(Resource_Names(find_.Get_UserResources(false, 5, "*")), (Names{"Alice", "Carol", "Dave"}));
    EXPECT_EQ(Resource_Names(find_.Get_UserResources(true, 5, "*")), (Names{"Alice", "Dave"}));
    // The question mark stands for one character, so "?ave" finds Dave.
    EXPECT_EQ(Resource_Names(find_.Get_UserResources(false, 5, "?ave")), (Names{"Dave"}));
    EXPECT_EQ(Resource_Names(find_.Get_UserResources(false, 6, "*")), (Names{"Alice", "Dave"}));
    // User 7 has no links of either kind, which gives an empty list and no error.
    EXPECT_EQ(find_.Get_UserResources(false, 7, "*")->Count(), 0);
    // Leaving the pattern out is not the same as "*": it matches empty names, and none of these
    // resources has one.
    EXPECT_EQ(find_.Get_UserResources(false, 5)->Count(), 0);
    EXPECT_EQ(find_.Get_UserResources(false, 5, "*")->Item("13")->ResourceID, 13);
}

TEST_P(Find_Resources_Users, FirstTimesheetListsActiveResourcesStartedByThatDay) {
    // Bob is active and now linked to the user, so the missing date is the one thing that keeps
    // him out of the lists below.
    Insert("tblUserResources", {{"UserId", 5}, {"ResourceId", 11}});  // Bob: no first timesheet
    Cn().Execute("UPDATE tblResources SET First_Timesheet = ? WHERE ResourceId = 10",
                 {General::Value_Param(vb::DateSerial(2024, 3, 4))});
    // Dave starts in the middle of the morning, which shows whether days or exact times are
    // compared.
    Cn().Execute("UPDATE tblResources SET First_Timesheet = ? WHERE ResourceId = 13",
                 {General::Value_Param(vb::DateTime(2024, 3, 11, 9, 30))});
    // Carol's date is earlier than any day asked for, so it cannot be what excludes her.
    Cn().Execute("UPDATE tblResources SET First_Timesheet = ? WHERE ResourceId = 12",
                 {General::Value_Param(vb::DateSerial(2024, 1, 1))});
    struct Case {
        vb::Date day;
        long group;
        Names resources;
    };
    // Alice starts on 4 March and Dave on 11 March at 09:30. Asking for 11 March at midnight still
    // lists Dave, 10 March leaves Alice, and 3 March nobody. A group id of 0 or -1 sets no
    // condition, while 2 selects Bob's group and so comes out empty.
    const Case cases[] = {
        {vb::DateTime(2024, 3, 11, 15, 0), 0, {"Alice", "Dave"}},
        {vb::DateSerial(2024, 3, 11), 0, {"Alice", "Dave"}},  // the same day, whatever its time
        {vb::DateSerial(2024, 3, 10), 0, {"Alice"}},
        {vb::DateSerial(2024, 3, 3), 0, {}},
        {vb::DateSerial(2024, 3, 11), 1, {"Alice", "Dave"}},
        {vb::DateSerial(2024, 3, 11), 2, {}},
        {vb::DateSerial(2024, 3, 11), -1, {"Alice", "Dave"}},
    };
    // Each case is run with the flag off and on, and must give the same names both times.
    for (const Case& c : cases) {
        // Carol is inactive: never listed, whatever the active flag says.
        EXPECT_EQ(Resource_Names(find_.Get_UserResources_First_Timesheet(5, c.day, false, c.group)), c.resources)
            << vb::To_Iso_Text(c.day) << " group " << c.group;
        EXPECT_EQ(Resource_Names(find_.Get_UserResources_First_Timesheet(5, c.day, true, c.group)), c.resources);
    }
}

TEST_P(Find_Resources_Users, UsersByNameActiveAndLoggedInIndependently) {
    // The addresses cover the cases that matter: two plain ones, a Null, one of blanks alone and
    // one with leading blanks. Blanks alone count as no address, whereas leading blanks do not
    // hide a real one.
    Add_User(1, "admin", "1", "1", "a@x");
    Add_User(2, "Bert", "1", "0", vb::Null);
    Add_User(3, "Cath", "0", "1", "   ");
    Add_User(4, "dora", "1", "0", "  d@x");
    // The question mark in this name shows whether a search takes it as a wildcard or as itself.
    Add_User(6, "B?rt", "1", "0", "q@x");
    EXPECT_EQ(User_Names(find_.Get_Users("*", false, false)), (Names{"B?rt", "Bert", "Cath", "admin", "dora"}));
    EXPECT_EQ(User_Names(find_.Get_Users("*", true, false)), (Names{"B?rt", "Bert", "admin", "dora"}));
    // Cath is logged in although inactive, so she is listed here and missing when both conditions
    // are asked for.
    EXPECT_EQ(User_Names(find_.Get_Users("*", false, true)), (Names{"Cath", "admin"}));
    EXPECT_EQ(User_Names(find_.Get_Users("*", true, true)), (Names{"admin"}));
    // As a wildcard the question mark matches the e of Bert as well as the real question mark.
    EXPECT_EQ(User_Names(find_.Get_Users("B?rt", false, false)), (Names{"B?rt", "Bert"}));
    EXPECT_EQ(User_Names(find_.Get_Users("", false, false)), Names{});

    // Those that have an address; only "*" is a wildcard here.
    EXPECT_EQ(User_Names(find_.Get_Users_With_No_Email("*", false)), (Names{"B?rt", "admin", "dora"}));
    // Taken literally, the pattern no longer finds Bert. He has no address either, so he would be
    // missing in any case.
    EXPECT_EQ(User_Names(find_.Get_Users_With_No_Email("B?rt", false)), (Names{"B?rt"}));
    // The three users with an address are all active, so the flag changes nothing.
    EXPECT_EQ(User_Names(find_.Get_Users_With_No_Email("*", true)), (Names{"B?rt", "admin", "dora"}));
}

TEST_P(Find_Resources_Users, UserRecordsCarryEveryColumnButTheCredentials) {
    // The values differ between columns so that the joined texts below reveal any mix-up.
    Insert("tblUsers", {{"UserId", 4}, {"UserName", "dora"}, {"Surname", "Explorer"}, {"Forename", "Dora"},
                        {"JobTitle", "Lead"}, {"Address", "Road"}, {"PostCode", "P"}, {"TelNoInternal", "1"},
                        {"TelNoHome", "2"}, {"FaxNo", "3"}, {"Email", "d@x"}, {"Title", "Dr"}, {"Active", "1"},
                        {"LastLoggedInResourceId", 13}, {"UserResourceId", 10}, {"Id", "U4"},
                        {"Password", "secret-hash"}});
    auto users = find_.Get_Users("dora", false, false);
    ASSERT_EQ(users->Count(), 1);
    const clsUser& dora = *users->Item("4");
    // None of the columns inserted supplies this field, and it has to come out false.
    EXPECT_FALSE(dora.CreateAsResource);
    EXPECT_EQ(dora.UserID, 4);
    EXPECT_EQ(dora.UserName + dora.Surname + dora.ForeName + dora.JobTitle, "doraExplorerDoraLead");
    EXPECT_EQ(dora.Address + dora.Postcode + dora.TelNoInternal + dora.TelNoHome + dora.FaxNo, "RoadP123");
    EXPECT_EQ(dora.Email + dora.Title + dora.Active + dora.Id, "d@xDr1U4");
    EXPECT_EQ(dora.LastLoggedInResourceId, 13);
    EXPECT_EQ(dora.UserResourceId, 10);
}

TEST_P(Find_Resources_Users, ReportsAreKeyedByName) {
    // Counted before the insert, because the schema may bring reports of its own; the test then
    // holds whatever their number.
    const long stored = vb::CLng(Cn().Execute("SELECT COUNT(*) FROM tblReports")[0]);
    Insert("tblReports", {{"ReportName", "Zz Weekly"}});
    auto reports = find_.Get_Reports();
    EXPECT_EQ(reports->Count(), stored + 1);
    // A report's name serves as its key and as its value. The row was given nothing else, yet it
    // reads as active with an empty description.
    const clsItem& weekly = *reports->Item("Zz Weekly");
    EXPECT_EQ(weekly.Key, vb::Variant("Zz Weekly"));
    EXPECT_EQ(weekly.Value, vb::Variant("Zz Weekly"));
    EXPECT_EQ(weekly.Active, vb::Variant(true));
    EXPECT_EQ(weekly.Description, vb::Variant(""));

    // An unknown key raises an error, so a caller cannot test for a report by looking for an empty
    // result.
    EXPECT_EQ(Error_Of([&] { reports->Item("No such report"); }).number, vb::vbErrInvalidProcedureCall);
}

// Each engine gets its own run of these tests, so differences in text comparison or Null handling
// between engines would show as failures.
INSTANTIATE_TEST_SUITE_P(Engines, Find_Resources_Users, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

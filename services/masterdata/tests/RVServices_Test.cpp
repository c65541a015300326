// clsRVServices on both engines: the active lists, the data permissions of
// resources, groups and users (dictionaries both ways, counts of the
// row-array reads), the last timesheet, the stored queries of previous
// tasks, weeks and favourites, and the instant-report and system-key lists.
#include <gtest/gtest.h>

#include "Rates_Fixture.h"
#include "services/core/colUsersLite.h"
#include "services/masterdata/clsRVServices.h"
#include "services/masterdata/colItems.h"
#include "services/masterdata/colProjects.h"
#include "services/masterdata/colResources.h"

namespace {

using rates_test::Date_Param;
using rates_test::Long_Param;
using rates_test::Text_Param;
using Dictionary = clsRVServices::Dictionary;

// The tests call one service object against seeded tables, then check the lists or row arrays it
// returns and the rows it leaves behind. Permission saves take dictionaries, built by Dict(),
// whose keys are a letter and an id, such as P10, and whose items may say what to do;
// Resource_Get_Permitted() gives dictionaries keyed by the bare id. The array reads return an
// optional that has no value when nothing matches, and report the number of rows through a count
// argument. What that argument holds after an empty read differs from method to method, which is
// why the tests preset it.
std::shared_ptr<Dictionary> Dict(std::initializer_list<std::pair<const char*, vb::Variant>> entries) {
    auto d = std::make_shared<Dictionary>();
    for (const auto& [key, item] : entries) d->Add(key, item);
    return d;
}

// Adds to the rates fixture a writer for timesheet lines, a conditional row count and the service
// under test. The other seeding helpers, such as Grant and Add_Timesheet, are inherited.
class RV_Services : public rates_test::Rates_Test {
protected:
    // Writes one day of one timesheet line, fixed at 60 minutes; a line worked on two days takes
    // two calls with the same line number. The parameters are bound in the order of the column
    // list, not of the arguments: the day comes before the resource, and the line number goes
    // last.
    void Add_Line(long timesheet, long resource, vb::Date day, long line, long client, long project, long phase,
                  long task, const std::string& overtime, const std::string& description) {
        Cn().Execute("INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID,"
                     " TaskID, OverTime, Description, TimeInMins, LineNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 60, ?)",
                     {Long_Param(timesheet), Date_Param(day), Long_Param(resource), Long_Param(client),
                      Long_Param(project), Long_Param(phase), Long_Param(task), Text_Param(overtime),
                      Text_Param(description), Long_Param(line)});
    }
    // Count takes whatever follows FROM, so the condition is simply joined on as text.
    long Rows_Of(const std::string& table, const std::string& condition) {
        return Count(table + " WHERE " + condition);
    }
    // Built with the test object, so before SetUp runs; every test has its own.
    clsRVServices rv_;
};

// ---- active lists ---------------------------------------------------------

TEST_P(RV_Services, ActiveResourcesAreListedByGroupOrForNoGroup) {
    // Resources 1 and 4 are the active ones without a group; 2 is inactive and 3 sits in group 3.
    Add_Resource(1, "Zed", 0);
    Add_Resource(2, "Idle", 0, "0");
    Add_Resource(3, "Grouped", 3);
    Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, Active, Surname, Forename) VALUES"
                 " (4, 'Null group', '1', 'Able', 'Amy')");
    // Having no group may be stored as 0, as for resource 1, or as NULL, as here; both must be
    // listed.
    Cn().Execute("UPDATE tblResources SET ResourceGroupId = NULL WHERE ResourceId = 4");
    // These NULLs must load as "0" and 0, as checked below, rather than fail the read.
    Cn().Execute("UPDATE tblResources SET Default_GlobalTask = NULL, TimeSheetSignOffAdmin = NULL");
    // Gives the sort a known result: "Able" of resource 4 comes before "Zed" of resource 1,
    // against the order of their ids.
    Cn().Execute("UPDATE tblResources SET Surname = ResourceName WHERE ResourceId <> 4");

    // Both 0 and -1 ask for the resources without a group.
    for (long group : {0L, -1L}) {
        auto none = rv_.Resource_Get_All_Active(group);
        ASSERT_EQ(none->Count(), 2);
        EXPECT_EQ(none->Item(1)->ResourceName, vb::Variant("Null group"));  // by surname
        // A number given to Item is a position counted from 1, while a text is a key, here the
        // resource id.
        EXPECT_EQ(none->Item("1")->ResourceName, vb::Variant("Zed"));
        EXPECT_EQ(none->Item("4")->Default_GlobalTask, "0");
        EXPECT_EQ(none->Item("4")->TimeSheetSignOffAdmin, 0);
    }
    auto grouped = rv_.Resource_Get_All_Active(3);
    ASSERT_EQ(grouped->Count(), 1);
    EXPECT_EQ(grouped->Item("3")->ResourceID, 3);
    EXPECT_EQ(grouped->Item("3")->ResourceGroupId, vb::Variant("3"));
}

TEST_P(RV_Services, TheItemListsCarryIdsAsTextAndTheirOwnActiveAndDescription) {
    // With no clients at all there is still a list object, with a count of 0.
    EXPECT_EQ(rv_.Clients_Get_All_Active()->Count(), 0);
    Add_Client(2, "Beta");
    Add_Client(1, "Alpha");
    Cn().Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (3, 'Gone', '0')");
    Add_Project(20, 2, "Zeta");
    Add_Project(10, 1, "Eta");
    Add_Project(11, 2, "Alpha build");
    Cn().Execute("UPDATE tblProjects SET Active = '0' WHERE ProjectID = 20");

    auto clients = rv_.Clients_Get_All_Active();
    ASSERT_EQ(clients->Count(), 2);
    // Beta was added first, so the list does not follow the order of entry.
    EXPECT_EQ(clients->Item(1)->Key, vb::Variant("1"));
    EXPECT_EQ(clients->Item(1)->Value, vb::Variant("Alpha"));
    // The clients carry Active as the number 1, the groups further down as the text "1". A caller
    // that compares variants has to know which list it holds.
    EXPECT_EQ(clients->Item(1)->Active, vb::Variant(1));

    auto by_client = rv_.Get_All_Projects_Client_Order();
    ASSERT_EQ(by_client->Count(), 3);  // the inactive one too
    // In this list the description holds the client's id as text, so the project of client 1
    // leads.
    EXPECT_EQ(by_client->Item(1)->Description, vb::Variant("1"));
    auto of_two = rv_.Projects_Get_By_ClientID(2);
    // Client 2 has projects 20 and 11, but 20 was made inactive above.
    ASSERT_EQ(of_two->Count(), 1);
    EXPECT_EQ(of_two->Item(1)->Value, vb::Variant("Alpha build"));
    EXPECT_EQ(rv_.Projects_Get_All_Active()->Count(), 2);

    Add_Group(1, "Zulu", "1", "last");
    Add_Group(2, "Able", "1", "first");
    Add_Group(3, "Off", "0");
    auto groups = rv_.Resource_Group_Get_All_Active();
    ASSERT_EQ(groups->Count(), 2);
    // Able has id 2 and Zulu id 1, so the name decides the order, not the id.
    EXPECT_EQ(groups->Item(1)->Value, vb::Variant("Able"));
    EXPECT_EQ(groups->Item(1)->Description, vb::Variant("first"));
    EXPECT_EQ(groups->Item(1)->Active, vb::Variant("1"));

    Add_User(2, "zoe");
    Add_User(1, "adam");
    Add_User(3, "idle", "0");
    auto users = rv_.User_Get_All_Active();
    ASSERT_EQ(users->Count(), 2);
    EXPECT_EQ(users->Item(1)->UserName, "adam");
    EXPECT_EQ(users->Item(1)->UserID, 1);
    EXPECT_EQ(users->Item(1)->Surname, "Sadam");
}

TEST_P(RV_Services, DistinctNamesAreListedOnceAndNoneGivesNoArray) {
    EXPECT_FALSE(rv_.Phases_Get_Distinct_Names().has_value());
    Add_Client(1, "C");
    Add_Project(1, 1, "P1");
    Add_Project(2, 1, "P2");
    Add_Phase(1, 1, "Design");
    Add_Phase(2, 2, "Design");
    Add_Phase(3, 2, "Build");
    auto names = rv_.Phases_Get_Distinct_Names();
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->Columns(), 1);
    // UBound2 is the last row's index counted from 0, so 1 means two names: Design, shared by two
    // projects, and Build.
    EXPECT_EQ(names->UBound2(), 1);
    EXPECT_FALSE(rv_.Tasks_Get_Distinct_Names().has_value());
}

// ---- permissions -------------------------------------------------------------

TEST_P(RV_Services, AResourceSaveReplacesItsClientsAndAppliesOnlyTheChangedProjects) {
    // Client 8 is missing from the new client set and has to go. Project 12 is missing from the
    // project changes and has to stay, which is the difference between replacing a set and
    // applying changes.
    Grant("tblResourceClientPermissions", "ResourceID", 1, "ClientID", 8);
    Grant("tblResourceProjectPermissions", "ResourceID", 1, "ProjectID", 10);
    Grant("tblResourceProjectPermissions", "ResourceID", 1, "ProjectID", 11);
    Grant("tblResourceProjectPermissions", "ResourceID", 1, "ProjectID", 12);
    // For clients the key alone matters; the items are left empty.
    auto clients = Dict({{"C4", vb::Variant()}, {"C5", vb::Variant()}});
    // False takes project 10 away, True on the existing 11 must not add a second row, and Null on
    // 13 grants nothing.
    auto projects = Dict({{"P10", vb::Variant(false)}, {"P11", vb::Variant(true)}, {"P13", vb::Null}});
    EXPECT_TRUE(rv_.Resource_Save_All(1, clients, projects));
    EXPECT_EQ(Rows_Of("tblResourceClientPermissions", "ResourceID = 1"), 2);
    EXPECT_EQ(Rows_Of("tblResourceClientPermissions", "ClientID = 8"), 0);
    EXPECT_EQ(Rows_Of("tblResourceProjectPermissions", "ProjectID = 10"), 0);
    EXPECT_EQ(Rows_Of("tblResourceProjectPermissions", "ProjectID = 11"), 1);
    EXPECT_EQ(Rows_Of("tblResourceProjectPermissions", "ProjectID = 12"), 1);  // not in the changes
    EXPECT_EQ(Rows_Of("tblResourceProjectPermissions", "ProjectID = 13"), 0);
    // The caller's changes are still there after this save, whereas User_Save_All empties them.
    EXPECT_EQ(projects->Count(), 3);

    // An empty client set clears the clients; empty changes leave the projects.
    EXPECT_TRUE(rv_.Resource_Group_Save_All(2, Dict({{"C7", vb::Variant()}}), Dict({{"P30", vb::Variant(true)}})));
    EXPECT_TRUE(rv_.Resource_Save_All(1, Dict({}), Dict({})));
    EXPECT_EQ(Rows_Of("tblResourceClientPermissions", "ResourceID = 1"), 0);
    // Projects 11 and 12 are left; 10 went with the first save.
    EXPECT_EQ(Rows_Of("tblResourceProjectPermissions", "ResourceID = 1"), 2);
    // The group's save uses the same keys but writes to the group tables.
    EXPECT_EQ(Rows_Of("tblResourceGrpClientPermissions", "ResourceGroupID = 2 AND ClientID = 7"), 1);
    EXPECT_EQ(Rows_Of("tblResourceGrpProjPermissions", "ResourceGroupID = 2 AND ProjectID = 30"), 1);
}

// C4 is well formed and Cx has no number after its letter. A save replaces the client set, so the
// failure must bring back the old client 8 and leave no trace of client 4.
TEST_P(RV_Services, AMalformedKeyRollsTheWholeSaveBack) {
    Grant("tblResourceClientPermissions", "ResourceID", 1, "ClientID", 8);
    const vb::Error e =
        Error_Of([&] { rv_.Resource_Save_All(1, Dict({{"C4", vb::Variant()}, {"Cx", vb::Variant()}}), Dict({})); });
    EXPECT_NE(e.number, 0);
    EXPECT_TRUE(Ends_With(e.source, "..clsRVServices.Resource_Save_All"));
    EXPECT_EQ(Rows_Of("tblResourceClientPermissions", "ClientID = 8"), 1);
    // One row in all means that the good key was not kept either.
    EXPECT_EQ(Count("tblResourceClientPermissions"), 1);
}

TEST_P(RV_Services, AUserSaveAppliesYesAndNoUnderTheClientGivenAndEmptiesTheChanges) {
    Cn().Execute("INSERT INTO tblUserProjClientPermissions (UserID, ClientID, ProjectID) VALUES (3, 1, 10)");
    Cn().Execute("INSERT INTO tblUserProjClientPermissions (UserID, ClientID, ProjectID) VALUES (3, 1, 11)");
    // The item holds the decision and the client id: N1 withdraws project 10 under client 1, and
    // Y2 grants project 12 under client 2. Y1 repeats a grant that exists, which must stay a
    // single row.
    auto changes = Dict({{"P10", vb::Variant("N1")}, {"P12", vb::Variant("Y2")}, {"P11", vb::Variant("Y1")}});
    EXPECT_TRUE(rv_.User_Save_All(3, changes));
    // The dictionary comes back empty, so a caller that needs the changes afterwards has to keep a
    // copy.
    EXPECT_EQ(changes->Count(), 0);
    EXPECT_EQ(Rows_Of("tblUserProjClientPermissions", "ProjectID = 10"), 0);
    EXPECT_EQ(Rows_Of("tblUserProjClientPermissions", "ProjectID = 11"), 1);
    EXPECT_EQ(Rows_Of("tblUserProjClientPermissions", "ProjectID = 12 AND ClientID = 2 AND UserID = 3"), 1);
}

TEST_P(RV_Services, AResourceWithoutGrantsOfItsOwnIsPermittedItsGroups) {
    Grant("tblResourceGrpClientPermissions", "ResourceGroupID", 5, "ClientID", 4);
    Grant("tblResourceGrpProjPermissions", "ResourceGroupID", 5, "ProjectID", 40);
    // One dictionary starts with a stale entry and the other as a null pointer; the call must
    // clear the first and create the second.
    std::shared_ptr<Dictionary> clients = Dict({{"stale", vb::Variant(true)}}), projects;
    EXPECT_TRUE(rv_.Resource_Get_Permitted(1, 5, clients, projects));
    ASSERT_EQ(clients->Count(), 1);
    // The keys are bare ids here, "4" and not "C4" as in the saves.
    EXPECT_TRUE(clients->Exists("4"));
    EXPECT_EQ(clients->Item("4"), vb::Variant(true));
    EXPECT_TRUE(projects->Exists("40"));

    // The same client from the resource and its group is one entry.
    Grant("tblResourceClientPermissions", "ResourceID", 1, "ClientID", 4);
    Grant("tblResourceClientPermissions", "ResourceID", 1, "ClientID", 6);
    EXPECT_TRUE(rv_.Resource_Get_Permitted(1, 5, clients, projects));
    // Client 4 comes from both sides and client 6 from the resource, which makes two keys.
    EXPECT_EQ(clients->Count(), 2);
    // Project 40 still comes from the group, although the resource now has clients of its own.
    EXPECT_EQ(projects->Count(), 1);
}

TEST_P(RV_Services, PermissionReadsGiveNoArrayAndTheirOwnCountWhenNothingMatches) {
    // A preset that none of the reads gives back on its own, so that a change to the argument
    // shows.
    long count = 99;
    EXPECT_FALSE(rv_.Resource_Get_Permitted_Clients(1, count).has_value());
    EXPECT_EQ(count, -1);
    // The group's and the user's clients leave the caller's count alone.
    for (long passed : {99L, 0L, -7L}) {
        // Several presets, zero and a negative one among them, show that the count is really left
        // alone and not set to a number that happens to match.
        count = passed;
        EXPECT_FALSE(rv_.Resource_Group_Get_Permitted_Clients(1, count).has_value());
        EXPECT_EQ(count, passed);
        count = passed;
        EXPECT_FALSE(rv_.User_Get_Permitted_Clients(1, count).has_value());
        EXPECT_EQ(count, passed);
    }
    count = 99;
    EXPECT_FALSE(rv_.Resource_Get_Permitted_Projects(1, 1, count).has_value());
    EXPECT_EQ(count, -1);
    count = 99;
    EXPECT_FALSE(rv_.User_Get_Permitted_Resources(1, count).has_value());
    EXPECT_EQ(count, -1);
    count = 99;
    EXPECT_FALSE(rv_.User_Get_Client_Projects(1, 1, count).has_value());
    // This read reports 0 where its neighbours report -1, so the returned optional, not the count,
    // tells whether there are rows.
    EXPECT_EQ(count, 0);
}

TEST_P(RV_Services, PermissionReadsGiveTheirRowsAndCount) {
    Add_Client(1, "A");
    Add_Client(2, "B");
    Add_Project(10, 1, "P10");
    Add_Project(20, 2, "P20");
    Grant("tblResourceGrpProjPermissions", "ResourceGroupID", 5, "ProjectID", 10);
    Grant("tblResourceGrpProjPermissions", "ResourceGroupID", 5, "ProjectID", 20);
    Grant("tblResourceGrpClientPermissions", "ResourceGroupID", 5, "ClientID", 1);
    Cn().Execute("INSERT INTO tblUserProjClientPermissions (UserID, ClientID, ProjectID) VALUES (3, 1, 10)");
    // Project 11 has no row in tblProjects, yet the two project reads at the end count it.
    Cn().Execute("INSERT INTO tblUserProjClientPermissions (UserID, ClientID, ProjectID) VALUES (3, 1, 11)");
    long count = 0;
    auto projects = rv_.Resource_Group_Get_Permitted_Projects(2, 5, count);
    ASSERT_TRUE(projects.has_value());
    EXPECT_EQ(count, 1);
    // Client 2 is asked for, so of the group's projects 10 and 20 only 20 is left. The array is
    // indexed by field first and row second.
    EXPECT_EQ(vb::Text((*projects)(0, 0)), "20");
    EXPECT_TRUE(rv_.Resource_Group_Get_Permitted_Clients(5, count).has_value());
    EXPECT_EQ(count, 1);
    auto user_clients = rv_.User_Get_Permitted_Clients(3, count);
    EXPECT_EQ(count, 1);  // each client once
    // The client comes first and the user second here, while User_Get_Client_Projects below takes
    // the user first. Both are plain numbers, so a swapped pair would still compile.
    EXPECT_TRUE(rv_.User_Get_Permitted_Projects(1, 3, count).has_value());
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(rv_.User_Get_Client_Projects(3, 1, count).has_value());
    EXPECT_EQ(count, 2);
}

TEST_P(RV_Services, AUsersResourcesComeDirectlyOrThroughTheirGroupOnce) {
    Add_Resource(1, "Direct", 0);
    Add_Resource(2, "Grouped", 5);
    Add_Resource(3, "Both", 5);
    Add_Resource(4, "Other", 6);
    Grant("tblUserResources", "UserId", 7, "ResourceId", 1);
    Grant("tblUserResources", "UserId", 7, "ResourceId", 3);
    // Another user's grant of the same resource must not give user 7 an extra row.
    Grant("tblUserResources", "UserId", 8, "ResourceId", 3);
    Grant("tblUserResourceGroups", "UserId", 7, "GroupId", 5);
    long count = 0;
    auto all = rv_.User_Get_Permitted_Resources(7, count);
    ASSERT_TRUE(all.has_value());
    // Resource 1 comes directly, 2 through group 5, and 3 by both ways but once; 4 belongs to a
    // group that was not granted.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(all->Columns(), 4);
    // The optional third argument narrows the result to one group, here resources 2 and 3.
    EXPECT_TRUE(rv_.User_Get_Permitted_Resources(7, count, 5).has_value());
    EXPECT_EQ(count, 2);
    // Resource 4 is in group 6, but naming a group does not widen what the user may see.
    EXPECT_FALSE(rv_.User_Get_Permitted_Resources(7, count, 6).has_value());
}

TEST_P(RV_Services, AUsersPermittedProjectsAreFoundByNameWhateverTheCase) {
    Add_Client(1, "Acme");
    Add_Client(2, "Bolt");
    Add_Project(10, 1, "Build");
    Add_Project(11, 1, "Audit");
    Add_Project(20, 2, "Bridge");
    Add_Project(21, 2, "Hidden");
    Cn().Execute("UPDATE tblProjects SET Active = '0', BudgetTime = 450 WHERE ProjectID = 20");
    // Project 21 is left without a grant, so it must not turn up in the lists below.
    for (auto [client, project] : {std::pair{1, 10}, {1, 11}, {2, 20}})
        Cn().Execute("INSERT INTO tblUserProjClientPermissions (UserID, ClientID, ProjectID) VALUES (3, ?, ?)",
                     {Long_Param(client), Long_Param(project)});

    // A pattern of blanks filters nothing, so all three granted projects come back, the inactive
    // one included.
    auto all = rv_.User_Get_Permitted_Projects_Full(3, "  ", false);
    ASSERT_EQ(all->Count(), 3);
    EXPECT_EQ(all->Item(1)->ProjectName, "Audit");  // by name
    EXPECT_EQ(all->Item("20")->ClientName, "Bolt");
    // 450 minutes are 7 hours and 30 minutes; a project without a budget gives empty text and not
    // a zero time.
    EXPECT_EQ(all->Item("20")->BudgetTime, "07:30");
    EXPECT_EQ(all->Item("10")->BudgetTime, "");

    auto b = rv_.User_Get_Permitted_Projects_Full(3, "b*", false);
    // The small b finds Build and Bridge.
    EXPECT_EQ(b->Count(), 2);
    // The third argument keeps active projects only, which drops Bridge.
    EXPECT_EQ(rv_.User_Get_Permitted_Projects_Full(3, "b*", true)->Count(), 1);
    // The last argument is the client: client 2 leaves Bridge alone.
    EXPECT_EQ(rv_.User_Get_Permitted_Projects_Full(3, "b*", false, 2)->Count(), 1);
    EXPECT_EQ(rv_.User_Get_Permitted_Projects_Full(4, "", false)->Count(), 0);

    // Every script, and a backslash as a plain character, on both engines.
    Add_Project(12, 1, "Étude C:\\x");
    Cn().Execute("INSERT INTO tblUserProjClientPermissions (UserID, ClientID, ProjectID) VALUES (3, 1, 12)");
    // Each doubled backslash is a single one in the text itself. The patterns try an accented
    // letter in the other case, the whole name without a star, and a star in front.
    for (const char* pattern : {"étude*", "ÉTUDE C:\\X", "*c:\\x"})
        EXPECT_EQ(rv_.User_Get_Permitted_Projects_Full(3, pattern, false)->Count(), 1) << pattern;
    // A pattern has to cover the name to its end: this one stops at the backslash while the name
    // goes on with an x, so without a closing star it finds nothing.
    EXPECT_EQ(rv_.User_Get_Permitted_Projects_Full(3, "*c:\\", false)->Count(), 0);
}

// ---- last timesheet, previous tasks and weeks --------------------------------

TEST_P(RV_Services, TheLastTimesheetIsTheUsersOwnElseTheResourcesHighestId) {
    // A date that no timesheet here has, to show that a search without a result sets the id to 0
    // but leaves the date as it was.
    const vb::Date untouched = vb::DateSerial(2000, 1, 3);
    long id = -1;
    vb::Date date = untouched;
    EXPECT_FALSE(rv_.Resource_Get_Last_Timesheet(7, 1, id, date));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(date, untouched);

    Add_Timesheet(5, 1, vb::DateSerial(2024, 3, 11));
    Add_Timesheet(9, 1, vb::DateSerial(2024, 3, 4));  // a higher id, an earlier week
    EXPECT_TRUE(rv_.Resource_Get_Last_Timesheet(7, 1, id, date));
    // User 7 has nothing saved yet, so the resource's highest id decides: 9 wins over 5, although
    // 5 is a week later.
    EXPECT_EQ(id, 9);
    EXPECT_EQ(date, vb::DateSerial(2024, 3, 4));

    EXPECT_TRUE(rv_.Resource_Save_Last_Timesheet(7, 1, 5, vb::DateSerial(2024, 3, 11)));
    EXPECT_TRUE(rv_.Resource_Save_Last_Timesheet(7, 1, 9, vb::DateSerial(2024, 3, 4)));
    EXPECT_TRUE(rv_.Resource_Save_Last_Timesheet(8, 1, 5, vb::DateSerial(2024, 3, 11)));
    // User 7 saved twice, first 5 and then 9; the second save replaces the first instead of adding
    // a row.
    EXPECT_EQ(Rows_Of("tblUserLastTimesheet", "UserID = 7"), 1);
    EXPECT_TRUE(rv_.Resource_Get_Last_Timesheet(8, 1, id, date));
    // The user's own saved sheet goes before the highest id, otherwise this would be 9.
    EXPECT_EQ(id, 5);
    EXPECT_TRUE(rv_.Resource_Get_Last_Timesheet(7, 1, id, date));
    EXPECT_EQ(id, 9);
}

TEST_P(RV_Services, PreviousTasksGiveTheTwelveFieldsOfEarlierWeeksLines) {
    Add_Client(1, "Acme");
    Add_Project(10, 1, "Build");
    Cn().Execute("UPDATE tblProjects SET Description = 'The build' WHERE ProjectID = 10");
    Add_Phase(100, 10, "Design");
    Add_Task(1000, 100, "Drawings");
    // The two Mondays are seven days apart, as February 2024 has 29 days.
    const vb::Date earlier = vb::DateSerial(2024, 2, 26), open = vb::DateSerial(2024, 3, 4);
    Add_Timesheet(1, 3, earlier);
    Add_Timesheet(2, 3, open);
    // One line over two days of the earlier week, and a line of the open week.
    Add_Line(1, 3, earlier, 1, 1, 10, 100, 1000, "Y", "Site visit");
    Add_Line(1, 3, vb::DateAdd("d", 1, earlier), 1, 1, 10, 100, 1000, "Y", "Site visit");
    Add_Line(2, 3, open, 1, 1, 10, 100, 1000, "N", "This week");

    long count = 0;
    auto rows = rv_.Timesheet_Get_Last_Tasks(3, open, count);
    ASSERT_TRUE(rows.has_value());
    // The two days of the earlier line fold into one row, and the line of the open week is left
    // out.
    ASSERT_EQ(count, 1);
    ASSERT_EQ(rows->Columns(), 12);
    // Field 0 is the 26th, although the line was also worked on the day after.
    EXPECT_EQ(vb::CDate((*rows)(0, 0)), earlier);
    const char* texts[] = {"Y", "Acme", "Build", "The build", "Design", "Drawings", "Site visit"};
    // Field 0 is the date, so the text of field n stands at n - 1; the streamed number names the
    // field that fails.
    for (int field = 1; field <= 7; ++field) EXPECT_EQ(vb::Text((*rows)(field, 0)), texts[field - 1]) << field;
    const long ids[] = {1, 10, 100, 1000};
    // Fields 8 to 11 are the ids of client, project, phase and task, in that order.
    for (int field = 8; field <= 11; ++field) EXPECT_EQ(vb::CLng((*rows)(field, 0)), ids[field - 8]) << field;

    count = 5;
    // Seen from the earlier week itself, its own line is not a previous one, and there is no week
    // before it.
    EXPECT_FALSE(rv_.Timesheet_Get_Last_Tasks(3, earlier, count).has_value());
    // The test fixes only that the count is below 1, not which value it has.
    EXPECT_LT(count, 1);
}

TEST_P(RV_Services, PreviousWeeksListTheResourcesTimesheetsWithTheirDates) {
    long count = 0;
    EXPECT_FALSE(rv_.Timesheet_Get_All_Weeks(3, count).has_value());
    EXPECT_LT(count, 1);
    Add_Timesheet(1, 3, vb::DateSerial(2024, 2, 26));
    Add_Timesheet(2, 3, vb::DateSerial(2024, 3, 4));
    // A sheet of another resource in the same week, which must not be counted.
    Add_Timesheet(3, 4, vb::DateSerial(2024, 3, 4));
    auto weeks = rv_.Timesheet_Get_All_Weeks(3, count);
    ASSERT_TRUE(weeks.has_value());
    EXPECT_EQ(count, 2);
    // Field 0 is the timesheet's id and field 1 its date.
    EXPECT_EQ(vb::CLng((*weeks)(0, 0)), 2);  // the newest week first
    EXPECT_EQ(vb::CDate((*weeks)(1, 0)), vb::DateSerial(2024, 3, 4));

    EXPECT_FALSE(rv_.Timesheet_Get_Favourites(3, count).has_value());
    Add_Client(1, "Acme");
    Add_Project(10, 1, "Build");
    Add_Phase(100, 10, "Design");
    Add_Task(1000, 100, "Drawings");
    Cn().Execute("INSERT INTO tblFavouriteTasks (ResourceID, ClientID, ProjectID, PhaseID, TaskID)"
                 " VALUES (3, 1, 10, 100, 1000)");
    EXPECT_TRUE(rv_.Timesheet_Get_Favourites(3, count).has_value());
    EXPECT_EQ(count, 1);
}

// ---- instant reports and system keys --------------------------------------------

TEST_P(RV_Services, ReportProfilesAreListedByNameAndFixedOnesOnRequest) {
    // From an empty table: a new database's fixed reports are tested apart.
    Cn().Execute("DELETE FROM tblQRReportFields");
    Cn().Execute("DELETE FROM tblQuickReportProfiles");
    // An empty read of the report list leaves the caller's count as it was, so 42 has to survive.
    long count = 42;
    EXPECT_FALSE(rv_.QReports_Get_All(count).has_value());
    EXPECT_EQ(count, 42);
    Cn().Execute("INSERT INTO tblQuickReportProfiles (ReportID, Report_Name, Fixed_Report) VALUES (1, 'Zeta', 0)");
    Cn().Execute("INSERT INTO tblQuickReportProfiles (ReportID, Report_Name, Fixed_Report) VALUES (2, 'Alpha', 0)");
    // The second argument asks for fixed reports, and both profiles added above are marked as not
    // fixed.
    EXPECT_FALSE(rv_.QReports_Get_All(count, true).has_value());
    EXPECT_EQ(count, 42);
    auto all = rv_.QReports_Get_All(count);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(count, 2);
    // Alpha has the higher id but the lower name, so its place in row 0 shows the order; field 2
    // holds the id.
    EXPECT_EQ(vb::Text((*all)(0, 0)), "Alpha");
    EXPECT_EQ(vb::CLng((*all)(2, 0)), 2);

    // The catalogue comes seeded; an empty one gives no rows.
    Cn().Execute("DELETE FROM tblQRFields");
    EXPECT_FALSE(rv_.QReports_Get_All_Fields(count).has_value());
    Cn().Execute("INSERT INTO tblQRFields (FieldID, TableName, FieldName, Description, IsQXDate, IsMandatory)"
                 " VALUES (1, 'tblClients', 'ClientName', 'Client', 0, 1)");
    auto fields = rv_.QReports_Get_All_Fields(count);
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(count, 1);
    EXPECT_EQ(vb::Text((*fields)(2, 0)), "ClientName");
}

TEST_P(RV_Services, SystemKeysAreListedReadAndUpdatedButNeverAdded) {
    Cn().Execute("DELETE FROM tblSystemKeys");  // from empty: a new database holds its DBVERSION
    long count = 9;
    EXPECT_FALSE(rv_.System_Keys_Get_All(count).has_value());
    // This read sets the count to 0 when the table is empty, unlike the report list, which leaves
    // it alone.
    EXPECT_EQ(count, 0);
    // XCF holds the letters CF but does not begin with them, so only two of the four keys are
    // custom fields.
    for (const char* key : {"CF1", "CF2", "XCF", "Other"})
        Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES (?, 'v')", {Text_Param(key)});
    EXPECT_TRUE(rv_.System_Keys_Get_All(count).has_value());
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(rv_.System_Keys_Get_Custom_Fields(count).has_value());
    EXPECT_EQ(count, 2);
    // An unknown key gives empty text and no error, so the caller cannot tell it from a key with
    // an empty value.
    EXPECT_EQ(rv_.System_Key_Get("Nope"), "");

    EXPECT_TRUE(rv_.System_Keys_Save(Dict({})));
    // The apostrophe has to reach the table as it is and not end a quoted text. The key New does
    // not exist: the save still succeeds but adds no row, so the count below stays at 4.
    EXPECT_TRUE(rv_.System_Keys_Save(Dict({{"CF1", vb::Variant("O'Neil")}, {"New", vb::Variant("x")}})));
    EXPECT_EQ(rv_.System_Key_Get("CF1"), "O'Neil");
    EXPECT_EQ(Count("tblSystemKeys"), 4);

    // A failure on the third key leaves the first two as they were.
    const std::string too_long(300, 'x');
    // The value that is refused stands in the last entry, so a save that kept its first updates
    // would show a and b below.
    auto failing = Dict({{"CF1", vb::Variant("a")}, {"CF2", vb::Variant("b")}, {"Other", vb::Variant(too_long)}});
    EXPECT_NE(Error_Of([&] { rv_.System_Keys_Save(failing); }).number, 0);
    EXPECT_EQ(rv_.System_Key_Get("CF1"), "O'Neil");
    EXPECT_EQ(rv_.System_Key_Get("CF2"), "v");
}

TEST_P(RV_Services, SystemKeysComeInNameOrderAndCustomFieldsStartWithCapitalCF) {
    // "cf" in small letters and "C_" (which LIKE 'CF%' would never take, but
    // LIKE 'C_%' would) are no custom-field keys.
    Cn().Execute("DELETE FROM tblSystemKeys");  // from empty: a new database holds its DBVERSION
    // Entered out of order, with one key in small letters that differs from the custom fields only
    // by its case.
    for (const char* key : {"ZZ", "CFRE_02_NAME", "cfPR_01_NAME", "CFCL_01_NAME", "CXPR_01_NAME", "AA"})
        Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES (?, 'v')", {Text_Param(key)});
    long count = 0;
    // Joins the first field of every row into one text, so a single comparison checks content and
    // order. The loop tests the optional first, so an empty read gives empty text.
    auto names = [&](const clsRVServices::Row_Array& rows) {
        std::string text;
        for (long row = 0; rows && row < rows->Rows(); ++row) text += vb::Text((*rows)(0, row)) + ";";
        return text;
    };
    // The sort ignores case: cfPR stands between CFCL and CFRE, whereas a plain byte order would
    // put it after ZZ.
    EXPECT_EQ(names(rv_.System_Keys_Get_All(count)), "AA;CFCL_01_NAME;cfPR_01_NAME;CFRE_02_NAME;CXPR_01_NAME;ZZ;");
    // The prefix test does heed case, so cfPR drops out here although the sort treated it like its
    // neighbours.
    EXPECT_EQ(names(rv_.System_Keys_Get_Custom_Fields(count)), "CFCL_01_NAME;CFRE_02_NAME;");
    EXPECT_EQ(count, 2);
}

// Runs each test above once for every engine in the list, with the engine's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, RV_Services, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

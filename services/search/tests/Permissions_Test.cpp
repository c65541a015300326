// Data permissions: the six checks, the four filters the searches run
// (a resource sees its own grants and its group's; a user his own rows),
// and the unused clsPermission holder.
#include <gtest/gtest.h>

#include "Search_Fixture.h"
#include "services/search/clsPermission.h"

namespace {

using search_test::Names;
using search_test::Search_Test;

// The fixture seeds one set of owners for all the tests here: resource 100 in group 7 with grants
// of both kinds, resource 101 with client grants only, resource 102 with none, and user 50 with
// rows of his own. Expected lists below are worked out from these rows, so a grant added in SetUp
// can change the result of several tests.
class Find_Permissions : public Search_Test {
protected:
    void SetUp() override {
        Search_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked for here before any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Client(1, "Alpha");
        Add_Client(2, "Bravo");
        Add_Client(3, "Charlie");
        Add_Client(4, "Delta");
        Add_Client(5, "Echo");
        // The names run against the ids on purpose: by id client 1 has Zulu, Mike, Alpha works,
        // Kilo, by name Alpha works, Kilo, Mike, Zulu. A list's order therefore shows whether it
        // came from the name search or from the permission filter.
        Add_Project(11, 1, "Zulu");
        Add_Project(12, 1, "Mike");
        Add_Project(13, 1, "Alpha works");
        Add_Project(14, 1, "Kilo");
        Add_Project(31, 3, "Roof");

        Add_Resource(100, "Grouped", 7);
        Add_Resource(101, "Alone", 0);
        Add_Resource(102, "Nothing", 8);
        Grant("tblResourceClientPermissions", 100, 2);
        Grant("tblResourceGrpClientPermissions", 7, 4);
        Grant("tblResourceGrpClientPermissions", 7, 2);  // also the resource's own
        Grant("tblResourceClientPermissions", 101, 1);
        Grant("tblResourceClientPermissions", 101, 3);
        Grant("tblResourceProjectPermissions", 100, 14);
        Grant("tblResourceProjectPermissions", 100, 13);
        Grant("tblResourceGrpProjPermissions", 7, 11);
        Grant("tblResourceGrpProjPermissions", 7, 13);
        Grant("tblResourceGrpProjPermissions", 7, 99);  // a project no search finds
        // One row carries both a client and a project, so it feeds the client checks and the
        // project checks of user 50 alike.
        Insert("tblUserProjClientPermissions", {{"UserId", 50}, {"ClientID", 3}, {"ProjectId", 31}});
        Insert("tblUserProjClientPermissions", {{"UserId", 50}, {"ClientID", 1}, {"ProjectId", 12}});
    }

    // Runs the name search with the permission filter on and inactive clients kept; "*" matches
    // all names, so only the grants of the given id decide what comes back.
    Names Light_Clients(long id, PermissionType kind) {
        return Values(find_.Get_Clients_By_Name(id, false, true, "*", kind));
    }
    // The same question asked of the full records, here with an empty text instead of "*"; both
    // helpers must give equal names for equal arguments.
    Names Full_Clients(long id, PermissionType kind) {
        return Each(find_.Get_ClientsFull_By_Name(id, false, true, "", kind),
                    [](const clsClient& c) { return c.ClientName; });
    }
};

// Client 2 is granted to resource 100 directly and again through group 7, yet Bravo is expected
// once: own {2} and group {4, 2} give Bravo and Delta.
TEST_P(Find_Permissions, AResourceSeesItsOwnClientsAndItsGroupsInNameOrder) {
    struct Case {
        long id;
        PermissionType kind;
        Names clients;
    };
    const Case cases[] = {
        {100, ptResource, {"Bravo", "Delta"}},    // Delta only through the group
        {101, ptResource, {"Alpha", "Charlie"}},  // no group: its own grants only
        {102, ptResource, {}},
        {50, ptUser, {"Alpha", "Charlie"}},       // the clients of the user's rows
        {100, ptUser, {}},                        // a resource id taken as a user id
        {50, static_cast<PermissionType>(2), {"Alpha", "Charlie"}},  // anything but 1 is by user
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Light_Clients(c.id, c.kind), c.clients) << c.id << " kind " << c.kind;
        EXPECT_EQ(Full_Clients(c.id, c.kind), c.clients) << c.id << " kind " << c.kind;
    }
}

// The filtered searches for the clients owning a project, phase or task
// give what the unfiltered search gives less the clients the subject may
// not see, in the same order; the rows the window's tree reads one by one
// are the same.
TEST_P(Find_Permissions, ClientsOwningARecordAreThePermittedOnesInNameOrder) {
    // With these three, all five clients own a project that gets a phase and a task, so at each
    // level the unfiltered search has clients for the filter to drop. Ids derive from the project:
    // 21 gets phase 210 and task 2100.
    Add_Project(21, 2, "Bridge");
    Add_Project(41, 4, "Dock");
    Add_Project(51, 5, "Echo works");
    for (const long project : {11L, 21L, 31L, 41L, 51L}) {
        Add_Phase(project * 10, project, "Design " + std::to_string(project));
        Add_Task(project * 100, project * 10, "Sketch " + std::to_string(project));
    }
    using Level = clsFindComponent::Owned_Level;
    // Puts the three searches behind one signature so the loops below can vary the level. Tasks
    // leaves the switch and is served by the last return, which gives the lambda a value on every
    // path. "design*" also relies on case being ignored, as the phases are named "Design ...".
    const auto search = [&](Level level, long id, bool filtered, PermissionType kind) {
        switch (level) {
            case Level::Projects: return find_.Get_Clients_By_ProjectName(0, id, "*", filtered, false, kind);
            case Level::Phases: return find_.Get_Clients_By_PhaseName(0, id, "design*", filtered, false, kind);
            case Level::Tasks: break;
        }
        return find_.Get_Clients_By_TaskName(0, id, "*ketch*", filtered, false, kind);
    };
    struct Subject {
        long id;
        PermissionType kind;
    };
    for (const Subject subject : {Subject{100, ptResource}, Subject{101, ptResource}, Subject{102, ptResource},
                                  Subject{50, ptUser}, Subject{100, ptUser}}) {
        // The filtered client-name search, checked against fixed lists in the test above, serves
        // here as the measure of what the subject may see.
        const Names seen = Light_Clients(subject.id, subject.kind);
        for (const Level level : {Level::Projects, Level::Phases, Level::Tasks}) {
            SCOPED_TRACE(testing::Message() << subject.id << " kind " << subject.kind << " level "
                                            << static_cast<int>(level));
            Names expected;
            // Walking the unfiltered result, not the permitted names, keeps the search's own order
            // in the expected list. For resource 100, Alpha to Echo shrink to Bravo and Delta.
            for (const std::string& name : Values(search(level, 0, false, subject.kind)))
                if (std::find(seen.begin(), seen.end(), name) != seen.end()) expected.push_back(name);
            EXPECT_EQ(Values(search(level, subject.id, true, subject.kind)), expected);
            Names visited;
            // Must stay the same patterns as in the search lambda, or the visited rows would be
            // compared with the result of another search.
            const char* const text = level == Level::Projects ? "*" : level == Level::Phases ? "design*" : "*ketch*";
            find_.Visit_Clients_Owning(level, 0, subject.id, text, true, false, subject.kind,
                                       [&](const clsFindComponent::Item_Row& row) {
                                           visited.push_back(std::string(row.Value));
                                       });
            EXPECT_EQ(visited, expected);
        }
    }
}

TEST_P(Find_Permissions, ClientFiltersKeepTheCallersCollectionAndItsKeys) {
    auto clients = find_.Get_Clients_By_Name(0, false, false, "*", ptResource);
    // A second pointer to the same collection, so the comparison after the filter is of identity,
    // not of contents.
    const auto before = clients;
    find_.Filter_Clients_By_Permissions(100, clients, ptResource);
    EXPECT_EQ(clients, before);  // changed in place
    // Keys are the client ids as text, and they survive the removal of the other items; lookups by
    // number and by text both still work.
    EXPECT_EQ(Keys(clients), (Names{"2", "4"}));
    EXPECT_TRUE(clients->ItemExists(4));
    EXPECT_EQ(vb::Text(clients->Item("4")->Value), "Delta");
}

TEST_P(Find_Permissions, ProjectFiltersFollowThePermissionRowsAndMakeANewList) {
    // By name the client's projects come Alpha works, Kilo, Mike, Zulu; the
    // filter gives them in the order of the permitted ids.
    auto projects = find_.Get_Projects_By_ClientID_ProjectName(100, 1, "*", false, true, ptResource);
    // Permitted ids are 11, 13, 14 and 99, in that order. Project 13 is granted twice but listed
    // once, 99 matches no found project and drops out, and Mike (12) has no grant.
    EXPECT_EQ(Values(projects), (Names{"Zulu", "Alpha works", "Kilo"}));
    EXPECT_EQ(vb::Text(projects->Item("13")->Value), "Alpha works");

    auto full = find_.Get_ProjectsFull_By_ClientID_ProjectName(100, 1, "*", false, true);
    EXPECT_EQ(Each(full, [](const clsProject& p) { return p.ProjectName; }), (Names{"Zulu", "Alpha works", "Kilo"}));
    EXPECT_TRUE(full->ProjectExists(14));
    // Filtered rows handed one by one come as the filter leaves them.
    for (long client : {0L, 1L}) {
        Names rows;
        find_.Visit_ProjectsFull(100, client, "*", false, true, [&](const clsFindComponent::Project_Row& row) {
            rows.push_back(std::string(row.ProjectName));
        });
        EXPECT_EQ(rows, Each(client != 0 ? find_.Get_ProjectsFull_By_ClientID_ProjectName(100, 1, "*", false, true)
                                         : find_.Get_ProjectsFull_By_ProjectName(100, "*", false, true),
                             [](const clsProject& p) { return p.ProjectName; }))
            << client;
    }

    // User 50 also has a row for project 31, but that belongs to client 3 and the search is held
    // to client 1.
    EXPECT_EQ(Values(find_.Get_Projects_By_ClientID_ProjectName(50, 1, "*", false, true, ptUser)), (Names{"Mike"}));
    // Resource 101 is granted client 1 itself but no project: a client grant does not bring the
    // client's projects with it.
    EXPECT_EQ(Values(find_.Get_Projects_By_ClientID_ProjectName(101, 1, "*", false, true, ptResource)), Names{});
}

TEST_P(Find_Permissions, NoPermittedProjectGivesANewEmptyCollection) {
    auto projects = find_.Get_Projects_By_ClientID_ProjectName(0, 1, "*", false, false, ptResource);
    // Holds on to the list the search returned, since the filter points the caller's variable at
    // another one. The client filter differs: it changes the collection in place.
    const auto found = projects;
    find_.Filter_Projects_By_Permissions(102, projects, ptResource);
    ASSERT_TRUE(projects);
    EXPECT_NE(projects, found);
    EXPECT_EQ(projects->Count(), 0);
    EXPECT_EQ(found->Count(), 4);  // the search's own list is left alone

    auto full = find_.Get_ProjectsFull_By_ProjectName(0, "*", false, false);
    const auto full_found = full;
    find_.Filter_ProjectsFull_By_Permissions(102, full);
    EXPECT_NE(full, full_found);
    EXPECT_EQ(full->Count(), 0);
}

// Repeated permission rows must not repeat a project. The second row for project 12 still gives
// one Mike, and the second grant of 14 leaves the count at three: 11, 13 and 14.
TEST_P(Find_Permissions, AProjectGrantedTwiceIsListedOnce) {
    Insert("tblUserProjClientPermissions", {{"UserId", 50}, {"ClientID", 1}, {"ProjectId", 12}});
    EXPECT_EQ(Values(find_.Get_Projects_By_ClientID_ProjectName(50, 1, "*", false, true, ptUser)), (Names{"Mike"}));
    Grant("tblResourceProjectPermissions", 100, 14);
    auto full = find_.Get_ProjectsFull_By_ClientID_ProjectName(100, 1, "*", false, true);
    EXPECT_EQ(full->Count(), 3);
}

// Unlike the filters, a resource check does not look through to the group: client 4 and project 11
// reach resource 100 only by way of group 7, so its own checks say no while the group's say yes.
TEST_P(Find_Permissions, ChecksLookAtTheOwnersOwnRowsOnly) {
    EXPECT_TRUE(find_.Resource_Has_Client_Permission(100, 2));
    EXPECT_FALSE(find_.Resource_Has_Client_Permission(100, 4));  // granted to the group only
    EXPECT_TRUE(find_.ResourceGroup_Has_Client_Permission(7, 4));
    EXPECT_FALSE(find_.ResourceGroup_Has_Client_Permission(8, 4));
    EXPECT_TRUE(find_.Resource_Has_Project_Permission(100, 14));
    EXPECT_FALSE(find_.Resource_Has_Project_Permission(100, 11));
    EXPECT_TRUE(find_.ResourceGroup_Has_Project_Permission(7, 11));
    EXPECT_TRUE(find_.User_Has_Client_Permission(50, 3));
    EXPECT_FALSE(find_.User_Has_Client_Permission(50, 2));
    EXPECT_TRUE(find_.User_Has_Project_Permission(50, 31));
    EXPECT_FALSE(find_.User_Has_Project_Permission(51, 31));
}

TEST_P(Find_Permissions, AFilterWithoutACollectionRaisesWithItsName) {
    std::shared_ptr<colItems> none;
    const vb::Error e = Error_Of([&] { find_.Filter_Clients_By_Permissions(100, none, ptResource); });
    EXPECT_EQ(e.number, vb::vbErrObjectNotSet);
    EXPECT_EQ(e.source, ".clsFindComponent..Filter_Clients_By_Permissions");

    // Makes the query inside the filter fail, to show how the source grows as the error passes up:
    // the filter's name first, then that of the search that called it.
    Set("DROP TABLE tblResourceGrpProjPermissions");
    const vb::Error inner = Error_Of([&] { find_.Get_Projects_By_ClientID_ProjectName(100, 1, "*", false, true, ptResource); });
    EXPECT_NE(inner.number, 0);
    EXPECT_TRUE(Ends_With(inner.source, ".clsFindComponent..Filter_Projects_By_Permissions"
                                        "..clsFindComponent..Get_Projects_By_ClientID_ProjectName"))
        << inner.source;
}

TEST_P(Find_Permissions, AFilteredClientListFailsUnderTheFiltersName) {
    Set("DROP TABLE tblResourceGrpClientPermissions");
    // The light and the full search each have their own filter, and the source must name the one
    // that was running.
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full records" : "light items");
        const vb::Error e = Error_Of([&] {
            if (full) Full_Clients(100, ptResource);
            else Light_Clients(100, ptResource);
        });
        EXPECT_NE(e.number, 0);
        EXPECT_TRUE(Ends_With(e.source, full ? ".clsFindComponent..Filter_ClientsFull_By_Permissions"
                                               "..clsFindComponent..Get_ClientsFull_By_Name"
                                             : ".clsFindComponent..Filter_Clients_By_Permissions"
                                               "..clsFindComponent..Get_Clients_By_Name"))
            << e.source;
    }
    // So does the tree's search for the clients owning a task.
    const vb::Error e = Error_Of([&] { find_.Get_Clients_By_TaskName(0, 100, "*", true, false, ptResource); });
    EXPECT_NE(e.number, 0);
    EXPECT_TRUE(Ends_With(e.source, ".clsFindComponent..Filter_Clients_By_Permissions"
                                    "..clsFindComponent..Get_Clients_By_TaskName"))
        << e.source;
}

TEST_P(Find_Permissions, PermissionHolderLoadsAResourcesClientsOnce) {
    clsPermission holder;
    EXPECT_FALSE(holder.Load(100, 7, ptResource));
    EXPECT_EQ(Values(holder.Clients()), (Names{"Bravo", "Delta"}));
    EXPECT_EQ(holder.Projects()->Count(), 0);
    EXPECT_FALSE(holder.Load(101, 0, ptUser));  // another kind leaves the list as it was
    EXPECT_EQ(holder.Clients()->Count(), 2);
    EXPECT_FALSE(holder.IsClientPermitted(2));
    EXPECT_FALSE(holder.IsProjectPermitted(14));
    EXPECT_EQ(holder.ResourceID(), 0);

    // Loading the same resource again reads the grants anew, so the missing table raises even
    // after an earlier good load. The source carries the ids passed in.
    Set("DROP TABLE tblResourceGrpClientPermissions");
    const vb::Error e = Error_Of([&] { holder.Load(100, 7, ptResource); });
    EXPECT_TRUE(Ends_With(e.source, ".clsPermission.Load (ResourceID:100, GroupID:7)")) << e.source;
}

// The TEST_P bodies run only through this line, once for each parameter from All_Engines, so every
// expectation above has to hold on all of those engines.
INSTANTIATE_TEST_SUITE_P(Engines, Find_Permissions, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Data permissions on both engines: what a resource, a group and a user
// store for the same input, replacing an owner's grants without touching
// anyone else's, a resource's permissions as the union of its own and its
// group's, and the busy-database retry of these saves.
#include <gtest/gtest.h>

#include "Admin_Fixture.h"
#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/core/colDataPermissions.h"
#include "services/masterdata/colItems.h"

namespace {

using admin_test::Admin_Test;
using General::Long_Param;

// Saves sets of client and project grants through the system manager and reads the stored rows
// back as one string, so an expectation shows all of an owner's grants in order. A set lists
// clients, each with an allow flag and its own project list, which the helpers build from short
// literals. Resources and groups keep clients and projects in separate tables, while a user has
// one table of client and project pairs, so the same set can store different grants. The last two
// tests make the database look busy to drive the retry.
struct Project {
    // A Variant, so a test can pass a number, text that converts such as "20", or text that does
    // not, such as "twenty".
    vb::Variant key;
    vb::Variant active;
};

class Data_Permissions : public Admin_Test {
protected:
    static std::shared_ptr<colItems> Projects(std::initializer_list<Project> projects) {
        auto items = std::make_shared<colItems>();
        // Only the key and the active flag vary in these tests; the other two fields stay empty.
        for (const Project& p : projects) items->Add(p.key, "", p.active, "");
        return items;
    }
    static void Add(colDataPermissions& clients, bool allow, long client, std::initializer_list<Project> projects) {
        // The list is never null here, even with no projects; the test of a missing list adds its
        // null directly.
        clients.Add(allow, client, Projects(projects));
    }

    std::string Resource_Rows(long id) {
        // The literals C and P tell the two tables apart once their rows are joined: client 1 with
        // project 10 reads "C/1;P/10;". The ORDER BY keeps the string the same on both engines.
        return Rows("SELECT 'C', ClientID FROM tblResourceClientPermissions WHERE ResourceId = ? ORDER BY ClientID",
                    {Long_Param(id)}) +
               Rows("SELECT 'P', ProjectID FROM tblResourceProjectPermissions WHERE ResourceId = ? ORDER BY ProjectID",
                    {Long_Param(id)});
    }
    std::string Group_Rows(long id) {
        return Rows("SELECT 'C', ClientID FROM tblResourceGrpClientPermissions WHERE ResourceGroupId = ? "
                    "ORDER BY ClientID",
                    {Long_Param(id)}) +
               Rows("SELECT 'P', ProjectID FROM tblResourceGrpProjPermissions WHERE ResourceGroupId = ? "
                    "ORDER BY ProjectID",
                    {Long_Param(id)});
    }
    std::string User_Rows(long id) {
        // A single table needs no tag; "1/10;" is client 1 with project 10. A client without a
        // granted project has no row here.
        return Rows("SELECT ClientID, ProjectId FROM tblUserProjClientPermissions WHERE UserId = ? "
                    "ORDER BY ClientID, ProjectId",
                    {Long_Param(id)});
    }

    // Passed to each save. It stays empty when a save throws and is filled when the retries run
    // out.
    std::string message_;
};

TEST_P(Data_Permissions, OneInputStoredForAResourceAGroupAndAUser) {
    colDataPermissions clients;
    // Client 1 allowed with one of its projects; client 2 not allowed but
    // with two projects marked; client 3 allowed with none.  Only the
    // Boolean True grants a project.
    Add(clients, true, 1, {{10, true}, {11, false}, {12, "True"}, {13, vb::Variant()}});
    Add(clients, false, 2, {{"20", true}, {21, true}});
    Add(clients, true, 3, {{30, false}});
    // The same set goes to all three saves, so the later expectations also show that an earlier
    // save left it intact.
    auto set = std::make_shared<colDataPermissions>(clients);

    ASSERT_TRUE(sm_.Resource_Permissions_Save(5, set, message_));
    // Client 2 is not allowed and has no C row, yet its projects 20 and 21 are stored. Projects
    // 11, 12 and 13 drop out as False, text and Empty.
    EXPECT_EQ(Resource_Rows(5), "C/1;C/3;P/10;P/20;P/21;");
    ASSERT_TRUE(sm_.ResourceGroup_Permissions_Save(6, set, message_));
    EXPECT_EQ(Group_Rows(6), "C/1;C/3;P/10;P/20;P/21;");
    // A user gets a project of an allowed client only.
    ASSERT_TRUE(sm_.User_Data_Permissions_Save(7, set, message_));
    // Projects 20 and 21 fall away with client 2, and client 3 leaves no trace because it has no
    // project to pair with.
    EXPECT_EQ(User_Rows(7), "1/10;");
}

TEST_P(Data_Permissions, ASaveReplacesTheOwnersGrantsOnlyAndTwiceIsLikeOnce) {
    colDataPermissions others;
    Add(others, true, 9, {{90, true}});
    auto other_set = std::make_shared<colDataPermissions>(others);
    // Owner 4 gets rows in every table first, so a later delete that forgot its owner condition
    // would show.
    ASSERT_TRUE(sm_.Resource_Permissions_Save(4, other_set, message_));
    ASSERT_TRUE(sm_.User_Data_Permissions_Save(4, other_set, message_));
    ASSERT_TRUE(sm_.ResourceGroup_Permissions_Save(4, other_set, message_));

    colDataPermissions mine;
    Add(mine, true, 1, {{10, true}});
    auto set = std::make_shared<colDataPermissions>(mine);
    // A save that only inserted would fail on the second pass or leave doubled rows such as
    // "C/1;C/1;".
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(sm_.Resource_Permissions_Save(5, set, message_));
        ASSERT_TRUE(sm_.User_Data_Permissions_Save(5, set, message_));
        ASSERT_TRUE(sm_.ResourceGroup_Permissions_Save(5, set, message_));
    }
    EXPECT_EQ(Resource_Rows(5), "C/1;P/10;");
    EXPECT_EQ(User_Rows(5), "1/10;");
    EXPECT_EQ(Group_Rows(5), "C/1;P/10;");

    // An empty set is valid input and means that the owner loses every grant.
    auto none = std::make_shared<colDataPermissions>();
    ASSERT_TRUE(sm_.Resource_Permissions_Save(5, none, message_));
    ASSERT_TRUE(sm_.User_Data_Permissions_Save(5, none, message_));
    ASSERT_TRUE(sm_.ResourceGroup_Permissions_Save(5, none, message_));
    EXPECT_EQ(Resource_Rows(5) + User_Rows(5) + Group_Rows(5), "");
    EXPECT_EQ(Resource_Rows(4), "C/9;P/90;");
    EXPECT_EQ(User_Rows(4), "9/90;");
    EXPECT_EQ(Group_Rows(4), "C/9;P/90;");
}

TEST_P(Data_Permissions, AResourceMayUseWhatItsOwnOrItsGroupsGrantsGive) {
    Add_Group(3, "Engineers");
    Add_Resource(5, "Rita", 3);
    colDataPermissions own, group;
    Add(own, true, 1, {{10, true}});
    // Project 10 is granted by the group as well as by the resource itself, to show that the union
    // lists it once.
    Add(group, true, 2, {{20, true}, {10, true}});
    ASSERT_TRUE(sm_.Resource_Permissions_Save(5, std::make_shared<colDataPermissions>(own), message_));
    ASSERT_TRUE(sm_.ResourceGroup_Permissions_Save(3, std::make_shared<colDataPermissions>(group), message_));

    // The rule the readers apply: the resource's rows or its group's.
    const std::string clients =
        "SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceId = ? UNION "
        "SELECT g.ClientID FROM tblResourceGrpClientPermissions g INNER JOIN tblResources r "
        "ON g.ResourceGroupId = r.ResourceGroupId WHERE r.ResourceId = ? ORDER BY 1";
    const std::string projects =
        "SELECT ProjectID FROM tblResourceProjectPermissions WHERE ResourceId = ? UNION "
        "SELECT g.ProjectID FROM tblResourceGrpProjPermissions g INNER JOIN tblResources r "
        "ON g.ResourceGroupId = r.ResourceGroupId WHERE r.ResourceId = ? ORDER BY 1";
    // The id is passed twice, once for each half of the UNION.
    EXPECT_EQ(Rows(clients, {Long_Param(5), Long_Param(5)}), "1;2;");
    EXPECT_EQ(Rows(projects, {Long_Param(5), Long_Param(5)}), "10;20;");

    // The group's save never touches the resource's own grants.
    ASSERT_TRUE(sm_.ResourceGroup_Permissions_Save(3, std::make_shared<colDataPermissions>(), message_));
    EXPECT_EQ(Rows(clients, {Long_Param(5), Long_Param(5)}), "1;");
    // Project 10 stays because the resource has its own row for it; project 20 came from the group
    // alone and goes.
    EXPECT_EQ(Rows(projects, {Long_Param(5), Long_Param(5)}), "10;");
}

TEST_P(Data_Permissions, ABadProjectKeyOrAMissingProjectListKeepsTheOldGrants) {
    colDataPermissions good;
    Add(good, true, 1, {{10, true}});
    ASSERT_TRUE(sm_.Resource_Permissions_Save(5, std::make_shared<colDataPermissions>(good), message_));
    ASSERT_TRUE(sm_.User_Data_Permissions_Save(5, std::make_shared<colDataPermissions>(good), message_));

    colDataPermissions bad_key;
    // The text cannot become a number, so the save throws. The old rows must outlast that failure,
    // although a successful save would have replaced them.
    Add(bad_key, true, 2, {{"twenty", true}});
    EXPECT_THROW(sm_.Resource_Permissions_Save(5, std::make_shared<colDataPermissions>(bad_key), message_),
                 vb::Error);
    EXPECT_THROW(sm_.User_Data_Permissions_Save(5, std::make_shared<colDataPermissions>(bad_key), message_),
                 vb::Error);

    auto no_list = std::make_shared<colDataPermissions>();
    // The client is not allowed, but its project list is still read, so a null list fails even
    // here.
    no_list->Add(false, 2, nullptr);
    try {
        sm_.Resource_Permissions_Save(5, no_list, message_);
        FAIL() << "saved";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::vbErrObjectNotSet);
        EXPECT_NE(e.source.find(".clsSystemManager.Resource_Permissions_Save"), std::string::npos);
    }
    EXPECT_THROW(sm_.User_Data_Permissions_Save(5, no_list, message_), vb::Error);
    EXPECT_EQ(Resource_Rows(5), "C/1;P/10;");
    EXPECT_EQ(User_Rows(5), "1/10;");
    // Errors of this sort reach the caller by exception only; the message is left alone.
    EXPECT_EQ(message_, "");
}

TEST_P(Data_Permissions, TheSavesRetryWhileTheDatabaseIsBusy) {
    int attempts = 0;
    // The callback is asked before each attempt for an error to raise, and 0 lets the attempt
    // through. Attempts 1 and 2 fail and attempt 3 saves, which gives the count of 3 below.
    Save_Retry::Test_Scope busy(
        [&](std::string_view, int attempt) -> long {
            ++attempts;
            return attempt <= 2 ? ado::adErrUnspecified : 0;
        },
        [](int, long) {});
    colDataPermissions set;
    Add(set, true, 1, {{10, true}});
    ASSERT_TRUE(sm_.ResourceGroup_Permissions_Save(3, std::make_shared<colDataPermissions>(set), message_));
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(Group_Rows(3), "C/1;P/10;");
}

TEST_P(Data_Permissions, ADatabaseThatStaysBusyEndsInTheMessage) {
    // Here every attempt fails. The attempts are not counted, so the retry limit can change
    // without breaking this test.
    Save_Retry::Test_Scope busy([](std::string_view, int) -> long { return ado::adErrUnspecified; },
                                [](int, long) {});
    colDataPermissions set;
    Add(set, true, 1, {{10, true}});
    // Running out of retries returns False with a message, unlike a bad key, which throws.
    EXPECT_FALSE(sm_.User_Data_Permissions_Save(3, std::make_shared<colDataPermissions>(set), message_));
    EXPECT_EQ(message_, "The system has been unable to save your changes, please try again later.");
    EXPECT_EQ(User_Rows(3), "");
}

// Runs every test above once per engine, since the saves must store the same rows on each.
INSTANTIATE_TEST_SUITE_P(Engines, Data_Permissions, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

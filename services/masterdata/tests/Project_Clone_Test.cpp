// The project clone on both engines: what the new project, phases and tasks
// carry, the permission copies, the duplicate name that writes nothing, a
// failure part-way that leaves nothing, and two clones at once.
#include <gtest/gtest.h>

#include <barrier>
#include <set>
#include <thread>

#include "Masterdata_Fixture.h"
#include "services/masterdata/clsRVServices.h"

namespace {

using masterdata_test::Long_Param;
using masterdata_test::Text_Param;

// Each test clones a seeded source project through clsRVServices and reads the result back with
// SQL. SetUp builds project 1 with phases and tasks, and puts project 40, phase 400 and task 4000
// elsewhere, so the first clone in a test gets project 41, phases from 401 and tasks from 4001.
// Clone() makes the call, New_Project_Id() finds the new row by its name, and Project() reads one
// column of it as text. The ids and counts expected in the tests rest on this seed, so a row added
// to SetUp changes them.
class Project_Clone : public masterdata_test::Hierarchy_Test {
protected:
    void SetUp() override {
        Hierarchy_Test::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so the seeding has
        // to ask before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Client(3, "Acme");
        Add_Client(8, "Bravo");
        Add_Project(1, 3, "Roof");
        // Filled columns let a test tell a copied value from a default. TotalTime 99 must come out
        // as 0 in the clone.
        Cn().Execute(
            "UPDATE tblProjects SET QXNote = 'note', IncludeExpenseInBudgetCalc = 1, BudgetTime = 600, "
            "BudgetCharge = 100.5, BudgetCost = 50.25, BudgetStopIndicator = 'Future', "
            "BudgetStopDate = '2024 06 01 00:00:00', StandardCostCode = 'SC', OvertimeCostCode = 'OC', "
            "StandardChargeCode = 'SH', OvertimeChargeCode = 'OH', UDF1 = 'Blue', TotalTime = 99 WHERE ProjectID = 1");
        Add_Phase(10, 1, "Design");
        Add_Phase(11, 1, "Build");
        Add_Phase(12, 1, "Empty");
        Add_Phase(5, 0, "Admin", "1");  // global: never copied
        // A NULL flag counts as not global: phase 11 is cloned like the others, and its copy keeps
        // the NULL.
        Cn().Execute("UPDATE tblPhases SET Global = NULL WHERE PhaseID = 11");
        // The note and the budget are to be carried over, the total of 7 is not.
        Cn().Execute("UPDATE tblPhases SET QXNote = 'pn', BudgetTime = 60, TotalTime = 7 WHERE PhaseID = 10");
        Add_Task(100, 10, "Sketch");
        Add_Task(101, 10, "Draw");
        Add_Task(110, 11, "Dig");
        Add_Task(50, 0, "Meetings", "1");
        // Tasks 100 and 110 keep their defaults, so the expected rows show a filled copy beside
        // bare ones.
        Cn().Execute("UPDATE tblTasks SET StopIndicator = 'Future', TaskComplete = 1, "
                     "TaskCompleteDate = '2024 03 10 00:00:00', BudgetCharge = 3.5, TotalCost = 9 WHERE TaskID = 101");
        // Rows elsewhere so that new ids run on from the highest.
        Add_Project(40, 8, "Other");
        Add_Phase(400, 40, "Far");
        Add_Task(4000, 400, "Away");
    }

    // By default clones project 1 for client 8 with every option off. The description goes in with
    // a space on each side, so reading back "Copied" shows that it was trimmed.
    bool Clone(const std::string& name, bool res = false, bool users = false, bool detail = false, long client = 8,
               long source = 1) {
        return clsRVServices().Project_Clone(source, client, name, " Copied ", res, users, detail);
    }
    // Searches by the stored name without the client, so pass the trimmed name, and one that no
    // second project has.
    long New_Project_Id(const std::string& name) {
        return vb::CLng(
            vb::Variant(Value("SELECT ProjectID FROM tblProjects WHERE ProjectName = ?", {Text_Param(name)})));
    }
    // The column name is joined into the statement because a parameter can stand only for a value;
    // the id is bound.
    std::string Project(const std::string& column, long id) {
        return Value("SELECT " + column + " FROM tblProjects WHERE ProjectID = ?", {Long_Param(id)});
    }
};

// The detail flag governs the project row only as far as its note, expense flag, budgets, codes
// and custom field. Phases and tasks keep their notes, budgets and completion even with the flag
// off.
TEST_P(Project_Clone, WithoutDetailsCopiesTheStructureAndTheLimitOnly) {
    ASSERT_TRUE(Clone("  Roof Two "));
    const long id = New_Project_Id("Roof Two");
    // The highest seeded project id is 40, so the next is 41.
    EXPECT_EQ(id, 41);
    EXPECT_EQ(Project("ClientID", id), "8");
    EXPECT_EQ(Project("Description", id), "Copied");
    EXPECT_EQ(Project("Active", id), "1");
    EXPECT_EQ(Project("QXNote", id), "");
    EXPECT_EQ(Project("IncludeExpenseInBudgetCalc", id), "0");
    EXPECT_EQ(Project("BudgetTime", id), "0");
    EXPECT_EQ(Project("BudgetCharge", id), "0");
    EXPECT_EQ(Project("StandardCostCode", id), "");
    EXPECT_EQ(Project("UDF1", id), "");
    EXPECT_EQ(Project("TotalTime", id), "0");
    // The stop indicator and its date are copied with the details off, unlike the budgets above.
    EXPECT_EQ(Project("BudgetStopIndicator", id), "Future");
    EXPECT_EQ(Project("BudgetStopDate", id), "2024 06 01 00:00:00");

    // The non-global phases in order under new ids, their tasks phase by phase.
    ado::Recordset phases =
        Cn().Execute("SELECT PhaseID, PhaseName, QXNote, BudgetTime, TotalTime, Global FROM tblPhases "
                     "WHERE ProjectID = ? ORDER BY PhaseID",
                     {Long_Param(id)});
    // One text per row makes a mismatch print the whole row; a NULL shows as nothing between the
    // colons.
    std::vector<std::string> seen;
    for (; !phases.EOF_(); phases.MoveNext())
        seen.push_back(vb::Text(phases["PhaseID"]) + ":" + vb::Text(phases["PhaseName"]) + ":" +
                       vb::Text(phases["QXNote"]) + ":" + vb::Text(phases["BudgetTime"]) + ":" +
                       vb::Text(phases["TotalTime"]) + ":" + vb::Text(phases["Global"]));
    // Phases 10, 11 and 12 become 401, 402 and 403. The first keeps its budget of 60 while its
    // total drops from 7 to 0, and the second ends in a bare colon for its NULL flag.
    EXPECT_EQ(seen, (std::vector<std::string>{"401:Design:pn:60:0:0", "402:Build::0:0:", "403:Empty::0:0:0"}));

    ado::Recordset tasks = Cn().Execute(
        "SELECT TaskID, PhaseId, TaskName, StopIndicator, TaskComplete, TaskCompleteDate, BudgetCharge, TotalCost, "
        "Global FROM tblTasks WHERE TaskID > 4000 ORDER BY TaskID");
    seen.clear();
    for (; !tasks.EOF_(); tasks.MoveNext())
        seen.push_back(vb::Text(tasks["TaskID"]) + ":" + vb::Text(tasks["PhaseId"]) + ":" +
                       vb::Text(tasks["TaskName"]) + ":" + vb::Text(tasks["StopIndicator"]) + ":" + vb::Text(tasks["TaskComplete"]) + ":" +
                       vb::Text(tasks["TaskCompleteDate"]) + ":" + vb::Text(tasks["BudgetCharge"]) + ":" +
                       vb::Text(tasks["TotalCost"]) + ":" + vb::Text(tasks["Global"]));
    // Tasks 100 and 101 follow phase 10 to 401, and 110 follows phase 11 to 402. Task 101 keeps
    // its charge budget of 3.5, but its cost of 9 starts again at 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"4001:401:Sketch::0::0:0:0",
                                              "4002:401:Draw:Future:1:2024 03 10 00:00:00:3.5:0:0",
                                              "4003:402:Dig::0::0:0:0"}));
    EXPECT_EQ(Count("tblResourceProjectPermissions"), 0);
    // The source is untouched.
    EXPECT_EQ(Count("tblPhases WHERE ProjectID = 1"), 3);
    EXPECT_EQ(Project("TotalTime", 1), "99");
}

TEST_P(Project_Clone, WithDetailsCopiesNoteFlagBudgetsCodesAndCustomField) {
    ASSERT_TRUE(Clone("Roof Two", false, false, true));
    const long id = New_Project_Id("Roof Two");
    EXPECT_EQ(Project("QXNote", id), "note");
    EXPECT_EQ(Project("IncludeExpenseInBudgetCalc", id), "1");
    EXPECT_EQ(Project("BudgetTime", id), "600");
    EXPECT_EQ(Project("BudgetCharge", id), "100.5");
    EXPECT_EQ(Project("BudgetCost", id), "50.25");
    EXPECT_EQ(Project("OvertimeChargeCode", id), "OH");
    EXPECT_EQ(Project("UDF1", id), "Blue");
    EXPECT_EQ(Project("TotalTime", id), "0");
}

// Each clone sets one permission flag, so it also shows that the other flag's tables are left
// alone.
TEST_P(Project_Clone, PermissionsAreCopiedForTheNewProjectAndClient) {
    Cn().Execute("INSERT INTO tblResourceProjectPermissions (ResourceId, ProjectID) VALUES (7, 1)");
    Cn().Execute("INSERT INTO tblResourceProjectPermissions (ResourceId, ProjectID) VALUES (9, 40)");
    Cn().Execute("INSERT INTO tblResourceGrpProjPermissions (ResourceGroupId, ProjectID) VALUES (2, 1)");
    // Granted under client 3, the source's client; the copy must stand under client 8, for which
    // the clone is made.
    Cn().Execute("INSERT INTO tblUserProjClientPermissions (UserId, ClientID, ProjectId) VALUES (4, 3, 1)");
    ASSERT_TRUE(Clone("Res only", true, false));
    EXPECT_EQ(Value("SELECT ResourceId FROM tblResourceProjectPermissions WHERE ProjectID = 41"), "7");
    // The resource flag covers the resource groups' table as well.
    EXPECT_EQ(Value("SELECT ResourceGroupId FROM tblResourceGrpProjPermissions WHERE ProjectID = 41"), "2");
    EXPECT_EQ(Count("tblUserProjClientPermissions WHERE ProjectId = 41"), 0);
    ASSERT_TRUE(Clone("Users only", false, true));
    EXPECT_EQ(Count("tblResourceProjectPermissions WHERE ProjectID = 42"), 0);
    EXPECT_EQ(Value("SELECT UserId FROM tblUserProjClientPermissions WHERE ProjectId = 42 AND ClientID = 8"), "4");
}

TEST_P(Project_Clone, ADuplicateNameRaisesTheValidationErrorAndWritesNothing) {
    ASSERT_TRUE(Clone("Roof Two"));
    const long projects = Count("tblProjects"), phases = Count("tblPhases"), tasks = Count("tblTasks");
    // The second spelling differs in case and outer spaces, yet counts as the same name.
    for (const std::string name : {"Roof Two", " roof two "}) {
        const vb::Error e = Error_Of([&] { Clone(name, true, true, true); });
        EXPECT_EQ(e.number, 6000);
        EXPECT_EQ(e.source, "VALIDATION..clsRVServices.Project_Clone");
        // The message quotes the name as the caller typed it, spaces included.
        EXPECT_EQ(e.description, "The project name '" + name + "' already exists for the selected client.");
    }
    EXPECT_EQ(Count("tblProjects"), projects);
    EXPECT_EQ(Count("tblPhases"), phases);
    EXPECT_EQ(Count("tblTasks"), tasks);
    // Another client may use the name.
    EXPECT_TRUE(Clone("Roof Two", false, false, false, 3));
}

TEST_P(Project_Clone, OnlyGlobalPhasesGiveAProjectAlone) {
    Add_Project(2, 3, "Bare");
    Add_Phase(20, 2, "Shared", "1");
    // Makes sure the global phase belongs to project 2, so that its flag alone keeps it out of the
    // clone.
    Cn().Execute("UPDATE tblPhases SET ProjectID = 2 WHERE PhaseID = 20");
    ASSERT_TRUE(Clone("Bare copy", false, false, false, 8, 2));
    EXPECT_EQ(Count("tblPhases WHERE ProjectID = 41"), 0);
    // The five seeded tasks and no more, as there is no cloned phase to hang a task on.
    EXPECT_EQ(Count("tblTasks"), 5);
}

TEST_P(Project_Clone, AFailurePartWayLeavesNothing) {
    // A source without a row fails before anything is written.
    const vb::Error none = Error_Of([&] { Clone("Ghost", false, false, false, 8, 77); });
    EXPECT_NE(none.number, 0);
    EXPECT_TRUE(Ends_With(none.source, "..clsRVServices.Project_Clone")) << none.source;

    // The group permissions come last: without their table the clone fails
    // after the project, phases, tasks and resource permissions are in.
    Cn().Execute("INSERT INTO tblResourceProjectPermissions (ResourceId, ProjectID) VALUES (7, 1)");
    // The database is fresh for each test, so later tests still find this table.
    Cn().Execute("DROP TABLE tblResourceGrpProjPermissions");
    const long projects = Count("tblProjects"), phases = Count("tblPhases"), tasks = Count("tblTasks");
    const vb::Error late = Error_Of([&] { Clone("Half", true); });
    EXPECT_EQ(late.number, ado::adErrNoSuchObject);
    EXPECT_TRUE(Ends_With(late.source, "..clsRVServices.Project_Clone")) << late.source;
    EXPECT_EQ(Count("tblProjects"), projects);
    EXPECT_EQ(Count("tblPhases"), phases);
    EXPECT_EQ(Count("tblTasks"), tasks);
    // The one row is the source's own grant; a second would be the failed clone's copy, left
    // behind.
    EXPECT_EQ(Count("tblResourceProjectPermissions"), 1);
}

TEST_P(Project_Clone, TwoClonesAtOnceFromTwoConnectionsDoNotMix) {
    constexpr int kEach = 4;
    std::vector<std::shared_ptr<ado::Connection>> connections = {Db().New_Connection(), Db().New_Connection()};
    // Both threads wait here until each has its connection, so that the two loops start together.
    std::barrier start(2);
    // Each thread writes only its own slot, and the slots are read after the joins, so no lock is
    // needed.
    std::vector<std::string> failures(2);
    auto desktop = [&](int n) {
        // The service is given no connection; it works on the one set here for the thread.
        General::Use_Connection(connections[n], Kind());
        start.arrive_and_wait();
        try {
            for (int i = 0; i < kEach; ++i)
                clsRVServices().Project_Clone(1, 8, "Desk" + std::to_string(n) + "-" + std::to_string(i), "", true,
                                              true, true);
        } catch (const vb::Error& e) {
            // An exception that leaves a thread's function ends the whole program, so the error is
            // kept as text and compared after the joins.
            failures[n] = std::to_string(e.number) + " " + e.description + " " + e.source;
        }
        General::Drop_Connection();
    };
    std::thread a(desktop, 0), b(desktop, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures, (std::vector<std::string>{"", ""}));

    // Project 40 already belongs to client 8: 1 + 2 * 4 = 9.
    EXPECT_EQ(Count("tblProjects WHERE ClientID = 8"), 1 + 2 * kEach);
    std::set<long> project_ids;
    for (int n = 0; n < 2; ++n)
        for (int i = 0; i < kEach; ++i) {
            const long id = New_Project_Id("Desk" + std::to_string(n) + "-" + std::to_string(i));
            ASSERT_GT(id, 40);
            project_ids.insert(id);
            // Each clone has exactly its own three phases and three tasks.
            EXPECT_EQ(Count("tblPhases WHERE ProjectID = ?", {Long_Param(id)}), 3);
            // A task hung on the other clone's phase would give a count of 4 here and 2 there,
            // though the total stayed right.
            EXPECT_EQ(Count("tblTasks WHERE PhaseId IN (SELECT PhaseID FROM tblPhases WHERE ProjectID = ?)",
                            {Long_Param(id)}),
                      3);
        }
    EXPECT_EQ(project_ids.size(), 2u * kEach);
    // Five seeded phases and three for each of eight clones: 5 + 24 = 29. The tasks add up the
    // same way.
    EXPECT_EQ(Count("tblPhases"), 5 + 3 * 2 * kEach);
    EXPECT_EQ(Count("tblTasks"), 5 + 3 * 2 * kEach);
}

INSTANTIATE_TEST_SUITE_P(Engines, Project_Clone, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Phases and tasks by name: light lists for the tree, full records with
// their parents' ids and names, and the global ones.
#include <gtest/gtest.h>

#include "Search_Fixture.h"

namespace {

using search_test::Names;
using search_test::Search_Test;

// Seeds one small tree of clients, projects, phases and tasks before each test, runs searches
// through the inherited find_, and compares the names, ids and fields that come back with the
// seeded rows. SetUp builds the tree once the base fixture has a database ready, and a test that
// needs unusual columns changes them by SQL before it searches. The light searches give plain
// items read by position; the full ones give phase or task records that are also reached by id as
// text. Some seeded rows point at parents that do not exist, so the tests can tell a search that
// demands the whole chain of parents from one that fills in what it finds.
class Find_Phases_Tasks : public Search_Test {
protected:
    // An id begins with its parent's: task 1000 lies in phase 100, phase 100 in project 10,
    // project 10 under client 1. The expected lists and counts below are worked out from these
    // rows, so adding or renaming one changes several tests. The base must run first, since it
    // supplies the connection, and a skipped or failed base leaves nothing to seed.
    void SetUp() override {
        Search_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Client(1, "Acme");
        Add_Project(10, 1, "Roof");
        Add_Project(20, 9, "Orphan");  // its client row is missing
        Add_Phase(100, 10, "Design");
        Add_Phase(101, 10, "design check", "0");
        Add_Phase(102, 10, "Build");
        Add_Phase(200, 20, "Survey");
        Add_Phase(500, 55, "Lost");  // its project row is missing
        Add_Phase(900, 0, "Admin", "1", "1");
        Add_Phase(901, 10, "Admin extra", "0", "1");  // global, carrying a project id
        Add_Task(1000, 100, "Sketch");
        Add_Task(1001, 100, "Sketch two", "0");
        Add_Task(1002, 100, "Plan");
        Add_Task(1010, 101, "Sketch");
        Add_Task(1020, 102, "Pour", "1", "1");  // global, in a phase
        Add_Task(2000, 200, "Sketch");
        Add_Task(5000, 500, "Lost task");
        Add_Task(9000, 0, "Meetings", "1", "1");
        Add_Task(9001, 0, "Meetings extra", "0", "1");
        // 90 is in minutes, which the ordinary full searches show as 01:30 and the global ones as
        // 90. One ordinary and one global row get it, so both forms can be checked.
        Set("UPDATE tblPhases SET BudgetTime = 90 WHERE PhaseID IN (100, 900)");
        Set("UPDATE tblTasks SET BudgetTime = 90 WHERE TaskID IN (1000, 9000)");
    }

    // Names keep the order of the list, so a comparison with them checks the sorting as well as
    // the selection.
    static Names Task_Names(const std::shared_ptr<colTasks>& tasks) {
        return Each(tasks, [](const clsTask& t) { return t.TaskName; });
    }
    static Names Phase_Names(const std::shared_ptr<colPhases>& phases) {
        return Each(phases, [](const clsPhase& p) { return p.PhaseName; });
    }
};

TEST_P(Find_Phases_Tasks, LightListsSelectByTheirOwnParentAndIgnoreCase) {
    // The list is held through its base type, so searches for phases and for tasks fit in one
    // table; what names the failing case in the output.
    struct Case {
        const char* what;
        std::shared_ptr<colItems> found;
        Names names;
    };
    // A pattern has to cover the whole name, and its star may stand for nothing: "sketch*" finds
    // both Sketch and Sketch two. In the searches by task, phase id 0 means any phase of the
    // project, while -1 is taken as an id and matches none. Their active flag tests the phase and
    // not the task: "*TWO" matches just the inactive task 1001, yet its active phase Design is
    // listed.
    const Case cases[] = {
        {"project's phases", find_.Get_Phases_By_ProjectID_PhaseName(10, "*", false),
         {"Admin extra", "Build", "Design", "design check"}},  // a global phase only through its own project id
        {"active", find_.Get_Phases_By_ProjectID_PhaseName(10, "*", true), {"Build", "Design"}},
        {"lower-case pattern", find_.Get_Phases_By_ProjectID_PhaseName(10, "DES*", false),
         {"Design", "design check"}},
        {"empty pattern", find_.Get_Phases_By_ProjectID_PhaseName(10, "", false), {}},
        {"global phases", find_.Get_Phases_Global("admin*", false), {"Admin", "Admin extra"}},
        {"active global", find_.Get_Phases_Global("*", true), {"Admin"}},
        {"phase's tasks", find_.Get_Tasks_By_PhaseID_TaskName(100, "sketch*", false), {"Sketch", "Sketch two"}},
        {"active tasks", find_.Get_Tasks_By_PhaseID_TaskName(100, "*", true), {"Plan", "Sketch"}},
        {"phases by task", find_.Get_Phases_By_ProjectID_TaskName(10, 0, "sketch*", false),
         {"Design", "design check"}},  // Design holds two matches, listed once
        {"active phase, inactive task", find_.Get_Phases_By_ProjectID_TaskName(10, 0, "*TWO", true), {"Design"}},
        {"one phase", find_.Get_Phases_By_ProjectID_TaskName(10, 101, "*", false), {"design check"}},
        {"negative phase id restricts", find_.Get_Phases_By_ProjectID_TaskName(10, -1, "*", false), {}},
        {"global tasks only", find_.Get_Phases_Global_By_ProjectID_TaskName(10, 0, "*", false), {"Build"}},
    };
    // The searches have already run while the table was built, so an error raised by one of them
    // ends the test before the first comparison.
    for (const Case& c : cases) EXPECT_EQ(Values(c.found), c.names) << c.what;

    // Only task 1002 is called Plan, and the item found describes its phase: key 100, not 1002.
    auto phases = find_.Get_Phases_By_ProjectID_TaskName(10, 0, "plan", false);
    ASSERT_EQ(phases->Count(), 1);
    EXPECT_EQ(vb::Text(phases->Item(1)->Key), "100");
    EXPECT_EQ(vb::Text(phases->Item(1)->Active), "1");
    EXPECT_EQ(vb::Text(phases->Item(1)->Description), "");
    // Text given to Item is looked up as a key, and a light list has none, even though its item
    // holds "100" in its Key field.
    EXPECT_EQ(Error_Of([&] { phases->Item("100"); }).number, vb::vbErrInvalidProcedureCall);  // no keys
}

TEST_P(Find_Phases_Tasks, FullPhasesNameTheirProjectAndClient) {
    // The values differ from column to column, so a field filled from the wrong column shows up
    // below.
    Set("UPDATE tblPhases SET Description = 'D', QXNote = 'N', StandardCostCode = 'SC', BudgetCost = 3, "
        "BudgetCharge = 4.5, BudgetStopIndicator = 'Future', BudgetStopDate = '2024 01 01 00:00:00' "
        "WHERE PhaseID = 100");
    // Without a star the pattern is the whole name, so "design check" in the same project stays
    // out.
    auto phases = find_.Get_PhasesFull_By_ProjectID_PhaseName(10, "design", false);
    // This must stop the test on failure, because the next line takes a reference to a member that
    // would not be there.
    ASSERT_EQ(Phase_Names(phases), (Names{"Design"}));
    const clsPhase& design = *phases->Item("100");
    EXPECT_EQ(design.PhaseID, 100);
    EXPECT_EQ(design.ProjectID, 10);
    EXPECT_EQ(design.ProjectName, "Roof");
    EXPECT_EQ(design.ClientID, 1);
    EXPECT_EQ(design.ClientName, "Acme");
    EXPECT_EQ(design.BudgetTime, "01:30");
    // Joining the three texts checks them at once: D, N and SC give DNSC, and two swapped columns
    // would give another order.
    EXPECT_EQ(design.Description + design.Note + design.StandardCostCode, "DNSC");
    EXPECT_DOUBLE_EQ(design.BudgetCost, 3);
    EXPECT_DOUBLE_EQ(design.BudgetCharge, 4.5);
    EXPECT_EQ(design.BudgetStopIndicator, "Future");
    EXPECT_EQ(design.Budget_StopDate, "2024 01 01 00:00:00");
    EXPECT_EQ(design.GlobalPhase, "0");
    EXPECT_EQ(design.Active, "1");

    EXPECT_EQ(Phase_Names(find_.Get_PhasesFull_By_ProjectID_PhaseName(10, "*", true)), (Names{"Build", "Design"}));
    // Phase 500 does carry project id 55, so the empty list comes from the missing project row and
    // not from a lack of phases.
    EXPECT_EQ(find_.Get_PhasesFull_By_ProjectID_PhaseName(55, "*", false)->Count(), 0);  // no such project
    // The list is kept: its items live only as long as it does.
    const auto surveys = find_.Get_PhasesFull_By_ProjectID_PhaseName(20, "*", false);
    // A number is a position counted from 1, unlike the text key used for phase 100 above. Survey
    // is the single phase of project 20.
    const clsPhase& survey = *surveys->Item(1);
    EXPECT_EQ(survey.ClientID, 9);  // the project's client id, though no client row has it
    EXPECT_EQ(survey.ClientName, "");
}

TEST_P(Find_Phases_Tasks, AllPhasesIncludeGlobalOnesAndMissingParentsGiveNothing) {
    auto phases = find_.Get_PhasesFull_By_PhaseName("*", false);
    // The seven are 100, 101, 102, 200, 500, 900 and 901: active or not, global or not, with or
    // without a project row.
    EXPECT_EQ(phases->Count(), 7);
    // The project id is the phase's own column and survives, but the client id is reached through
    // the project row, so it falls to 0.
    const clsPhase& lost = *phases->Item("500");
    EXPECT_EQ(lost.ProjectID, 55);
    EXPECT_EQ(lost.ProjectName, "");
    EXPECT_EQ(lost.ClientID, 0);
    EXPECT_EQ(lost.ClientName, "");
    const clsPhase& admin = *phases->Item("900");
    EXPECT_EQ(admin.GlobalPhase, "1");
    EXPECT_EQ(admin.BudgetTime, "01:30");
    EXPECT_EQ(phases->Item("102")->BudgetTime, "");  // 0 minutes
    // Phase 901 is global but carries project 10, so this search follows it to the client. The
    // global search in the next test gives the same row "Not Applicable".
    EXPECT_EQ(phases->Item("901")->ClientName, "Acme");
}

TEST_P(Find_Phases_Tasks, GlobalPhasesAreNotApplicableToAnyClient) {
    auto phases = find_.Get_Global_PhasesFull_By_PhaseName("ADMIN*", false);
    ASSERT_EQ(phases->Count(), 2);
    const clsPhase& admin = *phases->Item("900");
    EXPECT_EQ(admin.ClientID, 0);
    EXPECT_EQ(admin.ClientName, "Not Applicable");
    EXPECT_EQ(admin.ProjectName, "");  // project 0 names no project
    EXPECT_EQ(admin.BudgetTime, "90");  // as stored
    // The project name is still looked up here through the id the phase carries; the client is
    // not, though project 10 has one.
    const clsPhase& extra = *phases->Item("901");
    EXPECT_EQ(extra.ProjectName, "Roof");
    EXPECT_EQ(extra.ClientName, "Not Applicable");
    // No budget was set for this phase. The stored 0 is shown as it is, where the ordinary full
    // search gives an empty text.
    EXPECT_EQ(extra.BudgetTime, "0");
    // Phase 901 is inactive, which leaves 900.
    EXPECT_EQ(find_.Get_Global_PhasesFull_By_PhaseName("*", true)->Count(), 1);
}

TEST_P(Find_Phases_Tasks, FullTasksOfAPhaseNeedTheirWholeHierarchy) {
    // As with the phases, distinct values make a mixed-up column visible. The completion flag and
    // its date are set here because the seeds leave both out.
    Set("UPDATE tblTasks SET StopIndicator = 'Warn', Description = 'D', QXNote = 'N', OvertimeChargeCode = 'OC', "
        "BudgetCost = 2, BudgetCharge = 3, BudgetStopIndicator = 'Stop', BudgetStopDate = '2024 02 02 00:00:00', "
        "TaskComplete = 1, TaskCompleteDate = '2024 02 03 00:00:00' WHERE TaskID = 1000");
    // Phase, project and client rows must all exist for this search to list a task. Phase 100 has
    // the full chain, and the inactive Sketch two is included because the flag is false.
    auto tasks = find_.Get_TasksFull_By_PhaseID_TaskName(100, "*", false);
    EXPECT_EQ(Task_Names(tasks), (Names{"Plan", "Sketch", "Sketch two"}));
    const clsTask& sketch = *tasks->Item("1000");
    EXPECT_EQ(sketch.TaskID, 1000);
    EXPECT_EQ(sketch.PhaseID, 100);
    EXPECT_EQ(sketch.ProjectID, 10);
    EXPECT_EQ(sketch.ClientID, 1);
    EXPECT_EQ(sketch.PhaseName + "/" + sketch.ProjectName + "/" + sketch.ClientName, "Design/Roof/Acme");
    EXPECT_EQ(sketch.BudgetTime, "01:30");
    EXPECT_EQ(sketch.StopIndicator + sketch.Description + sketch.Note + sketch.OvertimeChargeCode, "WarnDNOC");
    EXPECT_DOUBLE_EQ(sketch.BudgetCost, 2);
    EXPECT_DOUBLE_EQ(sketch.BudgetCharge, 3);
    EXPECT_EQ(sketch.BudgetStopIndicator, "Stop");
    EXPECT_EQ(sketch.Budget_StopDate, "2024 02 02 00:00:00");
    EXPECT_EQ(sketch.TaskComplete, 1);
    EXPECT_EQ(sketch.TaskCompleteDate, "2024 02 03 00:00:00");
    EXPECT_EQ(sketch.GlobalTask, "0");
    EXPECT_EQ(tasks->Item("1002")->BudgetTime, "");
    EXPECT_EQ(tasks->Item("1002")->TaskComplete, 0);

    // Sketch two matches the pattern too, and is dropped for being inactive.
    EXPECT_EQ(Task_Names(find_.Get_TasksFull_By_PhaseID_TaskName(100, "SKETCH*", true)), (Names{"Sketch"}));
    // Phases 200 and 500 each hold one task, so both empty results come from the broken chain
    // above them: client 9 is missing for the first, project 55 for the second.
    EXPECT_EQ(find_.Get_TasksFull_By_PhaseID_TaskName(200, "*", false)->Count(), 0);  // no client row
    EXPECT_EQ(find_.Get_TasksFull_By_PhaseID_TaskName(500, "*", false)->Count(), 0);  // no project row
}

TEST_P(Find_Phases_Tasks, TasksByNameLookTheirParentsUpAsFarAsTheyExist) {
    // The three are tasks 1000, 1010 and 2000, in three different phases. Task 2000 was refused by
    // the search within a phase, but is listed here with an empty client name.
    auto sketches = find_.Get_TasksFull_By_TaskName("sketch", false);
    EXPECT_EQ(sketches->Count(), 3);
    const clsTask& orphan = *sketches->Item("2000");
    EXPECT_EQ(orphan.PhaseID, 200);
    EXPECT_EQ(orphan.ProjectID, 20);
    EXPECT_EQ(orphan.ClientID, 9);
    EXPECT_EQ(orphan.ProjectName, "Orphan");
    EXPECT_EQ(orphan.PhaseName, "Survey");
    EXPECT_EQ(orphan.ClientName, "");
    EXPECT_EQ(sketches->Item("1000")->BudgetTime, "01:30");

    auto all = find_.Get_TasksFull_By_TaskName("*", false);
    EXPECT_EQ(all->Count(), 9);
    // The chain is followed until it breaks: the phase row gives its name and project id 55, and
    // with no row for that project its name is empty and the client id 0.
    const clsTask& lost = *all->Item("5000");
    EXPECT_EQ(lost.PhaseID, 500);
    EXPECT_EQ(lost.ProjectID, 55);
    EXPECT_EQ(lost.ClientID, 0);
    EXPECT_EQ(lost.PhaseName, "Lost");
    EXPECT_EQ(lost.ProjectName, "");
    const clsTask& meetings = *all->Item("9000");
    EXPECT_EQ(meetings.PhaseID + meetings.ProjectID + meetings.ClientID, 0);
    EXPECT_EQ(meetings.PhaseName + meetings.ProjectName + meetings.ClientName, "");

    EXPECT_EQ(find_.Get_TasksFull_By_TaskName("*", false, true)->Count(), 3);  // 1020, 9000, 9001
    // The third argument keeps global tasks alone, and the active flag then removes 9001. Meetings
    // comes before Pour although its id is higher, since the order is by name.
    EXPECT_EQ(Task_Names(find_.Get_TasksFull_By_TaskName("*", true, true)), (Names{"Meetings", "Pour"}));
}

TEST_P(Find_Phases_Tasks, GlobalTasksHaveNoParents) {
    // The completion flag is made Null to check that it reads as 0 and raises no error, unlike a
    // Null budget cost.
    Set("UPDATE tblTasks SET TaskComplete = NULL WHERE TaskID = 9001");
    auto tasks = find_.Get_Global_TasksFull_By_TaskName("meet*", false);
    // The loop below would pass on an empty list, so the count is settled first.
    ASSERT_EQ(tasks->Count(), 2);
    for (const auto& t : *tasks) {
        EXPECT_EQ(t->ClientID, 0);
        EXPECT_EQ(t->ProjectID, 0);
        EXPECT_EQ(t->PhaseID, 0);
        EXPECT_EQ(t->ClientName, "Not Applicable");
        EXPECT_EQ(t->ProjectName, "Not Applicable");
        EXPECT_EQ(t->PhaseName, "Not Applicable");
    }
    EXPECT_EQ(tasks->Item("9000")->BudgetTime, "90");  // as stored
    EXPECT_EQ(tasks->Item("9001")->BudgetTime, "0");
    EXPECT_EQ(tasks->Item("9001")->TaskComplete, 0);  // Null
    // A global task under a phase is still "Not Applicable" here.
    EXPECT_EQ(find_.Get_Global_TasksFull_By_TaskName("pour", false)->Item("1020")->PhaseName, "Not Applicable");
    // The two are Pour and Meetings; Meetings extra is inactive.
    EXPECT_EQ(find_.Get_Global_TasksFull_By_TaskName("*", true)->Count(), 2);
}

TEST_P(Find_Phases_Tasks, ANullBudgetFailsEveryFullSearchThatMeetsIt) {
    // The two Nulls behave differently: one in BudgetCost raises a type mismatch, one in
    // BudgetTime does not.
    Set("UPDATE tblTasks SET BudgetCost = NULL WHERE TaskID = 9000");
    Set("UPDATE tblPhases SET BudgetTime = NULL WHERE PhaseID = 102");
    const vb::Error e = Error_Of([&] { find_.Get_TasksFull_By_TaskName("meet*", false); });
    EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
    // The source of the error ends with the method that was called, so a caller can tell which
    // search failed.
    EXPECT_TRUE(Ends_With(e.source, "..clsFindComponent..Get_TasksFull_By_TaskName")) << e.source;
    // One bad row is enough to fail the whole search: tasks 1020 and 9001 match as well, but no
    // list is returned.
    EXPECT_EQ(Error_Of([&] { find_.Get_Global_TasksFull_By_TaskName("*", false); }).number, vb::vbErrTypeMismatch);
    EXPECT_EQ(find_.Get_TasksFull_By_PhaseID_TaskName(100, "*", false)->Count(), 3);  // does not meet it
    // A Null budget time is no error: "0" in hours and minutes.
    EXPECT_EQ(find_.Get_PhasesFull_By_ProjectID_PhaseName(10, "build", false)->Item("102")->BudgetTime, "0");
}

TEST_P(Find_Phases_Tasks, AQuoteInAPatternMatchesNamesHoldingIt) {
    // The name is stored through a parameter, so its quotes need no doubling here.
    Add_Task(1003, 100, "O'Neil's job");
    // The quote has to reach the comparison as an ordinary character. If it closed a text inside
    // the statement, the search would fail or match something else. The full and the light search
    // are both tried.
    EXPECT_EQ(Task_Names(find_.Get_TasksFull_By_PhaseID_TaskName(100, "o'neil*", false)), (Names{"O'Neil's job"}));
    EXPECT_EQ(Values(find_.Get_Tasks_By_PhaseID_TaskName(100, "*'s*", false)), (Names{"O'Neil's job"}));
}

// Runs the tests above once for each engine, so an expected list must hold on all of them, sorting
// and letter case included.
INSTANTIATE_TEST_SUITE_P(Engines, Find_Phases_Tasks, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// The figures the budget check reads: the week as saved per level, the
// running totals of the week's ids and of a list of ids, and the budgets of
// a list of ids, with their Null replacements, date bounds and level words.
#include <gtest/gtest.h>

#include "services/timesheets/tests/Budget_Fixture.h"

namespace budget_test {
namespace {

using M = clsTS_Budget_Manager;

// Checks the reading side of the budget manager against figures small enough to add by hand. Each
// test books entries with Entry or writes totals and budgets straight into the level tables, calls
// the manager, and compares the returned arrays. Those arrays are indexed field first and row
// second, both from 1, so UBound2 is the number of rows found and 0 means none. The whole suite
// runs once per database engine.
const vb::Date kMonday = vb::DateSerial(2003, 3, 10);

// GoogleTest builds a new fixture object for each test, so no test sees figures that another left
// in manager.
class Budget_Figures : public Budget_Test {
protected:
    void SetUp() override {
        Budget_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // test the inserts below would still run, on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Standard_Hierarchy();
        Add_Week(1, 7, kMonday);
    }
    // Every entry goes to timesheet 1, whatever the resource, so a test that books for resource 8
    // shows that the sums filter on the resource and not just on the week.
    void Entry(long task, vb::Date day, long line, double charge, double cost, long minutes, long resource = 7) {
        Cn().Execute("INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, "
                     "TaskID, CurrentCharge, CurrentCost, TimeInMins, LineNum) VALUES (1, ?, ?, 1, 2, 3, ?, ?, ?, ?, ?)",
                     {Date_Param(day), Long_Param(resource), Long_Param(task), Double_Param(charge),
                      Double_Param(cost), Long_Param(minutes), Long_Param(line)});
    }
    // Fields 1 to 4 of a row are id, charge, cost and minutes, compared as text.
    static std::vector<std::string> Row(const Budget_Array& a, long r) { return {a(1, r), a(2, r), a(3, r), a(4, r)}; }
    M manager;
};

TEST_P(Budget_Figures, TheWeekAsSavedIsSummedPerIdFromTheStartDateToBeforeTheEndDate) {
    Entry(10, kMonday, 0, 10.5, 4, 60);                         // the start date counts
    Entry(10, vb::DateAdd("d", 2, kMonday), 0, 5, 1, 30);
    Entry(11, vb::DateAdd("d", 6, kMonday), 1, 2, 2, 15);
    Entry(11, vb::DateAdd("d", 7, kMonday), 1, 100, 100, 100);  // the end date does not
    Entry(10, kMonday, 5, 100, 100, 100, /*resource=*/8);       // nor another resource

    const Budget_Array tasks = manager.Cm_TS_Values_Get(7, kMonday, vb::DateAdd("d", 7, kMonday), "Task");
    ASSERT_EQ(2, tasks.UBound2());
    // Task 10 adds up its two entries inside the range: charge 10.5 + 5 = 15.5, cost 4 + 1 = 5,
    // minutes 60 + 30 = 90.
    EXPECT_EQ((std::vector<std::string>{"10", "15.5", "5", "90"}), Row(tasks, 1));
    EXPECT_EQ((std::vector<std::string>{"11", "2", "2", "15"}), Row(tasks, 2));
    // Both tasks lie under phase 3, so their rows merge into one: 15.5 + 2 = 17.5, 5 + 2 = 7 and
    // 90 + 15 = 105. The lower-case word also shows that the level is matched without regard to
    // case.
    const Budget_Array phases = manager.Cm_TS_Values_Get(7, kMonday, vb::DateAdd("d", 7, kMonday), "phase");
    ASSERT_EQ(1, phases.UBound2());
    EXPECT_EQ((std::vector<std::string>{"3", "17.5", "7", "105"}), Row(phases, 1));

    // The running totals of the ids the week books, not of the others.
    Set_Totals(M::Task, 10, 1.25, 2, 3);
    Set_Totals(M::Task, 11, 4, 5, 6);
    // The range covers Monday alone, when resource 7 booked only task 10, so task 11 is left out
    // although it has totals. The figures are the stored totals, 1.25 and not the 10.5 booked that
    // day.
    const Budget_Array totals = manager.Cm_Total_Values_Get(7, kMonday, vb::DateAdd("d", 1, kMonday), "TASK");
    ASSERT_EQ(1, totals.UBound2());
    EXPECT_EQ((std::vector<std::string>{"10", "1.25", "2", "3"}), Row(totals, 1));
}

TEST_P(Budget_Figures, AnEntryWithoutItsLevelRowCountsOnlyForTheOtherLevels) {
    Entry(10, kMonday, 0, 10, 4, 60);
    Cn().Execute("DELETE FROM tblClients WHERE ClientID = 1");
    const vb::Date end = vb::DateAdd("d", 7, kMonday);
    // The entry still names client 1, but with the client's record gone the level has nothing to
    // report: the result is an array without rows, not an error. The project's record remains, so
    // that level still counts the entry.
    EXPECT_EQ(0, manager.Cm_TS_Values_Get(7, kMonday, end, "Client").UBound2());
    EXPECT_EQ(0, manager.Cm_Total_Values_Get(7, kMonday, end, "Client").UBound2());
    EXPECT_EQ(1, manager.Cm_TS_Values_Get(7, kMonday, end, "Project").UBound2());
}

TEST_P(Budget_Figures, ALevelWordOutsideTheFourIsRefusedBeforeAnyStatement) {
    for (bool totals : {false, true}) {
        const vb::Error e = Error_Of([&] {
            totals ? manager.Cm_Total_Values_Get(7, kMonday, kMonday, "Resource")
                   : manager.Cm_TS_Values_Get(7, kMonday, kMonday, "Resource");
        });
        EXPECT_EQ(-2147221447, e.number);  // 0x80040039
        EXPECT_EQ("Incorrect RecordSet Type Specified in Function Call Parameter List", e.description);
        // The source lists the inner member first and the public member that called it after, so
        // the text depends on the call path; renaming either one breaks this.
        EXPECT_EQ(std::string(".clsTimesheets_Budgets_Manager.Cm_Values_Get.clsTimesheets_Budgets_Manager.") +
                      (totals ? "Cm_Total_Values_Get" : "Cm_TS_Values_Get"),
                  e.source);
    }
}

TEST_P(Budget_Figures, TotalsOfAListGiveOneRowPerIdThatExists) {
    Set_Totals(M::Task, 10, 7.5, 3, 45);
    Cn().Execute("UPDATE tblTasks SET TotalCharge = NULL, TotalCost = NULL, TotalTime = NULL WHERE TaskID = 11");
    // Unsorted, with 10 twice and 99 unknown: the result has one row each for 10 and 11, in id
    // order.
    const Budget_Array list = Budget_Array::Of_Rows(1, {{"11"}, {"10"}, {"10"}, {"99"}});
    const Budget_Array empty(1, 0);
    Budget_Array clients, projects, phases, tasks;
    manager.TS_Total_Cm_Values_Get(empty, empty, empty, list, clients, projects, phases, tasks);
    EXPECT_EQ(0, clients.UBound2());
    // An empty list still gives an array with its four fields, so callers can read its bounds.
    EXPECT_EQ(4, clients.UBound1());
    ASSERT_EQ(2, tasks.UBound2());
    EXPECT_EQ((std::vector<std::string>{"10", "7.5", "3", "45"}), Row(tasks, 1));
    EXPECT_EQ((std::vector<std::string>{"11", "0", "0", "0"}), Row(tasks, 2));  // Null totals read as 0
}

TEST_P(Budget_Figures, BudgetsOfAListWithTheirNullReplacementsAndStopDate) {
    Cn().Execute("UPDATE tblProjects SET BudgetCharge = NULL, BudgetCost = NULL, BudgetTime = NULL, "
                 "BudgetStopIndicator = NULL, BudgetStopDate = NULL WHERE ProjectID = 2");
    Set_Budget(M::Task, 10, 150.5, 60, 630, "Future", "2004 03 03 00:00:00");
    Set_Budget(M::Task, 11, 1, 2, 3, "Warn", "");
    const Budget_Array empty(1, 0);
    vb::Array2D clients, projects, phases, tasks;
    manager.TS_Budgets_Get(empty, Budget_Array::Of_Rows(1, {{"2"}}), empty,
                           Budget_Array::Of_Rows(1, {{"11"}, {"10"}, {"11"}, {"98"}}), clients, projects, phases, tasks);

    EXPECT_EQ(0, clients.UBound2());
    EXPECT_EQ(7, clients.UBound1());
    ASSERT_EQ(1, projects.UBound2());
    EXPECT_EQ(2, vb::CLng(projects(1, 1)));
    // Fields 2 to 4 are the charge, cost and time budgets, whose Nulls read as 0; the Null
    // indicator and stop date read as empty text.
    for (int f = 2; f <= 4; ++f) EXPECT_EQ(0.0, vb::CDbl(projects(f, 1))) << f;
    EXPECT_EQ("", vb::Text(projects(5, 1)));
    EXPECT_EQ("Alpha", vb::Text(projects(6, 1)));
    EXPECT_EQ("", vb::Text(projects(7, 1)));

    // The list named 11 first and twice, and 98 does not exist, so row 1 is task 10 and row 2 is
    // task 11.
    ASSERT_EQ(2, tasks.UBound2());
    EXPECT_EQ(10, vb::CLng(tasks(1, 1)));
    EXPECT_EQ(150.5, vb::CDbl(tasks(2, 1)));
    EXPECT_EQ(630, vb::CLng(tasks(4, 1)));
    EXPECT_EQ("Future", vb::Text(tasks(5, 1)));
    EXPECT_EQ("Drawing", vb::Text(tasks(6, 1)));
    EXPECT_EQ("2004 03 03 00:00:00", vb::Text(tasks(7, 1)));
    EXPECT_EQ("", vb::Text(tasks(7, 2)));
}

// A stop date in the stored form comes back as it is; another form that
// reads as a date comes back in the stored form.
TEST_P(Budget_Figures, StopDatesComeBackInTheStoredForm) {
    // The cases cover text already in the stored form, blanks around it, dashes in place of
    // spaces, and a leap day that must survive as a real date.
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {{"2004 03 03 14:05:09", "2004 03 03 14:05:09"},
                 {" 2004 12 31 00:00:00 ", "2004 12 31 00:00:00"},
                 {"2004-03-03 14:05:09", "2004 03 03 14:05:09"},
                 {"2004 02 29 00:00:00", "2004 02 29 00:00:00"}};
    for (const auto& c : cases) {
        Set_Budget(M::Task, 10, 150.5, 60, 630, "Future", c.stored);
        vb::Array2D clients, projects, phases, tasks;
        const Budget_Array empty(1, 0);
        manager.TS_Budgets_Get(empty, empty, empty, Budget_Array::Of_Rows(1, {{"10"}}), clients, projects, phases,
                               tasks);
        ASSERT_EQ(1, tasks.UBound2()) << c.stored;
        EXPECT_EQ(c.read, vb::Text(tasks(7, 1))) << c.stored;
        // Ties the manager's result to the shared formatter, so a change to only one of them shows
        // up here.
        EXPECT_EQ(General::Format_Date_SQL(vb::Variant(std::string(c.stored))), vb::Text(tasks(7, 1))) << c.stored;
    }
}

TEST_P(Budget_Figures, TheUncalledMembersReadAndAddToTheTotals) {
    Set_Totals(M::Task, 10, 7.5, 3, 45);
    // The amounts are added to the totals set above: 7.5 + 2.5 = 10, 3 + 1 = 4 and 45 + 15 = 60.
    // 2.5 and 1.0 are exact in single precision, so the results can be compared for equality.
    EXPECT_FALSE(manager.TS_CmValues_Set(1, 2, 3, 10, 2.5f, 1.0f, 15));
    double charge = 0, cost = 0;
    long time = 0;
    manager.TS_CmValues_Get(7, vb::Variant(1), 2, 3, 10, charge, cost, time);
    EXPECT_EQ(10.0, charge);
    EXPECT_EQ(4.0, cost);
    EXPECT_EQ(60, time);
    // The same call also adds to the levels above the task: client 1 started at 0 and now holds
    // the 15 minutes.
    EXPECT_EQ(15, vb::CLng(Totals(M::Client, 1).time));
    // An unknown task must overwrite the 60 left in time by the read before it, not leave it
    // standing.
    manager.TS_CmValues_Get(7, vb::Variant(1), 2, 3, 99, charge, cost, time);
    EXPECT_EQ(0, time);
}

// TEST_P only defines the tests; this line supplies the engines they run on, and without it none
// of them would run.
INSTANTIATE_TEST_SUITE_P(Engines, Budget_Figures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace budget_test

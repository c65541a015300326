// Saving weeks the way the timesheet window does, and what that does to the
// running totals of the four levels: the adjustments of a save, their
// application inside the save's transaction, rollbacks, the save on moving
// to another week, and a budget check that fails.
#include <gtest/gtest.h>

#include "services/timesheets/tests/Budget_Fixture.h"

namespace budget_test {
namespace {

using M = clsTS_Budget_Manager;

// The two weeks lie seven days apart and are stored under the ids 1 and 2. Day 0 of a line is the
// week's own date, so 10 March for week 1.
const vb::Date kWeek1 = vb::DateSerial(2003, 3, 10);
const vb::Date kWeek2 = vb::DateSerial(2003, 3, 17);
constexpr long kResource = 7;

// Every test starts with week 1 open for one resource and nothing saved. The window and the tests
// share one manager, which is how a test can read the adjustments that the window's own check has
// just worked out.
class Budget_Save : public Budget_Test {
protected:
    // A skip or a fatal failure in the base set-up only leaves that function, so it has to be
    // asked for again here. Without the early return the rows below would be added on a set-up
    // that never finished.
    void SetUp() override {
        Budget_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Standard_Hierarchy();
        Add_Week(1, kResource, kWeek1);
        Add_Week(2, kResource, kWeek2);
        window = std::make_unique<Timesheet_Window>(Cn(), manager, kResource);
        // The week is opened before any test body runs, so a test may save or move away at once,
        // without a budget check first.
        window->Open_Week(1, kWeek1);
    }

    // Totals of one id as charge/cost/time numbers (Null as -1, to tell it apart).
    std::vector<double> Of(Level level, long id) {
        // No total expected in these tests is negative, so -1 can only stand for Null. That keeps
        // a Null total apart from a total of 0.
        const Figures f = Totals(level, id);
        auto n = [](const vb::Variant& v) { return v.IsNull() ? -1.0 : vb::CDbl(v); };
        return {n(f.charge), n(f.cost), n(f.time)};
    }
    // The fields of an adjustment run id, charge, cost, time, while a day's cell is written
    // minutes, charge, cost. The row is compared as texts, so the way a number is written counts
    // too.
    static std::vector<std::string> Row(const Budget_Array& a, long r) { return {a(1, r), a(2, r), a(3, r), a(4, r)}; }

    // Task 10 with 100 charge, 40 cost and 420 minutes over two days.
    std::vector<Line> Week_A() { return {Standard_Line(10, {{0, {300, 70, 30}}, {1, {120, 30, 10}}})}; }

    // The window is given this manager when it is built, so the manager is declared first: members
    // are destroyed in reverse order, and the window goes before the manager it works with.
    M manager;
    std::unique_ptr<Timesheet_Window> window;
};

// With nothing saved before, the whole week is the change: charge 70 + 30 = 100, cost 30 + 10 =
// 40, time 300 + 120 = 420. One task's week must show up in its phase, project and client as well.
TEST_P(Budget_Save, AFirstSaveAddsTheNewSumsToEveryLevel) {
    ASSERT_TRUE(window->Apply(Week_A()));
    EXPECT_TRUE(window->Save_Errors().empty());
    for (Level level : kAllLevels) {
        // The ids of the hierarchy used here are client 1, project 2 and phase 3, which is the
        // level's value plus one. The task is the exception, with id 10.
        const long id = level == M::Task ? 10 : level + 1;
        EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(level, id)) << Table_Of(level);
    }
    // A task without lines keeps a total of 0 rather than Null, which would read as -1.
    EXPECT_EQ((std::vector<double>{0, 0, 0}), Of(M::Task, 11));
}

TEST_P(Budget_Save, ASaveMovesEachTotalByNewMinusSaved) {
    ASSERT_TRUE(window->Apply(Week_A()));
    const std::vector<Line> b = {Standard_Line(10, {{0, {300, 70, 30}}, {1, {120, 30, 10}}, {4, {210, 50, 20}}})};

    // Check, save and reopening are called one by one here, so that the adjustments can be read
    // after the check has filled them and before the save uses them.
    ASSERT_FALSE(window->Budget_Check(b).refused);
    const Budget_Array& adjustments = manager.State(M::Task).Adjustments;
    ASSERT_EQ(1, adjustments.UBound2());
    // The new week sums to 150, 60 and 630, the saved one to 100, 40 and 420. The adjustment is
    // the difference, 50, 20 and 210, not the new sums.
    EXPECT_EQ((std::vector<std::string>{"10", "50", "20", "210"}), Row(adjustments, 1));
    window->Save_Timesheet(b);
    window->Open_Week(1, kWeek1);

    for (Level level : kAllLevels) {
        const long id = level == M::Task ? 10 : level + 1;
        EXPECT_EQ((std::vector<double>{150, 60, 630}), Of(level, id)) << Table_Of(level);
    }
    EXPECT_TRUE(Totals_Match_Stored_Rows());
}

// An id whose sums do not change still gets its row of adjustments, filled with zeros. Saving the
// same week twice more must therefore leave the totals at the sums of one week.
TEST_P(Budget_Save, ReSavingAnUnchangedWeekChangesNothing) {
    ASSERT_TRUE(window->Apply(Week_A()));
    ASSERT_FALSE(window->Budget_Check(Week_A()).refused);
    const Budget_Array& adjustments = manager.State(M::Phase).Adjustments;
    ASSERT_EQ(1, adjustments.UBound2());
    EXPECT_EQ((std::vector<std::string>{"3", "0", "0", "0"}), Row(adjustments, 1));
    window->Save_Timesheet(Week_A());
    window->Open_Week(1, kWeek1);
    ASSERT_TRUE(window->Apply(Week_A()));
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Task, 10));
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Client, 1));
}

// The adjustments cover the ids of the saved week as well as those of the new one. Task 10 has no
// line any more, yet needs its row of -100, -40 and -420, or its total would keep hours that are
// no longer stored.
TEST_P(Budget_Save, ALineMovedToAnotherTaskTakesItsSumsWithIt) {
    ASSERT_TRUE(window->Apply(Week_A()));
    const std::vector<Line> moved = {Standard_Line(11, {{0, {300, 70, 30}}, {1, {120, 30, 10}}})};
    ASSERT_FALSE(window->Budget_Check(moved).refused);
    const Budget_Array& tasks = manager.State(M::Task).Adjustments;
    ASSERT_EQ(2, tasks.UBound2());
    EXPECT_EQ((std::vector<std::string>{"10", "-100", "-40", "-420"}), Row(tasks, 1));
    EXPECT_EQ((std::vector<std::string>{"11", "100", "40", "420"}), Row(tasks, 2));
    // Tasks 10 and 11 share phase 3, so at that level the loss and the gain cancel out in a single
    // row.
    EXPECT_EQ((std::vector<std::string>{"3", "0", "0", "0"}), Row(manager.State(M::Phase).Adjustments, 1));
    window->Save_Timesheet(moved);
    window->Open_Week(1, kWeek1);

    EXPECT_EQ((std::vector<double>{0, 0, 0}), Of(M::Task, 10));
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Task, 11));
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Phase, 3));
}

// With no new lines at all, the ids can only come from what was saved. Each level then gets 0
// minus the saved sums, which brings its total back to 0.
TEST_P(Budget_Save, AnEmptiedWeekTakesOffWhatItHadSaved) {
    ASSERT_TRUE(window->Apply(Week_A()));
    ASSERT_FALSE(window->Budget_Check({}).refused);
    EXPECT_EQ((std::vector<std::string>{"1", "-100", "-40", "-420"}), Row(manager.State(M::Client).Adjustments, 1));
    window->Save_Timesheet({});
    window->Open_Week(1, kWeek1);
    for (Level level : kAllLevels) EXPECT_EQ((std::vector<double>{0, 0, 0}), Of(level, level == M::Task ? 10 : level + 1));
}

// An amount added to Null gives Null, so the project's total does not turn into 100 as if it had
// been 0. The phase below it is still adjusted, so one Null level does not hold up the others.
TEST_P(Budget_Save, ANullRunningTotalStaysNull) {
    Cn().Execute("UPDATE tblProjects SET TotalCharge = NULL, TotalCost = NULL, TotalTime = NULL");
    ASSERT_TRUE(window->Apply(Week_A()));
    EXPECT_EQ((std::vector<double>{-1, -1, -1}), Of(M::Project, 2));
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Phase, 3));
}

TEST_P(Budget_Save, ARollbackAfterTheApplyLeavesEveryTotalAsItWas) {
    ASSERT_TRUE(window->Apply(Week_A()));
    const std::vector<Line> b = {Standard_Line(11, {{2, {60, 5, 1}}})};
    // Apply gives true because the budgets did not refuse the week. The failure of the save itself
    // shows only in Save_Errors, so both have to be looked at.
    ASSERT_TRUE(window->Apply(b, nullptr, [] { vb::Raise(vb::vbErrApplication, "test", "the commit failed"); }));
    ASSERT_EQ(1u, window->Save_Errors().size());
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Task, 10));
    EXPECT_EQ((std::vector<double>{0, 0, 0}), Of(M::Task, 11));
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Client, 1));
    // The next save starts from the week as it stands, not as it nearly was.
    ASSERT_TRUE(window->Apply(b));
    // The second try must again take off the 100, 40 and 420 of task 10 and add 5, 1 and 60 to
    // task 11. Had the failed save been taken for the saved state, the difference would be 0 and
    // nothing would move.
    EXPECT_EQ((std::vector<double>{0, 0, 0}), Of(M::Task, 10));
    EXPECT_EQ((std::vector<double>{5, 1, 60}), Of(M::Task, 11));
    EXPECT_TRUE(Totals_Match_Stored_Rows());
}

// The window saves pending changes without a budget check when it moves to
// another week; that save's changes must reach the totals once, and the
// adjustments of the save before must not be added again.
TEST_P(Budget_Save, EveryApplyAddsTheChangesOfItsOwnSaveOnce) {
    ASSERT_TRUE(window->Apply(Week_A()));
    const std::vector<Line> changed = {Standard_Line(10, {{0, {300, 70, 30}}}), Standard_Line(11, {{3, {45, 9, 3}}})};
    // The lines handed to a move are saved in the week being left, here week 1. Task 10 drops to
    // 70, 30 and 300, and task 11 gains 9, 3 and 45.
    window->Move_To(2, kWeek2, changed);
    EXPECT_TRUE(Totals_Match_Stored_Rows());
    EXPECT_EQ((std::vector<double>{70, 30, 300}), Of(M::Task, 10));

    // Week 2 now adds 2, 1 and 30 to task 10, which makes 72, 31 and 330 over both weeks.
    ASSERT_TRUE(window->Apply({Standard_Line(10, {{1, {30, 2, 1}}})}));
    EXPECT_TRUE(Totals_Match_Stored_Rows());
    // Leaving week 2 replaces its line by 1, 1 and 15, so task 10 goes to 71, 31 and 315.
    window->Move_To(1, kWeek1, std::vector<Line>{Standard_Line(10, {{1, {15, 1, 1}}})});
    EXPECT_TRUE(Totals_Match_Stored_Rows());
    // An empty list is a pending change that clears week 1, unlike no list at all, which means
    // nothing to save. Only the 1, 1 and 15 of week 2 remain, and the last save replaces them by
    // 100, 40 and 420.
    window->Move_To(2, kWeek2, std::vector<Line>{});
    ASSERT_TRUE(window->Apply(Week_A()));
    EXPECT_TRUE(Totals_Match_Stored_Rows());
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Task, 10));
    EXPECT_EQ((std::vector<double>{0, 0, 0}), Of(M::Task, 11));
}

// The adjustments must be worked out in the save itself, since no check has run before it that
// could have left any behind.
TEST_P(Budget_Save, AMoveSaveWithNoCheckSinceTheWindowOpenedStillCounts) {
    window->Move_To(2, kWeek2, Week_A());
    EXPECT_TRUE(window->Save_Errors().empty());
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Client, 1));
    EXPECT_TRUE(Totals_Match_Stored_Rows());
}

TEST_P(Budget_Save, ASecondApplyInTheSameSaveAddsNothing) {
    // The callback runs after the save has applied its adjustments and before it commits. If they
    // were still pending then, task 10 would end at 200, 80 and 840.
    ASSERT_TRUE(window->Apply(Week_A(), nullptr, [&] { manager.Budgets_Apply_Adjustments(); }));
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Task, 10));
}

// A budget check that raises is a refusal: the window, which reads it as
// none, goes on to save, and the apply refuses the save inside it.
TEST_P(Budget_Save, AFailedCheckRefusesTheSaveAndAppliesNothing) {
    ASSERT_TRUE(window->Apply(Week_A()));
    Set_Budget(M::Task, 10, 1, 0, 0, "Future", "2003 03 01 00:00:00");
    const std::vector<Line> b = {Standard_Line(10, {{0, {300, 70, 30}}, {2, {60, 10, 1}}})};

    // The function passed in turns the week's dates into texts for the check. One that cannot be
    // read as a date makes the validation of task 10's budget raise a type mismatch.
    const Check_Result check = window->Budget_Check(b, [](vb::Date) { return std::string("not a date"); });
    ASSERT_EQ(1u, check.errors.size());
    EXPECT_EQ(vb::vbErrTypeMismatch, check.errors[0].number);
    EXPECT_TRUE(Ends_With(check.errors[0].source, ".clsTimesheets_Budgets_Manager.Budgets_Validation_Task_Budget"));
    EXPECT_FALSE(check.refused);  // what the window makes of it
    window->Save_Timesheet(b);
    ASSERT_EQ(1u, window->Save_Errors().size());
    EXPECT_EQ(vb::vbObjectError + 58, window->Save_Errors()[0].number);
    EXPECT_EQ(".clsTimesheets_Budgets_Manager.Budgets_Apply_Adjustments..Business Services..clsTS_Grid_Manager.."
              "Timesheet_Save",
              window->Save_Errors()[0].source);
    // The rows are rolled back along with the totals: 420 minutes are still stored, not the 360 of
    // the refused week.
    EXPECT_EQ("420", vb::Text(Stored(M::Task, 10).time));  // the rows as they were
    EXPECT_EQ((std::vector<double>{100, 40, 420}), Of(M::Task, 10));

    // Once the week is reloaded, a sound check lets the next save through.
    window->Open_Week(1, kWeek1);
    Set_Budget(M::Task, 10, 0, 0, 0, "");
    ASSERT_TRUE(window->Apply(b));
    // The window keeps its errors from one save to the next, so a count that is still 1 means that
    // this save added none.
    EXPECT_EQ(1u, window->Save_Errors().size());
    EXPECT_EQ((std::vector<double>{80, 31, 360}), Of(M::Task, 10));
}

// Here the check fails earlier, while the budgets are being read, and not in the validation of one
// of them. The bad date sits on the project alone, yet the task's rows and total stay untouched
// too.
TEST_P(Budget_Save, ABudgetThatCannotBeReadRefusesTheSaveToo) {
    Cn().Execute("UPDATE tblProjects SET BudgetStopDate = 'never' WHERE ProjectID = 2");
    const Check_Result check = window->Budget_Check(Week_A());
    ASSERT_EQ(1u, check.errors.size());
    EXPECT_TRUE(Ends_With(check.errors[0].source, ".TS_Budgets_Get.clsTimesheets_Budgets_Manager.Budgets_Compare"))
        << check.errors[0].source;
    window->Save_Timesheet(Week_A());
    ASSERT_EQ(1u, window->Save_Errors().size());
    // A sum over no rows is Null, which tells a week never stored from one stored with 0 minutes.
    EXPECT_TRUE(Stored(M::Task, 10).time.IsNull());  // no rows were stored
    EXPECT_EQ((std::vector<double>{0, 0, 0}), Of(M::Task, 10));
}

// A manager that was never given a week has arrays without bounds, so the apply raises instead of
// passing for a save with nothing to add.
TEST_P(Budget_Save, AnApplyBeforeAnyWeekWasRecordedFails) {
    M fresh;
    EXPECT_EQ(vb::vbErrSubscriptOutOfRange, Error_Of([&] { fresh.Budgets_Apply_Adjustments(); }).number);
}

INSTANTIATE_TEST_SUITE_P(Engines, Budget_Save, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace budget_test

// The budget validation of a save: warn, stop and future responses with
// their codes and texts, the indicator read trimmed and without regard to
// case, budgets of 0 meaning no check, the stop date compared by calendar
// day, the response filter and the task level's future rule.
#include <gtest/gtest.h>

#include "services/timesheets/tests/Budget_Fixture.h"

namespace budget_test {
namespace {

using M = clsTS_Budget_Manager;
using Responses = std::vector<std::pair<long, std::string>>;

constexpr long kResource = 7;
const vb::Date kWeek = vb::DateSerial(2005, 9, 26);  // Monday; Friday is 30 September

// The texts are compared word for word. The Stop wording also serves refusals under the Future
// indicator, where just the code changes: a time refusal is 8 under Stop and 9 under Future.
const std::string kAlphaTimeStop = "Project Alpha can't be used, the time budget has been exceeded.";
const std::string kAlphaTimeWarn = "The time budget for Project Alpha has been exceeded.";
const std::string kAlphaChargesStop = "Project Alpha can't be used, the charges budget has been exceeded.";
const std::string kAlphaChargesWarn = "The charges budget for Project Alpha has been exceeded.";
const std::string kAlphaCostsStop = "Project Alpha can't be used, the costs budget has been exceeded.";

class Budget_Validation : public Budget_Test {
protected:
    // A skip or fatal failure in the base set-up only returns from that function, so it is tested
    // again here before anything touches the database. The window comes last because it needs the
    // connection and an existing week 1.
    void SetUp() override {
        Budget_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Standard_Hierarchy();
        Add_Week(1, kResource, kWeek);
        window = std::make_unique<Timesheet_Window>(Cn(), manager, kResource);
        window->Open_Week(1, kWeek);
    }
    // Moves the window to another week (for entries on other dates); the
    // check reads entries by date, not by timesheet.
    void Open(vb::Date monday) { window->Open_Week(2, monday); }
    // Fails the test on a reported error, then hands back the responses alone. Tests that also
    // need the refused flag call Budget_Check themselves.
    Responses Check(const std::vector<Line>& lines) {
        const Check_Result result = window->Budget_Check(lines);
        EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors[0].description);
        return result.responses;
    }

    // The window works on this same manager, so a test can read the manager's validation lists
    // after a check. Declared before the window, it is also destroyed after it.
    M manager;
    std::unique_ptr<Timesheet_Window> window;
};

// ---- warn and stop, on the project level ----

struct Budget_Case {
    const char* name;
    // Variants, so that a case can give Null as well as a number.
    vb::Variant charge_budget, cost_budget, time_budget;
    vb::Variant indicator;
    double total_charge;  // what earlier weeks booked
    long total_time;
    Cell entry;           // the one entry of this save, on Monday
    Responses expected;
};

// The entry adds 60 minutes, a charge of 10 and a cost of 5 to the earlier totals. With 60 minutes
// booked before, the sum is 120: a budget of 120 passes and 119 is exceeded. For charges, 15 + 10
// = 25 exceeds 20. When all three measures are over, the responses come as charges, costs, time.
const Budget_Case kBudgetCases[] = {
    {"ZeroBudgetMeansNoCheck", 0, 0, 0, "Stop", 1e6, 100000, {60, 10, 5}, {}},
    {"NegativeBudgetMeansNoCheck", -1, -1, -1, "Stop", 1e6, 100000, {60, 10, 5}, {}},
    {"EmptyBudgetMeansNoCheck", vb::Null, vb::Null, vb::Null, "Stop", 1e6, 100000, {60, 10, 5}, {}},
    {"ReachingTheBudgetIsWithinIt", 0, 0, 120, "Stop", 0, 60, {60, 10, 5}, {}},
    {"OneMinuteOverStops", 0, 0, 119, "Stop", 0, 60, {60, 10, 5}, {{8, kAlphaTimeStop}}},
    {"WarnIsTrimmed", 0, 0, 100, "  Warn ", 0, 60, {60, 10, 5}, {{10, kAlphaTimeWarn}}},
    {"WarnIgnoresCase", 20, 0, 0, "WARN", 15, 0, {60, 10, 5}, {{2, kAlphaChargesWarn}}},
    {"StopIgnoresCase", 20, 0, 0, " sTOP", 15, 0, {60, 10, 5}, {{0, kAlphaChargesStop}}},
    {"AnEmptyIndicatorGivesNothing", 1, 1, 1, "", 15, 60, {60, 10, 5}, {}},
    {"AnotherWordGivesNothing", 1, 1, 1, "Halt", 15, 60, {60, 10, 5}, {}},
    {"EachMeasureGivesItsOwnResponseInOrder", 1, 1, 1, "Stop", 15, 60, {60, 10, 5},
     {{0, kAlphaChargesStop}, {4, kAlphaCostsStop}, {8, kAlphaTimeStop}}},
};

TEST_P(Budget_Validation, WarnAndStopFollowTheProjectsIndicator) {
    for (const Budget_Case& c : kBudgetCases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each round sets both the budget and the totals of
        // project 2 anew; a value left from the round before would change the sum. The earlier
        // cost total is 0 throughout, so the entry's own 5 is what exceeds a cost budget of 1.
        Set_Budget(M::Project, 2, c.charge_budget, c.cost_budget, c.time_budget, c.indicator);
        Set_Totals(M::Project, 2, c.total_charge, 0, c.total_time);
        EXPECT_EQ(c.expected, Check({Standard_Line(10, {{0, c.entry}})}));
    }
}

TEST_P(Budget_Validation, ASaveThatLowersATotalStillOverItsBudgetIsAnswered) {
    // The first save runs before the budget exists, so it cannot be stopped itself. The later
    // check has to replace these stored entries, not add to them: 300 + 200 = 500 minutes. A total
    // that falls but stays above 400 is still refused.
    ASSERT_TRUE(window->Apply({Standard_Line(10, {{0, {300, 10, 5}}, {1, {300, 10, 5}}})}));
    Set_Budget(M::Project, 2, 0, 0, 400, "Stop");
    const Check_Result check = window->Budget_Check({Standard_Line(10, {{0, {300, 10, 5}}, {1, {200, 10, 5}}})});
    EXPECT_EQ((Responses{{8, kAlphaTimeStop}}), check.responses);  // 600 - 100 is still over 400
    EXPECT_TRUE(check.refused);
}

// Task 11 has 60 saved minutes against a budget of 1, but the new save carries task 10 alone. Just
// the entities on the lines being saved are judged, so the overrun on task 11 gives no response.
TEST_P(Budget_Validation, ALineRemovedSinceTheLastSaveIsNotJudged) {
    ASSERT_TRUE(window->Apply({Standard_Line(10, {{0, {60, 10, 5}}}), Standard_Line(11, {{0, {60, 10, 5}}})}));
    Set_Budget(M::Task, 11, 0, 0, 1, "Stop");
    EXPECT_EQ(Responses{}, Check({Standard_Line(10, {{0, {60, 10, 5}}})}));
}

TEST_P(Budget_Validation, AWeekWithoutLinesAnswersNothing) {
    Set_Budget(M::Client, 1, 1, 1, 1, "Stop");
    Set_Totals(M::Client, 1, 100, 100, 100);
    EXPECT_EQ(Responses{}, Check({}));
    // After a check without lines the client list exists and is empty. Without any check, reading
    // a validation list raises an error instead, as the last test shows.
    EXPECT_EQ(0, manager.Budgets_Validation_Client_Budget()->Count());
}

// ---- future ----

struct Future_Case {
    const char* name;
    vb::Variant stop_date;
    vb::Date week;
    std::vector<int> days;  // offsets of the entries in the week
    // Entries refused for one reason share a response, so this counts expected responses and is 0
    // or 1.
    size_t refusals;
};

// Offset 4 from Monday 26 September is the 30th and passes; offset 5 is 1 October and is refused.
// 3 October plus 6 is the 9th, refused against 10 September although 9 is less than 10, so whole
// dates must be compared and not day numbers. An empty or Null stop date refuses the entry.
const Future_Case kFutureCases[] = {
    {"TheStopDateItselfPasses", "2005 09 30 00:00:00", kWeek, {4}, 0},
    {"TheDayAfterIsRefused", "2005 09 30 00:00:00", kWeek, {5}, 1},
    {"AMonthLaterIsRefused", "2005 09 10 00:00:00", vb::DateSerial(2005, 10, 3), {6}, 1},
    {"TwoDaysBeforePasses", "2005 09 10 00:00:00", vb::DateSerial(2005, 9, 5), {3}, 0},
    {"NoStopDateRefusesEveryEntry", "", kWeek, {0}, 1},
    {"NoStopDateAtAllRefusesEveryEntry", vb::Null, kWeek, {0}, 1},
};

TEST_P(Budget_Validation, FutureRefusesEntriesAfterTheStopDateByCalendarDay) {
    for (const Future_Case& c : kFutureCases) {
        SCOPED_TRACE(c.name);
        // The budget of 30 is below the 60 minutes of an entry, so the date alone decides each
        // case.
        Set_Budget(M::Project, 2, 0, 0, 30, "Future", c.stop_date);
        Open(c.week);
        std::vector<std::pair<int, Cell>> cells;
        for (int d : c.days) cells.push_back({d, {60, 10, 5}});
        // The count constructor: as many copies of the response as there are refusals, and an
        // empty list for 0.
        const Responses expected(c.refusals, {9, kAlphaTimeStop});
        EXPECT_EQ(expected, Check({Standard_Line(10, cells)}));
    }
}

// An entry at 09:00 on 30 September is later than the stop date's midnight, yet it passes because
// the time of day is left out. Comparing the full values would refuse it. At 09:00 on 1 October it
// is refused.
TEST_P(Budget_Validation, AnEntryOnTheStopDateWithATimeOfDayPasses) {
    Set_Budget(M::Project, 2, 0, 0, 30, "Future", "2005 09 30 00:00:00");
    auto at_nine = [](vb::Date d) { return Date_Text(vb::DateAdd("h", 9, d)); };
    EXPECT_EQ(Responses{}, window->Budget_Check({Standard_Line(10, {{4, {60, 10, 5}}})}, at_nine).responses);
    EXPECT_EQ((Responses{{9, kAlphaTimeStop}}),
              window->Budget_Check({Standard_Line(10, {{5, {60, 10, 5}}})}, at_nine).responses);
}

// The entry falls on 1 October, a month after the stop date, but 60 minutes are within 1000.
// Future refuses only when the budget is exceeded as well.
TEST_P(Budget_Validation, FutureWithinTheBudgetAnswersNothing) {
    Set_Budget(M::Project, 2, 0, 0, 1000, "Future", "2005 09 01 00:00:00");
    EXPECT_EQ(Responses{}, Check({Standard_Line(10, {{5, {60, 10, 5}}})}));
}

// All three entries lie after the stop date and exceed a charge budget of 1, but they would give
// the same code and text, so one response stands for them.
TEST_P(Budget_Validation, EntriesRefusedForTheSameReasonGiveOneResponse) {
    Set_Budget(M::Project, 2, 1, 0, 0, "Future", "2005 09 01 00:00:00");
    const Check_Result check = window->Budget_Check({Standard_Line(10, {{0, {60, 10, 5}}, {1, {60, 10, 5}}, {2, {60, 10, 5}}})});
    EXPECT_EQ((Responses{{1, kAlphaChargesStop}}), check.responses);
    EXPECT_TRUE(check.refused);
}

// Phases 3 and 4 are different records, both named Design, in projects 2 and 6. Each books a
// charge of 10 against 5, and the two warnings would read alike, so one is given. Warnings alone
// leave the save unrefused.
TEST_P(Budget_Validation, TwoEntitiesOfOneNameGiveOneMessage) {
    Add(M::Project, 6, "Beta", 1);
    Add(M::Phase, 4, "Design", 6);
    Add(M::Task, 12, "Drawing", 4);
    Set_Budget(M::Phase, 3, 5, 0, 0, "Warn");
    Set_Budget(M::Phase, 4, 5, 0, 0, "Warn");
    const Check_Result check =
        window->Budget_Check({Standard_Line(10, {{0, {60, 10, 5}}}), Make_Line(1, 6, 4, 12, {{0, {60, 10, 5}}})});
    EXPECT_EQ((Responses{{2, "The charges budget for Phase Design has been exceeded."}}), check.responses);
    EXPECT_FALSE(check.refused);
}

// At task level a future refusal drops every response found before it in
// the task validation, of any measure; those found after it stay.  The
// save is refused either way.
TEST_P(Budget_Validation, AtTaskLevelAFutureRefusalReplacesTheResponsesBeforeIt) {
    // Task 10 exceeds both its charge and its time budget, and task 11 is refused for charges
    // because its entry of 29 September is after the 27th. The charge warning for Drawing, found
    // first, is dropped by that refusal; the time warning for Drawing is found later and stays.
    // The project's warning belongs to another level's validation and is untouched.
    Set_Budget(M::Task, 10, 5, 0, 30, "Warn");
    Set_Budget(M::Task, 11, 5, 0, 0, "Future", "2005 09 27 00:00:00");
    Set_Budget(M::Project, 2, 5, 0, 0, "Warn");
    const Check_Result check =
        window->Budget_Check({Standard_Line(10, {{0, {60, 10, 5}}}), Standard_Line(11, {{3, {60, 10, 5}}})});
    EXPECT_EQ((Responses{{2, kAlphaChargesWarn},
                         {1, "Task Review can't be used, the charges budget has been exceeded."},
                         {10, "The time budget for Task Drawing has been exceeded."}}),
              check.responses);
    EXPECT_TRUE(check.refused);
}

// A manager that has run no check has no list to return and raises a subscript error. The source
// text names the class differently from the C++ type, so renaming the type must not alter it.
TEST_P(Budget_Validation, AValidationBeforeAnyCheckFails) {
    M fresh;
    const vb::Error e = Error_Of([&] { fresh.Budgets_Validation_Phase_Budget(); });
    EXPECT_EQ(vb::vbErrSubscriptOutOfRange, e.number);
    EXPECT_EQ(".clsTimesheets_Budgets_Manager.Budgets_Validation_Phase_Budget", e.source);
}

// Runs each test of the suite once per engine; without this line the parameterized tests would
// have no engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, Budget_Validation, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace budget_test

// Whether a task is complete, and the responses a week's bookings get from
// the completed tasks' actions, on both engines.
#include <gtest/gtest.h>

#include "Masterdata_Fixture.h"
#include "services/timesheets/colTCResponses.h"
#include "services/timesheets/colTSTaskComplete.h"
#include "vb/Date.h"

namespace {

using masterdata_test::Long_Param;
using masterdata_test::Text_Param;

// Sets up tasks with a completion flag, an action and a completion date, then asks the system
// manager what a week's bookings of them lead to. Add_Completed writes the task's row, and Check
// turns (task id, day, shown text) tuples into the collection that the validation takes. The
// responses come back in the order of the bookings that caused them. A response uses the text
// given with the booking, not the task's stored name.
class Task_Completion : public masterdata_test::Hierarchy_Test {
protected:
    void Add_Completed(long id, const std::string& action, const std::string& date = "2024 03 10 00:00:00",
                       long complete = 1) {
        Add_Task(id, 1, "T" + std::to_string(id));
        // The fixture's Add_Task makes the row first, and this fills in the completion columns.
        // The parameters follow the order of the question marks, so the id comes last.
        Cn().Execute("UPDATE tblTasks SET TaskComplete = ?, StopIndicator = ?, TaskCompleteDate = ? WHERE TaskID = ?",
                     {Long_Param(complete), Text_Param(action), Text_Param(date), Long_Param(id)});
    }
    std::shared_ptr<colTCResponses> Check(const std::vector<std::tuple<long, vb::Date, std::string>>& bookings) {
        auto tasks = std::make_shared<colTSTaskComplete>();
        for (const auto& [id, day, text] : bookings) tasks->Add(id, day, text);
        return Sm().Timesheet_TaskComplete_Action_Validation(tasks);
    }
    static vb::Date March(int day) { return vb::DateSerial(2024, 3, day); }
};

TEST_P(Task_Completion, TaskCompleteReadsTheFlag) {
    Add_Completed(1, "Stop");
    Add_Completed(2, "Stop", "", 0);
    Add_Task(3, 1, "T3");
    // A Null flag counts as not complete, and so does a task without a row, such as 99. Neither
    // raises an error.
    Cn().Execute("UPDATE tblTasks SET TaskComplete = NULL WHERE TaskID = 3");
    EXPECT_TRUE(Sm().Task_Complete(1));
    EXPECT_FALSE(Sm().Task_Complete(2));
    EXPECT_FALSE(Sm().Task_Complete(3));
    EXPECT_FALSE(Sm().Task_Complete(99));
}

TEST_P(Task_Completion, EachActionGivesItsResponse) {
    Add_Completed(1, "Warn");
    Add_Completed(2, "Stop");
    Add_Completed(3, "");
    Add_Completed(4, "Holiday");
    Add_Completed(5, "Warn", "", 0);  // not complete
    auto r = Check({{1, March(4), "T"}, {2, March(4), "Two"}, {3, March(4), "Three"}, {4, March(4), "Four"},
                    {5, March(4), "Five"}, {99, March(4), "None"}});
    // Six bookings give four responses, as task 5 is not complete and task 99 has no row.
    ASSERT_EQ(r->Count(), 4);
    // Type 2 is the warning and type 0 the plain refusal. The empty action and the unknown word
    // Holiday are both treated as Stop.
    EXPECT_EQ(r->Item(1L)->TC_Type, 2);
    EXPECT_EQ(r->Item(1L)->Message, "Warning, task T is complete.");
    EXPECT_EQ(r->Item(2L)->TC_Type, 0);
    EXPECT_EQ(r->Item(2L)->Message, "Task Two is complete and can't be used.");
    EXPECT_EQ(r->Item(3L)->Message, "Task Three is complete and can't be used.");
    EXPECT_EQ(r->Item(4L)->TC_Type, 0);
}

TEST_P(Task_Completion, FutureRefusesFromTheCompletionDayOn) {
    // The blanks and the small letters show that the action is trimmed and compared without regard
    // to case.
    Add_Completed(1, " future ", "2024 03 10 00:00:00");
    auto r = Check({{1, March(9), "T"}, {1, March(10), "T"}, {1, vb::DateTime(2024, 3, 11, 17, 30), "T"}});
    // The 9th is before the completion day and passes. The 10th and the 11th are refused with the
    // same text, so one response is left.
    ASSERT_EQ(r->Count(), 1);
    EXPECT_EQ(r->Item(1L)->TC_Type, 1);
    // The message names the day of completion, not the day booked.
    EXPECT_EQ(r->Item(1L)->Message, "Task T was complete on " + General::Format_Long_Date(vb::Variant(March(10))) +
                                        " and can't be used on or past this date.");
    EXPECT_TRUE(Check({{1, March(9), "T"}})->Count() == 0);
}

TEST_P(Task_Completion, EqualResponsesAreGivenOnce) {
    Add_Completed(1, "Warn");
    Add_Completed(2, "Warn");
    Add_Completed(3, "Stop");
    std::vector<std::tuple<long, vb::Date, std::string>> week;
    for (int day = 4; day <= 8; ++day) week.emplace_back(1, March(day), "Same");
    week.emplace_back(2, March(4), "Same");  // another task shown with the same text
    week.emplace_back(3, March(4), "Other");
    auto r = Check(week);
    // Seven bookings give two responses. Tasks 1 and 2 share one because type and text are equal,
    // although the ids differ.
    ASSERT_EQ(r->Count(), 2);
    EXPECT_EQ(r->Item(1L)->Message, "Warning, task Same is complete.");
    EXPECT_EQ(r->Item(2L)->Message, "Task Other is complete and can't be used.");
    // No bookings give an empty collection, not a null pointer.
    EXPECT_EQ(Check({})->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Task_Completion, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// The small look-ups: a day's expenses and their approval, a task's
// completion action and figures, completion records, names of a selection,
// the timesheet window's line and user questions, and the loaders of the
// timesheet object model.
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "services/timesheets/tests/Timesheet_Fixture.h"

// The object model's loaders are private: the tests reach them here.
struct TimeSheetNew_Loaders {
    // Access to the private loaders hangs on the class naming this struct as a friend, so renaming
    // it or moving it into the namespace below would break the calls.
    clsTimeSheetNew service;
    std::shared_ptr<clsTimeSheetObject> Header(long id) { return service.TimeSheet_Get(id); }
    std::shared_ptr<colTimeSheetRows> Rows(long id) { return service.TimeSheetRows_Get(id); }
    std::shared_ptr<colTimeSheetEntries> Entries(long id, long row) { return service.TimeSheetEntries_Get(id, row); }
};

namespace timesheet_test {
namespace {

// A parameterised fixture: each TEST_P runs once per database engine, with the two components
// below built anew for every run.
class TimesheetLookups : public Timesheet_Test {
protected:
    void SetUp() override {
        Timesheet_Test::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the inserts below would still run, perhaps without a usable connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // Supplies project 10, phase 100 and task 1000, the ids that the tests below rely on.
        Add_Hierarchy(1, "A");
        Add_Resource(1, "Ann");
    }
    // Writes the row directly, bypassing the components under test. Project and phase are fixed at
    // 10 and 100, so a test can vary only the task; a time of day in the date is kept and matters
    // to the day look-ups.
    void Add_Expense(long id, long resource, vb::Date day, long state, double value, long task = 1000) {
        Cn().Execute("INSERT INTO tblExpenses (ExpenseID, ResourceID, ExpDate, StatusID, ExpenseValue, ProjectId, "
                     "PhaseId, TaskId) VALUES (?, ?, ?, ?, ?, 10, 100, ?)",
                     {Long_Param(id), Long_Param(resource), Date_Param(day), Long_Param(state),
                      ado::CreateParameter("", ado::adDouble, vb::Variant(value)), Long_Param(task)});
    }
    // Fills in the three ids alone. Tests pass 0 for an id that the call under test does not need.
    static std::shared_ptr<clsTask> Task(long project, long phase, long task) {
        auto t = std::make_shared<clsTask>();
        t->ProjectID = project;
        t->PhaseID = phase;
        t->TaskID = task;
        return t;
    }
    clsTS_General_Manager general;
    clsTS_Grid_Manager grid;
};

TEST_P(TimesheetLookups, ExpensesOfADay) {
    Add_Expense(1, 1, Day(2003, 3, 10), 5, 10.5);
    Add_Expense(2, 1, Day(2003, 3, 10), 5, 4.25);
    Add_Expense(3, 1, Day(2003, 3, 10), 2, 1.0);
    Add_Expense(4, 1, vb::DateTime(2003, 3, 11, 14, 30), 5, 7.0);
    Add_Expense(5, 2, Day(2003, 3, 10), 5, 99.0);
    // Expense 3 in state 2 holds back the whole day, yet the total still counts it: 10.5 + 4.25 +
    // 1.0 = 15.75. Expense 4 falls on the next day and expense 5 belongs to resource 2, so neither
    // amount enters.
    EXPECT_FALSE(general.Are_Expenses_Signed_Off(1, "10/03/2003"));
    EXPECT_FLOAT_EQ(general.Expenses_Total_Get(1, "10/03/2003"), 15.75f);
    Cn().Execute("UPDATE tblExpenses SET StatusID = 5 WHERE ExpenseID = 3");
    EXPECT_TRUE(general.Are_Expenses_Signed_Off(1, "10/03/2003"));
    // A day without expenses must answer false. A bare test for "no line in another state" would
    // wrongly call it signed off.
    EXPECT_FALSE(general.Are_Expenses_Signed_Off(1, "12/03/2003")) << "no line";
    EXPECT_FLOAT_EQ(general.Expenses_Total_Get(1, "12/03/2003"), 0.0f);
    EXPECT_FALSE(general.Are_Expenses_Signed_Off(1, "11/03/2003")) << "a line at 14:30 is not the date-only day";
    EXPECT_TRUE(general.Are_Expenses_Signed_Off(1, "11/03/2003 14:30:00"));
    // Text that is not a date raises an error instead of passing for a day without expenses.
    EXPECT_NE(Error_Of([&] { general.Are_Expenses_Signed_Off(1, "no date"); }).number, 0);
}

// The stored text is matched without regard to case or surrounding blanks. Unknown, empty and Null
// texts fall back to the strictest action, tcaStop.
TEST_P(TimesheetLookups, TaskCompletionAction) {
    const std::pair<vb::Variant, TaskCompleteAction> cases[] = {
        {"  Warn ", tcaWarn}, {"FUTURE", tcaFuture}, {"Stop", tcaStop}, {"later", tcaStop}, {"", tcaStop},
        {vb::Null, tcaStop},
    };
    for (const auto& [text, action] : cases) {
        SCOPED_TRACE(vb::Text(text));
        Cn().Execute("UPDATE tblTasks SET StopIndicator = ? WHERE TaskID = 1000",
                     {ado::CreateParameter("", ado::adVarChar, text)});
        // The task id alone finds the row: project and phase are 0 here.
        EXPECT_EQ(general.TS_TaskComplete_Type_Get(Task(0, 0, 1000)), action);
    }
    // A missing task has its own result, so callers can tell it from a task whose text fell back
    // to tcaStop.
    EXPECT_EQ(general.TS_TaskComplete_Type_Get(Task(0, 0, 4242)), tcaNoTask);
}

TEST_P(TimesheetLookups, TaskFinancialValues) {
    Cn().Execute("UPDATE tblTasks SET BudgetCharge = 1500.5, BudgetCost = 800, BudgetTime = 6000, TotalCharge = 12.25, "
                 "TotalCost = 3, TotalTime = 450 WHERE TaskID = 1000");
    // The six results come back through reference arguments, budget figures first and totals
    // second, in the order charge, cost, time. The "x" fill would expose an argument left
    // unwritten.
    std::string values[6] = {"x", "x", "x", "x", "x", "x"};
    general.Task_Get_Financial_Values(1000, values[0], values[1], values[2], values[3], values[4], values[5]);
    EXPECT_EQ(values[0], "1500.5");
    EXPECT_EQ(values[1], "800");
    EXPECT_EQ(values[2], "6000");
    EXPECT_EQ(values[3], "12.25");
    EXPECT_EQ(values[4], "3");
    EXPECT_EQ(values[5], "450");
    std::string kept[6] = {"a", "b", "c", "d", "e", "f"};
    general.Task_Get_Financial_Values(4242, kept[0], kept[1], kept[2], kept[3], kept[4], kept[5]);
    EXPECT_EQ(kept[0] + kept[5], "af") << "a missing task leaves the texts";
    // One Null figure makes the whole call fail, unlike a missing task, which returns quietly.
    Cn().Execute("UPDATE tblTasks SET TotalCost = NULL WHERE TaskID = 1000");
    const vb::Error e = Error_Of(
        [&] { general.Task_Get_Financial_Values(1000, kept[0], kept[1], kept[2], kept[3], kept[4], kept[5]); });
    EXPECT_NE(e.number, 0);
    // The error source ends in the component name clsTimesheetComponent, not in the C++ class
    // name. Code that matches on the source depends on that text.
    EXPECT_TRUE(Ends_With(e.source, ".clsTimesheetComponent.Task_Get_Financial_Values"));
}

TEST_P(TimesheetLookups, CompletionRecordsAreNotMerged) {
    // The call returns false although it stores its record, as the count of 2 after the second
    // call proves. The result must not be read as a failure sign.
    EXPECT_FALSE(general.Status_Set_Task_Complete(1000, Day(2003, 3, 10)));
    general.Status_Set_Task_Complete(1000, Day(2003, 3, 10));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblTaskComplete WHERE TaskID = 1000"), 2);
    EXPECT_EQ(Date_Value("SELECT CompleteDate FROM tblTaskComplete"), Day(2003, 3, 10));
}

TEST_P(TimesheetLookups, NamesOfASelection) {
    // An empty id means "not selected": its look-up is skipped and its text stays empty. An id
    // that is given but has no row, such as 77 below, raises an error.
    const auto none = general.Admin_PPT_Names_Get("", "", "");
    EXPECT_EQ(none->Project + none->Phase + none->Task + none->Description, "");
    const auto names = general.Admin_PPT_Names_Get("10", "100", "1000");
    EXPECT_EQ(names->Project, "Project A");
    EXPECT_EQ(names->Phase, "Phase A");
    EXPECT_EQ(names->Description, "Phase text A");
    EXPECT_EQ(names->Task, "Task A");
    EXPECT_EQ(names->Client, "");
    // Names are not derived upwards: a task id alone does not bring in the name of its project.
    EXPECT_EQ(general.Admin_PPT_Names_Get("", "", "1000")->Project, "");
    const vb::Error missing = Error_Of([&] { general.Admin_PPT_Names_Get("77", "", ""); });
    EXPECT_NE(missing.number, 0);
    EXPECT_TRUE(Ends_With(missing.source, ".Admin_PPT_Names_Get.Admin_PPT_Names_Get"));
    // The ids arrive as text and must convert to numbers, so "ten" fails with a type mismatch.
    EXPECT_EQ(Error_Of([&] { general.Admin_PPT_Names_Get("ten", "", ""); }).number, vb::vbErrTypeMismatch);
}

TEST_P(TimesheetLookups, LineAndUserQuestions) {
    EXPECT_FALSE(grid.Do_Expenses_Exist(Task(10, 100, 0)));
    EXPECT_FALSE(grid.Do_Expenses_Exist(Task(10, 100, 1000)));
    Add_Expense(1, 1, Day(2003, 3, 10), 0, 1.0);
    // An expense in state 0 is enough, so approval plays no part. The next check differs only in
    // the phase, 101 for 100, which shows that the phase is part of the match.
    EXPECT_TRUE(grid.Do_Expenses_Exist(Task(10, 100, 1000)));
    EXPECT_FALSE(grid.Do_Expenses_Exist(Task(10, 101, 1000)));

    // A charge code of blanks alone counts as not set.
    Cn().Execute("UPDATE tblTasks SET StandardChargeCode = '   ' WHERE TaskID = 1000");
    EXPECT_FALSE(grid.Are_Charges_Set(Task(0, 0, 1000)));
    Cn().Execute("UPDATE tblTasks SET StandardChargeCode = 'STD' WHERE TaskID = 1000");
    EXPECT_TRUE(grid.Are_Charges_Set(Task(0, 0, 1000)));
    EXPECT_NE(Error_Of([&] { grid.Are_Charges_Set(Task(0, 0, 4242)); }).number, 0);

    Add_User(7, "ann");
    // Callers have to tell 0 from -1: a newly added user gives 0, while a Null resource id and an
    // unknown user both give -1.
    EXPECT_EQ(grid.Get_ResourceID_For_User_From_UserID(7), 0);
    Cn().Execute("UPDATE tblUsers SET UserResourceId = NULL WHERE UserId = 7");
    EXPECT_EQ(grid.Get_ResourceID_For_User_From_UserID(7), -1);
    Cn().Execute("UPDATE tblUsers SET UserResourceId = 1 WHERE UserId = 7");
    EXPECT_EQ(grid.Get_ResourceID_For_User_From_UserID(7), 1);
    EXPECT_EQ(grid.Get_ResourceID_For_User_From_UserID(99), -1);

    // User 7 already has UserResourceId 1 from the update above, yet the answer is false. Only a
    // row in tblUserResources links the two.
    EXPECT_FALSE(grid.Admin_User_Resource_Same_Person(7, 1));
    Cn().Execute("INSERT INTO tblUserResources (UserId, ResourceId) VALUES (7, 1)");
    EXPECT_TRUE(grid.Admin_User_Resource_Same_Person(7, 1));
    EXPECT_FALSE(grid.Admin_User_Resource_Same_Person(7, 2));
}

// Header, rows and entries are loaded by separate calls. Each gives nullptr when its table has no
// matching row, and a loaded parent leaves its child collection null.
TEST_P(TimesheetLookups, ObjectModelLoaders) {
    TimeSheetNew_Loaders loaders;
    EXPECT_EQ(loaders.Header(5), nullptr);
    Cn().Execute("INSERT INTO tblTimeSheetsParallel (TimeSheetId, ResourceID, StatusId, TimeSheetDate) "
                 "VALUES (5, 1, 2, ?)", {Date_Param(Day(2003, 3, 10))});
    // TimeSheetId is not unique in this table. The second row with id 5 differs in resource, state
    // and date, so the checks show which row filled the header.
    Cn().Execute("INSERT INTO tblTimeSheetsParallel (TimeSheetId, ResourceID, StatusId, TimeSheetDate) "
                 "VALUES (5, 3, 4, ?)", {Date_Param(Day(2003, 3, 17))});
    const auto header = loaders.Header(5);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->ResourceID, 3) << "the later row wins";
    EXPECT_EQ(header->StatusID, 4);
    EXPECT_EQ(header->StatusDescription, "Status Description Goes Here");
    // The record holds its date as text in the form that vb::CStr gives.
    EXPECT_EQ(header->TimeSheetDate, vb::CStr(vb::Variant(Day(2003, 3, 17))));
    EXPECT_EQ(header->colTimeSheetRows, nullptr);

    EXPECT_EQ(loaders.Rows(5), nullptr);
    for (long row : {1, 2})
        Cn().Execute("INSERT INTO tblTimeSheetsRowsParallel (TimeSheetId, RowNo, ClientID, ProjectId, PhaseId, TaskId, "
                     "Description, Overtime) VALUES (5, ?, 1, 10, 100, 1000, 'line', ?)",
                     {Long_Param(row), Long_Param(row == 1 ? 0 : 1)});
    const auto rows = loaders.Rows(5);
    ASSERT_EQ(rows->Count(), 2);
    // The rows are keyed by their RowNo as text, so "1" is the line stored with Overtime 0 and "2"
    // the one with 1.
    EXPECT_FALSE(rows->Item("1")->OverTime);
    EXPECT_TRUE(rows->Item("2")->OverTime);
    EXPECT_EQ(rows->Item("2")->TaskName, "TaskName Goes HEre");
    EXPECT_EQ(rows->Item("1")->ClientName, "ClientName goes here");
    EXPECT_EQ(rows->Item("1")->RowDescription, "line");
    EXPECT_EQ(rows->Item("1")->colTimeSheetEntries, nullptr);

    EXPECT_EQ(loaders.Entries(5, 1), nullptr);
    Cn().Execute("INSERT INTO tblTimeSheetsEntriesParallel (TimeSheetId, RowNo, EntryNo) VALUES (5, 1, 1)");
    const auto entries = loaders.Entries(5, 1);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->Count(), 0);

    // A second row with RowNo 2 would need the key "2" again. The collection refuses it and the
    // whole load fails, instead of dropping or replacing a line.
    Cn().Execute("INSERT INTO tblTimeSheetsRowsParallel (TimeSheetId, RowNo, ClientID, ProjectId, PhaseId, TaskId, "
                 "Overtime) VALUES (5, 2, 1, 10, 100, 1000, 0)");
    const vb::Error duplicate = Error_Of([&] { loaders.Rows(5); });
    EXPECT_EQ(duplicate.number, vb::vbErrDuplicateKey);
    EXPECT_TRUE(Ends_With(duplicate.source, ".clsTimeSheetNew.TimeSheetRows_Get"));
    // The duplicate row is still in the table, but the Null ids are met on the first row read,
    // before a key can clash, so the error is a different one.
    Cn().Execute("UPDATE tblTimeSheetsRowsParallel SET ClientID = NULL");
    EXPECT_EQ(Error_Of([&] { loaders.Rows(5); }).number, vb::vbErrInvalidUseOfNull) << "a Null id";
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetLookups, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace timesheet_test

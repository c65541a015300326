// clsTS_General_Manager: small facts about a task or about a resource's
// expenses of one day, for the timesheet entry dialog and the
// charges-to-date window, and the record of a task's completion.
#include <string>

#include "services/core/General.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using namespace timesheet_db;

namespace {

// The day of an expense line: the text's date and time (midnight when it
// has none), which a claim's ExpDate must equal exactly.
vb::Date Expense_Day(const std::string& text) { return vb::CDate(vb::Variant(text)); }

// An id given as text; one that is no number fails with the conversion's error.
long Id_Of_Text(const std::string& text) { return vb::CLng(vb::Variant(text)); }

}  // namespace

// True only when the resource has at least one expense line at that exact date and time and each
// such line is approved. Text that is no date fails in Expense_Day before the query runs.
bool clsTS_General_Manager::Are_Expenses_Signed_Off(long ResourceID, const std::string& ExpenseDate) {
    return vb::Trap(".clsTimesheetComponent.Status_Get_Expenses_SignedOff", [&] {
        ado::Recordset rs =
            Cn().Execute(ado::SqlText("SELECT StatusID FROM tblExpenses WHERE ResourceId = ", Long_Param(ResourceID),
                                      " AND ExpDate = ", Date_Param(Expense_Day(ExpenseDate))));
        // Without this test a day with no expenses would fall through the loop and count as signed
        // off.
        if (rs.EOF_()) return false;
        // The first line in another state settles the answer, so the remaining rows are not read.
        for (; !rs.EOF_(); rs.MoveNext())
            if (Whole_Number(rs.Fields(0).Value()) != tsApproved) return false;
        return true;
    });
}

// Lets the database add up the lines matched by the same resource and exact date test as
// Are_Expenses_Signed_Off, but whatever their status, so unapproved lines count too.
float clsTS_General_Manager::Expenses_Total_Get(long ResourceID, const std::string& ExpenseDate) {
    return vb::Trap(".clsTimesheetComponent.Expenses_Total_Get", [&] {
        const vb::Variant total = First_Value(
            ado::SqlText("SELECT SUM(ExpenseValue) FROM tblExpenses WHERE ResourceId = ", Long_Param(ResourceID),
                         " AND ExpDate = ", Date_Param(Expense_Day(ExpenseDate))));
        // SUM over no rows still returns one row holding Null, so a day without expenses arrives
        // here as Null and becomes 0 instead of reaching the conversion.
        if (total.IsNull() || total.IsEmpty()) return 0.0f;
        return vb::CSng(total);
    });
}

// Records the completion as a new row in tblTaskComplete and leaves the task's own row untouched.
// The result is false after a successful commit, so callers must not read it as a failure.
bool clsTS_General_Manager::Status_Set_Task_Complete(long p_lngTaskID, vb::Date p_dtmDate) {
    return vb::Trap(".clsTimesheetComponent.Status_Set_Task_Complete", [&] {
        General::Transaction transaction(Cn());
        Cn().Execute(ado::SqlText("INSERT INTO tblTaskComplete (TaskID, CompleteDate) VALUES (",
                                  Long_Param(p_lngTaskID), ", ", Date_Param(p_dtmDate), ")"));
        // An error raised by the insert leaves the block before this line, so the commit is
        // reached only once the row has been written.
        transaction.Commit();
        return false;
    });
}

// Hands back six figures as text through the reference parameters. They all have the same type, so
// arguments passed in the wrong order still compile: the budget figures come first, then the
// totals, each as charge, cost, time.
void clsTS_General_Manager::Task_Get_Financial_Values(long p_lngTaskID, std::string& r_strBudgetCharge,
                                                      std::string& r_strBudgetCost, std::string& r_strBudgetTime,
                                                      std::string& r_strTotalCharge, std::string& r_strTotalCost,
                                                      std::string& r_strTotalTime) {
    vb::Trap(".clsTimesheetComponent.Task_Get_Financial_Values", [&] {
        ado::Recordset rs =
            Cn().Execute(ado::SqlText("SELECT TotalCharge, BudgetCharge, TotalCost, BudgetCost, TotalTime, BudgetTime "
                                      "FROM tblTasks WHERE TaskID = ",
                                      Long_Param(p_lngTaskID)));
        // For an unknown task the outputs keep whatever the caller put in them, so a caller that
        // needs blanks must clear them first.
        if (rs.EOF_()) return;
        // All six are read before any output changes, so a Null column
        // fails the call without leaving half the figures written.
        const std::string budget_charge = vb::CStr(rs["BudgetCharge"]);
        // The columns are fetched by name, so their order in the SELECT, which differs from the
        // order here, does not matter.
        const std::string budget_cost = vb::CStr(rs["BudgetCost"]);
        const std::string budget_time = vb::CStr(rs["BudgetTime"]);
        const std::string total_charge = vb::CStr(rs["TotalCharge"]);
        const std::string total_cost = vb::CStr(rs["TotalCost"]);
        const std::string total_time = vb::CStr(rs["TotalTime"]);
        r_strBudgetCharge = budget_charge;
        r_strBudgetCost = budget_cost;
        r_strBudgetTime = budget_time;
        r_strTotalCharge = total_charge;
        r_strTotalCost = total_cost;
        r_strTotalTime = total_time;
    });
}

// Uses only the id of the task object passed in; the stop indicator is read afresh from the
// database, so a change made since the object was loaded is seen.
TaskCompleteAction clsTS_General_Manager::TS_TaskComplete_Type_Get(const std::shared_ptr<clsTask>& p_objTask) {
    return vb::Trap(".clsTimesheetComponent.TS_TaskComplete_Type_Get", [&] {
        if (!p_objTask) vb::Raise(vb::vbErrObjectNotSet);
        ado::Recordset rs = Cn().Execute(
            ado::SqlText("SELECT StopIndicator FROM tblTasks WHERE TaskID = ", Long_Param(p_objTask->TaskID)));
        // A missing task has its own result, which keeps it apart from the tcaStop given to an
        // existing task with an unrecognised indicator.
        if (rs.EOF_()) return tcaNoTask;
        // Trimming and lower-casing make the match tolerant: " Warn " is compared as "warn".
        const std::string action = vb::LCase(vb::Trim(Text_Of(rs.Fields(0).Value())));
        if (action == "future") return tcaFuture;
        if (action == "warn") return tcaWarn;
        // Any text other than the two above, blank included, gives the strictest answer, so a new
        // indicator value acts as a stop until it gets its own test.
        return tcaStop;
    });
}

// Each id is looked up on its own, and an empty one skips its query and leaves its part of the
// result as newly constructed. The three are not checked against each other: a phase of another
// project is still named.
std::shared_ptr<clsPPT_Names> clsTS_General_Manager::Admin_PPT_Names_Get(const std::string& p_strProjectID,
                                                                         const std::string& p_strPhaseID,
                                                                         const std::string& p_strTaskID) {
    return vb::Trap(".Admin_PPT_Names_Get.Admin_PPT_Names_Get", [&] {
        auto names = std::make_shared<clsPPT_Names>();
        // A non-empty id that names no row fails with the recordset's error.
        if (!p_strProjectID.empty()) {
            ado::Recordset rs = Cn().Execute(ado::SqlText("SELECT ProjectName FROM tblProjects WHERE ProjectID = ",
                                                          Long_Param(Id_Of_Text(p_strProjectID))));
            names->Project = Text_Of(rs.Fields(0).Value());
        }
        if (!p_strPhaseID.empty()) {
            // The description returned is the phase's, so it is filled only when a phase id is
            // given.
            ado::Recordset rs = Cn().Execute(ado::SqlText(
                "SELECT PhaseName, Description FROM tblPhases WHERE PhaseID = ", Long_Param(Id_Of_Text(p_strPhaseID))));
            names->Phase = Text_Of(rs.Fields(0).Value());
            names->Description = Text_Of(rs.Fields(1).Value());
        }
        if (!p_strTaskID.empty()) {
            ado::Recordset rs = Cn().Execute(
                ado::SqlText("SELECT TaskName FROM tblTasks WHERE TaskID = ", Long_Param(Id_Of_Text(p_strTaskID))));
            // vb::CStr fails on Null, so a task row without a name ends the whole call with an
            // error, and the names already read are not returned.
            names->Task = vb::CStr(rs.Fields(0).Value());
        }
        return names;
    });
}

// clsTS_Grid_Manager, saving a week: the timesheet window hands over its
// entries, and the save replaces the week's stored rows with them in one
// transaction together with the budget totals.
//
// A save first confirms that its user still holds the week's edit lock: an
// administrator may have released it, or the user's logon at another
// desktop cleared it, the same user may hold it at another desktop, and
// another save of the week may have followed.  A
// save that lost its lock is refused (vbObjectError + 601, naming the
// holder) and changes nothing, so the window keeps the user's entries.
// The confirming update also holds the week's row until the commit, so the
// rows the budget manager records as replaced are still the stored ones
// when the delete runs.  The whole save runs again when the server picks it
// as the loser of a deadlock: its inputs are all in memory.
#include <string>
#include <vector>

#include "services/core/Desktop_Session.h"
#include "services/core/General.h"
#include "services/core/Save_Retry.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using namespace timesheet_db;

namespace {

constexpr std::string_view kInsert =
    "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, "
    "OverTime, StartTime, EndTime, PauseTime, Description, Notes, CurrentCharge, CurrentCost, ChargeRate, "
    "CostRate, UDF1, UDF2, UDF3, TimeInMins, LineNum) VALUES (";

ado::Parameter Single_Param(float value) {
    return ado::CreateParameter("", ado::adSingle, vb::Variant(static_cast<double>(value)));
}

std::string Refusal_Text(const std::string& holder) {
    if (holder.empty()) return "The timesheet is no longer locked for you to edit, so your changes were not saved.";
    return "The timesheet is now being edited by " + holder + ", so your changes were not saved.";
}

// One conditional statement: the week is still locked by `user` in this
// desktop session (or by `user` at an older desktop, whose lock has no
// session token).  When it
// is not, the holder's name (none when the lock was released) goes into
// the refusal.
void Lock_Confirm(long id, long user) {
    long affected = 0;
    Cn().Execute(ado::SqlText("UPDATE tblTimesheets SET Locked = '1' WHERE TimesheetID = ", Long_Param(id),
                              " AND Locked = '1' AND UserID = ", Long_Param(user),
                              " AND (Lock_Token IS NULL OR Lock_Token = ",
                              Text_Param(General::Desktop_Session_Token()), ")"),
                 &affected);
    if (affected > 0) return;
    ado::Recordset rs =
        Cn().Execute(ado::SqlText("SELECT T.Locked, T.UserID, U.UserName FROM tblTimesheets T LEFT JOIN tblUsers U ON "
                                  "U.UserId = T.UserID WHERE T.TimesheetID = ",
                                  Long_Param(id)));
    if (rs.EOF_())
        vb::Raise(timesheet_errors::kTimesheetGone, {}, std::string(timesheet_errors::kTimesheetGoneText));
    std::string holder;
    if (vb::Val(Text_Of(rs["Locked"])) == 1 && !rs["UserID"].IsNull()) {
        holder = Text_Of(rs["UserName"]);
        if (holder.empty()) holder = "another user";
    }
    vb::Raise(timesheet_errors::kLockedElsewhere, {}, Refusal_Text(holder));
}

void Insert_Entry(long timesheet, long resource, const TimesheetEntry& e) {
    Cn().Execute(ado::SqlText(
        kInsert,
        ado::Values{Long_Param(timesheet), Date_Param(e.WorkDate), Long_Param(resource), Long_Param(e.ClientID),
                    Long_Param(e.ProjectID), Long_Param(e.PhaseID), Long_Param(e.TaskID), Text_Param(e.OverTime),
                    Text_Param(e.StartTime), Text_Param(e.EndTime), Text_Param(e.PauseTime),
                    Text_Param(e.Description), Text_Param(e.Notes), Single_Param(e.CurrentCharge),
                    Single_Param(e.CurrentCost), Single_Param(e.ChargeRate), Single_Param(e.CostRate),
                    Text_Param(e.UDF1), Text_Param(e.UDF2), Text_Param(e.UDF3), Long_Param(e.TimeInMins),
                    Long_Param(e.LineNum)},
        ")"));
}

}  // namespace

void clsTS_Grid_Manager::Timesheet_Save(long p_lngTimeSheetId, long p_lngResourceID,
                                        const std::vector<TimesheetEntry>& p_udtEntries,
                                        clsTS_Budget_Manager& p_objBudgetManager) {
    vb::Trap(General::Location("clsTS_Grid_Manager", "Timesheet_Save"), [&] {
        const long user = General::Current_User_Id();
        Save_Retry::Whole_Transaction(Cn(), "Timesheet_Save", [&] {
            Lock_Confirm(p_lngTimeSheetId, user);
            p_objBudgetManager.Budgets_Replaced_Values_Get(p_lngResourceID, p_lngTimeSheetId);
            Cn().Execute(ado::SqlText("DELETE FROM tblTimesheetData WHERE ResourceID = ", Long_Param(p_lngResourceID),
                                      " AND TimesheetId = ", Long_Param(p_lngTimeSheetId)));
            for (const TimesheetEntry& entry : p_udtEntries) Insert_Entry(p_lngTimeSheetId, p_lngResourceID, entry);
            p_objBudgetManager.Budgets_Apply_Adjustments();
        });
    });
}

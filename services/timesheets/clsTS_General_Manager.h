// clsTS_General_Manager: the sign-off service: approval level by level,
// unlock, the approver of a level, state texts, the approvers' and
// administrators' lists, edit-lock release, and small look-ups about tasks
// and expenses for the timesheet screens.  No state between calls; every
// member works on the thread's shared connection.
#pragma once

#include <memory>
#include <string>

#include "services/masterdata/clsTask.h"
#include "services/timesheets/Timesheet_Types.h"
#include "services/timesheets/clsPPT_Names.h"
#include "services/timesheets/colLockedTimesheets.h"
#include "services/timesheets/colTimesheets.h"
#include "vb/Date.h"
#include "vb/Variant.h"

class clsTS_General_Manager {
public:
    // Back to open, SubmitDate cleared.  Always False.
    bool Timesheet_Unlock(long p_lngTimesheet);
    // A resource's weeks (or every resource's, -1) dated from..to; no
    // collection when none.
    std::shared_ptr<colTimesheets> Get_All_Timesheets(long p_lngResourceID, const vb::Date& p_dtmFrom,
                                                      vb::Date p_dtmTo);
    // Moves each week up one level from its stored state, or to approved
    // when the next level has no approver.  The whole batch or nothing: a
    // week whose stored state is not the one listed, that is not waiting
    // for sign-off, or that the logged-in user may not approve stops it.
    // Always False.
    bool Approve_Timesheets(const std::shared_ptr<colTimesheets>& p_colTimesheets);
    // The weeks waiting for the user at the chosen levels (none chosen: all
    // four); no collection when no week waits at all, an empty one when
    // none of those is the user's.  From/To: the From day 00:00:00 to the
    // To day 23:59:59 when To carries no time.
    std::shared_ptr<colTimesheets> Get_Timesheets(long p_lngUserID, long p_lngResourceID, bool p_blnSignOff1,
                                                  bool p_blnSignOff2, bool p_blnSignOff3, bool p_blnSignOff4,
                                                  const vb::Variant& p_vFrom = {}, const vb::Variant& p_vTo = {});
    // The login name of the level's approver, or "NO MORE SIGNOFFS".
    std::string Name_Of_Current_Signoff_Get(long p_lngResourceID, TimesheetStatus p_enumState);
    // The level's approver id as decimal text, or "NO MORE SIGNOFFS".
    std::string ID_Of_Current_Signoff_Get(long p_lngResourceID, TimesheetStatus p_enumState);
    // The resource's submitted weeks (waiting or approved); never none.
    std::shared_ptr<colTimesheets> Timesheets_Locked_Get(long p_lngResourceID);
    std::shared_ptr<clsPPT_Names> Admin_PPT_Names_Get(const std::string& p_strProjectID,
                                                      const std::string& p_strPhaseID, const std::string& p_strTaskID);
    bool Are_Expenses_Signed_Off(long ResourceID, const std::string& ExpenseDate);
    float Expenses_Total_Get(long ResourceID, const std::string& ExpenseDate);
    // Always False.
    bool Status_Set_Task_Complete(long p_lngTaskID, vb::Date p_dtmDate);
    void Task_Get_Financial_Values(long p_lngTaskID, std::string& r_strBudgetCharge, std::string& r_strBudgetCost,
                                   std::string& r_strBudgetTime, std::string& r_strTotalCharge,
                                   std::string& r_strTotalCost, std::string& r_strTotalTime);
    TaskCompleteAction TS_TaskComplete_Type_Get(const std::shared_ptr<clsTask>& p_objTask);
    // Every week open for editing somewhere; no collection when none.
    std::shared_ptr<colLockedTimesheets> Load_Locked_Timesheets();
    std::string Get_UserName_From_UserID(long UserID);
    std::string Get_ResourceName_From_ResourceID(long ResourceID);
    void Admin_TS_Release_Lock(long p_lngTimeSheetId);
    long Get_Timesheet_ID(vb::Date p_dtmTimesheet_Date, long p_lngResourceID);
    std::string Get_TS_State_Description(TimesheetStatus p_enumTS_State);

private:
    std::string Add_Signoff_Criteria(const std::string& p_strSQL, bool p_blnSignOff1, bool p_blnSignOff2,
                                     bool p_blnSignOff3, bool p_blnSignOff4);
    std::string Status_AndOr(bool p_blnFirst);
};

// clsTS_Grid_Manager: the weekly-timesheet service behind the timesheet
// window: finding, creating and stepping through a resource's weeks, the
// edit lock and the week's lines, the minimum-time and overtime checks,
// submission, and small look-ups about a line or a user.  It keeps no state
// between calls; every member works on the thread's shared connection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ado/Recordset.h"
#include "services/masterdata/clsTask.h"
#include "services/timesheets/TimesheetEntry.h"
#include "services/timesheets/Timesheet_Types.h"
#include "services/timesheets/clsTimesheet_Times.h"
#include "services/timesheets/clsValTimesheet.h"
#include "services/timesheets/colTCResponses.h"
#include "vb/Collection.h"
#include "vb/Date.h"
#include "vb/Variant.h"

class clsTS_Budget_Manager;

class clsTS_Grid_Manager {
public:
    // ---- weeks ----
    vb::Date DW_Get_First_Week(long ResourceID);
    vb::Date DW_Get_Last_Week(long plngResourceId);
    // Creates the first week when the resource has none.
    long DW_Get_Latest_TimesheetID(long ResourceID);
    // The resource's next week (Monday-dated for a first week); returns its id.
    long DW_Create_Timesheet(long ResourceID);
    // The older path, weeks dated by Saturday; returns the new week's date.
    vb::Date Create_Timesheet(long p_lngResourceID);
    bool Timesheet_Exists(long p_lngResourceID);
    // 0 when the resource has no week of that date; creates nothing.
    TimesheetStatus Admin_Timesheet_Status_Get(vb::Date p_dtmTimesheet_Date, long p_lngResourceID);
    TimesheetStatus Admin_Timesheet_Status_Get_By_ID(long p_lngTimeSheetId);
    // Error 666 "TimeSheet No Longer Exists." for an unknown id.
    vb::Date DW_Get_TimeSheetDate_From_TimeSheetId(long TimeSheetId);
    long DW_Get_TimeSheetId_From_TimeSheetDate(vb::Date TimeSheetDate, long ResourceID);
    long Get_TimesheetID(vb::Date p_dtmDate1, std::int16_t p_intStartDay, long p_lngResourceID);
    long DW_NoOfRows_In_Timesheet(long TimeSheetId);
    // Always no collection.
    std::shared_ptr<vb::Collection<vb::Variant>> Timesheet_Dates_Get(vb::Date TimeSheetDate);

    // ---- edit lock and week loading ----
    // True takes the lock for the user: only when the week is free or the
    // user holds it already, else error "locked elsewhere".  False releases
    // it, but only when no other user holds it.  A missing week is no error.
    void Timesheet_Lock_Status_Set(long p_lngID, long p_lngUserID, bool p_blnLock_Status);
    // The lock taking as a question: True when the user now holds the week,
    // False when another user holds it or there is no such week.
    bool Timesheet_Lock_Try(long p_lngID, long p_lngUserID);
    // True when another user holds the week's lock.
    bool Is_Timesheet_Locked(long p_lngTimeSheetId, long UserID);
    bool Get_Latest_Timesheet_With_No_Lock(vb::Date& r_dtmTimesheetDate, long p_lngResourceID);
    // The week's lines for the grid; takes the opened week's lock for the
    // user (error "locked elsewhere" when another user holds it, leaving the
    // week left locked as it was) and then releases the week left.
    ado::Recordset DW_Get_Timesheet_Recordset(const std::string& p_strOrderString, long OldTimeSheetId,
                                              long TimeSheetId, long UserID, long ResourceID);
    // The logged-in user's timesheet print rows.
    void DW_Clear_Down_Timesheet_Report_Data();
    bool DW_Clear_ReportTimesheetData_Table(std::int16_t UserID);

    // ---- saving the week ----
    // What the timesheet window's save calls, after its budget check: in one
    // transaction, confirms that the logged-in user still holds the week's
    // edit lock (else vbObjectError + 601 naming the holder, or 666 when
    // the week is gone, and nothing changes), replaces the resource's rows
    // of the week with the entries, and applies the budget changes through
    // the window's budget manager.  Run again whole when the server reports
    // a deadlock or a serialization failure.
    void Timesheet_Save(long p_lngTimeSheetId, long p_lngResourceID, const std::vector<TimesheetEntry>& p_udtEntries,
                        clsTS_Budget_Manager& p_objBudgetManager);

    // ---- minimum time and overtime ----
    std::shared_ptr<clsTimesheet_Times> Get_Timesheet_Settings(long p_lngResourceID,
                                                               const std::string& p_strTimesheet_Date);
    std::string Validate_Timesheet(const std::shared_ptr<clsValTimesheet>& p_objValTimesheet);
    std::shared_ptr<colTCResponses> TS_OverTime_Validate(const std::shared_ptr<clsTimesheet_Times>& p_objTS_Times,
                                                         long p_lngResourceID, vb::Date p_dtmTS_Date);

    // ---- submission and entry checks ----
    // True when the week now waits for the first approver, False when it was
    // approved at once (no first approver).
    bool Submit_Timesheet(long p_lngResourceID, vb::Date p_dtmTimesheet_Date);
    bool Do_Expenses_Exist(const std::shared_ptr<clsTask>& objTask);
    bool Are_Charges_Set(const std::shared_ptr<clsTask>& objTask);
    long Get_ResourceID_For_User_From_UserID(long p_lngUserID);
    bool Admin_User_Resource_Same_Person(long p_lngUserID, long p_lngResourceID);

private:
    std::shared_ptr<clsTimesheet_Times> Get_Resource_Times_Default(long p_lngResourceID, vb::Date p_dtmDate);
    std::shared_ptr<clsTimesheet_Times> Get_System_Times_Default(vb::Date p_dtmDate);
    long Insert_Week(long p_lngResourceID, bool p_blnMonday_Weeks, vb::Date& r_dtmWeek);
};

// clsTimeSheetNew: rejection of timesheets and the user who rejected one,
// with the private loaders of the timesheet object model from the parallel
// timesheet tables.  No state between calls.
#pragma once

#include <memory>

#include "services/core/clsUser.h"
#include "services/timesheets/clsTimeSheetObject.h"
#include "services/timesheets/colTimeSheetEntries.h"
#include "services/timesheets/colTimeSheetRows.h"
#include "services/timesheets/colTimesheets.h"

class clsTimeSheetNew {
public:
    // The user named as the week's rejecting user; none when the week does
    // not exist, was never rejected, or names a user who no longer exists.
    std::shared_ptr<clsUser> Get_TimeSheet_Rejector(long TimeSheetId);
    // Each week to rejected with its notes and the rejecting user, all or
    // nothing.  The logged-in user must be RejectingUserID and the approver
    // of the week's current level or the resource's timesheet administrator.
    // Always False.
    bool Timesheets_Reject(const std::shared_ptr<colTimesheets>& Timesheets, long RejectingUserID);

private:
    friend struct TimeSheetNew_Loaders;  // the loaders' tests
    std::shared_ptr<clsTimeSheetObject> TimeSheet_Get(long p_lngTimeSheetId);
    std::shared_ptr<colTimeSheetRows> TimeSheetRows_Get(long p_lngTimeSheetId);
    std::shared_ptr<colTimeSheetEntries> TimeSheetEntries_Get(long p_lngTimeSheetId, long p_lngRowNo);
};

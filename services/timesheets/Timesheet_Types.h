// The enumerations the timesheet services share with their callers: the
// state of a week, the task-completion action, the validation codes, and
// the error numbers these services raise themselves.
#pragma once

#include <string_view>

#include "vb/Error.h"

// The state of a weekly timesheet (tblTimesheets.StatusID).  Expense
// claims use the same scale.
enum TimesheetStatus : int {
    tsNotSubmitted = 0,
    tsSignoff1 = 1,
    tsSignoff2 = 2,
    tsSignoff3 = 3,
    tsSignoff4 = 4,
    tsApproved = 5,
    tsRejected = 6,
};

// What a task's completion setting asks for (TS_TaskComplete_Type_Get).
enum TaskCompleteAction : int {
    tcaStop = 0,
    tcaFuture = 1,
    tcaWarn = 2,
    tcaNoTask = 4,
};

// clsTCResponse.TC_Type: a budget code is the measure's base (charge 0,
// cost 4, time 8) plus the action (stop 0, future 1, warn 2); the
// task-complete check gives 0, 1, 2 and the overtime check 1.
enum TCResponseType : long {
    tcrStop = 0,
    tcrFuture = 1,
    tcrWarn = 2,
    tcrCostBase = 4,
    tcrTimeBase = 8,
    tcrOvertime = 1,
};

// The answer of the approver look-ups when a level has no approver.
inline constexpr std::string_view kNoMoreSignoffs = "NO MORE SIGNOFFS";

namespace timesheet_errors {

inline constexpr long kTimesheetGone = 666;
inline constexpr std::string_view kTimesheetGoneText = "TimeSheet No Longer Exists.";

inline constexpr long kNoSettings = vb::vbObjectError + 34;  // -2147221470
inline constexpr std::string_view kNoSettingsText =
    "No settings to validate against found. Contact system administrator.";

// Raised where the services refuse a change that two desktops raced on,
// or that the logged-in user may not make.
inline constexpr long kLockedElsewhere = vb::vbObjectError + 601;
inline constexpr std::string_view kLockedElsewhereText =
    "The timesheet is currently being edited by another user.";

inline constexpr long kStateChanged = vb::vbObjectError + 602;
inline constexpr std::string_view kStateChangedText =
    "The timesheet has been changed by another user since it was listed. Refresh the list and try again.";

inline constexpr long kNotAwaitingSignoff = vb::vbObjectError + 603;
inline constexpr std::string_view kNotAwaitingSignoffText = "The timesheet is not waiting for sign-off.";

inline constexpr long kNotApprover = vb::vbObjectError + 604;
inline constexpr std::string_view kNotApproverText =
    "You are not the approver of this timesheet at its current sign-off level.";

}  // namespace timesheet_errors

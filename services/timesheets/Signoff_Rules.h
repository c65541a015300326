// The checks that approval and rejection share: the week's stored state
// with its resource's sign-off chain, read in one statement, and whether
// the logged-in user may act on the week at that state (its level's
// approver, or the resource's timesheet administrator).  Internal to the
// timesheet services.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "services/timesheets/colTimesheets.h"

namespace signoff_rules {

struct Stored_Week {
    long resource_id = 0;
    long state = 0;
    bool has_resource = false;
    std::array<long, 4> approvers{};  // levels 1-4, Null read as 0
    long administrator = 0;
};

// The week as stored, with its resource's chain; error 666 "TimeSheet No
// Longer Exists." when the week is gone.
Stored_Week Read_Week(long timesheet_id);

// The approver of a level (1-4) of the resource's chain, Null read as 0.
// A resource without a row fails with the recordset's error.
long Level_Approver(long resource_id, long level);

// Raises "not the approver" unless `user` (not 0) is the resource's
// timesheet administrator, or the approver of the week's state when that
// is a level.
void Require_Approver(const Stored_Week& week, long user);

// A batch's weeks in the order of their ids (the list's order among equal
// ids): the order in which every writer takes the weeks' rows.
std::vector<std::shared_ptr<clsTimesheet>> In_Id_Order(const colTimesheets& weeks);

}  // namespace signoff_rules

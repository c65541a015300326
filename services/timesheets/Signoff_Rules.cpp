// The shared sign-off checks.  The acting user is the one logged in on this
// thread, never an id that the caller passes.
#include "services/timesheets/Signoff_Rules.h"

#include <algorithm>
#include <string>

#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/Timesheet_Types.h"
#include "vb/Error.h"

using namespace timesheet_db;

namespace signoff_rules {

// Reads the week and its resource's chain in one statement, so the state and the approvers that
// Require_Approver compares come from the same read. The outer join keeps a week whose resource
// row is missing, so an empty result means the week itself is gone.
Stored_Week Read_Week(long timesheet_id) {
    ado::Recordset rs = Cn().Execute(
        ado::SqlText("SELECT T.ResourceID, T.StatusID, R.ResourceId AS ChainOwner, R.TimeSheetSignOff1, "
                     "R.TimeSheetSignOff2, R.TimeSheetSignOff3, R.TimeSheetSignOff4, R.TimeSheetSignOffAdmin FROM "
                     "tblTimesheets T LEFT JOIN tblResources R ON R.ResourceId = T.ResourceID WHERE T.TimesheetID = ",
                     Long_Param(timesheet_id)));
    if (rs.EOF_())
        vb::Raise(timesheet_errors::kTimesheetGone, {}, std::string(timesheet_errors::kTimesheetGoneText));
    Stored_Week week;
    week.resource_id = Whole_Number(rs["ResourceID"]);
    week.state = Whole_Number(rs["StatusID"]);
    // ChainOwner is the joined table's own key, so it is Null only when the join found no
    // resource; the week's ResourceID cannot tell that.
    week.has_resource = !rs["ChainOwner"].IsNull();
    for (int level = 1; level <= 4; ++level)
        week.approvers[static_cast<size_t>(level - 1)] = Whole_Number(rs["TimeSheetSignOff" + std::to_string(level)]);
    week.administrator = Whole_Number(rs["TimeSheetSignOffAdmin"]);
    return week;
}

long Level_Approver(long resource_id, long level) {
    // The level becomes part of a column name, which cannot be bound as a parameter, so the range
    // check must come before the statement is built.
    if (level < tsSignoff1 || level > tsSignoff4) vb::Raise(vb::vbErrInvalidProcedureCall);
    ado::Recordset rs = Cn().Execute(ado::SqlText("SELECT TimeSheetSignOff", std::to_string(level),
                                                  " FROM tblResources WHERE ResourceId = ", Long_Param(resource_id)));
    return Whole_Number(rs.Fields(0).Value());
}

void Require_Approver(const Stored_Week& week, long user) {
    // A level without an approver reads as 0, so a user of 0 must be refused before the
    // comparisons or it would match that level.
    if (user != 0 && week.has_resource) {
        if (week.administrator == user) return;
        // The range test guards the index: state 2 looks at approvers[1], while states 0, 5 and 6
        // have no entry.
        if (week.state >= tsSignoff1 && week.state <= tsSignoff4 &&
            week.approvers[static_cast<size_t>(week.state - 1)] == user)
            return;
    }
    vb::Raise(timesheet_errors::kNotApprover, {}, std::string(timesheet_errors::kNotApproverText));
}

// Sorts a copy of the pointers, so the caller's list keeps its order while the week objects stay
// shared: ids 9, 4, 7 are handled as 4, 7, 9.
std::vector<std::shared_ptr<clsTimesheet>> In_Id_Order(const colTimesheets& weeks) {
    std::vector<std::shared_ptr<clsTimesheet>> batch(weeks.begin(), weeks.end());
    std::stable_sort(batch.begin(), batch.end(),
                     [](const auto& a, const auto& b) { return a->TimeSheetId < b->TimeSheetId; });
    return batch;
}

}  // namespace signoff_rules

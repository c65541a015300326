// clsSystemManager: whether a task is complete, and the check of a week's
// bookings against the completed tasks' actions (warn, stop, or stop from
// the completion date on).  Equal responses are given once, so a stopped
// task booked on five days of the week gives one response.
#include <memory>
#include <string>

#include "services/core/clsSystemManager.h"
#include "services/timesheets/colTCResponses.h"
#include "services/timesheets/colTSTaskComplete.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace {

// The action codes; 0 to 2 are also the responses' TC_Type.
enum Action_Code : int {
    acStop = 0,
    acFuture = 1,  // complete, and the day used is on or after the completion date
    acWarn = 2,
    acNone = 4,    // not complete, no row, or a future action before its date
};

int TaskComplete_Action_Settings_Get(clsSystemManager& manager, long task_id, vb::Date day_used,
                                     vb::Date& completion_date) {
    return vb::Trap(".clsSystemManager.TaskComplete_Action_Settings_Get", [&] {
        if (!manager.Task_Complete(task_id)) return static_cast<int>(acNone);
        ado::Recordset rs = General::Connection().Execute(ado::SqlText(
            "SELECT StopIndicator, TaskCompleteDate FROM tblTasks WHERE TaskID = ", General::Long_Param(task_id)));
        if (rs.EOF_()) return static_cast<int>(acNone);
        int code = acStop;
        while (!rs.EOF_()) {
            const std::string action = vb::UCase(vb::Trim(vb::Text(rs["StopIndicator"])));
            code = acStop;
            if (action == "WARN") {
                code = acWarn;
            } else if (action == "FUTURE") {
                const vb::Date completed = vb::CDate(vb::Variant(vb::Text(rs["TaskCompleteDate"])));
                if (vb::DateOnly(day_used) >= vb::DateOnly(completed)) {
                    code = acFuture;
                    completion_date = completed;
                } else {
                    code = acNone;
                }
            }
            rs.MoveNext();
        }
        return code;
    });
}

// Keeps the first of each set of equal responses (same type and text), in
// the order they came; the collection refuses the repeated key.
void TaskComplete_Action_Messages_Filter(std::shared_ptr<colTCResponses>& responses) {
    vb::Trap(".clsSystemManager..TaskComplete_Action_Messages_Filter", [&] {
        auto filtered = std::make_shared<colTCResponses>();
        for (const auto& response : *responses) {
            try {
                filtered->Add(response->Message, response->TC_Type,
                              std::to_string(response->TC_Type) + response->Message);
            } catch (const vb::Error& e) {
                if (e.number != vb::vbErrDuplicateKey) throw;
            }
        }
        responses = filtered;
    });
}

}  // namespace

bool clsSystemManager::Task_Complete(long plngTaskId) {
    return vb::Trap(".clsSystemManager.Task_Complete", [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT TaskComplete FROM tblTasks WHERE TaskID = ", General::Long_Param(plngTaskId)));
        bool complete = false;
        while (!rs.EOF_()) {
            complete = vb::Val(vb::Text(rs.Fields(0).Value())) != 0;
            rs.MoveNext();
        }
        return complete;
    });
}

std::shared_ptr<colTCResponses> clsSystemManager::Timesheet_TaskComplete_Action_Validation(
    const std::shared_ptr<colTSTaskComplete>& p_objTS_Tasks) {
    return vb::Trap(".clsSystemManager..Timesheet_TaskComplete_Action_Validation", [&] {
        if (!p_objTS_Tasks) vb::Raise(vb::vbErrObjectNotSet);
        auto responses = std::make_shared<colTCResponses>();
        for (const auto& booking : *p_objTS_Tasks) {
            vb::Date completed;
            switch (TaskComplete_Action_Settings_Get(*this, booking->TaskID, booking->Date_Used, completed)) {
                case acStop:
                    responses->Add("Task " + booking->Task + " is complete and can't be used.", acStop);
                    break;
                case acFuture:
                    responses->Add("Task " + booking->Task + " was complete on " +
                                       General::Format_Long_Date(vb::Variant(completed)) +
                                       " and can't be used on or past this date.",
                                   acFuture);
                    break;
                case acWarn:
                    responses->Add("Warning, task " + booking->Task + " is complete.", acWarn);
                    break;
                default:
                    break;
            }
        }
        TaskComplete_Action_Messages_Filter(responses);
        return responses;
    });
}

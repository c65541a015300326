// clsTS_General_Manager: approval, the approver of a level, unlock and the
// state texts.  An approval starts from the state stored on the week, not
// the one its caller listed, and writes only while the week still holds
// that state, so two approvers acting on one week at once can neither skip
// nor repeat a level; the logged-in user must be the week's approver.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "services/core/General.h"
#include "services/core/Save_Retry.h"
#include "services/timesheets/Signoff_Rules.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "vb/Error.h"

using namespace timesheet_db;

namespace {

[[noreturn]] void Raise_State_Changed() {
    vb::Raise(timesheet_errors::kStateChanged, {}, std::string(timesheet_errors::kStateChangedText));
}

// Moves one listed week up one level (or to approved when the chain ends),
// from the state stored on it, while it still holds that state.
void Approve_Week(const clsTimesheet& listed, long user) {
    const signoff_rules::Stored_Week week = signoff_rules::Read_Week(listed.TimeSheetId);
    if (week.state != listed.StatusID) Raise_State_Changed();
    if (week.state < tsSignoff1 || week.state > tsSignoff4)
        vb::Raise(timesheet_errors::kNotAwaitingSignoff, {},
                  std::string(timesheet_errors::kNotAwaitingSignoffText));
    signoff_rules::Require_Approver(week, user);

    // The next level stands when its approver names a user; a level
    // holding 0 names none.
    const long next = week.state + 1;
    bool next_stands = false;
    if (next < tsApproved) {
        const long approver = week.approvers[static_cast<size_t>(next - 1)];
        next_stands = approver != 0 && vb::Trap(".clsTimesheetComponent.Name_Of_Current_Signoff_Get", [&] {
                          return !First_Value(ado::SqlText("SELECT UserName FROM tblUsers WHERE UserID = ",
                                                           Long_Param(approver)))
                                      .IsEmpty();
                      });
    }
    const long new_state = next_stands ? next : static_cast<long>(tsApproved);
    long affected = 0;
    Cn().Execute(ado::SqlText("UPDATE tblTimesheets SET StatusID = ", Long_Param(new_state),
                              " WHERE TimesheetID = ", Long_Param(listed.TimeSheetId),
                              " AND StatusID = ", Long_Param(week.state)),
                 &affected);
    if (affected < 1) Raise_State_Changed();
}

}  // namespace

bool clsTS_General_Manager::Timesheet_Unlock(long p_lngTimesheet) {
    return vb::Trap(".clsTimesheets_General_Manager.Timesheet_Unlock", [&] {
        General::Transaction transaction(Cn());
        Cn().Execute(ado::SqlText("UPDATE tblTimesheets SET StatusID = 0, SubmitDate = NULL WHERE TimesheetID = ",
                                  Long_Param(p_lngTimesheet)));
        transaction.Commit();
        return false;
    });
}

bool clsTS_General_Manager::Approve_Timesheets(const std::shared_ptr<colTimesheets>& p_colTimesheets) {
    return vb::Trap(".clsTimesheets_General_Manager.Approve_Timesheets", [&] {
        if (!p_colTimesheets) vb::Raise(vb::vbErrObjectNotSet);
        const long user = General::Current_User_Id();
        // Every sign-off and week save takes the weeks' rows in the order
        // of their ids, so two approvers' batches wait for each other
        // instead of deadlocking; the batch is all in memory, so a loser
        // the server picks anyway can run it again whole.
        const std::vector<std::shared_ptr<clsTimesheet>> batch = signoff_rules::In_Id_Order(*p_colTimesheets);
        Save_Retry::Whole_Transaction(Cn(), "Approve_Timesheets", [&] {
            for (const auto& listed : batch) Approve_Week(*listed, user);
        });
        return false;
    });
}

std::string clsTS_General_Manager::Name_Of_Current_Signoff_Get(long p_lngResourceID, TimesheetStatus p_enumState) {
    return vb::Trap(".clsTimesheetComponent.Name_Of_Current_Signoff_Get", [&]() -> std::string {
        const long approver = signoff_rules::Level_Approver(p_lngResourceID, p_enumState);
        ado::Recordset rs =
            Cn().Execute(ado::SqlText("SELECT UserName FROM tblUsers WHERE UserID = ", Long_Param(approver)));
        if (rs.EOF_()) return std::string(kNoMoreSignoffs);
        return Text_Of(rs.Fields(0).Value());
    });
}

std::string clsTS_General_Manager::ID_Of_Current_Signoff_Get(long p_lngResourceID, TimesheetStatus p_enumState) {
    return vb::Trap(".clsTimesheetComponent.ID_Of_Current_Signoff_Get", [&]() -> std::string {
        if (p_enumState < tsSignoff1 || p_enumState > tsSignoff4) return std::string(kNoMoreSignoffs);
        const vb::Variant v =
            First_Value(ado::SqlText("SELECT TimeSheetSignOff", std::to_string(static_cast<int>(p_enumState)),
                                     " FROM tblResources WHERE ResourceId = ", Long_Param(p_lngResourceID)));
        if (v.IsEmpty()) return std::string(kNoMoreSignoffs);
        return std::to_string(Whole_Number(v));
    });
}

std::string clsTS_General_Manager::Get_TS_State_Description(TimesheetStatus p_enumTS_State) {
    return vb::Trap(".clsTS_General_Manager.Get_TS_State_Description", [&]() -> std::string {
        static constexpr std::array<std::string_view, 7> kTexts = {
            "not submitted", "signoff 1", "signoff 2", "signoff 3", "signoff 4", "approved", "rejected",
        };
        const int code = static_cast<int>(p_enumTS_State);
        if (code < 0 || code >= static_cast<int>(kTexts.size())) return {};
        return std::string(kTexts[static_cast<size_t>(code)]);
    });
}

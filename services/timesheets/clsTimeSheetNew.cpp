// clsTimeSheetNew: rejection and the rejecting user, and the loaders of
// the timesheet object model.  A rejection is made only by the logged-in
// user, in the name it gives, when that user is the week's approver at its
// current level or the resource's timesheet administrator, and only while
// the week still holds the state that check saw.
#include "services/timesheets/clsTimeSheetNew.h"

#include <string>

#include "services/core/General.h"
#include "services/core/Save_Retry.h"
#include "services/timesheets/Signoff_Rules.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/Timesheet_Types.h"
#include "vb/Error.h"

using namespace timesheet_db;

// Rejects a batch of weeks in one transaction, and reads stored weeks, their rows and their
// rejecting user into objects. Timesheets_Reject writes RejectedUserId in tblTimesheets, and
// Get_TimeSheet_Rejector joins on that column to find the user again. The three loaders at the end
// read the separate parallel tables and do not call one another, so whoever uses them has to link
// header, rows and entries. A lookup that finds no record gives a null pointer, so callers test
// the result before using it.
std::shared_ptr<clsUser> clsTimeSheetNew::Get_TimeSheet_Rejector(long TimeSheetId) {
    return vb::Trap("..Business Services..clsTimeSheetNew..Get_TimeSheet_Rejector", [&]() -> std::shared_ptr<clsUser> {
        ado::Recordset rs = Cn().Execute(ado::SqlText(
            "SELECT U.UserId, U.Id, U.UserName, U.ForeName, U.SurName, U.JobTitle, U.Title, U.Address, U.PostCode, "
            "U.TelNoInternal, U.TelNoHome, U.FaxNo, U.EMail, U.Active, U.LastLoggedInResourceId, U.UserResourceId FROM "
            "tblUsers U INNER JOIN tblTimesheets T ON U.UserId = T.RejectedUserId WHERE T.TimesheetId = ",
            Long_Param(TimeSheetId)));
        if (rs.EOF_()) return nullptr;
        auto user = std::make_shared<clsUser>();
        // Each pass fills the same object, so if the join ever gave several records the last one
        // would win.
        for (; !rs.EOF_(); rs.MoveNext()) {
            user->UserID = Whole_Number(rs["UserId"]);
            user->Id = Text_Of(rs["Id"]);
            user->UserName = Text_Of(rs["UserName"]);
            user->ForeName = Text_Of(rs["ForeName"]);
            user->Surname = Text_Of(rs["SurName"]);
            user->JobTitle = Text_Of(rs["JobTitle"]);
            user->Title = Text_Of(rs["Title"]);
            user->Address = Text_Of(rs["Address"]);
            user->Postcode = Text_Of(rs["PostCode"]);
            user->TelNoInternal = Text_Of(rs["TelNoInternal"]);
            user->TelNoHome = Text_Of(rs["TelNoHome"]);
            user->FaxNo = Text_Of(rs["FaxNo"]);
            user->Email = Text_Of(rs["EMail"]);
            user->Active = Text_Of(rs["Active"]);
            user->LastLoggedInResourceId = Whole_Number(rs["LastLoggedInResourceId"]);
            user->UserResourceId = Whole_Number(rs["UserResourceId"]);
        }
        return user;
    });
}

bool clsTimeSheetNew::Timesheets_Reject(const std::shared_ptr<colTimesheets>& Timesheets, long RejectingUserID) {
    return vb::Trap(".clsTimesheets_General_Manager.Reject_Timesheets", [&] {
        if (!Timesheets) vb::Raise(vb::vbErrObjectNotSet);
        const long user = General::Current_User_Id();
        // Compared before the transaction opens, so a mismatch touches no week: with user 7 logged
        // in, a call that passes 9 raises kNotApprover here.
        if (RejectingUserID != user)
            vb::Raise(timesheet_errors::kNotApprover, {}, std::string(timesheet_errors::kNotApproverText));
        // The weeks in id order, and the whole batch again for a deadlock's
        // loser, as approvals do.
        const auto batch = signoff_rules::In_Id_Order(*Timesheets);
        // The body can run more than once, so week and affected are declared inside the loop and
        // start afresh on each run. Anything gathered outside it would carry over from an
        // abandoned attempt.
        Save_Retry::Whole_Transaction(Cn(), "Timesheets_Reject", [&] {
            for (const auto& listed : batch) {
                // The state comes from the database inside the transaction, not from the StatusID
                // in the caller's list, which may be out of date by now.
                const signoff_rules::Stored_Week week = signoff_rules::Read_Week(listed->TimeSheetId);
                signoff_rules::Require_Approver(week, user);
                long affected = 0;
                // The StatusID condition ties the write to the state that was just checked. If the
                // week was read in state 3 and another session has moved it to 4, no row matches,
                // affected stays 0 and the rejection is not written over the newer state.
                Cn().Execute(ado::SqlText("UPDATE tblTimesheets SET StatusID = 6, Reject_Notes = ",
                                          Text_Param(listed->RejectNotes), ", RejectedUserId = ",
                                          Long_Param(RejectingUserID), " WHERE TimesheetID = ",
                                          Long_Param(listed->TimeSheetId), " AND StatusID = ", Long_Param(week.state)),
                             &affected);
                // Raising here leaves the transaction body, so weeks already updated in this batch
                // are not kept without this one.
                if (affected < 1)
                    vb::Raise(timesheet_errors::kStateChanged, {}, std::string(timesheet_errors::kStateChangedText));
            }
        });
        // The value carries no verdict: a refusal or a changed state leaves as an error, so
        // getting here means the transaction call returned normally.
        return false;
    });
}

std::shared_ptr<clsTimeSheetObject> clsTimeSheetNew::TimeSheet_Get(long p_lngTimeSheetId) {
    return vb::Trap(".clsTimeSheetNew.TimeSheet_Get", [&]() -> std::shared_ptr<clsTimeSheetObject> {
        ado::Recordset rs = Cn().Execute(
            ado::SqlText("SELECT ResourceID, StatusId, TimeSheetDate FROM tblTimeSheetsParallel WHERE TimeSheetId = ",
                         Long_Param(p_lngTimeSheetId)));
        // BOF and EOF both true is ADO's sign of an empty recordset, here an id with no header.
        if (rs.EOF_() && rs.BOF()) return nullptr;
        auto header = std::make_shared<clsTimeSheetObject>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            // The id is copied from the argument because the SELECT does not fetch it. The
            // header's colTimeSheetRows is not set here and stays null.
            header->TimeSheetId = p_lngTimeSheetId;
            header->ResourceID = vb::CLng(rs["ResourceID"]);
            header->StatusID = vb::CLng(rs["StatusId"]);
            header->StatusDescription = "Status Description Goes Here";
            header->TimeSheetDate = Text_Of(rs["TimeSheetDate"]);
        }
        return header;
    });
}

std::shared_ptr<colTimeSheetRows> clsTimeSheetNew::TimeSheetRows_Get(long p_lngTimeSheetId) {
    return vb::Trap(".clsTimeSheetNew.TimeSheetRows_Get", [&]() -> std::shared_ptr<colTimeSheetRows> {
        ado::Recordset rs =
            Cn().Execute(ado::SqlText("SELECT RowNo, ClientID, ProjectId, PhaseId, TaskId, Description, Overtime FROM "
                                      "tblTimeSheetsRowsParallel WHERE TimeSheetId = ",
                                      Long_Param(p_lngTimeSheetId)));
        if (rs.EOF_() && rs.BOF()) return nullptr;
        auto rows = std::make_shared<colTimeSheetRows>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const long row_no = vb::CLng(rs["RowNo"]);
            // The row number as text is the key, so row 3 is found under "3" whatever its
            // position. The query has no ORDER BY, so the list order is the one the database
            // returns. The null argument leaves the row without an entries collection.
            rows->Add(p_lngTimeSheetId, row_no, vb::CLng(rs["ClientID"]), "ClientName goes here",
                      vb::CLng(rs["ProjectId"]), "ProjectName Goes Here", vb::CLng(rs["PhaseId"]),
                      "PhaseName goes Here", vb::CLng(rs["TaskId"]), "TaskName Goes HEre", Text_Of(rs["Description"]),
                      vb::CBool(rs["Overtime"]), nullptr, std::to_string(row_no));
        }
        return rows;
    });
}

// The entries' rows are only visited: no column of them fills an entry yet.
std::shared_ptr<colTimeSheetEntries> clsTimeSheetNew::TimeSheetEntries_Get(long p_lngTimeSheetId, long p_lngRowNo) {
    return vb::Trap(".clsTimeSheetNew.TimeSheetEntries_Get", [&]() -> std::shared_ptr<colTimeSheetEntries> {
        ado::Recordset rs = Cn().Execute(
            ado::SqlText("SELECT TimeSheetId, RowNo FROM tblTimeSheetsEntriesParallel WHERE TimeSheetId = ",
                         Long_Param(p_lngTimeSheetId), " AND RowNo = ", Long_Param(p_lngRowNo)));
        // Null means the row has no stored entry, while an empty collection means at least one
        // exists; a caller that looks only at the count must test the pointer first.
        if (rs.EOF_() && rs.BOF()) return nullptr;
        auto entries = std::make_shared<colTimeSheetEntries>();
        while (!rs.EOF_()) rs.MoveNext();
        return entries;
    });
}

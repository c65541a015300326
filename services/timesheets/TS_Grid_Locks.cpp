// clsTS_Grid_Manager: the week's edit lock and the loading of its lines.
// Taking the lock is one conditional update that succeeds only when the
// week is free or already the caller's, so of two desktops opening the same
// week at once exactly one gets it; a release never clears another user's
// lock.  The lock names the desktop session too, so the same user logged on
// at a second desktop opens the week read-only there.  The grid's sort term is taken only from the terms the window
// builds, so no caller text reaches the ORDER BY.
#include <array>
#include <string>

#include "services/core/Desktop_Session.h"
#include "services/core/General.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using namespace timesheet_db;

namespace {

constexpr std::string_view kClass = "clsTS_Grid_Manager";

std::string Where(std::string_view member) { return General::Location(kClass, member); }

// " AND" the week is free for this desktop session of `user`: not locked,
// or locked by that user in this session.  A lock without a session token
// is an older desktop's, which named only the user.
ado::SqlText Free_For_User(long user) {
    return ado::SqlText(" AND (Locked IS NULL OR Locked <> '1' OR UserID IS NULL OR (UserID = ", Long_Param(user),
                        " AND (Lock_Token IS NULL OR Lock_Token = ", Text_Param(General::Desktop_Session_Token()),
                        ")))");
}

bool Week_Exists(long id) {
    return !First_Value(ado::SqlText("SELECT TimesheetID FROM tblTimesheets WHERE TimesheetID = ", Long_Param(id)))
                .IsEmpty();
}

// Takes the lock for `user` when the week is free for them.
bool Lock_Take(long id, long user) {
    General::Transaction transaction(Cn());
    long affected = 0;
    Cn().Execute(ado::SqlText("UPDATE tblTimesheets SET Locked = '1', UserID = ", Long_Param(user),
                              ", Lock_Date = ", Date_Param(vb::Now()),
                              ", Lock_Token = ", Text_Param(General::Desktop_Session_Token()),
                              " WHERE TimesheetID = ", Long_Param(id), Free_For_User(user)),
                 &affected);
    transaction.Commit();
    return affected > 0;
}

// Lock_Take, raising when another user holds a week that exists (a week
// gone is not refused here).
void Lock_Take_Or_Raise(long id, long user) {
    if (!Lock_Take(id, user) && Week_Exists(id))
        vb::Raise(timesheet_errors::kLockedElsewhere, {}, std::string(timesheet_errors::kLockedElsewhereText));
}

// Clears the lock when `caller` holds it or nobody does, writing
// `written_user` as the row's user (0 when a window leaves the week).
void Lock_Release(long id, long caller, long written_user) {
    General::Transaction transaction(Cn());
    Cn().Execute(ado::SqlText("UPDATE tblTimesheets SET Locked = '0', UserID = ", Long_Param(written_user),
                              ", Lock_Date = ", Date_Param(vb::Now()), ", Lock_Token = NULL WHERE TimesheetID = ",
                              Long_Param(id), Free_For_User(caller)));
    transaction.Commit();
}

// The sort terms the timesheet window builds, in both directions.
std::string Order_Term(const std::string& requested) {
    static constexpr std::array<std::string_view, 6> kTerms = {
        "C.ClientName", "Pro.ProjectName", "Pro.Description", "Pha.PhaseName", "T.TaskName", "TimeData.Description",
    };
    const std::string text = vb::Trim(requested);
    for (std::string_view term : kTerms) {
        if (vb::StrComp(text, term, vb::vbTextCompare) == 0) return std::string(term) + ", ";
        if (vb::StrComp(text, std::string(term) + " Desc", vb::vbTextCompare) == 0)
            return std::string(term) + " DESC, ";
    }
    return {};  // anything else: the lines' own order
}

}  // namespace

void clsTS_Grid_Manager::Timesheet_Lock_Status_Set(long p_lngID, long p_lngUserID, bool p_blnLock_Status) {
    vb::Trap(Where("Timesheet_Lock_Status_Set"), [&] {
        if (!p_blnLock_Status) {
            // The window releases with user 0: the caller is then the
            // logged-in user.
            const long caller = p_lngUserID != 0 ? p_lngUserID : General::Current_User_Id();
            Lock_Release(p_lngID, caller, p_lngUserID);
            return;
        }
        Lock_Take_Or_Raise(p_lngID, p_lngUserID);
    });
}

bool clsTS_Grid_Manager::Timesheet_Lock_Try(long p_lngID, long p_lngUserID) {
    return vb::Trap(Where("Timesheet_Lock_Try"), [&] { return Lock_Take(p_lngID, p_lngUserID); });
}

// Another desktop session of the same user counts as somebody else: its
// lock is not this window's to take over.
bool clsTS_Grid_Manager::Is_Timesheet_Locked(long p_lngTimeSheetId, long UserID) {
    return vb::Trap(Where("Is_Timesheet_Locked"), [&] {
        ado::Recordset rs = Cn().Execute(ado::SqlText(
            "SELECT Locked, UserID, Lock_Token FROM tblTimesheets WHERE TimesheetID = ", Long_Param(p_lngTimeSheetId)));
        if (rs.EOF_()) return false;
        const vb::Variant holder = rs["UserID"];
        if (holder.IsNull()) return false;
        if (Whole_Number(holder) == UserID) {
            const std::string token = Text_Of(rs["Lock_Token"]);
            if (token.empty() || token == General::Desktop_Session_Token()) return false;
        }
        return vb::Val(Text_Of(rs["Locked"])) == 1;
    });
}

bool clsTS_Grid_Manager::Get_Latest_Timesheet_With_No_Lock(vb::Date& r_dtmTimesheetDate, long p_lngResourceID) {
    return vb::Trap(Where("Get_Latest_Timesheet_With_No_Lock"), [&] {
        const vb::Variant v = First_Value(
            ado::SqlText("SELECT TimesheetDate FROM tblTimesheets WHERE ResourceID = ", Long_Param(p_lngResourceID),
                         " AND Locked = '0' ORDER BY TimesheetDate DESC"));
        if (v.IsEmpty() || v.IsNull()) return false;
        r_dtmTimesheetDate = Date_Of(v);
        return true;
    });
}

ado::Recordset clsTS_Grid_Manager::DW_Get_Timesheet_Recordset(const std::string& p_strOrderString,
                                                               long OldTimeSheetId, long TimeSheetId, long UserID,
                                                               long ResourceID) {
    return vb::Trap(Where("DW_Get_Timesheet_Recordset"), [&] {
        const std::string sql =
            "SELECT TimeData.WorkDate, TimeData.ClientID, TimeData.ProjectID, Pro.ProjectName, TimeData.PhaseID, "
            "Pha.PhaseName, TimeData.TaskID, T.TaskName, TimeData.OverTime, TimeData.StartTime, TimeData.EndTime, "
            "TimeData.PauseTime, TimeData.CurrentCharge, TimeData.CurrentCost, TimeData.ChargeRate, "
            "TimeData.CostRate, TimeData.UDF1, TimeData.UDF2, TimeData.UDF3, TimeData.Description, TimeData.Notes, "
            "TimeData.LineNum, TimeData.TimeInMins, C.ClientName, Pro.Description AS Project_Description "
            "FROM tblTimesheetData TimeData "
            "INNER JOIN tblClients C ON TimeData.ClientID = C.ClientID "
            "INNER JOIN tblProjects Pro ON TimeData.ProjectID = Pro.ProjectID "
            "INNER JOIN tblPhases Pha ON TimeData.PhaseID = Pha.PhaseID "
            "INNER JOIN tblTasks T ON TimeData.TaskID = T.TaskID "
            "WHERE TimeData.ResourceID = ";
        ado::Recordset lines =
            Cn().Execute(ado::SqlText(sql, Long_Param(ResourceID), " AND TimeData.TimesheetId = ", Long_Param(TimeSheetId),
                                      " ORDER BY " + Order_Term(p_strOrderString) + "TimeData.LineNum"));
        // The week opened first: when another user holds it, the week left
        // stays this user's and the error says why.
        Lock_Take_Or_Raise(TimeSheetId, UserID);
        if (OldTimeSheetId != 0 && OldTimeSheetId != TimeSheetId) Lock_Release(OldTimeSheetId, UserID, 0);
        return lines;
    });
}

// Only the calling user's print rows: another user's print in progress
// keeps its rows.
void clsTS_Grid_Manager::DW_Clear_Down_Timesheet_Report_Data() {
    vb::Trap(Where("DW_Clear_Down_Timesheet_Report_Data"), [&] {
        Cn().Execute(
            ado::SqlText("DELETE FROM tblReportTimeSheetData WHERE UserID = ", Long_Param(General::Current_User_Id())));
    });
}

bool clsTS_Grid_Manager::DW_Clear_ReportTimesheetData_Table(std::int16_t UserID) {
    return vb::Trap(Where("DW_Clear_ReportTimesheetData_Table"), [&] {
        Cn().Execute(ado::SqlText("DELETE FROM tblReportTimeSheetData WHERE UserID = ", Long_Param(UserID)));
        return false;
    });
}

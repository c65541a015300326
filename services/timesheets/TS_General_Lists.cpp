// clsTS_General_Manager: the lists of the approval, print, unlock-request
// and lock-release windows, and the administrators' lock release.  Every
// date bound is a bound date, the same on every database kind.
//
// The approver's list reads each week's minutes in its own statement, in
// the form each engine reads in one pass; it used to ask once per week,
// which left approvers waiting while desktops booked.
// A week's rows are the ones its saves wrote under its id (each on a day of
// that week): the sum goes by the id, which needs no date arithmetic, so the
// statement is the same on every engine.
#include <string>
#include <vector>

#include "ado/Dialect.h"
#include "services/core/General.h"
#include "services/timesheets/Timesheet_Db.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "vb/Error.h"

using namespace timesheet_db;

namespace {

std::string Key_Of(long resource_id, long timesheet_id) {
    return std::to_string(resource_id) + "-" + std::to_string(timesheet_id);
}

std::int16_t State_Of(const vb::Variant& v) { return static_cast<std::int16_t>(Whole_Number(v)); }

// Header rows of tblTimesheets joined to their resource, as the print and
// unlock-request lists read them.
constexpr std::string_view kHeader_Select =
    "SELECT T.TimesheetID, T.TimesheetDate, T.SubmitDate, T.ResourceID, T.StatusID, R.ResourceName "
    "FROM tblTimesheets T INNER JOIN tblResources R ON T.ResourceID = R.ResourceId ";

}  // namespace

std::string clsTS_General_Manager::Status_AndOr(bool p_blnFirst) {
    return vb::Trap(".clsTimesheetComponent.Status_AndOr",
                    [&] { return std::string(p_blnFirst ? " AND (" : " OR "); });
}

std::string clsTS_General_Manager::Add_Signoff_Criteria(const std::string& p_strSQL, bool p_blnSignOff1,
                                                        bool p_blnSignOff2, bool p_blnSignOff3, bool p_blnSignOff4) {
    return vb::Trap(".clsTS_General_Manager.Add_Signoff_Criteria", [&] {
        std::string sql = p_strSQL;
        const bool chosen[] = {p_blnSignOff1, p_blnSignOff2, p_blnSignOff3, p_blnSignOff4};
        bool first = true;
        for (int level = 1; level <= 4; ++level) {
            if (!chosen[level - 1]) continue;
            sql += Status_AndOr(first) + "T.StatusID = " + std::to_string(level);
            first = false;
        }
        if (!first) sql += ")";
        return sql;
    });
}

std::shared_ptr<colTimesheets> clsTS_General_Manager::Get_Timesheets(long p_lngUserID, long p_lngResourceID,
                                                                     bool p_blnSignOff1, bool p_blnSignOff2,
                                                                     bool p_blnSignOff3, bool p_blnSignOff4,
                                                                     const vb::Variant& p_vFrom,
                                                                     const vb::Variant& p_vTo) {
    return vb::Trap(".clsTimesheetComponent.Get_Timesheets", [&]() -> std::shared_ptr<colTimesheets> {
        // Submitted and waiting: neither open (0) nor approved (5) nor
        // rejected (6); as a list of the levels, so the state's index serves.
        ado::SqlText where(" WHERE T.SubmitDate IS NOT NULL AND T.StatusID IN (1, 2, 3, 4)");
        if (!p_vFrom.IsEmpty()) {
            // Both bounds inclusive; a To day without a time means the whole day.
            const vb::Date from = Date_Of(p_vFrom);
            vb::Date to = Date_Of(p_vTo);
            if (vb::TimeOnly(to).Serial() == 0) to = vb::DateAdd("s", 86399, to);
            where << " AND T.TimesheetDate >= " << Date_Param(from) << " AND T.TimesheetDate <= " << Date_Param(to);
        }
        if (p_lngResourceID != -1) where << " AND T.ResourceID = " << Long_Param(p_lngResourceID);
        // The criteria only append to the text they are given.
        where << Add_Signoff_Criteria(std::string(), p_blnSignOff1, p_blnSignOff2, p_blnSignOff3, p_blnSignOff4);

        const std::string tables =
            " FROM tblTimesheets T INNER JOIN tblResources R ON T.ResourceID = R.ResourceId";

        // The user's own weeks are picked out by the database; whether any
        // week waits at all (nothing versus an empty list) is a second,
        // cheap question asked only when none is the user's.
        ado::SqlText mine(where);
        if (p_lngUserID != 0) {
            const ado::Parameter user = Long_Param(p_lngUserID);
            mine << " AND (R.TimeSheetSignOffAdmin = " << user << " OR (T.StatusID = 1 AND R.TimeSheetSignOff1 = "
                 << user << ") OR (T.StatusID = 2 AND R.TimeSheetSignOff2 = " << user
                 << ") OR (T.StatusID = 3 AND R.TimeSheetSignOff3 = " << user
                 << ") OR (T.StatusID = 4 AND R.TimeSheetSignOff4 = " << user << "))";
        }
        // The week's minutes in the same statement, a row counting only
        // while its resource is the week's and its project, phase and task
        // exist; on every engine in the form its planner reads in one pass
        // over the listed weeks.  A grouped sub-select joined back was
        // scanned once for every listed week on the file database, which
        // grew with the square of the list; the servers read it once.  The
        // week's own key gives each week once.
        const std::string columns =
            "T.TimesheetID, R.TimeSheetSignOff1, R.TimeSheetSignOff2, R.TimeSheetSignOff3, R.TimeSheetSignOff4, "
            "T.SubmitDate, T.ResourceID, T.StatusID, R.ResourceName, T.TimesheetDate, R.TimeSheetSignOffAdmin";
        const ado::Dialect dialect(General::Database_Kind());
        ado::SqlText select;
        if (dialect.Totals_By_Subselect()) {
            select = ado::SqlText(
                "SELECT " + columns +
                    ", (SELECT SUM(D.TimeInMins) FROM tblTimesheetData D"
                    " INNER JOIN tblProjects P ON D.ProjectID = P.ProjectID"
                    " INNER JOIN tblPhases Ph ON D.PhaseID = Ph.PhaseID"
                    " INNER JOIN tblTasks Tk ON D.TaskID = Tk.TaskID"
                    " WHERE D.TimesheetId = T.TimesheetID AND D.ResourceID = T.ResourceID) AS WeekMinutes" +
                    tables,
                mine);
        } else {
            // Each listed week's minutes are summed first and joined on: one
            // grouped pass over the weeks' rows joined to their resources
            // sorted every row by the whole list's columns, which spilled to
            // disk on a long list.  The rows are found by the week's id
            // alone and their resource is matched in the sum: the servers'
            // planners misjudge the two together and scan far too much.
            select = ado::SqlText(
                "SELECT " + columns + ", M.WeekMinutes" + tables +
                    " LEFT JOIN (SELECT T.TimesheetID AS WeekID, SUM(CASE WHEN D.ResourceID = T.ResourceID THEN "
                    "D.TimeInMins END) AS WeekMinutes" +
                    tables +
                    " INNER JOIN tblTimesheetData D ON D.TimesheetId = T.TimesheetID"
                    " INNER JOIN tblProjects P ON D.ProjectID = P.ProjectID"
                    " INNER JOIN tblPhases Ph ON D.PhaseID = Ph.PhaseID"
                    " INNER JOIN tblTasks Tk ON D.TaskID = Tk.TaskID",
                mine, " GROUP BY T.TimesheetID) M ON M.WeekID = T.TimesheetID", mine);
        }

        ado::Recordset rs = Cn().Execute(select);
        if (rs.EOF_()) {
            const bool any_waiting =
                p_lngUserID != 0 && !First_Value(ado::SqlText("SELECT T.TimesheetID" + tables, where)).IsEmpty();
            return any_waiting ? std::make_shared<colTimesheets>() : nullptr;
        }

        // The fields by position, found once: a long list reads them on
        // every row.
        const int id_field = rs.Field_Index("TimesheetID");
        const int state_field = rs.Field_Index("StatusID");
        const int admin_field = rs.Field_Index("TimeSheetSignOffAdmin");
        const int level_fields[] = {rs.Field_Index("TimeSheetSignOff1"), rs.Field_Index("TimeSheetSignOff2"),
                                    rs.Field_Index("TimeSheetSignOff3"), rs.Field_Index("TimeSheetSignOff4")};
        const int week_field = rs.Field_Index("TimesheetDate");
        const int submitted_field = rs.Field_Index("SubmitDate");
        const int resource_field = rs.Field_Index("ResourceID");
        const int name_field = rs.Field_Index("ResourceName");
        const int minutes_field = rs.Field_Index("WeekMinutes");
        auto list = std::make_shared<colTimesheets>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const long state = Whole_Number(rs[state_field]);
            bool may_act = Whole_Number(rs[admin_field]) == p_lngUserID;
            if (!may_act && state >= 1 && state <= 4) may_act = Whole_Number(rs[level_fields[state - 1]]) == p_lngUserID;
            if (!may_act) continue;
            const vb::Date week = Date_Of(rs[week_field]);
            // A week without rows sums to Null: 0 minutes.
            list->Add(Whole_Number(rs[id_field]), vb::CStr(vb::Variant(week)), Text_Of(rs[submitted_field]),
                      Whole_Number(rs[resource_field]), State_Of(rs[state_field]), Text_Of(rs[name_field]),
                      std::to_string(Whole_Number(rs[minutes_field])), std::string());
        }
        return list;
    });
}

std::shared_ptr<colTimesheets> clsTS_General_Manager::Get_All_Timesheets(long p_lngResourceID,
                                                                         const vb::Date& p_dtmFrom, vb::Date p_dtmTo) {
    return vb::Trap(".clsTimesheets_General_Manager.Get_All_Timesheets", [&]() -> std::shared_ptr<colTimesheets> {
        ado::SqlText sql(kHeader_Select, "WHERE T.TimesheetDate >= ", Date_Param(p_dtmFrom),
                         " AND T.TimesheetDate <= ", Date_Param(p_dtmTo));
        if (p_lngResourceID != -1) sql << " AND T.ResourceID = " << Long_Param(p_lngResourceID);
        ado::Recordset rs = Cn().Execute(sql);
        if (rs.EOF_()) return nullptr;
        auto list = std::make_shared<colTimesheets>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const long id = Whole_Number(rs["TimesheetID"]);
            const long resource = Whole_Number(rs["ResourceID"]);
            list->Add(id, Text_Of(rs["TimesheetDate"]), std::string(), resource, State_Of(rs["StatusID"]),
                      Text_Of(rs["ResourceName"]), "00:00", std::string(), Key_Of(resource, id));
        }
        return list;
    });
}

std::shared_ptr<colTimesheets> clsTS_General_Manager::Timesheets_Locked_Get(long p_lngResourceID) {
    return vb::Trap(".clsTimesheetComponent.Timesheets_Locked_Get", [&] {
        ado::Recordset rs =
            Cn().Execute(ado::SqlText(kHeader_Select, "WHERE T.ResourceID = ", Long_Param(p_lngResourceID),
                                      " AND T.SubmitDate IS NOT NULL AND T.StatusID IN (1, 2, 3, 4, 5)"));
        auto list = std::make_shared<colTimesheets>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const long id = Whole_Number(rs["TimesheetID"]);
            const long resource = Whole_Number(rs["ResourceID"]);
            list->Add(id, Text_Of(rs["TimesheetDate"]), Text_Of(rs["SubmitDate"]), resource, State_Of(rs["StatusID"]),
                      Text_Of(rs["ResourceName"]), "00:00", std::string(), Key_Of(resource, id));
        }
        return list;
    });
}

std::shared_ptr<colLockedTimesheets> clsTS_General_Manager::Load_Locked_Timesheets() {
    return vb::Trap(".clsTS_General_Manager.Load_Locked_Timesheets", [&]() -> std::shared_ptr<colLockedTimesheets> {
        // The holder's and the resource's names come in the same statement:
        // asking for them week by week cost two statements a locked week.
        // Outer joins keep a week whose holder or resource has gone, with an
        // empty name, as the look-ups gave it.
        ado::Recordset rs = Cn().Execute(
            "SELECT T.TimesheetID, T.UserID, T.ResourceID, T.Lock_Date, T.TimesheetDate, U.UserName, R.ResourceName "
            "FROM (tblTimesheets T LEFT JOIN tblUsers U ON U.UserId = T.UserID) "
            "LEFT JOIN tblResources R ON R.ResourceId = T.ResourceID WHERE T.Locked = '1'");
        if (rs.EOF_()) return nullptr;
        auto list = std::make_shared<colLockedTimesheets>();
        for (; !rs.EOF_(); rs.MoveNext())
            list->Add(Whole_Number(rs["TimesheetID"]), Whole_Number(rs["ResourceID"]), Whole_Number(rs["UserID"]),
                      Text_Of(rs["Lock_Date"]), Text_Of(rs["TimesheetDate"]), Text_Of(rs["UserName"]),
                      Text_Of(rs["ResourceName"]));
        return list;
    });
}

std::string clsTS_General_Manager::Get_UserName_From_UserID(long UserID) {
    return vb::Trap("..Business Services..clsTS_General_Manager..Get_UserName_From_UserID", [&] {
        ado::Recordset rs =
            Cn().Execute(ado::SqlText("SELECT UserName FROM tblUsers WHERE UserId = ", Long_Param(UserID)));
        std::string name;
        for (; !rs.EOF_(); rs.MoveNext()) name = Text_Of(rs.Fields(0).Value());
        return name;
    });
}

std::string clsTS_General_Manager::Get_ResourceName_From_ResourceID(long ResourceID) {
    return vb::Trap("..Business Services..clsTS_General_Manager..Get_ResourceName_From_ResourceID", [&] {
        ado::Recordset rs = Cn().Execute(
            ado::SqlText("SELECT ResourceName FROM tblResources WHERE ResourceId = ", Long_Param(ResourceID)));
        std::string name;
        for (; !rs.EOF_(); rs.MoveNext()) name = Text_Of(rs.Fields(0).Value());
        return name;
    });
}

void clsTS_General_Manager::Admin_TS_Release_Lock(long p_lngTimeSheetId) {
    vb::Trap(".clsTS_General_Manager.Admin_TS_Release_Lock", [&] {
        General::Transaction transaction(Cn());
        Cn().Execute(
            ado::SqlText("UPDATE tblTimesheets SET Locked = '0', Lock_Date = NULL, UserID = NULL WHERE TimesheetID = ",
                         Long_Param(p_lngTimeSheetId)));
        transaction.Commit();
    });
}

long clsTS_General_Manager::Get_Timesheet_ID(vb::Date p_dtmTimesheet_Date, long p_lngResourceID) {
    return vb::Trap(".clsTS_General_Manager.Get_Timesheet_ID", [&] {
        return Whole_Number(First_Value(
            ado::SqlText("SELECT TimesheetID FROM tblTimesheets WHERE ResourceID = ", Long_Param(p_lngResourceID),
                         " AND TimesheetDate >= ", Date_Param(vb::DateAdd("d", -1, p_dtmTimesheet_Date)),
                         " AND TimesheetDate < ", Date_Param(vb::DateAdd("d", 1, p_dtmTimesheet_Date)))));
    });
}

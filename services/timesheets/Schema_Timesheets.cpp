// The timesheet services' tables.  One week per resource and date is a
// unique key, so two desktops creating the same week cannot both succeed;
// the indexes serve the week load (timesheet and resource), the week
// totals (resource and day), the lock list and the approvers' list.
#include "services/timesheets/Schema_Timesheets.h"

#include <string>

#include "database/Columns.h"

using hvdb::Column;
using hvdb::ColumnType;
using hvdb::Index;
using hvdb::Table;

using hvdb::col::Long;
using hvdb::col::Text;
using hvdb::col::Key;
using hvdb::col::Memo;
using hvdb::col::Double;

namespace {

Column Date(std::string name) { return {.name = std::move(name), .type = ColumnType::DateTime}; }

Column Key_Date(std::string name) { return {.name = std::move(name), .type = ColumnType::DateTime, .not_null = true}; }

// The read-only viewer's week: one row per line of the resource's week (week
// date, then resource id), in line order: the overtime flag, the display
// set's texts, then the minutes of the seven days from the week's first day
// (0 for a day without time).  A line whose client, project, phase or task
// row has gone still shows, with empty names.
std::string Viewer_Query(bool extended, bool file_database) {
    const std::string day_number = file_database
                                       ? "CAST(ROUND(julianday(D.WorkDate) - julianday(T.TimesheetDate)) AS INTEGER)"
                                       : "(CAST(D.WorkDate AS DATE) - CAST(T.TimesheetDate AS DATE))";
    const std::string texts = extended ? "COALESCE(C.ClientName, '') AS Client, COALESCE(P.ProjectName, '') AS ProjectName,"
                                         " COALESCE(P.Description, '') AS ProjectDesc, COALESCE(PH.PhaseName, '') AS Phase,"
                                         " COALESCE(TK.TaskName, '') AS Task"
                                       : "COALESCE(P.ProjectName, '') AS Project, COALESCE(PH.PhaseName, '') AS Phase,"
                                         " COALESCE(TK.TaskName, '') AS Task, COALESCE(X.Description, '') AS Description";
    std::string days;
    for (int d = 0; d < 7; ++d)
        days += ", SUM(CASE WHEN X.DayNo = " + std::to_string(d) + " THEN X.TimeInMins ELSE 0 END) AS Day" +
                std::to_string(d + 1);
    return "SELECT X.OverTime, " + texts + days +
           " FROM (SELECT D.LineNum, D.OverTime, D.ClientID, D.ProjectID, D.PhaseID, D.TaskID, D.Description,"
           " D.TimeInMins, " + day_number + " AS DayNo"
           " FROM tblTimesheets T INNER JOIN tblTimesheetData D ON D.TimesheetId = T.TimesheetID"
           " AND D.ResourceID = T.ResourceID WHERE T.TimesheetDate = ? AND T.ResourceID = ?) X"
           " LEFT JOIN tblClients C ON C.ClientID = X.ClientID"
           " LEFT JOIN tblProjects P ON P.ProjectID = X.ProjectID"
           " LEFT JOIN tblPhases PH ON PH.PhaseID = X.PhaseID"
           " LEFT JOIN tblTasks TK ON TK.TaskID = X.TaskID"
           " GROUP BY X.LineNum, X.OverTime, X.ClientID, X.ProjectID, X.PhaseID, X.TaskID, X.Description,"
           " C.ClientName, P.ProjectName, P.Description, PH.PhaseName, TK.TaskName"
           " ORDER BY X.LineNum";
}

void Describe_Viewer_Queries(hvdb::Schema& schema) {
    for (const bool extended : {false, true})
        schema.Add_Query({.name = extended ? "qry_Timesheet_Opt_1" : "qry_Timesheet_Opt_0",
                          .file_sql = Viewer_Query(extended, true),
                          .server_sql = Viewer_Query(extended, false)});
}

}  // namespace

void Describe_Timesheet_Tables(hvdb::Schema& schema) {
    // One row per resource and week.  Locked/UserID/Lock_Date are the edit
    // lock, Lock_Token the desktop session holding it (empty for a lock an
    // older desktop took); Reject_Notes and RejectedUserId the last rejection.  Start_Date
    // is read by an old look-up and written by nothing.
    schema.Add_Table(Table{
        .name = "tblTimesheets",
        .columns =
            {
                Key("TimesheetID"),
                Long("ResourceID"),
                Date("TimesheetDate"),
                Long("StatusID", 0),
                Text("Locked", 1, "0"),
                Long("UserID"),
                Date("Lock_Date"),
                Text("Lock_Token", 40),
                Date("SubmitDate"),
                Date("Start_Date"),
                Memo("Reject_Notes"),
                Long("RejectedUserId"),
            },
        .primary_key = {"TimesheetID"},
        .indexes =
            {
                Index{.name = "tblTimesheets_ResourceWeek", .columns = {"ResourceID", "TimesheetDate"}, .unique = true},
                Index{.name = "tblTimesheets_UserID", .columns = {"UserID"}},
                Index{.name = "tblTimesheets_Locked", .columns = {"Locked"}},
                Index{.name = "tblTimesheets_StatusID", .columns = {"StatusID"}},
            },
    });

    // One row per day of one line of one resource's week, written only by
    // the timesheet window's save.
    schema.Add_Table(Table{
        .name = "tblTimesheetData",
        .columns =
            {
                Key("TimesheetId"),
                Key_Date("WorkDate"),
                Key("ResourceID"),
                Long("ClientID"),
                Long("ProjectID"),
                Long("PhaseID"),
                Long("TaskID"),
                Text("OverTime", 1),
                Text("StartTime", 30),
                Text("EndTime", 30),
                Text("PauseTime", 30),
                Text("Description", 255),
                Memo("Notes"),
                Double("CurrentCharge"),
                Double("CurrentCost"),
                Double("ChargeRate"),
                Double("CostRate"),
                Text("UDF1", 255),
                Text("UDF2", 255),
                Text("UDF3", 255),
                Long("TimeInMins", 0),
                Key("LineNum"),
            },
        .primary_key = {"TimesheetId", "ResourceID", "LineNum", "WorkDate"},
        .indexes =
            {
                Index{.name = "tblTimesheetData_ResourceDay", .columns = {"ResourceID", "WorkDate"}},
            },
    });

    // Each resource's favourite tasks.  No key: the same task may be a
    // favourite twice, and a removal deletes every row with its five ids.
    schema.Add_Table(Table{
        .name = "tblFavouriteTasks",
        .columns = {Long("ResourceID"), Long("ClientID"), Long("ProjectID"), Long("PhaseID"), Long("TaskID")},
        .primary_key = {},
        .indexes = {Index{.name = "tblFavouriteTasks_ResourceID", .columns = {"ResourceID"}}},
    });

    Describe_Viewer_Queries(schema);

    // Task completions: several rows for one task are allowed.
    schema.Add_Table(Table{
        .name = "tblTaskComplete",
        .columns = {Key("TaskID"), Date("CompleteDate")},
        .primary_key = {},
        .indexes = {Index{.name = "tblTaskComplete_TaskID", .columns = {"TaskID"}}},
    });

    // The timesheet print's work rows: ID is the printed resource, UserID
    // the user who runs the print, so each user clears only their own.
    schema.Add_Table(Table{
        .name = "tblReportTimeSheetData",
        .columns =
            {
                Date("WorkDate"),
                Long("ID"),
                Text("Project", 255),
                Text("Code", 255),
                Text("Task", 255),
                Text("OverTime", 1),
                Text("Description", 255),
                Memo("Details"),
                Long("Saturday", 0),
                Long("Sunday", 0),
                Long("Monday", 0),
                Long("Tuesday", 0),
                Long("Wednesday", 0),
                Long("Thursday", 0),
                Long("Friday", 0),
                Long("StartDay"),
                Long("LineNum"),
                Long("UserID"),
            },
        .primary_key = {},
        .indexes = {Index{.name = "tblReportTimeSheetData_User", .columns = {"UserID", "ID"}}},
    });

    // The parallel tables of the timesheet object model.  Nothing writes
    // them; the model's loaders read them.
    schema.Add_Table(Table{
        .name = "tblTimeSheetsParallel",
        .columns = {Key("TimeSheetId"), Long("ResourceID"), Long("StatusId", 0), Date("TimeSheetDate")},
        .primary_key = {},
        .indexes = {Index{.name = "tblTimeSheetsParallel_Id", .columns = {"TimeSheetId"}}},
    });
    schema.Add_Table(Table{
        .name = "tblTimeSheetsRowsParallel",
        .columns =
            {
                Key("TimeSheetId"),
                Key("RowNo"),
                Long("ClientID"),
                Long("ProjectId"),
                Long("PhaseId"),
                Long("TaskId"),
                Text("Description", 255),
                Long("Overtime", 0),
            },
        .primary_key = {},
        .indexes = {Index{.name = "tblTimeSheetsRowsParallel_Id", .columns = {"TimeSheetId", "RowNo"}}},
    });
    schema.Add_Table(Table{
        .name = "tblTimeSheetsEntriesParallel",
        .columns =
            {
                Key("TimeSheetId"),
                Key("RowNo"),
                Long("EntryNo"),
                Date("EntryDate"),
                Text("UDF1", 255),
                Text("UDF2", 255),
                Text("UDF3", 255),
                Double("ChargeAmount"),
                Double("CostAmount"),
                Memo("Notes"),
                Double("ChargeRate"),
                Double("CostRate"),
            },
        .primary_key = {},
        .indexes = {Index{.name = "tblTimeSheetsEntriesParallel_Id", .columns = {"TimeSheetId", "RowNo"}}},
    });
}

// BORROWED: tblExpenses belongs to the expense services; the timesheet
// services only look up a task's or a day's claims.
void Describe_Timesheet_Borrowed_Tables(hvdb::Schema& schema) {
    if (schema.Find_Table("tblExpenses")) return;
    schema.Add_Table(Table{
        .name = "tblExpenses",
        .columns =
            {
                Key("ExpenseID"),
                Long("ClientId"),
                Long("ProjectId"),
                Long("PhaseId"),
                Long("TaskId"),
                Date("ExpDate"),
                Long("StatusID", 0),
                Double("ExpenseValue"),
                Long("ResourceID"),
            },
        .primary_key = {"ExpenseID"},
        .indexes = {Index{.name = "tblExpenses_ResourceDay", .columns = {"ResourceID", "ExpDate"}},
                    Index{.name = "tblExpenses_Task", .columns = {"TaskId"}}},
    });
}

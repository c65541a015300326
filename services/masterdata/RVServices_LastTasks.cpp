// clsRVServices: the week a user last had open for a resource, and the
// stored queries behind the previous-tasks, previous-weeks and favourites
// windows, called by name with positional parameters.
#include <string>

#include "ado/Command.h"
#include "ado/Dialect.h"
#include "services/masterdata/Masterdata_Db.h"
#include "services/masterdata/clsRVServices.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using md::Long_Param;
using Row_Array = clsRVServices::Row_Array;

namespace {

// The three list reads hand a stored query's name and its parameters to Run_Query, which returns
// the rows and sets the caller's count. The other two members share tblUserLastTimesheet: the save
// replaces the entry of a user and resource, and the read looks there first and then falls back to
// tblTimesheets. Each public member runs its body inside vb::Trap under the text Location builds,
// so errors raised in the helpers pass through it too.
std::string Location(const char* member) { return std::string("..clsRVServices.") + member; }

// A missing connection raises object-not-set here, before a caller dereferences the pointer.
std::shared_ptr<ado::Connection> Shared_Connection() {
    auto connection = General::Get_Connection();
    if (!connection) vb::Raise(vb::vbErrObjectNotSet);
    return connection;
}

// Runs a stored query; the count gets what the database reports, then the
// number of rows when there are any.
Row_Array Run_Query(const char* name, std::vector<ado::Parameter> params, long& count) {
    ado::Command command;
    command.ActiveConnection = Shared_Connection();
    command.CommandText = name;
    command.CommandType = ado::adCmdStoredProc;
    // The order of the list is what binds a value to its parameter, so it has to match the order
    // the stored query expects.
    for (ado::Parameter& p : params) command.Append(std::move(p));
    // Rows_Of leaves the count alone when there is no row, so without this reset a number from an
    // earlier call could survive.
    count = 0;
    ado::Recordset rs = command.Execute(&count);
    return md::Rows_Of(rs, count);
}

}  // namespace

Row_Array clsRVServices::Timesheet_Get_Last_Tasks(long plngResourceId, vb::Date pdFromDate, long& plngRecordCount) {
    return vb::Trap(Location("Timesheet_Get_Last_Tasks"), [&] {
        return Run_Query("qryPreviousTask",
                         {ado::CreateParameter("ResID", ado::adInteger, vb::Variant(plngResourceId)),
                          ado::CreateParameter("FromDate", ado::adDate, vb::Variant(pdFromDate))},
                         plngRecordCount);
    });
}

Row_Array clsRVServices::Timesheet_Get_Favourites(long plngResourceId, long& plngRecordCount) {
    return vb::Trap(Location("Timesheet_Get_Favourites"), [&] {
        return Run_Query("qryFavouriteTasks",
                         {ado::CreateParameter("ResID?", ado::adInteger, vb::Variant(plngResourceId))},
                         plngRecordCount);
    });
}

Row_Array clsRVServices::Timesheet_Get_All_Weeks(long plngResourceId, long& plngRecordCount) {
    return vb::Trap(Location("Timesheet_Get_All_Weeks"), [&] {
        return Run_Query("qryPreviousTimesheets",
                         {ado::CreateParameter("ResID", ado::adInteger, vb::Variant(plngResourceId))},
                         plngRecordCount);
    });
}

bool clsRVServices::Resource_Get_Last_Timesheet(long plngUserID, long plngResourceId, long& plngTimesheetID,
                                                vb::Date& pdTimesheetDate) {
    return vb::Trap(Location("Resource_Get_Last_Timesheet"), [&] {
        ado::Connection& cn = *Shared_Connection();
        ado::Recordset rs =
            cn.Execute(ado::SqlText("SELECT TimesheetID, TimesheetDate FROM tblUserLastTimesheet WHERE ResourceID = ",
                                    Long_Param(plngResourceId), " AND UserID = ", Long_Param(plngUserID)));
        // No entry for this user and resource yet. The fallback does not filter by user: with
        // timesheets 40 and 57 it picks 57, even if 40 has the later date.
        if (rs.EOF_()) {
            // The resource's newest timesheet by id, not by date.
            const ado::Dialect dialect(General::Database_Kind());
            // The dialect is asked for a row limit both before the columns and at the end of the
            // statement.
            rs = cn.Execute(ado::SqlText("SELECT ", dialect.Top(1),
                                         "TimesheetID, TimesheetDate FROM tblTimesheets WHERE ResourceID = ",
                                         Long_Param(plngResourceId), " ORDER BY TimesheetID DESC", dialect.Limit(1)));
        }
        // Neither table has a row: the id becomes 0 and the date keeps what the caller passed.
        if (rs.EOF_()) {
            plngTimesheetID = 0;
            return false;
        }
        plngTimesheetID = md::Whole_Number(rs[0]);
        // A Null date also leaves the caller's value in place while the result is still true, so
        // true alone does not mean the date was set.
        if (!rs[1].IsNull() && !rs[1].IsEmpty()) pdTimesheetDate = vb::CDate(rs[1]);
        return true;
    });
}

bool clsRVServices::Resource_Save_Last_Timesheet(long plngUserID, long plngResourceId, long plngTimesheetID,
                                                 vb::Date pdTimesheetDate) {
    return vb::Trap(Location("Resource_Save_Last_Timesheet"), [&] {
        ado::Connection& cn = *Shared_Connection();
        // The delete and the insert form one unit, since between them the user has no entry for
        // the resource.
        General::Transaction transaction(cn);
        // Deleting first means no choice between update and insert; it simply matches nothing on
        // the first save.
        cn.Execute(ado::SqlText("DELETE FROM tblUserLastTimesheet WHERE ResourceID = ", Long_Param(plngResourceId),
                                " AND UserID = ", Long_Param(plngUserID)));
        cn.Execute(
            ado::SqlText("INSERT INTO tblUserLastTimesheet (UserID, ResourceID, TimesheetID, TimesheetDate) VALUES (",
                         ado::Values{Long_Param(plngUserID), Long_Param(plngResourceId), Long_Param(plngTimesheetID),
                                     md::Date_Param(pdTimesheetDate)},
                         ")"));
        transaction.Commit();
        return true;
    });
}

// clsSystemManager: the week lists of the unsubmitted-timesheets window
// (the first week, one week's timesheets) and the week-date work table.
// tblDateRange is a work table private to the connection, so desktops that
// rebuild it at the same time never see each other's dates.
#include <string>
#include <vector>

#include "ado/Dialect.h"
#include "database/Schema.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/Masterdata_Db.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

using md::Long_Param;

namespace {

// The statements that create tblDateRange for the kind, as the schema would
// render it, made temporary.
std::vector<std::string> Date_Table_DDL(int kind) {
    hvdb::Schema schema;
    schema.Add_Table(hvdb::Table{
        .name = "tblDateRange",
        .columns = {{.name = "SortDay", .type = hvdb::ColumnType::DateTime, .not_null = true}},
        .primary_key = {"SortDay"},
        .indexes = {},
    });
    // Render_DDL puts the stored-query catalog first; only the table's own
    // statements are wanted.
    const std::size_t catalog = hvdb::Render_DDL(hvdb::Schema{}, kind).size();
    std::vector<std::string> all = hvdb::Render_DDL(schema, kind);
    std::vector<std::string> table(all.begin() + static_cast<std::ptrdiff_t>(catalog), all.end());
    constexpr std::string_view kCreate = "CREATE TABLE ";
    for (std::string& statement : table)
        if (statement.starts_with(kCreate)) statement = "CREATE TEMPORARY TABLE " + statement.substr(kCreate.size());
    return table;
}

}  // namespace

vb::Date clsSystemManager::Get_First_Week() {
    return vb::Trap(General::Location("clsSystemManager", "Get_First_Week"), [&] {
        const ado::Dialect dialect(General::Database_Kind());
        // The first timesheet created, which need not be the earliest week.
        ado::Recordset rs = General::Connection().Execute("SELECT " + dialect.Top(1) +
                                                          "TimesheetDate FROM tblTimesheets ORDER BY TimesheetID" +
                                                          dialect.Limit(1));
        if (!rs.EOF_()) {
            const vb::Variant& date = rs[0];
            if (!date.IsNull() && !date.IsEmpty() && !(date.IsString() && date.String().empty()))
                return vb::CDate(date);
        }
        // The Monday of this week; on a Sunday the Monday after.
        const vb::Date today = vb::Today();
        return vb::DateAdd("d", 2 - vb::Weekday(today), today);
    });
}

vb::Array2D clsSystemManager::Get_Timesheets(const vb::Date& pdTimesheetweek, const long& plngResourceGroupID) {
    return vb::Trap(General::Location("clsSystemManager", "Get_Timesheets"), [&] {
        const std::string sql =
            "SELECT T.ResourceID, R.ResourceName, G.Description, R.Active, T.StatusID, T.TimesheetDate, T.SubmitDate,"
            " R.TelNoInternal, R.Email"
            " FROM tblTimesheets T"
            " LEFT JOIN tblResources R ON R.ResourceId = T.ResourceID"
            " LEFT JOIN tblResourceGroups G ON G.GroupId = R.ResourceGroupId"
            " WHERE T.TimesheetDate = ";
        ado::SqlText statement(sql, md::Date_Param(pdTimesheetweek));
        if (plngResourceGroupID > 0) statement << " AND R.ResourceGroupId = " << Long_Param(plngResourceGroupID);
        return General::Get_SQL_Array(statement, 0);
    });
}

vb::Variant clsSystemManager::Build_Date_Table(const vb::Date& pdStartDate, const vb::Date& pdEndDate) {
    // Raises nothing: the first statement that fails (other than dropping a
    // table that is not there) ends the call, keeping what was done.
    try {
        ado::Connection& cn = General::Connection();
        try {
            cn.Execute("DROP TABLE tblDateRange");
        } catch (const vb::Error& e) {
            if (e.number != ado::adErrNoSuchObject) throw;
        }
        for (const std::string& statement : Date_Table_DDL(General::Database_Kind())) cn.Execute(statement);
        const vb::Date last = vb::DateOnly(pdEndDate);
        for (vb::Date day = vb::DateOnly(pdStartDate); day <= last; day = vb::DateAdd("d", 7, day))
            cn.Execute(ado::SqlText("INSERT INTO tblDateRange (SortDay) VALUES (", md::Date_Param(day), ")"));
    } catch (...) {
    }
    return {};
}

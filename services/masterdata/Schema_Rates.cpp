// Charge and cost codes are keyed on the code itself, compared without
// regard to case (the code save relies on the database refusing "ab"
// beside "AB"); an override row belongs to a resource or to a group, and
// its indexes lead with the owner, which every rate look-up names.
// Expense group names are unique, category names unique within a group.
#include "services/masterdata/Schema_Rates.h"

#include <string>

#include "database/Columns.h"

using hvdb::Index;
using hvdb::Table;
namespace col = hvdb::col;

namespace {

constexpr int kCodeSize = 50;
constexpr int kNameSize = 100;

hvdb::Column Required_Name(std::string name, int size) { return col::Name(std::move(name), size, true); }

Table Default_Codes(const std::string& table, const std::string& rate) {
    // WithEffectFrom: the billing module reads the date from which a rate
    // applies; these services neither write nor read it.
    return Table{
        .name = table,
        // The description is case-blind too: the code search filters on it.
        .columns = {Required_Name("Code", kCodeSize), col::Name("Description", 255), col::Double(rate, 0),
                    col::DateTime("WithEffectFrom")},
        .primary_key = {"Code"},
        .indexes = {Index{.name = table + "_Code", .columns = {"Code"}, .unique = true, .trimmed_upper = true}},
    };
}

Table Overrides(const std::string& table, const std::string& code, const std::string& rate) {
    return Table{
        .name = table,
        .columns = {col::Name(code, kCodeSize), col::Long("ResourceID", 0), col::Long("ResourceGroupID", 0),
                    col::Double(rate, 0)},
        .primary_key = {},
        .indexes = {Index{.name = table + "_Resource", .columns = {"ResourceID", code}},
                    Index{.name = table + "_Group", .columns = {"ResourceGroupID", code}},
                    Index{.name = table + "_Code", .columns = {code}}},
    };
}

}  // namespace

void Describe_Rate_Tables(hvdb::Schema& schema) {
    schema.Add_Table(Default_Codes("tblDefaultChargeCodes", "Charge"));
    schema.Add_Table(Default_Codes("tblDefaultCostCodes", "Cost"));
    schema.Add_Table(Overrides("tblResourceCharges", "ChargeCode", "Charge"));
    schema.Add_Table(Overrides("tblResourceCosts", "CostCode", "Cost"));

    schema.Add_Table(Table{
        .name = "tblExpenseGroups",
        .columns = {col::Key("GroupId"), Required_Name("GroupName", kNameSize)},
        .primary_key = {"GroupId"},
        .indexes = {Index{.name = "tblExpenseGroups_Name", .columns = {"GroupName"}, .unique = true,
                          .trimmed_upper = true}},
    });
    schema.Add_Table(Table{
        .name = "tblExpenseCategory",
        .columns = {col::Key("CategoryId"), Required_Name("Name", kNameSize), col::Long("NominalCodeId", 0),
                    col::Double("UnitRate", 0), col::Flag("IncludeTax"), col::Double("TaxRate", 0),
                    col::Flag("Active", "1"), col::Long("GroupId")},
        .primary_key = {"CategoryId"},
        .indexes = {Index{.name = "tblExpenseCategory_Name", .columns = {"GroupId", "Name"}, .unique = true},
                    Index{.name = "tblExpenseCategory_GroupId", .columns = {"GroupId"}}},
    });
}

void Describe_List_Tables(hvdb::Schema& schema) {
    schema.Add_Table(Table{
        .name = "tblUserLastTimesheet",
        .columns = {col::Key("UserID"), col::Key("ResourceID"), col::Long("TimesheetID"),
                    col::DateTime("TimesheetDate")},
        .primary_key = {"UserID", "ResourceID"},
        .indexes = {},
    });

    // One row per timesheet of the resource, newest week first.
    schema.Add_Query({.name = "qryPreviousTimesheets",
                      .file_sql = "SELECT TimesheetID, TimesheetDate FROM tblTimesheets WHERE ResourceID = ?"
                                  " ORDER BY TimesheetDate DESC, TimesheetID DESC"});

    // The lines of the resource's weeks before the given date, one row per
    // line and week (a line's days collapse into one row), newest first:
    // week, overtime flag, client, project and its description, phase,
    // task, the line's description, then the four ids.
    schema.Add_Query({.name = "qryPreviousTask",
                      .file_sql = "SELECT DISTINCT T.TimesheetDate, D.OverTime, C.ClientName, P.ProjectName,"
                                  " P.Description AS ProjectDescription, PH.PhaseName, TK.TaskName,"
                                  " D.Description AS LineDescription, D.ClientID, D.ProjectID, D.PhaseID, D.TaskID"
                                  " FROM tblTimesheets T"
                                  " INNER JOIN tblTimesheetData D ON D.TimesheetId = T.TimesheetID"
                                  " INNER JOIN tblClients C ON C.ClientID = D.ClientID"
                                  " INNER JOIN tblProjects P ON P.ProjectID = D.ProjectID"
                                  " INNER JOIN tblPhases PH ON PH.PhaseID = D.PhaseID"
                                  " INNER JOIN tblTasks TK ON TK.TaskID = D.TaskID"
                                  " WHERE T.ResourceID = ? AND T.TimesheetDate < ?"
                                  " ORDER BY T.TimesheetDate DESC, C.ClientName, P.ProjectName, PH.PhaseName,"
                                  " TK.TaskName, D.OverTime, LineDescription"});

    // The resource's favourites with their names.
    schema.Add_Query({.name = "qryFavouriteTasks",
                      .file_sql = "SELECT FT.ClientID, FT.ProjectID, FT.PhaseID, FT.TaskID, C.ClientName,"
                                  " P.ProjectName, PH.PhaseName, TK.TaskName"
                                  " FROM tblFavouriteTasks FT"
                                  " INNER JOIN tblClients C ON C.ClientID = FT.ClientID"
                                  " INNER JOIN tblProjects P ON P.ProjectID = FT.ProjectID"
                                  " INNER JOIN tblPhases PH ON PH.PhaseID = FT.PhaseID"
                                  " INNER JOIN tblTasks TK ON TK.TaskID = FT.TaskID"
                                  " WHERE FT.ResourceID = ?"
                                  " ORDER BY C.ClientName, P.ProjectName, PH.PhaseName, TK.TaskName"});
}

void Describe_Masterdata_Borrowed_Tables(hvdb::Schema& schema) {
    auto add_if_missing = [&schema](Table table) {
        if (!schema.Find_Table(table.name)) schema.Add_Table(std::move(table));
    };
    // BORROWED: the expense services own the nominal codes.
    add_if_missing(Table{
        .name = "tblNominalCodes",
        .columns = {col::Key("ID"), col::Name("Code", kCodeSize), col::Text("Description", 255)},
        .primary_key = {"ID"},
        .indexes = {Index{.name = "tblNominalCodes_Code", .columns = {"Code"}, .unique = true, .trimmed_upper = true}},
    });
}

// The profile table keeps its flags as the numbers 1/0 and leaves
// Orientation without a default, so a never-set orientation reads 0.  The
// report's fields carry a sequence number: the server engine returns rows
// in no fixed order, and a report's column order must survive a reload.
// Catalogue ids are fixed per table block (clients 100s, projects 200s ...)
// because saved reports refer to them; new rows take the next free id of
// their block, never a renumbering.
#include "Schema_InstantReports.h"

#include <string>
#include <utility>
#include <vector>

#include "database/Columns.h"

using hvdb::Index;
using hvdb::Table;
namespace col = hvdb::col;

namespace {

// Describes the instant-report tables to the schema and seeds the catalogue of fields a report can
// show. The catalogue is a static list grouped by source table; Describe_InstantReport_Tables adds
// the three report tables, then turns each catalogue row into a seed row of tblQRFields.
// Custom-field rows are generated from the UDF columns found in the schema, so the tables that
// carry them must be described first. The fixed reports come last and refer to catalogue ids.
struct Catalogue_Row {
    // Primary key of tblQRFields, so an id must be unique across all the tables, not just within
    // its own.
    long id;
    std::string field;
    // Seeded into the Description column.
    std::string caption;
    // The rows are filled by position, so a mandatory field that is no date must still write false
    // here first, as ClientName does with "false, true".
    bool is_date = false;
    bool mandatory = false;
};

// The catalogue rows of one source table. Without a first custom id no rows are generated, even
// where the list names UDF columns itself: tblTimesheetData has UDF1 to UDF3 as ordinary rows 1011
// to 1013.
struct Catalogue_Table {
    const char* table;
    std::vector<Catalogue_Row> rows;
    // The first id of the table's custom-field rows (UDF1 gets it), 0 for none.
    long first_custom_id = 0;
};

// The codes, running totals and budgets that every level of the hierarchy
// carries, captioned with the level's name.
std::vector<Catalogue_Row> Level_Columns(long first_id, const std::string& level) {
    // The position in this list decides the id, so a new column belongs at the end. Put in the
    // middle, it would shift the ids after it in all four hierarchy tables, and saved reports
    // would show other fields.
    static const std::vector<std::pair<const char*, const char*>> columns = {
        {"StandardChargeCode", "Standard Charge Code"}, {"StandardCostCode", "Standard Cost Code"},
        {"OvertimeChargeCode", "Overtime Charge Code"}, {"OvertimeCostCode", "Overtime Cost Code"},
        {"TotalTime", "Total Time (Minutes)"},          {"TotalCharge", "Total Charge To Date"},
        {"TotalCost", "Total Cost To Date"},            {"BudgetTime", "Budget Time (Minutes)"},
        {"BudgetCharge", "Budget Charge"},              {"BudgetCost", "Budget Cost"},
        {"BudgetStopIndicator", "Budget Limit"},        {"BudgetStopDate", "Budget Stop Date"},
        {"Active", "Active"},
    };
    std::vector<Catalogue_Row> rows;
    long id = first_id;
    // Ids count up from first_id: for clients, from 110, TotalTime gets 114, BudgetStopDate 121
    // and Active 122. The caption gains the level in front, as in "Client Budget Cost". The
    // string_view makes the date test compare text; two char pointers would compare addresses.
    for (const auto& [field, caption] : columns)
        rows.push_back({id++, field, level + " " + caption, std::string_view(field) == "BudgetStopDate"});
    return rows;
}

// Appends b after a, both taken by value, so a table's own rows and its shared level columns can
// be joined within one initializer.
std::vector<Catalogue_Row> Join(std::vector<Catalogue_Row> a, std::vector<Catalogue_Row> b) {
    for (auto& row : b) a.push_back(row);
    return a;
}

// Built once, on the first call, and shared from then on. In a hierarchy block the table's own
// rows come first, the 13 level columns start at 10 and the custom fields at 50: clients use 100
// to 108, 110 to 122 and 150 upwards. A row added by hand must stay clear of the other two ranges,
// or its id would collide with theirs.
const std::vector<Catalogue_Table>& Catalogue() {
    static const std::vector<Catalogue_Table> tables = {
        {"tblClients",
         Join({{100, "ClientID", "Client ID"},
               {101, "ClientName", "Client Name", false, true},
               {102, "PostCode", "Client Post Code"},
               {103, "TelNo", "Client Telephone No"},
               {104, "FaxNo", "Client Fax No"},
               {105, "Email", "Client Email"},
               {106, "ContactName", "Client Contact Name"},
               {107, "ContactTelNo", "Client Contact Telephone No"},
               {108, "ContactEmail", "Client Contact Email"}},
              Level_Columns(110, "Client")),
         150},
        {"tblProjects",
         Join({{200, "ProjectID", "Project ID"},
               {201, "ProjectName", "Project Name", false, true},
               {202, "Description", "Project Description"},
               {203, "IncludeExpenseInBudgetCalc", "Project Budget Includes Expenses"}},
              Level_Columns(210, "Project")),
         250},
        {"tblPhases",
         Join({{300, "PhaseID", "Phase ID"},
               {301, "PhaseName", "Phase Name", false, true},
               {302, "Description", "Phase Description"},
               {303, "Global", "Phase Global"}},
              Level_Columns(310, "Phase")),
         350},
        {"tblTasks",
         Join({{400, "TaskID", "Task ID"},
               {401, "TaskName", "Task Name", false, true},
               {402, "Description", "Task Description"},
               {403, "Global", "Task Global"},
               {404, "TaskComplete", "Task Complete"},
               {405, "TaskCompleteDate", "Task Complete Date", true}},
              Level_Columns(410, "Task")),
         450},
        {"tblResourceGroups",
         {{500, "GroupId", "Resource Group ID"},
          {501, "Name", "Resource Group Name", false, true},
          {502, "Description", "Resource Group Description"},
          {503, "Active", "Resource Group Active"}}},
        {"tblResources",
         {{600, "ResourceId", "Resource ID"},
          {601, "ResourceName", "Resource Name", false, true},
          {602, "Id", "Resource Code"},
          {603, "Forename", "Resource Forename"},
          {604, "Surname", "Resource Surname"},
          {605, "Title", "Resource Title"},
          {606, "Grade", "Resource Grade"},
          {607, "JobTitle", "Resource Job Title"},
          {608, "HumanResource", "Human Resource"},
          {609, "ExpenseClaimsPermitted", "Expense Claims Permitted"},
          {610, "PostCode", "Resource Post Code"},
          {611, "TelNoInternal", "Resource Internal Telephone No"},
          {612, "TelNoHome", "Resource Home Telephone No"},
          {613, "FaxNo", "Resource Fax No"},
          {614, "Email", "Resource Email"},
          {615, "Rate", "Resource Charge Rate"},
          {616, "Cost", "Resource Cost Rate"},
          {617, "Active", "Resource Active"},
          {618, "First_Timesheet", "First Timesheet", true}},
         650},
        {"tblExpenseGroups",
         {{700, "GroupId", "Expense Group ID"}, {701, "GroupName", "Expense Group Name", false, true}}},
        {"tblExpenseCategory",
         {{800, "CategoryId", "Expense Category ID"},
          {801, "Name", "Expense Category Name", false, true},
          {802, "UnitRate", "Expense Category Unit Rate"},
          {803, "IncludeTax", "Expense Category Includes Tax"},
          {804, "TaxRate", "Expense Category Tax Rate"},
          {805, "Active", "Expense Category Active"}}},
        {"tblTimesheets",
         {{900, "TimesheetID", "Timesheet ID"},
          {901, "TimesheetDate", "Timesheet Date", true},
          {902, "StatusID", "Timesheet Status"},
          {903, "SubmitDate", "Timesheet Submitted", true}}},
        {"tblTimesheetData",
         {{1000, "WorkDate", "Work Date", true},
          {1001, "OverTime", "Overtime"},
          {1002, "Description", "Time Description"},
          {1003, "StartTime", "Start Time"},
          {1004, "EndTime", "End Time"},
          {1005, "PauseTime", "Pause Time"},
          {1006, "TimeInMins", "Time (Minutes)"},
          {1007, "CurrentCharge", "Time Charge"},
          {1008, "CurrentCost", "Time Cost"},
          {1009, "ChargeRate", "Time Charge Rate"},
          {1010, "CostRate", "Time Cost Rate"},
          {1011, "UDF1", "Time Value 1"},
          {1012, "UDF2", "Time Value 2"},
          {1013, "UDF3", "Time Value 3"}}},
        {"tblExpenses",
         {{1100, "ExpenseID", "Expense ID"},
          {1101, "ExpDate", "Expense Date", true},
          {1102, "Description", "Expense Description"},
          {1103, "NominalCode", "Nominal Code"},
          {1104, "Quantity", "Expense Quantity"},
          {1105, "CostEach", "Expense Cost Each"},
          {1106, "IncludeTax", "Expense Includes Tax"},
          {1107, "TaxRate", "Expense Tax Rate"},
          {1108, "Amount", "Expense Net Amount"},
          {1109, "TaxAmount", "Expense Tax Amount"},
          {1110, "ExpenseValue", "Expense Value"},
          {1111, "StatusID", "Expense Status"}}},
    };
    return tables;
}

// Custom fields are numbered UDF1, UDF2 ... on each table that has them.
constexpr int kMost_Custom_Fields = 40;

// Builds one seed row of tblQRFields, with the two flags stored as 1 or 0. The caption is a
// Variant and not a string because custom fields pass Null for it.
hvdb::Seed_Row Field_Row(long id, const std::string& table, const std::string& field, const vb::Variant& caption,
                         bool is_date, bool mandatory) {
    return hvdb::Seed_Row{.table = "tblQRFields",
                          .values = {{"FieldID", vb::Variant(id)},
                                     {"TableName", vb::Variant(table)},
                                     {"FieldName", vb::Variant(field)},
                                     {"Description", caption},
                                     {"IsQXDate", vb::Variant(is_date ? 1L : 0L)},
                                     {"IsMandatory", vb::Variant(mandatory ? 1L : 0L)}}};
}

}  // namespace

// Adds the profile table, the report-field table and the catalogue table, then their seed rows.
// The schema passed in must already hold the tables with UDF columns, as their custom-field rows
// depend on what Find_Table returns.
void Describe_InstantReport_Tables(hvdb::Schema& schema) {
    // The columns are gathered in a vector so that runs of alike number columns can be added by
    // loop; the vector is moved into the table below and is not used after that.
    std::vector<hvdb::Column> profile = {col::Key("ReportID"), col::Name("Report_Name", 255, true)};
    // These filters start at 0, so a seed row that leaves them out, as the fixed reports do, still
    // gets a number.
    for (const char* id : {"Filter_ResourceID", "Filter_ClientID", "Filter_ProjectID", "Filter_PhaseID",
                           "Filter_TaskID", "Filter_Date_Type"})
        profile.push_back(col::Long(id, 0));
    profile.push_back(col::DateTime("Filter_Date_From"));
    profile.push_back(col::DateTime("Filter_Date_To"));
    // The summary levels are three pairs of columns, Summary_Entity_Type_n with Summary_Entity_n.
    // The fixed reports build these names from the level's number, counting from 1, so a fourth
    // level there would need a fourth pair here.
    for (const char* number :
         {"Filter_Approved_Status", "Include_Expense", "Summary_Entity_Type_1", "Summary_Entity_Type_2",
          "Summary_Entity_Type_3", "Summary_Entity_1", "Summary_Entity_2", "Summary_Entity_3", "Prompt_Resource",
          "Prompt_Client", "Prompt_Project", "Prompt_Phase", "Prompt_Task", "Prompt_Group_Phase_Name",
          "Prompt_Group_Task_Name"})
        profile.push_back(col::Long(number, 0));
    // Holds level names as text, such as "client" or "resource" in the fixed reports.
    profile.push_back(col::Text("Subtotal_Levels", 255));
    profile.push_back(col::Long("Orientation"));
    profile.push_back(col::Text("Group_Phase_Name", 100));
    profile.push_back(col::Text("Group_Task_Name", 100));
    // The fixed reports give a value to each of these four; other profiles start from 0.
    // Fixed_Report is the flag QReports_Get_All filters on.
    for (const char* number : {"Time_Format_ID", "Fixed_Report", "Show_Charge", "Show_Cost"})
        profile.push_back(col::Long(number, 0));
    schema.Add_Table(Table{.name = "tblQuickReportProfiles",
                           .columns = std::move(profile),
                           .primary_key = {"ReportID"},
                           .indexes = {Index{.name = "tblQuickReportProfiles_Name", .columns = {"Report_Name"}}}});

    // The key is the report and the position, not the field, so two fields cannot share a place in
    // one report. The first fixed report stores field 101 at Seq 1 and field 201 at Seq 2.
    schema.Add_Table(Table{.name = "tblQRReportFields",
                           .columns = {col::Key("ReportID"), col::Key("FieldID"), col::Key("Seq")},
                           .primary_key = {"ReportID", "Seq"},
                           .indexes = {}});

    // TableName and FieldName together point at the source column; names such as Description or
    // Active occur under several tables, so FieldName alone is not enough.
    schema.Add_Table(Table{.name = "tblQRFields",
                           .columns = {col::Key("FieldID"), col::Text("TableName", 50), col::Text("FieldName", 50),
                                       col::Text("Description", 255), col::Long("IsQXDate", 0),
                                       col::Long("IsMandatory", 0)},
                           .primary_key = {"FieldID"},
                           .indexes = {}});

    // The listed rows of a table are seeded first, whether or not the schema knows the table; only
    // the custom-field rows after them need its description.
    for (const Catalogue_Table& table : Catalogue()) {
        for (const Catalogue_Row& row : table.rows)
            schema.Add_Seed(Field_Row(row.id, table.table, row.field, vb::Variant(row.caption), row.is_date,
                                      row.mandatory));
        // A custom field's row is offered once the field has a name (the
        // system keys window writes it into Description); until then it
        // holds none.  Only the UDF columns the table has get a row.
        const hvdb::Table* described = schema.Find_Table(table.table);
        // Find_Table gives null for a table not described so far. Such a table, or one without a
        // custom block, is passed over and the loop goes on to the next.
        if (!table.first_custom_id || !described) continue;
        // At most 40 rows are generated, so a block starting at 150 ends at 189, short of the
        // projects' 200. A higher limit would have to keep clear of the next block.
        for (int n = 1; n <= kMost_Custom_Fields; ++n) {
            const std::string field = "UDF" + std::to_string(n);
            // Stops at the first gap, so the UDF columns must be numbered without holes: with
            // UDF1, UDF2 and UDF4 only the first two would get a row.
            if (!described->Find_Column(field)) break;
            // UDF1 takes the first id itself, hence the minus one: UDF3 of clients is 150 + 3 - 1
            // = 152. The id depends only on the number, so adding a further UDF column leaves the
            // earlier ids as they were. The flags are false, as a custom field is neither a date
            // nor mandatory.
            schema.Add_Seed(Field_Row(table.first_custom_id + n - 1, table.table, field, vb::Null, false, false));
        }
    }
    // Seeds rows into the profile and report-field tables added above. Those rows name catalogue
    // ids 101, 201, 601 and 801, so these ids must keep their meaning.
    Describe_Fixed_Reports(schema);
}

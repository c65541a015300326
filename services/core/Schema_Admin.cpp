// The administration tables as data.  Keys compared by name (form names,
// report names) are case-blind on the file database, as Jet's were.  The
// permission and assignment tables keep no unique key over their rows:
// a save replaces an owner's rows as a whole.
#include "services/core/Schema_Admin.h"

#include "database/Columns.h"

#include "vb/Date.h"

using hvdb::Column;
using hvdb::ColumnType;
using hvdb::Index;
using hvdb::Table;

using hvdb::col::Long;
using hvdb::col::Text;
using hvdb::col::Key;
using hvdb::col::Name;

namespace {

// An audit switch: "Y", "N" or "X", read trimmed, so room for blanks.
Column Flag(std::string name) { return Text(std::move(name), 10); }

// A date and time column. Name and type are the only members set, so the rest of Column keeps its
// defaults.
Column Date(std::string name) { return {.name = std::move(name), .type = ColumnType::DateTime}; }

// Describes an index whose name is the table and its columns joined by underscores:
// By("tblFormPermissions", {"UserId", "FormId"}) gives "tblFormPermissions_UserId_FormId". Two
// indexes on one table therefore get different names as long as their column lists differ, and
// renaming a table or column here renames its indexes too.
Index By(std::string table, std::vector<std::string> columns) {
    // Both parameters are taken by value, so moving from them consumes this function's own copies
    // and leaves the caller's table name usable for the next index.
    std::string name = std::move(table);
    for (const auto& c : columns) name += "_" + c;
    // The columns are handed over only now, because the loop above still had to read them for the
    // name.
    return Index{.name = std::move(name), .columns = std::move(columns)};
}

// The client's permission keys: its window names and the few keys of its
// own (the entry dialog's tabs).  The windows whose values the audit
// capture records can be audited ("N": off until an administrator turns it
// on); the others are marked "X".
struct Form_Seed {
    // Becomes FormName, the primary key of tblForms, so a name may stand only once in kForms. It
    // has to fit that column's 100 characters.
    const char* name;
    const char* description;
    // Written unchanged to the AllowReadOnly column; the rows below use 1 or 0.
    int allow_read_only;
    // Decides the starting value of all five audit columns together; a form cannot be seeded with
    // some of them available and others not.
    bool auditable;
};

// Each row becomes one tblForms row. The eight forms marked true are the same eight that kControls
// lists controls for. The two lists are written separately, so making another window auditable
// takes a true here and its controls there.
constexpr Form_Seed kForms[] = {
    {"frmTimeSheet", "Timesheets", 1, false},
    {"frmTimeSheetPrint", "Print Timesheet", 0, false},
    {"frmApproveTimesheets", "Approve Timesheets", 1, false},
    {"frmRequestUnlock", "Request Timesheet Unlock", 0, false},
    {"frmUnlockTimesheet", "Unlock Timesheets", 1, false},
    {"frmReleaseTimesheets", "Release Timesheets", 1, false},
    {"frmNotSubmitted", "Unsubmitted Timesheets", 0, false},
    {"frmTaskSelectionTab2", "Timesheet Entry - Charging", 0, false},
    {"frmTaskSelectionTab3", "Timesheet Entry - User Defined Fields", 0, false},
    {"frmAddExpense", "Add Expense Claim", 1, false},
    {"frmViewExpenses", "View Expense Claims", 1, false},
    {"frmApproveExpenses", "Approve Expense Claims", 1, false},
    {"frmClientMaintenance", "Client Maintenance", 1, true},
    {"frmProjectMaintenance", "Project Maintenance", 1, true},
    {"frmPhaseMaintenance", "Phase Maintenance", 1, true},
    {"frmTaskMaintenance", "Task Maintenance", 1, true},
    {"frmUserMaintenance", "User Maintenance", 1, true},
    {"frmResourceGrpMaintenance", "Resource Group Maintenance", 1, true},
    {"frmResourceMaintenance", "Resource Maintenance", 1, true},
    {"frmResourceTimeConfig", "Resource Time Settings", 1, false},
    {"frmResourceAssignment", "Resource Assignment", 1, false},
    {"frmCostSetup", "Cost Rates", 1, false},
    {"frmChargeSetup", "Charge Rates", 1, false},
    {"frmNCMaintenance", "Nominal Codes", 1, false},
    {"frmExpenseMaintenance", "Expense Categories", 1, false},
    {"frmPermissionsUserForm", "User Form Permissions", 1, false},
    {"frmPermissionsUserData", "User Report Data Permissions", 1, false},
    {"frmPermissionsResourceData", "Resource Data Permissions", 1, false},
    {"frmPermissionsUserReport", "User Report Permissions", 1, false},
    {"frmLoggedIn", "Logged In Users", 1, false},
    {"frmNewpassword", "Change Password", 0, false},
    {"frmAuditTrail", "Audit Trail", 1, false},
    {"frmAuditMaint", "Audit Maintenance", 1, false},
    {"frmOptions", "System Options", 1, true},
    {"frmSystemKeys", "System Keys", 1, false},
    {"frmExport", "Export Wizard", 0, false},
    // Raw tables: only with read-and-write on this key.
    {"frmExportTables", "Export Wizard - Table Export", 0, false},
    {"frmReportAnalysis", "Analysis Reports", 0, false},
    {"frmReportMaintenance", "Maintenance Reports", 0, false},
    {"frmReportExpenses", "Expense Reports", 0, false},
};

// The report titles of the report windows, for the report permissions.
constexpr const char* kReports[] = {
    "Client Analysis Report", "Project Analysis Report", "Phase Analysis Report", "Task Analysis Report",
    "Expenses Detailed Report", "Expenses Summary Report", "Client Summary Report", "Client Detail Report",
    "Project Summary Report", "Project Detail Report", "Phase Summary Report", "Phase Detail Report",
    "Task Summary Report", "Task Detail Report",
};

// The controls whose values the audit capture records, per audited window,
// with the field names the trail shows.  Installation data: a site may add
// or remove rows.
struct Control_Seed {
    // Must repeat a name from kForms exactly: this text is the only link between a control and its
    // form.
    const char* form;
    // Stored as it stands, including the dotted form "utlBudgets1.BudgetMinutes" for a value
    // inside a nested control. It identifies a control only together with the form, since names
    // such as txtNotes and chkActive occur under several forms.
    const char* control;
    // The text shown to people. It is not a key, and the same text may serve several rows:
    // "Active" appears for seven of the forms.
    const char* description;
};

// Position matters here, because the seeding loop numbers the rows from 1 in this order. The
// client form's 18 rows take ControlId 1 to 18, so the project form's txtProject gets 19. A row
// inserted among the client's would move txtProject to 20 and shift every later id as well; a row
// added at the end leaves the existing numbers alone.
constexpr Control_Seed kControls[] = {
    {"frmClientMaintenance", "txtName", "Client Name"},
    {"frmClientMaintenance", "txtAddress", "Address"},
    {"frmClientMaintenance", "txtPostcode", "Postcode"},
    {"frmClientMaintenance", "txtTelNo", "Telephone"},
    {"frmClientMaintenance", "txtFaxNo", "Fax"},
    {"frmClientMaintenance", "txtEmail", "E-mail"},
    {"frmClientMaintenance", "txtContactName", "Contact Name"},
    {"frmClientMaintenance", "txtContactTelNo", "Contact Telephone"},
    {"frmClientMaintenance", "txtContactEMail", "Contact E-mail"},
    {"frmClientMaintenance", "chkActive", "Active"},
    {"frmClientMaintenance", "txtStdChargeCode", "Standard Charge Code"},
    {"frmClientMaintenance", "txtOvtChargeCode", "Overtime Charge Code"},
    {"frmClientMaintenance", "txtStdCostCode", "Standard Cost Code"},
    {"frmClientMaintenance", "txtOvtCostCode", "Overtime Cost Code"},
    {"frmClientMaintenance", "imgcboStopIndicator", "Budget Limit"},
    {"frmClientMaintenance", "utlBudgets1.BudgetMinutes", "Budget Time"},
    {"frmClientMaintenance", "utlBudgets1.BudgetCost", "Budget Cost"},
    {"frmClientMaintenance", "utlBudgets1.BudgetCharge", "Budget Charge"},
    {"frmProjectMaintenance", "txtProject", "Project Name"},
    {"frmProjectMaintenance", "txtDescription", "Description"},
    {"frmProjectMaintenance", "txtNotes", "Notes"},
    {"frmProjectMaintenance", "chkActive", "Active"},
    {"frmProjectMaintenance", "chkInclude", "Include Expenses in Budget"},
    {"frmProjectMaintenance", "txtStdChargeCode", "Standard Charge Code"},
    {"frmProjectMaintenance", "txtOvtChargeCode", "Overtime Charge Code"},
    {"frmProjectMaintenance", "txtStdCostCode", "Standard Cost Code"},
    {"frmProjectMaintenance", "txtOvtCostCode", "Overtime Cost Code"},
    {"frmProjectMaintenance", "imgcboStopIndicator", "Budget Limit"},
    {"frmProjectMaintenance", "utlBudgets1.BudgetMinutes", "Budget Time"},
    {"frmProjectMaintenance", "utlBudgets1.BudgetCost", "Budget Cost"},
    {"frmProjectMaintenance", "utlBudgets1.BudgetCharge", "Budget Charge"},
    {"frmPhaseMaintenance", "txtPhase", "Phase Name"},
    {"frmPhaseMaintenance", "txtDescription", "Description"},
    {"frmPhaseMaintenance", "txtNotes", "Notes"},
    {"frmPhaseMaintenance", "chkActive", "Active"},
    {"frmPhaseMaintenance", "chkGlobal", "Global"},
    {"frmPhaseMaintenance", "txtStdChargeCode", "Standard Charge Code"},
    {"frmPhaseMaintenance", "txtOvtChargeCode", "Overtime Charge Code"},
    {"frmPhaseMaintenance", "txtStdCostCode", "Standard Cost Code"},
    {"frmPhaseMaintenance", "txtOvtCostCode", "Overtime Cost Code"},
    {"frmPhaseMaintenance", "imgcboStopIndicator", "Budget Limit"},
    {"frmPhaseMaintenance", "utlBudgets1.BudgetMinutes", "Budget Time"},
    {"frmPhaseMaintenance", "utlBudgets1.BudgetCost", "Budget Cost"},
    {"frmPhaseMaintenance", "utlBudgets1.BudgetCharge", "Budget Charge"},
    {"frmTaskMaintenance", "txtTaskName", "Task Name"},
    {"frmTaskMaintenance", "txtDescription", "Description"},
    {"frmTaskMaintenance", "txtNotes", "Notes"},
    {"frmTaskMaintenance", "chkActive", "Active"},
    {"frmTaskMaintenance", "chkGlobal", "Global"},
    {"frmTaskMaintenance", "chkTaskComplete", "Task Complete"},
    {"frmTaskMaintenance", "imgcboComplete", "Task Complete Action"},
    {"frmTaskMaintenance", "txtStdChargeCode", "Standard Charge Code"},
    {"frmTaskMaintenance", "txtOvtChargeCode", "Overtime Charge Code"},
    {"frmTaskMaintenance", "txtStdCostCode", "Standard Cost Code"},
    {"frmTaskMaintenance", "txtOvtCostCode", "Overtime Cost Code"},
    {"frmTaskMaintenance", "imgcboStopIndicator", "Budget Limit"},
    {"frmTaskMaintenance", "utlBudgets1.BudgetMinutes", "Budget Time"},
    {"frmTaskMaintenance", "utlBudgets1.BudgetCost", "Budget Cost"},
    {"frmTaskMaintenance", "utlBudgets1.BudgetCharge", "Budget Charge"},
    {"frmResourceMaintenance", "txtResourceName", "Resource Name"},
    {"frmResourceMaintenance", "txtResourceID", "Resource Ref"},
    {"frmResourceMaintenance", "imgcboTitle", "Title"},
    {"frmResourceMaintenance", "txtForename", "Forename"},
    {"frmResourceMaintenance", "txtSurname", "Surname"},
    {"frmResourceMaintenance", "txtJobTitle", "Job Title"},
    {"frmResourceMaintenance", "txtGrade", "Grade"},
    {"frmResourceMaintenance", "imgcboResourceGroup", "Resource Group"},
    {"frmResourceMaintenance", "chkActive", "Active"},
    {"frmResourceMaintenance", "chkHuman", "Human Resource"},
    {"frmResourceMaintenance", "chkExpenses_Permitted", "Expense Claims Permitted"},
    {"frmResourceMaintenance", "txtAddress", "Address"},
    {"frmResourceMaintenance", "txtPostcode", "Postcode"},
    {"frmResourceMaintenance", "txtTelNoHome", "Home Telephone"},
    {"frmResourceMaintenance", "txtTelNoInternal", "Internal Telephone"},
    {"frmResourceMaintenance", "txtFaxNo", "Fax"},
    {"frmResourceMaintenance", "txtEmail", "E-mail"},
    {"frmResourceMaintenance", "txtNotes", "Notes"},
    {"frmResourceMaintenance", "txtFirstWeek", "First Timesheet"},
    {"frmResourceGrpMaintenance", "txtName", "Group Name"},
    {"frmResourceGrpMaintenance", "txtDescription", "Description"},
    {"frmResourceGrpMaintenance", "chkActive", "Active"},
    {"frmUserMaintenance", "txtLoginName", "Login Name"},
    {"frmUserMaintenance", "txtUserID", "User ID"},
    {"frmUserMaintenance", "cboTitles", "Title"},
    {"frmUserMaintenance", "txtForename", "Forename"},
    {"frmUserMaintenance", "txtSurname", "Surname"},
    {"frmUserMaintenance", "txtJobTitle", "Job Title"},
    {"frmUserMaintenance", "chkActive", "Active"},
    {"frmUserMaintenance", "txtAddress", "Address"},
    {"frmUserMaintenance", "txtPostcode", "Postcode"},
    {"frmUserMaintenance", "txtTelNoHome", "Home Telephone"},
    {"frmUserMaintenance", "txtTelNoInternal", "Internal Telephone"},
    {"frmUserMaintenance", "txtFaxNo", "Fax"},
    {"frmUserMaintenance", "txtEmail", "E-mail"},
    {"frmOptions", "chkEMail", "Use E-mail"},
    {"frmOptions", "chkResourceIDMandatory", "Resource Ref Mandatory"},
    {"frmOptions", "chkResourceIDUnique", "Resource Ref Unique"},
    {"frmOptions", "chkAutoGrant", "Auto Add Permissions"},
    {"frmOptions", "chkIncludeExpenseInCalc", "Include Expenses in Budget"},
    {"frmOptions", "chkDisplayOption", "Display Option"},
    {"frmOptions", "txtStandardHours", "Budget Standard Hours"},
    {"frmOptions", "txtTimesheet", "Timesheet Warning Period"},
    {"frmOptions", "txtExpenses", "Expense Warning Period"},
    {"frmOptions", "txtUDF1", "User Defined Field 1"},
    {"frmOptions", "txtUDF2", "User Defined Field 2"},
    {"frmOptions", "txtUDF3", "User Defined Field 3"},
};

// The action codes the callers store, with the names the trail shows.
constexpr std::pair<int, const char*> kAuditActions[] = {{1, "Amended"}, {2, "Created"}, {3, "Deleted"}};

// Builds the column list for both working-time tables from one place, so the thirteen columns they
// share cannot drift apart in name, type or order. Each table ends up with fifteen: the key, the
// shared thirteen, and one of its own, which is ResourceId for a resource's settings or
// SystemDefault for the defaults.
std::vector<Column> Time_Setting_Columns(bool for_resource) {
    // Id comes first in both variants, and both tables name it as their primary key, so it must
    // stay whatever the flag says.
    std::vector<Column> columns = {Key("Id")};
    // tblResourceTimeSettings also builds an index on this column, so the name here and the one in
    // that index must agree.
    if (for_resource) columns.push_back(Long("ResourceId"));
    // The elements of a braced list are const and cannot be moved from. Taking each one by value
    // makes a copy that can then be moved into the vector.
    for (Column c : {Date("DateFrom"), Date("DateTo"), Text("StartDay", 20), Text("ValidationWeekly", 1),
                     Text("ValidationDaily", 1), Long("MonMinMins"), Long("TueMinMins"), Long("WedMinMins"),
                     Long("ThurMinMins"), Long("FriMinMins"), Long("SatMinMins"), Long("SunMinMins"),
                     Long("WeeklyTotal")})
        columns.push_back(std::move(c));
    // Only the default settings carry this column. A statement that names SystemDefault works on
    // tblDefaultTimeSettings but not on tblResourceTimeSettings, even though the two tables
    // otherwise look alike.
    if (!for_resource) columns.push_back(Text("SystemDefault", 1));
    return columns;
}

// Adds a table that pairs two ids and holds nothing else. With no primary key, the table does not
// refuse the same pair twice; code that saves an owner's rows has to clear the old ones first or
// they add up.
void Two_Column_Table(hvdb::Schema& schema, const std::string& table, const std::string& owner,
                      const std::string& other) {
    // Each column gets an index of its own because the pairs can be searched from either side. For
    // tblUserResources, one index finds a user's resources and the other finds the users of a
    // resource; a single index over both columns would help mainly with the first.
    schema.Add_Table(Table{
        .name = table,
        .columns = {Long(owner), Long(other)},
        .primary_key = {},
        .indexes = {By(table, {owner}), By(table, {other})},
    });
}

}  // namespace

// The default working-time row as name and value pairs, shared by the seeding below and by callers
// elsewhere. It is built on the first call, which the language makes safe between threads, and the
// reference stays valid until the program ends. The row is const, so a caller that wants different
// values works on its own copy.
const std::vector<std::pair<std::string, vb::Variant>>& Default_Time_Setting_Row() {
    // Gives a value for each of the fifteen columns that Time_Setting_Columns(false) describes, so
    // a column added there needs a value here as well. The pairs go by name, not position:
    // SystemDefault comes before WeeklyTotal here but after it in the table. WeeklyTotal is not
    // calculated: five days of 450 and two of 0 make 2250, and a change to a day must be carried
    // into it by hand. The wide date range lets the row cover any ordinary working date.
    static const std::vector<std::pair<std::string, vb::Variant>> row = {
        {"Id", 1},
        {"DateFrom", vb::DateSerial(1900, 1, 1)},
        {"DateTo", vb::DateSerial(2500, 12, 31)},
        {"StartDay", "Monday"},
        {"ValidationWeekly", "1"},
        {"ValidationDaily", "0"},
        {"MonMinMins", 450},
        {"TueMinMins", 450},
        {"WedMinMins", 450},
        {"ThurMinMins", 450},
        {"FriMinMins", 450},
        {"SatMinMins", 0},
        {"SunMinMins", 0},
        {"SystemDefault", "1"},
        {"WeeklyTotal", 2250},
    };
    return row;
}

// Adds the tables first and the seed rows after them, so a seed's table is already described when
// the seed is added. Forms, controls, reports, audit actions and the default time settings receive
// rows; the permission and assignment tables, the resources' own time settings and the audit trail
// receive none here.
void Describe_Admin_Tables(hvdb::Schema& schema) {
    // ---- resources and groups of a user ----
    Two_Column_Table(schema, "tblUserResources", "UserId", "ResourceId");
    // The group's column is called GroupId here but ResourceGroupId in the two group permission
    // tables below, so a join between them has to use both names.
    Two_Column_Table(schema, "tblUserResourceGroups", "UserId", "GroupId");

    // ---- form and report permissions ----
    schema.Add_Table(Table{
        .name = "tblForms",
        .columns =
            {
                Name("FormName", 100, true),
                Text("Description", 255),
                Long("AllowReadOnly", 0),
                Flag("AuditEnable"),
                Flag("AuditNew"),
                Flag("AuditAmend"),
                Flag("AuditDelete"),
                Flag("AuditView"),
            },
        .primary_key = {"FormName"},
        .indexes = {},
    });
    // Two rows for one user and form are possible (the level lookup takes
    // the last valid one), so there is no unique key.
    schema.Add_Table(Table{
        .name = "tblFormPermissions",
        .columns = {Long("UserId"), Name("FormId", 100), Long("PermissionLevel", 0)},
        .primary_key = {},
        .indexes = {By("tblFormPermissions", {"UserId", "FormId"})},
    });
    // FormName is built with Name, as in tblForms, so that the two compare by the same rules on
    // each database; ControlName is plain Text. The index on FormName serves finding all the
    // controls of one form. Audit holds a single character, unlike the wider audit switches of
    // tblForms.
    schema.Add_Table(Table{
        .name = "tblControls",
        .columns = {Key("ControlId"), Text("ControlName", 100), Text("Description", 255), Name("FormName", 100),
                    Text("Audit", 1)},
        .primary_key = {"ControlId"},
        .indexes = {By("tblControls", {"FormName"})},
    });
    // The title itself is the key, and there is no separate number. Permission rows store the same
    // title, so changing a text in kReports leaves rows saved under the old title without a match.
    schema.Add_Table(Table{
        .name = "tblReports",
        .columns = {Name("ReportName", 255, true)},
        .primary_key = {"ReportName"},
        .indexes = {},
    });
    // There is no level column, unlike tblFormPermissions: a row can only pair a user with a
    // report title. The index is on the user alone, which suits reading or replacing one user's
    // whole list.
    schema.Add_Table(Table{
        .name = "tblReportPermissions",
        .columns = {Long("UserId"), Name("ReportName", 255)},
        .primary_key = {},
        .indexes = {By("tblReportPermissions", {"UserId"})},
    });

    // ---- data permissions ----
    Two_Column_Table(schema, "tblResourceClientPermissions", "ResourceId", "ClientID");
    // The column is spelt ProjectID here and ProjectId in tblUserProjClientPermissions. The index
    // names follow the spelling given, as in tblResourceProjectPermissions_ProjectID.
    Two_Column_Table(schema, "tblResourceProjectPermissions", "ResourceId", "ProjectID");
    // The counterpart for groups of tblResourceClientPermissions: the same client column, with a
    // group's id in place of a resource's.
    Two_Column_Table(schema, "tblResourceGrpClientPermissions", "ResourceGroupId", "ClientID");
    // The table name shortens the project part, unlike tblResourceProjectPermissions, so one name
    // cannot be formed from the other by adding "Grp".
    Two_Column_Table(schema, "tblResourceGrpProjPermissions", "ResourceGroupId", "ProjectID");
    // Written out in full because it holds three ids and Two_Column_Table handles two. Each index
    // covers one column, for searches by user or by project; ClientID has none.
    schema.Add_Table(Table{
        .name = "tblUserProjClientPermissions",
        .columns = {Long("UserId"), Long("ClientID"), Long("ProjectId")},
        .primary_key = {},
        .indexes = {By("tblUserProjClientPermissions", {"UserId"}),
                    By("tblUserProjClientPermissions", {"ProjectId"})},
    });

    // ---- working-time settings ----
    schema.Add_Table(Table{
        .name = "tblDefaultTimeSettings",
        .columns = Time_Setting_Columns(false),
        .primary_key = {"Id"},
        .indexes = {},
    });
    // The key is Id and not ResourceId, so one resource can have several rows, each with its own
    // DateFrom and DateTo. The index gathers the rows of one resource, and choosing the row for a
    // given day is left to the query.
    schema.Add_Table(Table{
        .name = "tblResourceTimeSettings",
        .columns = Time_Setting_Columns(true),
        .primary_key = {"Id"},
        .indexes = {By("tblResourceTimeSettings", {"ResourceId"})},
    });

    // ---- audit trail ----
    schema.Add_Table(Table{
        .name = "tblAuditTrail",
        .columns =
            {
                Key("EventID"),
                Date("Event_DateTime"),
                Long("UserID"),
                Name("FormName", 254),
                Text("ControlName", 254),
                Text("Original_Value", 254),
                Text("New_Value", 254),
                Long("ActionID"),
                Text("ActionDetail", 254),
            },
        .primary_key = {"EventID"},
        .indexes = {By("tblAuditTrail", {"Event_DateTime"})},
    });
    // Gives the names for the ActionID numbers that tblAuditTrail stores. No foreign key is
    // declared between the two, so a number without a row here can still be stored, and an inner
    // join would then drop that trail entry.
    schema.Add_Table(Table{
        .name = "tblAuditActions",
        .columns = {Key("ActionID"), Text("Description", 50)},
        .primary_key = {"ActionID"},
        .indexes = {},
    });

    // ---- seed rows ----
    for (const Form_Seed& form : kForms) {
        // One letter fills all five audit columns: frmClientMaintenance starts with "N" in each,
        // frmTimeSheet with "X" in each.
        const char* flag = form.auditable ? "N" : "X";
        // The values go by column name, so a column renamed in the tblForms description above must
        // be renamed here too.
        schema.Add_Seed({.table = "tblForms",
                         .values = {{"FormName", form.name},
                                    {"Description", form.description},
                                    {"AllowReadOnly", form.allow_read_only},
                                    {"AuditEnable", flag},
                                    {"AuditNew", flag},
                                    {"AuditAmend", flag},
                                    {"AuditDelete", flag},
                                    {"AuditView", flag}}});
    }
    // Starts at 0 and is raised before each use, so the first control gets 1.
    long control_id = 0;
    // Every control starts with "Y" while its form starts with "N". It is therefore the form's
    // switches that keep auditing off at first, and the controls need no change of their own when
    // a form is turned on.
    for (const Control_Seed& control : kControls)
        schema.Add_Seed({.table = "tblControls",
                         .values = {{"ControlId", ++control_id},
                                    {"FormName", control.form},
                                    {"ControlName", control.control},
                                    {"Description", control.description},
                                    {"Audit", "Y"}}});
    // The title is the table's only column, so a repeated entry in kReports would break its
    // primary key.
    for (const char* report : kReports) schema.Add_Seed({.table = "tblReports", .values = {{"ReportName", report}}});
    // The ids come from the array and not from a counter as for the controls, because stored trail
    // rows refer to them. Reordering kAuditActions is harmless; renumbering it would give old
    // trail rows another action's name.
    for (const auto& [id, description] : kAuditActions)
        schema.Add_Seed({.table = "tblAuditActions", .values = {{"ActionID", id}, {"Description", description}}});
    // Uses the same row that callers of Default_Time_Setting_Row receive, so the stored default
    // and the one in code start out equal. The row fits only this table, because it sets
    // SystemDefault and has no ResourceId.
    schema.Add_Seed({.table = "tblDefaultTimeSettings", .values = Default_Time_Setting_Row()});
}

// The profile: its computed properties, its load and its save.  The save is
// one transaction: the new id is taken under the table's write lock inside
// it, a new report's name is compared (trimmed, without regard to case)
// under that lock, and State becomes 0 only once everything is committed.
#include "clsQuickReport.h"

#include <string>
#include <vector>

#include "QR_Database.h"
#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using General::Long_Param;

namespace {

// LoadDB, Orientation and the name check spell this table's name inside their own SQL, so renaming
// it means changing those too.
constexpr const char* kProfiles = "tblQuickReportProfiles";
constexpr const char* kReportFields = "tblQRReportFields";

// Written as 1 or 0, whereas Flag_Of accepts any non-zero number as true when reading.
ado::Parameter Flag_Param(bool flag) { return Long_Param(flag ? 1 : 0); }

// Drops the time of day, so the filter range is stored as whole days.
ado::Parameter Day_Param(vb::Date date) { return General::Date_Param(vb::DateOnly(date)); }

// A column that must hold a value: Null is the conversion error the caller
// sees.
const vb::Variant& Required(const vb::Variant& value) {
    // Hands back the reference it was given, so use the result within the same statement and do
    // not keep it.
    if (value.IsNull() || value.IsEmpty()) vb::Raise(vb::vbErrInvalidUseOfNull, kClient_Name, "Invalid use of Null");
    return value;
}

// Both 1 and -1 read as true and 0 as false; Null raises an error instead of counting as false.
bool Flag_Of(const vb::Variant& value) { return vb::CDbl(Required(value)) != 0; }

std::string Text_Of(const vb::Variant& value) { return value.IsNull() ? std::string() : vb::Text(value); }

// A missing date becomes the default vb::Date, so a profile without a date range still loads.
vb::Date Date_Of(const vb::Variant& value) { return value.IsNull() || value.IsEmpty() ? vb::Date() : vb::CDate(value); }

}  // namespace

// ---- computed properties ------------------------------------------------------

bool clsQuickReport::RequiresPrompts() const {
    // Date type 1 asks for the dates at run time; type 2 carries its own fixed range and needs no
    // prompt.
    return Filter_Date_Type == 1 || Prompt_Resource || Prompt_Client || Prompt_Project || Prompt_Phase ||
           Prompt_Task || Prompt_Group_Phase_Name || Prompt_Group_Task_Name;
}

// Level 1 alone decides: with Summary_Entity_1 = 0 and Summary_Entity_2 = 4 the report is not
// summarised, and TimesheetTablesAvailable returns true.
bool clsQuickReport::IsReportSummarised() const { return Summary_Entity_1 >= 1; }

bool clsQuickReport::IsReportFiltered() const {
    // Ids count from 1 and names of blanks do not count. Prompt flags are ignored: Prompt_Client
    // with Filter_ClientID = 0 makes RequiresPrompts true but leaves this false, whereas date type
    // 1 makes both true.
    return !vb::Trim(Group_Phase_Name).empty() || !vb::Trim(Group_Task_Name).empty() || Filter_ResourceID >= 1 ||
           Filter_ClientID >= 1 || Filter_ProjectID >= 1 || Filter_PhaseID >= 1 || Filter_TaskID >= 1 ||
           Filter_Date_Type == 1 || Filter_Date_Type == 2 || Filter_Approved_Status == 1 ||
           Filter_Approved_Status == 2;
}

// Looks at the entity types, not the entities, so type 3 on any level is enough even where that
// level's entity is 0.
bool clsQuickReport::IsExpenseSummarised() const {
    return Summary_Entity_Type_1 == 3 || Summary_Entity_Type_2 == 3 || Summary_Entity_Type_3 == 3;
}

// Type 2, resource, counts neither here nor as expense, so both tests can be false for a
// summarised report.
bool clsQuickReport::IsTimeSummarised() const {
    return Summary_Entity_Type_1 == 1 || Summary_Entity_Type_2 == 1 || Summary_Entity_Type_3 == 1;
}

// ---- orientation ------------------------------------------------------------

void clsQuickReport::Orientation(std::int16_t value) {
    orientation_ = value;
    // SaveDB leaves this column out, so the value reaches the row through this statement. For a
    // ReportID with no row the update changes nothing and the value stays in memory.
    QR_Database::Connection().Execute(ado::SqlText("UPDATE tblQuickReportProfiles SET Orientation = ",
                                                   Long_Param(value), " WHERE ReportID = ", Long_Param(ReportID)));
}

// ---- load -------------------------------------------------------------------

bool clsQuickReport::LoadDB(std::int32_t plngReportID) {
    ado::Recordset rs = QR_Database::Connection().Execute(ado::SqlText(
        "SELECT ReportID, Report_Name, Filter_ResourceID, Filter_ClientID, Filter_ProjectID, Filter_PhaseID,"
        " Filter_TaskID, Filter_Date_Type, Filter_Date_From, Filter_Date_To, Filter_Approved_Status,"
        " Include_Expense, Summary_Entity_Type_1, Summary_Entity_Type_2, Summary_Entity_Type_3, Summary_Entity_1,"
        " Summary_Entity_2, Summary_Entity_3, Prompt_Resource, Prompt_Client, Prompt_Project, Prompt_Phase,"
        " Prompt_Task, Prompt_Group_Phase_Name, Prompt_Group_Task_Name, Subtotal_Levels, Orientation,"
        " Group_Phase_Name, Group_Task_Name, Time_Format_ID, Fixed_Report, Show_Charge, Show_Cost"
        " FROM tblQuickReportProfiles WHERE ReportID = ",
        Long_Param(plngReportID)));
    // Leaves before anything is assigned, which keeps the promise that a missing report does not
    // alter the profile.
    if (rs.EOF_()) return false;

    // Every conversion runs before the first property changes, so a row
    // that cannot be read leaves the profile as it was.
    clsQuickReport loaded(UserId);
    // Columns read through Required or Flag_Of raise on Null. The dates, subtotal levels and group
    // names may be Null and become default or empty values.
    loaded.ReportID = vb::CLng(Required(rs["ReportID"]));
    loaded.ReportName = vb::Text(Required(rs["Report_Name"]));
    loaded.Filter_ResourceID = vb::CLng(Required(rs["Filter_ResourceID"]));
    loaded.Filter_ClientID = vb::CLng(Required(rs["Filter_ClientID"]));
    loaded.Filter_ProjectID = vb::CLng(Required(rs["Filter_ProjectID"]));
    loaded.Filter_PhaseID = vb::CLng(Required(rs["Filter_PhaseID"]));
    loaded.Filter_TaskID = vb::CLng(Required(rs["Filter_TaskID"]));
    loaded.Filter_Date_Type = vb::CInt(Required(rs["Filter_Date_Type"]));
    loaded.Filter_Date_From = Date_Of(rs["Filter_Date_From"]);
    loaded.Filter_Date_To = Date_Of(rs["Filter_Date_To"]);
    loaded.Filter_Approved_Status = vb::CInt(Required(rs["Filter_Approved_Status"]));
    loaded.Include_Expense = Flag_Of(rs["Include_Expense"]);
    loaded.Summary_Entity_Type_1 = vb::CInt(Required(rs["Summary_Entity_Type_1"]));
    loaded.Summary_Entity_Type_2 = vb::CInt(Required(rs["Summary_Entity_Type_2"]));
    loaded.Summary_Entity_Type_3 = vb::CInt(Required(rs["Summary_Entity_Type_3"]));
    loaded.Summary_Entity_1 = vb::CInt(Required(rs["Summary_Entity_1"]));
    loaded.Summary_Entity_2 = vb::CInt(Required(rs["Summary_Entity_2"]));
    loaded.Summary_Entity_3 = vb::CInt(Required(rs["Summary_Entity_3"]));
    loaded.Prompt_Resource = Flag_Of(rs["Prompt_Resource"]);
    loaded.Prompt_Client = Flag_Of(rs["Prompt_Client"]);
    loaded.Prompt_Project = Flag_Of(rs["Prompt_Project"]);
    loaded.Prompt_Phase = Flag_Of(rs["Prompt_Phase"]);
    loaded.Prompt_Task = Flag_Of(rs["Prompt_Task"]);
    loaded.Prompt_Group_Phase_Name = Flag_Of(rs["Prompt_Group_Phase_Name"]);
    loaded.Prompt_Group_Task_Name = Flag_Of(rs["Prompt_Group_Task_Name"]);
    loaded.Subtotal_Levels = Text_Of(rs["Subtotal_Levels"]);
    // Its numeric value, rounded; an empty column gives 0.
    const long orientation = General::Whole_Number(rs["Orientation"]);
    // Checked before the cast to 16 bits below, which would otherwise turn 40000 into -25536
    // without an error.
    if (orientation < -32768 || orientation > 32767) vb::Raise(vb::vbErrOverflow, kClient_Name, "Overflow");
    loaded.Group_Phase_Name = Text_Of(rs["Group_Phase_Name"]);
    loaded.Group_Task_Name = Text_Of(rs["Group_Task_Name"]);
    loaded.TimeFormat = vb::CLng(Required(rs["Time_Format_ID"]));
    loaded.Fixed_Report = Flag_Of(rs["Fixed_Report"]);
    loaded.ShowTotalCharge = Flag_Of(rs["Show_Charge"]);
    loaded.ShowTotalCost = Flag_Of(rs["Show_Cost"]);
    // Fills the temporary's own list, so a failure while reading the fields also leaves this
    // profile and its list as they were.
    loaded.fields_.list->LoadDB(loaded.ReportID);

    // The move below overwrites every member, and the temporary's State is 0. State and UserId are
    // therefore set aside and put back. The field list is replaced as well, so a reference taken
    // from QRFields() before a load must not be used after it.
    const std::int32_t state = State;
    const long user = UserId;
    *this = std::move(loaded);
    State = state;
    UserId = user;
    // Assigned directly, because calling Orientation(value) would write the value just read back
    // to the database.
    orientation_ = static_cast<std::int16_t>(orientation);
    return true;
}

// ---- save -------------------------------------------------------------------

namespace {

// Every column of the row but ReportID and Orientation.
std::vector<ado::Column_Value> Profile_Columns(const clsQuickReport& r) {
    // Serves both the insert and the update. A new stored property needs an entry here as well as
    // in LoadDB's SELECT and its conversions. The name is trimmed to match the form used in the
    // duplicate check.
    return {
        {"Report_Name", General::Text_Param(vb::Trim(r.ReportName))},
        {"Filter_ResourceID", Long_Param(r.Filter_ResourceID)},
        {"Filter_ClientID", Long_Param(r.Filter_ClientID)},
        {"Filter_ProjectID", Long_Param(r.Filter_ProjectID)},
        {"Filter_PhaseID", Long_Param(r.Filter_PhaseID)},
        {"Filter_TaskID", Long_Param(r.Filter_TaskID)},
        {"Filter_Date_Type", Long_Param(r.Filter_Date_Type)},
        {"Filter_Date_From", Day_Param(r.Filter_Date_From)},
        {"Filter_Date_To", Day_Param(r.Filter_Date_To)},
        {"Filter_Approved_Status", Long_Param(r.Filter_Approved_Status)},
        {"Include_Expense", Flag_Param(r.Include_Expense)},
        {"Summary_Entity_Type_1", Long_Param(r.Summary_Entity_Type_1)},
        {"Summary_Entity_Type_2", Long_Param(r.Summary_Entity_Type_2)},
        {"Summary_Entity_Type_3", Long_Param(r.Summary_Entity_Type_3)},
        {"Summary_Entity_1", Long_Param(r.Summary_Entity_1)},
        {"Summary_Entity_2", Long_Param(r.Summary_Entity_2)},
        {"Summary_Entity_3", Long_Param(r.Summary_Entity_3)},
        {"Prompt_Resource", Flag_Param(r.Prompt_Resource)},
        {"Prompt_Client", Flag_Param(r.Prompt_Client)},
        {"Prompt_Project", Flag_Param(r.Prompt_Project)},
        {"Prompt_Phase", Flag_Param(r.Prompt_Phase)},
        {"Prompt_Task", Flag_Param(r.Prompt_Task)},
        {"Prompt_Group_Phase_Name", Flag_Param(r.Prompt_Group_Phase_Name)},
        {"Prompt_Group_Task_Name", Flag_Param(r.Prompt_Group_Task_Name)},
        {"Subtotal_Levels", General::Text_Param(r.Subtotal_Levels)},
        {"Group_Phase_Name", General::Text_Param(r.Group_Phase_Name)},
        {"Group_Task_Name", General::Text_Param(r.Group_Task_Name)},
        {"Time_Format_ID", Long_Param(r.TimeFormat)},
        {"Fixed_Report", Flag_Param(r.Fixed_Report)},
        {"Show_Charge", Flag_Param(r.ShowTotalCharge)},
        {"Show_Cost", Flag_Param(r.ShowTotalCost)},
    };
}

}  // namespace

colValidationErrors clsQuickReport::SaveDB() {
    colValidationErrors errors;
    // Any other State returns the same empty collection as a successful save, so an empty result
    // means nothing was refused, not that something was written.
    if (State != 1 && State != 3) return errors;

    ado::Connection& cn = QR_Database::Connection();
    const ado::Dialect dialect(QR_Database::Kind(), cn.Server_Engine());
    // Each exit before Commit, whether the refused name or a raised error, leaves the work
    // uncommitted and both ReportID and State unchanged.
    General::Transaction transaction(cn);
    // The id is kept in a local until the commit, so a failed save of a new report does not leave
    // it holding an id that has no row.
    std::int32_t id = ReportID;
    if (State == 3) {
        // The lock comes first, so the name check and the new id hold until
        // the commit: two desktops saving at once get different ids, and
        // the second sees the first one's name.
        ado::Recordset highest = cn.Execute(dialect.Max_Id_Select(kProfiles, "ReportID"));
        // Both sides are trimmed and case is ignored, so " Monthly " collides with a stored
        // "MONTHLY".
        ado::Recordset taken = cn.Execute(
            ado::SqlText("SELECT COUNT(*) FROM tblQuickReportProfiles WHERE ",
                         dialect.Equal_Ignoring_Case("TRIM(Report_Name)", vb::Trim(ReportName))));
        // A taken name is returned, not raised. State stays 3, so the caller can change ReportName
        // and call SaveDB again.
        if (General::Whole_Number(taken[0]) > 0) {
            errors.Add("", "Duplicate Instant Report Name", "An Instant Report already exists with this name.");
            return errors;
        }
        // A highest id of 41 gives 42. An empty table gives 1, whether the query returns no row or
        // a Null, which Whole_Number turns into 0.
        id = (highest.EOF_() ? 0 : General::Whole_Number(highest[0])) + 1;
        std::vector<ado::Column_Value> row = Profile_Columns(*this);
        // Profile_Columns omits the key, so the insert adds it here; the update needs it only in
        // its WHERE clause.
        row.insert(row.begin(), {"ReportID", Long_Param(id)});
        cn.Execute(ado::Insert_Into(kProfiles, row));
    } else {
        // An existing report keeps its id and skips the name check, which applies to new reports
        // only.
        ado::SqlText update = ado::Update_Set(kProfiles, Profile_Columns(*this));
        update << " WHERE ReportID = " << Long_Param(id);
        cn.Execute(update);
    }

    // The field rows are replaced as a whole, so removed or reordered fields need no comparison
    // with what was stored. Sharing the transaction keeps the old rows if an insert below fails.
    cn.Execute(ado::SqlText("DELETE FROM tblQRReportFields WHERE ReportID = ", Long_Param(id)));
    // Seq records the report order from 1: three fields get 1, 2 and 3 in list order.
    long seq = 0;
    for (const auto& field : *fields_.list)
        cn.Execute(ado::Insert_Into(kReportFields, {{"ReportID", Long_Param(id)},
                                                    {"FieldID", Long_Param(field->FieldID)},
                                                    {"Seq", Long_Param(++seq)}}));
    transaction.Commit();
    // From here on Orientation can find the new report's row. With State at 0, another SaveDB does
    // nothing until State is set to 1 or 3 again.
    ReportID = id;
    State = 0;
    return errors;
}

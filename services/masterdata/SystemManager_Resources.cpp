// clsSystemManager: the resource reads and checks (the save is in
// SystemManager_ResourceSave.cpp).  A read record carries the stored values
// as text, as the resource window shows them, so a save of what was read
// writes back the same row.
#include <memory>
#include <string>

#include "services/core/clsSystemManager.h"
#include "services/masterdata/Masterdata_Db.h"
#include "services/masterdata/clsResource.h"
#include "services/timesheets/clsPPT_Names.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using md::Long_Param;
using md::Text_Of;
using md::Text_Param;

namespace {

// A Null or Empty column gives 0, which the records here use for "no id", and vb::CLng sees only a
// value that is really there.
long Long_Or_Zero(const vb::Variant& value) { return value.IsNull() || value.IsEmpty() ? 0 : vb::CLng(value); }

// A stored flag behind a leading 0: "01", "00", and "0" for a Null.
std::string Flag_Behind_Zero(const vb::Variant& flag) {
    // A Null adds nothing to the leading 0, so the text still reads as a number: "01" reads as 1,
    // "00" and "0" as 0. Text_Of alone would leave an empty text for a Null.
    std::string text(1, '0');
    text += Text_Of(flag);
    return text;
}

// The name or reference check: another row with the same trimmed,
// upper-cased value.  The resource's own row does not count.
bool Is_Taken(const std::string& column, const std::string& value, long own_id) {
    // The function name and the column become part of the SQL text itself, so column must be a
    // fixed name from the code, here ResourceName or Id. The value goes in as a parameter.
    const std::string upper = General::Get_Upper_Function();
    ado::SqlText sql("SELECT ResourceId FROM tblResources WHERE LTRIM(RTRIM(" + upper + "(" + column + "))) = ",
                     Text_Param(vb::UCase(vb::Trim(value))));
    // An own_id of 0 stands for a resource not stored yet, so every match counts. With own_id 7, a
    // match in row 7 is ignored and one in row 9 still means taken.
    if (own_id != 0) sql << " AND ResourceId <> " << Long_Param(own_id);
    return General::Exists(sql);
}

}  // namespace

// An id without a row gives a fresh record, not a null pointer, and its ResourceID is not set to
// the id asked for. A field added here needs its partner in Row_Values of the save, or a read
// followed by a save loses it.
std::shared_ptr<clsResource> clsSystemManager::Resource_Get(long plngResourceId) {
    return vb::Trap(General::Location("clsSystemManager", "Resource_Get"), [&] {
        auto resource = std::make_shared<clsResource>();
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT * FROM tblResources WHERE ResourceId = ", Long_Param(plngResourceId)));
        if (rs.EOF_()) return resource;
        clsResource& r = *resource;
        // A nonzero id here is what makes Resource_Save update the row instead of taking a new id.
        r.ResourceID = plngResourceId;
        // A Null id or sign-off becomes an empty text, which the save's Whole_Param stores as 0.
        r.ResourceGroupId = Text_Of(rs["ResourceGroupId"]);
        r.ResourceName = Text_Of(rs["ResourceName"]);
        r.ForeName = Text_Of(rs["Forename"]);
        r.Surname = Text_Of(rs["Surname"]);
        r.Title = Text_Of(rs["Title"]);
        r.Grade = Text_Of(rs["Grade"]);
        r.JobTitle = Text_Of(rs["JobTitle"]);
        r.HumanResource = Text_Of(rs["HumanResource"]);
        r.ExpenseClaimsPermitted = Text_Of(rs["ExpenseClaimsPermitted"]);
        r.Address = Text_Of(rs["Address"]);
        r.Postcode = Text_Of(rs["PostCode"]);
        r.TelNoInternal = Text_Of(rs["TelNoInternal"]);
        r.TelNoHome = Text_Of(rs["TelNoHome"]);
        r.FaxNo = Text_Of(rs["FaxNo"]);
        r.Email = Text_Of(rs["Email"]);
        r.Note = Text_Of(rs["QXNote"]);
        // Rate and Cost stay text, empty for a Null; Money_Of turns that empty text into 0 when
        // saving.
        r.Rate = Text_Of(rs["Rate"]);
        r.Cost = Text_Of(rs["Cost"]);
        r.ExpenseSignOff1 = Text_Of(rs["ExpenseSignOff1"]);
        r.ExpenseSignOff2 = Text_Of(rs["ExpenseSignOff2"]);
        r.ExpenseSignOff3 = Text_Of(rs["ExpenseSignOff3"]);
        r.ExpenseSignOff4 = Text_Of(rs["ExpenseSignOff4"]);
        r.TimeSheetSignOff1 = Text_Of(rs["TimeSheetSignOff1"]);
        r.TimeSheetSignOff2 = Text_Of(rs["TimeSheetSignOff2"]);
        r.TimeSheetSignOff3 = Text_Of(rs["TimeSheetSignOff3"]);
        r.TimeSheetSignOff4 = Text_Of(rs["TimeSheetSignOff4"]);
        r.TimeSheetSignOffAdmin = Long_Or_Zero(rs["TimeSheetSignOffAdmin"]);
        r.Id = Text_Of(rs["Id"]);
        r.Active = Text_Of(rs["Active"]);
        r.Default_ClientID = Long_Or_Zero(rs["Default_ClientID"]);
        r.Default_ProjectID = Long_Or_Zero(rs["Default_ProjectID"]);
        r.Default_PhaseID = Long_Or_Zero(rs["Default_PhaseID"]);
        r.Default_TaskID = Long_Or_Zero(rs["Default_TaskID"]);
        // These two flags are text in the record but pass through a number first, so a Null reads
        // "0" and not an empty text.
        r.Default_GlobalPhase = std::to_string(Long_Or_Zero(rs["Default_GlobalPhase"]));
        r.Default_GlobalTask = std::to_string(Long_Or_Zero(rs["Default_GlobalTask"]));
        const vb::Variant& first = rs["First_Timesheet"];
        r.FirstTimesheet = first.IsNull() || first.IsEmpty() ? vb::Date{} : vb::CDate(first);
        return resource;
    });
}

std::shared_ptr<clsPPT_Names> clsSystemManager::Get_Defaults_For_Resource(long p_lngResourceID) {
    // The return type is spelled out because one path returns nullptr and the other a shared_ptr,
    // which the compiler could not reconcile by itself.
    return vb::Trap(".clsSystemManager.Get_Defaults_For_Resource", [&]() -> std::shared_ptr<clsPPT_Names> {
        // A default counts only when all four of its items are there and active.
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT R.Default_ClientID, R.Default_ProjectID, R.Default_PhaseID, R.Default_TaskID, "
                         "R.Default_GlobalPhase, R.Default_GlobalTask, T.Description FROM tblResources R, tblTasks T, "
                         "tblPhases PH, tblProjects P, tblClients C WHERE R.ResourceId = ",
                         Long_Param(p_lngResourceID),
                         " AND T.TaskID = R.Default_TaskID AND PH.PhaseID = R.Default_PhaseID AND P.ProjectID = "
                         "R.Default_ProjectID AND C.ClientID = R.Default_ClientID AND T.Active = '1' AND PH.Active = "
                         "'1' AND P.Active = '1' AND C.Active = '1'"));
        // No usable default gives a null pointer, unlike Resource_Get's blank record, so callers
        // must test the result.
        if (rs.EOF_()) return nullptr;
        auto names = std::make_shared<clsPPT_Names>();
        // The positions follow the SELECT list above: 0 to 3 the ids, 4 and 5 the global flags, 6
        // the task's description. A column added in the middle shifts them.
        names->ClientID = Long_Or_Zero(rs[0]);
        names->ProjectID = Long_Or_Zero(rs[1]);
        names->PhaseID = Long_Or_Zero(rs[2]);
        names->TaskID = Long_Or_Zero(rs[3]);
        // Readers take these texts as numbers.
        names->GlobalPhase = Flag_Behind_Zero(rs[4]);
        names->GlobalTask = Flag_Behind_Zero(rs[5]);
        names->Description = Text_Of(rs[6]);
        // The names are looked up by the ids just filled in, so these lines must stay after them.
        names->Project = Get_ProjectName_From_ProjectID(names->ProjectID);
        names->Phase = Get_PhaseName_By_PhaseId(names->PhaseID);
        names->Task = Get_TaskName_From_TaskID(names->TaskID);
        return names;
    });
}

std::string clsSystemManager::Get_ResourceName_From_ResourceID(long ResourceID) {
    return vb::Trap("..Business Services..clsSystemManager.. Get_ResourceName_From_ResourceID", [&] {
        return Text_Of(md::First_Value(
            ado::SqlText("SELECT ResourceName FROM tblResources WHERE ResourceId = ", Long_Param(ResourceID))));
    });
}

// True when the name is free, the opposite sense to Is_Project_Unique and Is_Phase_Unique. Another
// user can still take the name before the save, so Resource_Save handles the duplicate key error
// as well.
bool clsSystemManager::Is_Resource_Unique(const std::string& pstrItemName, long plngResourceId) {
    return vb::Trap("..clsSystemManager..Is_Resource_Unique",
                    [&] { return !Is_Taken("ResourceName", pstrItemName, plngResourceId); });
}

// Checks the text reference in column Id, not the numeric key ResourceId; plngResourceId only
// excludes the resource's own row.
bool clsSystemManager::Is_ResourceID_Unique(const std::string& pstrID, long plngResourceId) {
    return vb::Trap("..clsSystemManager..Is_ResourceId_Unique",
                    [&] { return !Is_Taken("Id", pstrID, plngResourceId); });
}

bool clsSystemManager::Is_Resource_Active(long p_lngResourceID) {
    return vb::Trap("..clsSystemManager..Is_Resource_Active", [&] {
        // Ids below 1 answer False without a query; without this test an id of 0 with no row would
        // raise an error further down.
        if (p_lngResourceID < 1) return false;
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT Active FROM tblResources WHERE ResourceId = ", Long_Param(p_lngResourceID)));
        // An id without a row fails here (no current record), as it always has.
        return Text_Of(rs.Fields(0).Value()) == "1";
    });
}

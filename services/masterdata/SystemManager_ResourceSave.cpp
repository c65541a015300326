// clsSystemManager::Resource_Save: stores a new resource or replaces an
// existing one's row in place.  It can run in the caller's transaction (the
// user save creates a user's own resource this way), where it works inside
// a savepoint: a refused save undoes only its own statements and leaves the
// caller to decide about the rest.
#include <string>
#include <vector>

#include "ado/DataType.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsResource.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using General::Long_Param;
using General::Text_Param;

namespace {

constexpr std::string_view kDuplicateName =
    "This resource name already exists in the system.  Please type in a unique name.";


// A property read as a whole number, as the save has always read ids and
// flags: an empty or non-numeric text gives 0.
ado::Parameter Whole_Param(const vb::Variant& value) { return Long_Param(General::Whole_Number(value)); }

ado::Parameter Text_Of(const vb::Variant& value) { return Text_Param(vb::Text(value)); }

// Rate and Cost as currency; unset or empty (a Null read back) is 0.
ado::Parameter Money_Of(const vb::Variant& value) {
    const vb::Currency amount = vb::Text(value).empty() ? vb::Currency{} : vb::CCur(value);
    return ado::CreateParameter("", ado::adCurrency, vb::Variant(amount));
}

// Each column of the row the save writes (after ResourceId) with its value.
std::vector<ado::Column_Value> Row_Values(const clsResource& r) {
    return {
        {"ResourceGroupId", Whole_Param(r.ResourceGroupId)},
        {"ResourceName", Text_Of(r.ResourceName)},
        {"Forename", Text_Of(r.ForeName)},
        {"Surname", Text_Of(r.Surname)},
        {"Title", Text_Of(r.Title)},
        {"Grade", Text_Param(r.Grade)},
        {"JobTitle", Text_Of(r.JobTitle)},
        {"HumanResource", Text_Of(r.HumanResource)},
        {"ExpenseClaimsPermitted", Text_Of(r.ExpenseClaimsPermitted)},
        {"Address", Text_Of(r.Address)},
        {"PostCode", Text_Of(r.Postcode)},
        {"TelNoInternal", Text_Of(r.TelNoInternal)},
        {"TelNoHome", Text_Of(r.TelNoHome)},
        {"FaxNo", Text_Of(r.FaxNo)},
        {"Email", Text_Of(r.Email)},
        {"QXNote", Text_Of(r.Note)},
        {"Rate", Money_Of(r.Rate)},
        {"Cost", Money_Of(r.Cost)},
        {"ExpenseSignOff1", Whole_Param(r.ExpenseSignOff1)},
        {"ExpenseSignOff2", Whole_Param(r.ExpenseSignOff2)},
        {"ExpenseSignOff3", Whole_Param(r.ExpenseSignOff3)},
        {"ExpenseSignOff4", Whole_Param(r.ExpenseSignOff4)},
        {"TimeSheetSignOff1", Whole_Param(r.TimeSheetSignOff1)},
        {"TimeSheetSignOff2", Whole_Param(r.TimeSheetSignOff2)},
        {"TimeSheetSignOff3", Whole_Param(r.TimeSheetSignOff3)},
        {"TimeSheetSignOff4", Whole_Param(r.TimeSheetSignOff4)},
        {"TimeSheetSignOffAdmin", Long_Param(r.TimeSheetSignOffAdmin)},
        {"Id", Text_Of(r.Id)},
        {"Active", Text_Of(r.Active)},
        {"Default_ClientID", Long_Param(r.Default_ClientID)},
        {"Default_ProjectID", Long_Param(r.Default_ProjectID)},
        {"Default_PhaseID", Long_Param(r.Default_PhaseID)},
        {"Default_TaskID", Long_Param(r.Default_TaskID)},
        {"Default_GlobalPhase", Whole_Param(vb::Variant(r.Default_GlobalPhase))},
        {"Default_GlobalTask", Whole_Param(vb::Variant(r.Default_GlobalTask))},
        // The day only; an unset date stores the zero date.
        {"First_Timesheet", General::Date_Param(vb::DateOnly(r.FirstTimesheet))},
    };
}

void Insert_Row(ado::Connection& connection, long resource_id, const clsResource& r) {
    std::vector<ado::Column_Value> row = {{"ResourceId", Long_Param(resource_id)}};
    for (ado::Column_Value& column : Row_Values(r)) row.push_back(std::move(column));
    connection.Execute(ado::Insert_Into("tblResources", row));
}

// True when a row was there to update.
bool Update_Row(ado::Connection& connection, long resource_id, const clsResource& r) {
    long affected = 0;
    connection.Execute(
        ado::SqlText(ado::Update_Set("tblResources", Row_Values(r)), " WHERE ResourceId = ", Long_Param(resource_id)),
        &affected);
    return affected > 0;
}

// A new resource may be used by the user who made it, and with the option
// AutoAddPermissions it may book to every client and project.
void Grant_New_Resource(clsSystemManager& manager, ado::Connection& connection, long resource_id) {
    if (const long user = General::Current_User_Id(); user > 0)
        connection.Execute(ado::SqlText("INSERT INTO tblUserResources (UserId, ResourceId) VALUES (", Long_Param(user),
                                        ", ", Long_Param(resource_id), ")"));
    const auto options = manager.SystemOptions_Get();
    if (options && options->AutoAddPermissions) {
        connection.Execute(ado::SqlText("INSERT INTO tblResourceClientPermissions (ResourceId, ClientID) SELECT ",
                                        Long_Param(resource_id), ", ClientId FROM tblClients"));
        connection.Execute(ado::SqlText("INSERT INTO tblResourceProjectPermissions (ResourceId, ProjectID) SELECT ",
                                        Long_Param(resource_id), ", ProjectId FROM tblProjects"));
    }
}

}  // namespace

bool clsSystemManager::Resource_Save(const std::shared_ptr<clsResource>& objResource, bool pblnWithinTransaction,
                                     std::string& r_strError_Message) {
    const std::string location = General::Location("clsSystemManager", "Resource_Save");
    long provider_number = 0;  // read before the rollback, which clears the list
    try {
        if (!objResource) vb::Raise(vb::vbErrObjectNotSet);
        clsResource& resource = *objResource;
        ado::Connection& connection = General::Connection();
        if (pblnWithinTransaction && connection.TransactionLevel() < 1)
            vb::Raise(vb::vbErrInvalidProcedureCall, location, "The caller's transaction is not open");

        // Its own transaction, or a savepoint inside the caller's.
        General::Transaction transaction(connection);
        const long previous_id = resource.ResourceID;
        try {
            if (resource.ResourceID != 0) {
                // A record whose row has gone is stored again under its id.
                if (!Update_Row(connection, resource.ResourceID, resource))
                    Insert_Row(connection, resource.ResourceID, resource);
            } else {
                const long new_id = General::MaxPlusOneId("tblResources", "ResourceId");
                resource.ResourceID = new_id;
                Insert_Row(connection, new_id, resource);
                Grant_New_Resource(*this, connection, new_id);
            }
            transaction.Commit();
            return true;
        } catch (...) {
            if (!connection.Errors().empty()) provider_number = connection.Errors().front().Number;
            // The record keeps the id it came with: an id of a row that was
            // never stored would turn the next save into an update of nothing.
            resource.ResourceID = previous_id;
            throw;
        }
    } catch (...) {
        if (provider_number == ado::adErrUniqueKey) {
            r_strError_Message = kDuplicateName;
            return false;
        }
        vb::Rethrow_Current_At(location);
    }
}

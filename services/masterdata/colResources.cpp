// colResources: Add builds a clsResource from its arguments and appends it.
#include "services/masterdata/colResources.h"

// Carries one resource's values from a long argument list into a new record, then appends it under
// the caller's key. Arguments are matched by position and most share one type, so a swapped pair
// compiles and lands silently in the wrong property.
std::shared_ptr<clsResource> colResources::Add(
    long ResourceID, const vb::Variant& ResourceGroupId, const vb::Variant& ForeName, const vb::Variant& Surname,
    const vb::Variant& Title, const std::string& Grade, const vb::Variant& JobTitle, const vb::Variant& HumanResource,
    const vb::Variant& ExpenseClaimsPermitted, const vb::Variant& Address, const vb::Variant& Postcode,
    const vb::Variant& TelNoInternal, const vb::Variant& TelNoHome, const vb::Variant& FaxNo,
    const vb::Variant& Email, const vb::Variant& Note, const vb::Variant& Rate, const vb::Variant& Cost,
    const vb::Variant& ExpenseSignOff1, const vb::Variant& ExpenseSignOff2, const vb::Variant& ExpenseSignOff3,
    const vb::Variant& ExpenseSignOff4, const vb::Variant& Active, const vb::Variant& TimeSheetSignOff1,
    const vb::Variant& TimeSheetSignOff2, const vb::Variant& TimeSheetSignOff3, const vb::Variant& TimeSheetSignOff4,
    long TimeSheetSignOffAdmin, const vb::Variant& ResourceName, const vb::Variant& Id, long Default_ClientID,
    long Default_ProjectID, long Default_PhaseID, long Default_TaskID, const std::string& Default_GlobalTask,
    const std::string& Default_GlobalPhase, std::string_view sKey) {
    auto r = std::make_shared<clsResource>();
    r->ResourceID = ResourceID;
    r->ResourceGroupId = ResourceGroupId;
    r->ForeName = ForeName;
    r->Surname = Surname;
    r->Title = Title;
    // Grade is a plain string among any-value properties, so unlike its neighbours it cannot hold
    // a Null.
    r->Grade = Grade;
    r->JobTitle = JobTitle;
    r->HumanResource = HumanResource;
    r->ExpenseClaimsPermitted = ExpenseClaimsPermitted;
    r->Address = Address;
    r->Postcode = Postcode;
    r->TelNoInternal = TelNoInternal;
    r->TelNoHome = TelNoHome;
    r->FaxNo = FaxNo;
    r->Email = Email;
    r->Note = Note;
    r->Rate = Rate;
    r->Cost = Cost;
    // The sign-offs are taken here from 1 to 4, although the class declares them from 4 down to 1;
    // the expense ones come before Active and the timesheet ones after it.
    r->ExpenseSignOff1 = ExpenseSignOff1;
    r->ExpenseSignOff2 = ExpenseSignOff2;
    r->ExpenseSignOff3 = ExpenseSignOff3;
    r->ExpenseSignOff4 = ExpenseSignOff4;
    r->Active = Active;
    r->TimeSheetSignOff1 = TimeSheetSignOff1;
    r->TimeSheetSignOff2 = TimeSheetSignOff2;
    r->TimeSheetSignOff3 = TimeSheetSignOff3;
    r->TimeSheetSignOff4 = TimeSheetSignOff4;
    r->TimeSheetSignOffAdmin = TimeSheetSignOffAdmin;
    r->ResourceName = ResourceName;
    // Id is the resource's reference and separate from ResourceID, the number that is 0 until the
    // resource is stored; neither is used as the key unless the caller passes its text as sKey.
    r->Id = Id;
    r->Default_ClientID = Default_ClientID;
    r->Default_ProjectID = Default_ProjectID;
    r->Default_PhaseID = Default_PhaseID;
    r->Default_TaskID = Default_TaskID;
    r->Default_GlobalTask = Default_GlobalTask;
    r->Default_GlobalPhase = Default_GlobalPhase;
    // A caller that needs FirstTimesheet has to set it on the record afterwards, since no argument
    // supplies it.
    return Append(std::move(r), sKey);
}

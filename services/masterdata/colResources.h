// colResources: an ordered keyed list of clsResource, as the active lists
// and the resource searches fill it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsResource.h"
#include "vb/Variant.h"

class colResources : public Record_List<clsResource> {
public:
    // Sets the 36 properties of the same names (FirstTimesheet stays
    // unset) and appends the record under sKey, or without a key when sKey
    // is empty; a key already there raises 457.
    std::shared_ptr<clsResource> Add(
        long ResourceID, const vb::Variant& ResourceGroupId, const vb::Variant& ForeName, const vb::Variant& Surname,
        const vb::Variant& Title, const std::string& Grade, const vb::Variant& JobTitle,
        const vb::Variant& HumanResource, const vb::Variant& ExpenseClaimsPermitted, const vb::Variant& Address,
        const vb::Variant& Postcode, const vb::Variant& TelNoInternal, const vb::Variant& TelNoHome,
        const vb::Variant& FaxNo, const vb::Variant& Email, const vb::Variant& Note, const vb::Variant& Rate,
        const vb::Variant& Cost, const vb::Variant& ExpenseSignOff1, const vb::Variant& ExpenseSignOff2,
        const vb::Variant& ExpenseSignOff3, const vb::Variant& ExpenseSignOff4, const vb::Variant& Active,
        const vb::Variant& TimeSheetSignOff1, const vb::Variant& TimeSheetSignOff2,
        const vb::Variant& TimeSheetSignOff3, const vb::Variant& TimeSheetSignOff4, long TimeSheetSignOffAdmin,
        const vb::Variant& ResourceName, const vb::Variant& Id, long Default_ClientID, long Default_ProjectID,
        long Default_PhaseID, long Default_TaskID, const std::string& Default_GlobalTask,
        const std::string& Default_GlobalPhase, std::string_view sKey = {});
};

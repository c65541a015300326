// colAuditTrailEvents: the ordered, unkeyed list of events one window hands
// to Save_Audit_Trail.
#pragma once

#include <memory>
#include <string>

#include "services/core/clsAuditTrailEvent.h"
#include "services/masterdata/Record_List.h"
#include "vb/Date.h"

// Gathers audit events in the order they are added, relying on the inherited list for storage.
class colAuditTrailEvents : public Record_List<clsAuditTrailEvent> {
public:
    // The old value comes before the new one; both are strings, so a swapped pair would compile
    // and record the change backwards.
    std::shared_ptr<clsAuditTrailEvent> Add(long penumAuditAction, const std::string& pstrDescription,
                                            vb::Date pdtmEventDate, long plngUserID,
                                            const std::string& pstrControlName, const std::string& pstrOldValue,
                                            const std::string& pstrNewValue);
};

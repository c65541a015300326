// colAuditTrailEvents: Add builds an event and appends it without a key.
#include "services/core/colAuditTrailEvents.h"

// Turns the details of one audited action into a new record and puts it on the inherited list,
// handing back what the append returns.
std::shared_ptr<clsAuditTrailEvent> colAuditTrailEvents::Add(long penumAuditAction,
                                                             const std::string& pstrDescription,
                                                             vb::Date pdtmEventDate, long plngUserID,
                                                             const std::string& pstrControlName,
                                                             const std::string& pstrOldValue,
                                                             const std::string& pstrNewValue) {
    auto event = std::make_shared<clsAuditTrailEvent>();
    // Stored as a plain long without a check against the enum, so the caller must pass a valid
    // code, such as 1 for aaAmend.
    event->AuditActionEnum = penumAuditAction;
    event->Description = pstrDescription;
    event->EventDate = pdtmEventDate;
    event->UserID = plngUserID;
    event->ControlName = pstrControlName;
    event->OldValue = pstrOldValue;
    event->NewValue = pstrNewValue;
    // With no key, two events for the same control can stand side by side.
    return Append(std::move(event), {});
}

// clsAuditTrailEvent: one audited event as the client gathers it for
// Save_Audit_Trail (one row of tblAuditTrail).
#pragma once

#include <string>

#include "vb/Date.h"

// The action codes stored in tblAuditTrail.ActionID (rows of
// tblAuditActions).  6 marks a value captured when a record is opened; the
// client keeps it in memory and never hands it to the save.
enum AuditActionEnum : long {
    aaAmend = 1,
    aaNew = 2,
    aaDelete = 3,
    aaView = 6,
};

class clsAuditTrailEvent {
public:
    long AuditActionEnum = 0;  // the action code
    std::string NewValue;
    std::string Description;
    std::string OldValue;
    std::string ControlName;
    long UserID = 0;
    vb::Date EventDate;
};

// clsAuditEvents: one form's audit switches read as Booleans, for the
// windows that decide what to capture.
#pragma once

class clsAuditEvents {
public:
    bool Audit_View = false;
    bool Audit_Delete = false;
    bool Audit_Amend = false;
    bool Audit_Enabled = false;
    bool Audit_New = false;
};

// The way into the audit windows from the main window: registering them by
// name with the window catalogue (so that the menu items mnuToolsAuditControl
// and mnuViewAudit open them), and one call per window that opens it
// modally for the session's user and releases it.
#pragma once

class Client_Session;

namespace Audit_Windows {

// Registers frmAuditMaint and frmAuditTrail with Window_Catalog.  Call it
// once at start-up, before the main window's commands can run.
void Register();

// Opens the window modally for the session's user and unloads it afterwards.
void Show_frmAuditMaint(const Client_Session& session);
void Show_frmAuditTrail(const Client_Session& session);

}  // namespace Audit_Windows

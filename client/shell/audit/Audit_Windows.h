// The way into the audit windows from the main window: registering them by
// name with the window catalogue (so that the menu items mnuToolsAuditControl
// and mnuViewAudit open them), and one call per window that opens it
// modally for the logged-in user and releases it.
#pragma once

namespace Audit_Windows {

// Registers frmAuditMaint and frmAuditTrail with Window_Catalog.  Call it
// once at start-up, before the main window's commands can run.
void Register();

// Opens the window modally for frmMain's user and unloads it afterwards.
void Show_frmAuditMaint();
void Show_frmAuditTrail();

}  // namespace Audit_Windows

// The audit windows' registrations and entry points.  The windows read the
// user from the main window when they are made, not from a global of their
// own, so they always follow the current logon.
#include "Audit_Windows.h"

#include <memory>

#include "Client_Globals.h"
#include "Window_Catalog.h"
#include "frmAuditMaint.h"
#include "frmAuditTrail.h"
#include "frmMain.h"

namespace Audit_Windows {

namespace {

long Current_User() { return frmMain::Instance() ? frmMain::Instance()->UserId() : NO_USER_ID; }

template <class Window>
void Show() {
    Window window(Current_User());
    window.Show_Modal();
    window.Unload();
}

}  // namespace

void Register() {
    Window_Catalog::Register("frmAuditMaint", [] { return std::make_unique<frmAuditMaint>(Current_User()); });
    Window_Catalog::Register("frmAuditTrail", [] { return std::make_unique<frmAuditTrail>(Current_User()); });
}

void Show_frmAuditMaint() { Show<frmAuditMaint>(); }
void Show_frmAuditTrail() { Show<frmAuditTrail>(); }

}  // namespace Audit_Windows

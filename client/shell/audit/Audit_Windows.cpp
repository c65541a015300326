// The audit windows' registrations and entry points.  The windows take the
// user from the session they are made for, not from a global of their own,
// so they always follow the current logon.
#include "Audit_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmAuditMaint.h"
#include "frmAuditTrail.h"

namespace Audit_Windows {

namespace {

template <class Window>
void Show(const Client_Session& session) {
    Window window(session.UserId());
    window.Show_Modal();
    window.Unload();
}

}  // namespace

void Register() {
    Window_Catalog::Register("frmAuditMaint",
                             [](Client_Session& session) { return std::make_unique<frmAuditMaint>(session.UserId()); });
    Window_Catalog::Register("frmAuditTrail",
                             [](Client_Session& session) { return std::make_unique<frmAuditTrail>(session.UserId()); });
}

void Show_frmAuditMaint(const Client_Session& session) { Show<frmAuditMaint>(session); }
void Show_frmAuditTrail(const Client_Session& session) { Show<frmAuditTrail>(session); }

}  // namespace Audit_Windows

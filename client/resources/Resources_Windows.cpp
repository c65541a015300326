// The resource, resource group and assignment windows, the user window,
// the password change and the logged-in users, opened by name from the
// main window's commands.
#include "Resources_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmResourceAssignment.h"
#include "frmResourceGrpMaintenance.h"
#include "frmLoggedIn.h"
#include "frmNewpassword.h"
#include "frmPermissionsResourceData.h"
#include "frmPermissionsUserData.h"
#include "frmPermissionsUserForm.h"
#include "frmPermissionsUserReport.h"
#include "frmResourceMaintenance.h"
#include "frmUserMaintenance.h"

namespace Resources_Windows {

void Register() {
    Window_Catalog::Register("frmResourceMaintenance", [](Client_Session& session) {
        return std::make_unique<frmResourceMaintenance>(session);
    });
    Window_Catalog::Register("frmResourceGrpMaintenance", [](Client_Session& session) {
        return std::make_unique<frmResourceGrpMaintenance>(session);
    });
    Window_Catalog::Register("frmResourceAssignment", [](Client_Session& session) {
        return std::make_unique<frmResourceAssignment>(session);
    });
    Window_Catalog::Register("frmUserMaintenance", [](Client_Session& session) {
        return std::make_unique<frmUserMaintenance>(session);
    });
    Window_Catalog::Register("frmNewpassword", [](Client_Session& session) {
        return std::make_unique<frmNewpassword>(session);
    });
    Window_Catalog::Register("frmLoggedIn", [](Client_Session& session) {
        return std::make_unique<frmLoggedIn>(session);
    });
    Window_Catalog::Register("frmPermissionsUserForm", [](Client_Session& session) {
        return std::make_unique<frmPermissionsUserForm>(session);
    });
    Window_Catalog::Register("frmPermissionsUserReport", [](Client_Session& session) {
        return std::make_unique<frmPermissionsUserReport>(session);
    });
    Window_Catalog::Register("frmPermissionsResourceData", [](Client_Session& session) {
        return std::make_unique<frmPermissionsResourceData>(session);
    });
    Window_Catalog::Register("frmPermissionsUserData", [](Client_Session& session) {
        return std::make_unique<frmPermissionsUserData>(session);
    });
}

}  // namespace Resources_Windows

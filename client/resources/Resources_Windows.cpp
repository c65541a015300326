// The resource, resource group and assignment windows, the user window,
// the password change and the logged-in users, opened by name from the
// main window's commands.
#include "Resources_Windows.h"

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
    Window_Catalog::Register<frmResourceMaintenance>("frmResourceMaintenance");
    Window_Catalog::Register<frmResourceGrpMaintenance>("frmResourceGrpMaintenance");
    Window_Catalog::Register<frmResourceAssignment>("frmResourceAssignment");
    Window_Catalog::Register<frmUserMaintenance>("frmUserMaintenance");
    Window_Catalog::Register<frmNewpassword>("frmNewpassword");
    Window_Catalog::Register<frmLoggedIn>("frmLoggedIn");
    Window_Catalog::Register<frmPermissionsUserForm>("frmPermissionsUserForm");
    Window_Catalog::Register<frmPermissionsUserReport>("frmPermissionsUserReport");
    Window_Catalog::Register<frmPermissionsResourceData>("frmPermissionsResourceData");
    Window_Catalog::Register<frmPermissionsUserData>("frmPermissionsUserData");
}

}  // namespace Resources_Windows

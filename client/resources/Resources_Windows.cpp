// The resource, resource group and assignment windows, opened by name from
// the main window's Maintenance > Resources menu.
#include "Resources_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmResourceAssignment.h"
#include "frmResourceGrpMaintenance.h"
#include "frmResourceMaintenance.h"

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
}

}  // namespace Resources_Windows

// The windows the main window's Clients, Projects, Phases, Tasks and Clone
// Project open.
#include "Maintenance_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmClientMaintenance.h"
#include "frmCloneProject.h"
#include "frmPhaseMaintenance.h"
#include "frmProjectMaintenance.h"
#include "frmTaskMaintenance.h"

namespace Maintenance_Windows {

void Register() {
    Window_Catalog::Register("frmClientMaintenance",
                             [](Client_Session& session) { return std::make_unique<frmClientMaintenance>(session); });
    Window_Catalog::Register("frmProjectMaintenance",
                             [](Client_Session& session) { return std::make_unique<frmProjectMaintenance>(session); });
    Window_Catalog::Register("frmCloneProject",
                             [](Client_Session& session) { return std::make_unique<frmCloneProject>(session); });
    Window_Catalog::Register("frmPhaseMaintenance",
                             [](Client_Session& session) { return std::make_unique<frmPhaseMaintenance>(session); });
    Window_Catalog::Register("frmTaskMaintenance",
                             [](Client_Session& session) { return std::make_unique<frmTaskMaintenance>(session); });
}

}  // namespace Maintenance_Windows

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
    Window_Catalog::Register<frmClientMaintenance>("frmClientMaintenance");
    Window_Catalog::Register<frmProjectMaintenance>("frmProjectMaintenance");
    Window_Catalog::Register<frmCloneProject>("frmCloneProject");
    Window_Catalog::Register<frmPhaseMaintenance>("frmPhaseMaintenance");
    Window_Catalog::Register<frmTaskMaintenance>("frmTaskMaintenance");
}

}  // namespace Maintenance_Windows

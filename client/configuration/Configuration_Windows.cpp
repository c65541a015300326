// The configuration windows (codes, the code search, system keys, list
// maintenance), opened by name from the main window's commands and the
// finders.
#include "Configuration_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmCodeSearch.h"
#include "frmCostSetup.h"
#include "frmExpenseMaintenance.h"
#include "frmLookups.h"
#include "frmNCMaintenance.h"
#include "frmOptions.h"
#include "frmResourceTimeConfig.h"
#include "frmSystemKeys.h"

namespace Configuration_Windows {

void Register() {
    Window_Catalog::Register<frmCostSetup>("frmCostSetup");
    Window_Catalog::Register<frmCodeSearch>("frmCodeSearch");
    Window_Catalog::Register<frmExpenseMaintenance>("frmExpenseMaintenance");
    Window_Catalog::Register<frmNCMaintenance>("frmNCMaintenance");
    Window_Catalog::Register<frmLookups>("frmLookups");
    Window_Catalog::Register<frmOptions>("frmOptions");
    Window_Catalog::Register<frmSystemKeys>("frmSystemKeys");
    Window_Catalog::Register<frmResourceTimeConfig>("frmResourceTimeConfig");
}

}  // namespace Configuration_Windows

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
    Window_Catalog::Register("frmCostSetup", [](Client_Session& session) {
        return std::make_unique<frmCostSetup>(session);
    });
    Window_Catalog::Register("frmCodeSearch", [](Client_Session& session) {
        return std::make_unique<frmCodeSearch>(session);
    });
    Window_Catalog::Register("frmExpenseMaintenance", [](Client_Session& s) { return std::make_unique<frmExpenseMaintenance>(s); });
    Window_Catalog::Register("frmNCMaintenance", [](Client_Session& s) { return std::make_unique<frmNCMaintenance>(s); });
    Window_Catalog::Register("frmLookups", [](Client_Session& session) { return std::make_unique<frmLookups>(session); });
    Window_Catalog::Register("frmOptions", [](Client_Session& session) { return std::make_unique<frmOptions>(session); });
    Window_Catalog::Register("frmSystemKeys",
                             [](Client_Session& session) { return std::make_unique<frmSystemKeys>(session); });
    Window_Catalog::Register("frmResourceTimeConfig", [](Client_Session& session) { return std::make_unique<frmResourceTimeConfig>(session); });
}

}  // namespace Configuration_Windows

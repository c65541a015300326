// The configuration windows, opened by name from the main window's Tools
// menu and its List Maintenance items.
#include "Configuration_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmLookups.h"
#include "frmSystemKeys.h"

namespace Configuration_Windows {

void Register() {
    Window_Catalog::Register("frmLookups", [](Client_Session& session) { return std::make_unique<frmLookups>(session); });
    Window_Catalog::Register("frmSystemKeys",
                             [](Client_Session& session) { return std::make_unique<frmSystemKeys>(session); });
}

}  // namespace Configuration_Windows

// The code windows, the code search, the expense categories and the
// nominal codes, opened by name from the main window's commands and the
// finders.
#include "Configuration_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmCodeSearch.h"
#include "frmCostSetup.h"

namespace Configuration_Windows {

void Register() {
    Window_Catalog::Register("frmCostSetup", [](Client_Session& session) {
        return std::make_unique<frmCostSetup>(session);
    });
    Window_Catalog::Register("frmCodeSearch", [](Client_Session& session) {
        return std::make_unique<frmCodeSearch>(session);
    });
}

}  // namespace Configuration_Windows

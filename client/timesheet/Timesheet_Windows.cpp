// The timesheet window, made for the client session that the main window
// hands the catalogue: its user, resource, services and menus.
#include "Timesheet_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmTimesheet.h"

namespace Timesheet_Windows {

void Register() {
    Window_Catalog::Register("frmTimesheet", [](Client_Session& session) {
        return std::make_unique<frmTimesheet>(TS_Session::From_Client(session));
    });
}

}  // namespace Timesheet_Windows

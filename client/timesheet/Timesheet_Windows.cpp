// The timesheet window and its companions, made for the client session
// that the main window hands the catalogue: its user, resource, services
// and menus.
#include "Timesheet_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmPreviousTimesheets.h"
#include "frmTimesheet.h"
#include "frmTimesheetView.h"

namespace Timesheet_Windows {

void Register() {
    Window_Catalog::Register("frmTimesheet", [](Client_Session& session) {
        return std::make_unique<frmTimesheet>(TS_Session::From_Client(session));
    });
    // The week list of the timesheet window and the viewer; the viewer of
    // the main window's Print Timesheet and the approval window.
    Window_Catalog::Register("frmPreviousTimesheets",
                             [](Client_Session&) { return std::make_unique<frmPreviousTimesheets>(); });
    Window_Catalog::Register<frmTimesheetView>("frmTimesheetView");
}

}  // namespace Timesheet_Windows

// The timesheet print window, which the timesheet window's "Print" opens.
#include "Reports_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmTimesheetPrint.h"

namespace Reports_Windows {

void Register() {
    Window_Catalog::Register("frmTimesheetPrint",
                             [](Client_Session& session) { return std::make_unique<frmTimesheetPrint>(session); });
}

}  // namespace Reports_Windows

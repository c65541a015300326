// The timesheet window's registration with the window catalogue, so the
// main window's Open Timesheet (menu, toolbar, start-up) makes it, with the
// week list and the read-only viewer.
#pragma once

namespace Timesheet_Windows {

void Register();

}  // namespace Timesheet_Windows

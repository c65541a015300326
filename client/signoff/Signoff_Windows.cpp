// The sign-off windows (approvals, unlock and its request, lock release,
// unsubmitted weeks), opened by name from the main window's commands.
#include "Signoff_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmApproveExpenses.h"
#include "frmApproveTimesheets.h"
#include "frmNotSubmitted.h"
#include "frmReleaseTimesheets.h"
#include "frmRequestUnlock.h"
#include "frmUnlockTimesheet.h"

namespace Signoff_Windows {

void Register() {
    Window_Catalog::Register<frmApproveTimesheets>("frmApproveTimesheets");
    Window_Catalog::Register<frmApproveExpenses>("frmApproveExpenses");
    Window_Catalog::Register<frmReleaseTimesheets>("frmReleaseTimesheets");
    Window_Catalog::Register<frmNotSubmitted>("frmNotSubmitted");
    Window_Catalog::Register<frmUnlockTimesheet>("frmUnlockTimesheet");
    Window_Catalog::Register<frmRequestUnlock>("frmRequestUnlock");
}

}  // namespace Signoff_Windows

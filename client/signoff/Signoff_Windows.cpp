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
    Window_Catalog::Register("frmApproveTimesheets",
                             [](Client_Session& session) { return std::make_unique<frmApproveTimesheets>(session); });
    Window_Catalog::Register("frmApproveExpenses",
                             [](Client_Session& session) { return std::make_unique<frmApproveExpenses>(session); });
    Window_Catalog::Register("frmReleaseTimesheets", [](Client_Session& s) { return std::make_unique<frmReleaseTimesheets>(s); });
    Window_Catalog::Register("frmNotSubmitted", [](Client_Session& s) { return std::make_unique<frmNotSubmitted>(s); });
    Window_Catalog::Register("frmUnlockTimesheet", [](Client_Session& s) { return std::make_unique<frmUnlockTimesheet>(s); });
    Window_Catalog::Register("frmRequestUnlock", [](Client_Session& s) { return std::make_unique<frmRequestUnlock>(s); });
}

}  // namespace Signoff_Windows

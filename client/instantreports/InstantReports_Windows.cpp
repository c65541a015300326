// The instant-report windows the main window opens by name: the chooser
// (Select Report), the designer (Create New, the chooser's Edit and Copy),
// the prompt dialog and the result window.
#include "InstantReports_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmQuickReportData.h"
#include "frmQuickReportPrompt.h"
#include "frmQuickReportSelect.h"
#include "frmQuickReports.h"

namespace InstantReports_Windows {

void Register() {
    Window_Catalog::Register<frmQuickReportSelect>("frmQuickReportSelect");
    Window_Catalog::Register<frmQuickReports>("frmQuickReports");
    Window_Catalog::Register<frmQuickReportPrompt>("frmQuickReportPrompt");
    Window_Catalog::Register<frmQuickReportData>("frmQuickReportData");
}

}  // namespace InstantReports_Windows

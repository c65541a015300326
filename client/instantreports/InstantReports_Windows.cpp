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

namespace {

template <class Window>
void Register_Window(const char* name) {
    Window_Catalog::Register(name, [](Client_Session& session) { return std::make_unique<Window>(session); });
}

}  // namespace

void Register() {
    Register_Window<frmQuickReportSelect>("frmQuickReportSelect");
    Register_Window<frmQuickReports>("frmQuickReports");
    Register_Window<frmQuickReportPrompt>("frmQuickReportPrompt");
    Register_Window<frmQuickReportData>("frmQuickReportData");
}

}  // namespace InstantReports_Windows

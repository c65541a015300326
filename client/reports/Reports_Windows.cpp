// The report windows: the timesheet print window, which the timesheet
// window's "Print" opens, and the analysis, expense and maintenance list
// reports of the Report menu, and the export wizard.
#include "Reports_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmExport.h"
#include "frmReportAnalysis.h"
#include "frmReportExpenses.h"
#include "frmReportMaintenance.h"
#include "frmTimesheetPrint.h"

namespace Reports_Windows {

namespace {

template <class Window>
void Register_Window(const char* name) {
    Window_Catalog::Register(name, [](Client_Session& session) { return std::make_unique<Window>(session); });
}

}  // namespace

void Register() {
    Register_Window<frmTimesheetPrint>("frmTimesheetPrint");
    Register_Window<frmReportAnalysis>("frmReportAnalysis");
    Register_Window<frmReportExpenses>("frmReportExpenses");
    Register_Window<frmReportMaintenance>("frmReportMaintenance");
    Register_Window<frmExport>("frmExport");
}

}  // namespace Reports_Windows

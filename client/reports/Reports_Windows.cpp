// The report windows: the timesheet print window, which the timesheet
// window's "Print" opens, and the analysis, expense and maintenance list
// reports of the Report menu, and the export wizard.
#include "Reports_Windows.h"

#include "Window_Catalog.h"
#include "frmExport.h"
#include "frmReportAnalysis.h"
#include "frmReportExpenses.h"
#include "frmReportMaintenance.h"
#include "frmTimesheetPrint.h"

namespace Reports_Windows {

void Register() {
    Window_Catalog::Register<frmTimesheetPrint>("frmTimesheetPrint");
    Window_Catalog::Register<frmReportAnalysis>("frmReportAnalysis");
    Window_Catalog::Register<frmReportExpenses>("frmReportExpenses");
    Window_Catalog::Register<frmReportMaintenance>("frmReportMaintenance");
    Window_Catalog::Register<frmExport>("frmExport");
}

}  // namespace Reports_Windows

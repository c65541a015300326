// The designer's Field Selection page on a report of four fields from the
// client, project, phase and timesheet-data tables.  With HV_SCREENSHOTS naming a folder it is saved
// there (docs/screenshots/ in the project).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <tuple>

#include "QR_Window_Fixture.h"
#include "frmQuickReports.h"
#include "ui/ComboBox.h"
#include "ui/ListBox.h"
#include "ui/SSTab.h"

namespace {

class Designer_Picture : public qr_test::QR_Window_Test {};

TEST_P(Designer_Picture, TheFieldSelectionPage) {
    Seed_Sample();
    auto report = std::make_shared<clsQuickReport>(kUser);
    report->ReportName = "Hours by phase";
    for (auto [id, table, field, caption] :
         {std::tuple{101, "tblClients", "ClientName", "Client Name"},
          std::tuple{201, "tblProjects", "ProjectName", "Project Name"},
          std::tuple{301, "tblPhases", "PhaseName", "Phase Name"},
          std::tuple{1000, "tblTimesheetData", "WorkDate", "Work Date"}})
        report->QRFields().Add(0, id, table, field, caption);
    frmQuickReports w(session_);
    w.LoadReport(report);
    w.sstabQR().Tab(frmQuickReports::Field_Selection);
    w.cboTables().ListIndex(1);
    w.lstTableFields().ListIndex(0);
    w.lstReportFields().ListIndex(1);
    ASSERT_TRUE(errors_.empty()) << errors_.front().description;
    EXPECT_EQ(w.lstReportFields().ListCount(), 4);
    w.show();
    QCoreApplication::processEvents();
    const char* folder = std::getenv("HV_SCREENSHOTS");
    if (folder && *folder && GetParam() == "file") {
        EXPECT_TRUE(w.grab().save(QString::fromUtf8(folder) + "/instant-report-designer-fields.png"));
    }
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Engines, Designer_Picture, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// The instant-report windows with sample data: the result of a report
// subtotalled by client and project, the prompt dialog of a report that
// asks for a client, a task name and dates, and the chooser.  With
// HV_SCREENSHOTS naming a folder, each is saved there (docs/screenshots/
// in the project).
#include <gtest/gtest.h>

#include "QR_Window_Fixture.h"
#include "frmQuickReportData.h"
#include "frmQuickReportPrompt.h"
#include "frmQuickReportSelect.h"
#include "ui/FlexGrid.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace {

class Instant_Report_Pictures : public qr_test::QR_Window_Test {
protected:
    void Save(QWidget& window, const char* file) { Save_Picture(window, file); }
};

TEST_P(Instant_Report_Pictures, TheResultPromptAndChooserWindows) {
    Seed_Sample();
    auto report = Client_Project_Report(1);
    report->Filter_Date_Type = 2;
    report->Filter_Date_From = vb::DateSerial(2026, 3, 1);
    report->Filter_Date_To = vb::DateSerial(2026, 3, 31);
    frmQuickReportData result(session_);
    result.Show_Report(report);
    ASSERT_TRUE(errors_.empty()) << errors_.front().description;
    EXPECT_EQ(result.vflxData().Rows(), 19);
    Save(result, "instant-report-data.png");

    auto prompted = Client_Project_Report(1);
    prompted->ReportName = "Monthly hours";
    prompted->Prompt_Client = prompted->Prompt_Group_Task_Name = true;
    prompted->Filter_Date_Type = 1;
    frmQuickReportPrompt prompt(session_);
    prompt.PromptForParams(prompted);
    Save(prompt, "instant-report-prompt.png");

    for (auto [name, fixed] : {std::pair{"Hours by project", false}, std::pair{"Monthly hours", false},
                               std::pair{"Company time summary", true}, std::pair{"Expenses by group", true}}) {
        clsQuickReport r(kUser);
        r.ReportName = name;
        r.Fixed_Report = fixed;
        r.State = 3;
        ASSERT_EQ(r.SaveDB().Count(), 0);
    }
    frmQuickReportSelect chooser(session_);
    chooser.LoadReports();
    EXPECT_EQ(chooser.lvwQReports().ListItems().Count(), 4);
    Save(chooser, "instant-report-select.png");
}

INSTANTIATE_TEST_SUITE_P(Engines, Instant_Report_Pictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

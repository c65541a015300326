// This program has no Reports/ beside it: each report window says the
// template is missing, then closes (analysis), hides (expenses, the clients
// list) or stays (the other lists).
#include <gtest/gtest.h>

#include <QPushButton>

#include "Report_Window_Fixture.h"
#include "frmReportAnalysis.h"
#include "frmReportExpenses.h"
#include "frmReportMaintenance.h"

namespace {

constexpr const char* kNot_Found = "Report can't be found. Please contact a system administrator.";

class ReportWindowsNoTemplate : public report_test::Report_Window_Test {};

TEST_P(ReportWindowsNoTemplate, TheAnalysisWindowSaysSoAndUnloadsAtLoad) {
    frmReportAnalysis w(client_);
    w.Analysis_Type(2);
    // No handler is registered for this window, so the modal call can return only because the
    // window unloads itself while loading.
    w.Show_Modal();
    EXPECT_EQ(Prompts(), std::vector<std::string>{kNot_Found});
    EXPECT_FALSE(w.Loaded());
    EXPECT_TRUE(errors_.empty());
}

TEST_P(ReportWindowsNoTemplate, TheExpenseWindowSaysSoAndHides) {
    frmReportExpenses w(client_);
    w.Show_Modeless();
    w.cmdOK().click();
    EXPECT_EQ(Prompts(), std::vector<std::string>{kNot_Found});
    // 0x30 is the value of vbExclamation; the mask leaves out the bits that choose the buttons.
    EXPECT_EQ(boxes_.Boxes()[0].buttons & 0x30, 0x30);  // the exclamation icon
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.mobjPreviewWindow(), nullptr);
    // Hiding leaves the window loaded, so the test has to unload it itself.
    w.Unload();
}

TEST_P(ReportWindowsNoTemplate, TheClientsListHidesAndTheOtherListsStay) {
    for (int type : {1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        // The responder lives through all four passes, so without this the second pass would find
        // two prompts.
        boxes_.Clear();
        frmReportMaintenance w(client_);
        w.ReportType(type);
        w.Show_Modeless();
        w.cmdReport().click();
        EXPECT_EQ(Prompts(), std::vector<std::string>{kNot_Found});
        // Only type 1, the clients list, hides; types 2 to 4 stay on screen. None of them gets as
        // far as a view.
        EXPECT_EQ(w.isVisible(), type != 1);
        EXPECT_EQ(w.View(), nullptr);
        EXPECT_TRUE(errors_.empty());
        w.Unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportWindowsNoTemplate, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

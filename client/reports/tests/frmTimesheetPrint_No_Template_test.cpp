// This program has no Reports/ beside it: a print run says the template is
// missing, and the window stays open with its rows left for the next run.
#include <gtest/gtest.h>

#include "Print_Fixture.h"

namespace {

class TimesheetPrintNoTemplate : public print_test::Print_Test {};

TEST_P(TimesheetPrintNoTemplate, AMissingTemplateGivesTheMessageAndLeavesTheWindowOpen) {
    Add_Entry({.line = 1, .day = 1, .minutes = 480});
    frmTimesheetPrint& w = Open_For_Ann();
    Select_Week(kWeek);
    w.cmdOK().click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].prompt, "Report can't be found. Please contact a system administrator.");
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(w.m_objPreviewWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetPrintNoTemplate, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

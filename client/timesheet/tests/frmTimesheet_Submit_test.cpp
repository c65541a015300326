// The timesheet window's submission on both engines: only the first day
// short of its minimum is named and the week stays open; with a level-1
// approver the week waits at level 1 with its submission date and the
// approver gets one notice, whose subject and text are the window's;
// without one the week is approved at once and nothing is sent.
#include <gtest/gtest.h>

#include "TS_Weeks_Fixture.h"
#include "modGeneral_EMail.h"

namespace {

using ts_test::Long_Param;
using ts_test::Text_Param;
using ts_test::Weeks_Test;
namespace msg = TS_Messages;

class TimesheetSubmission : public Weeks_Test {
protected:
    void TearDown() override {
        Weeks_Test::TearDown();
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
    }
    // An hour on each working day of W10, or `monday` and `tuesday` minutes.
    void Book_Week(long monday = 60, long tuesday = 60) {
        const long minutes[] = {monday, tuesday, 60, 60, 60};
        for (int day = 1; day <= 5; ++day) Book(10, 0, day, minutes[day - 1]);
    }
};

TEST_P(TimesheetSubmission, OnlyTheFirstShortDayIsNamedAndTheWeekStaysOpen) {
    Book_Week(30, 30);
    frmTimesheet& w = Open_Window();
    ASSERT_TRUE(w.cmdSubmit().isEnabled());
    Press_Button("cmdSubmit");
    EXPECT_EQ(Prompts(), std::vector<std::string>{"The minimum time allowed for this resource for Monday  is 01:00"});
    EXPECT_EQ(State_Of(10), 0);
    EXPECT_TRUE(hv::test::Mail_Files(Outbox()).empty());
    EXPECT_TRUE(w.cmdSubmit().isEnabled());
}

TEST_P(TimesheetSubmission, WithALevelOneApproverTheWeekWaitsAndTheApproverGetsOneNotice) {
    Book_Week(60, 30);
    frmTimesheet& w = Open_Window();
    // Tuesday made up: the pending change is saved on the way.
    Type_Time(0, 2, "1");
    Press_Button("cmdSubmit");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Last().prompt;
    EXPECT_EQ(State_Of(10), 1);
    EXPECT_NE(Value("SELECT SubmitDate FROM tblTimesheets WHERE TimesheetID = 10"), "");
    EXPECT_EQ(Stored(10), "0/60/;0/60/;0/60/;0/60/;0/60/;");
    const auto files = hv::test::Mail_Files(Outbox());
    ASSERT_EQ(files.size(), 1u);
    const hv::test::Mail_Text notice = hv::test::Read_Mail(hv::test::Read_File(files[0]));
    EXPECT_EQ(notice.Header("Subject").value_or(""), msg::kNotice_Subject);
    EXPECT_NE(notice.Header("To").value_or("").find("bo.boss@example.com"), std::string::npos);
    EXPECT_NE(notice.Body().find("A timesheet for Ann Archer has been submitted and added to your list for approval."),
              std::string::npos)
        << notice.Body();
    // The week is locked for editing now.
    EXPECT_FALSE(w.cmdSubmit().isEnabled());
    EXPECT_NE(w.Caption().indexOf(" Awaiting approval by "), -1) << w.Caption().toStdString();
}

TEST_P(TimesheetSubmission, WithoutAnApproverTheWeekIsApprovedAndNothingIsSent) {
    Cn().Execute("UPDATE tblResources SET TimeSheetSignOff1 = 0");
    Book_Week();
    frmTimesheet& w = Open_Window();
    Press_Button("cmdSubmit");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(State_Of(10), 5);
    EXPECT_TRUE(hv::test::Mail_Files(Outbox()).empty());
    EXPECT_EQ(gobjMAPISession, nullptr) << "no mail session was started";
    EXPECT_NE(w.Caption().indexOf("Approved"), -1);
}

TEST_P(TimesheetSubmission, LinesWithoutTimeAndAnEmptyWeekAreAskedAbout) {
    Book(10, 0, 1, 0);  // a line without time
    frmTimesheet& w = Open_Window();
    boxes_.Queue(vb::vbNo);
    Press_Button("cmdSubmit");
    EXPECT_EQ(Prompts(), std::vector<std::string>{msg::kEmpty_Projects});
    EXPECT_EQ(w.m_intNumRows, 1);
    // Yes drops the line; the week then has none, which is asked about too.
    boxes_.Clear();
    boxes_.Queue(vb::vbYes);
    boxes_.Queue(vb::vbNo);
    Press_Button("cmdSubmit");
    EXPECT_EQ(Prompts(), (std::vector<std::string>{msg::kEmpty_Projects, msg::kNo_Projects}));
    EXPECT_EQ(w.m_intNumRows, 0);
    EXPECT_EQ(State_Of(10), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetSubmission, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

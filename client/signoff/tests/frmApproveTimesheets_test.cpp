// The timesheet approval window on both engines: approval level by level
// with its notices, the administrator's view, rejection with notes kept by
// week through a re-sort, a batch refused because another window moved a
// week, the re-selection after an action, e-mail off and read only.
#include <gtest/gtest.h>

#include <QPushButton>

#include "Signoff_Fixture.h"
#include "Timesheet_Viewer.h"
#include "frmApproveTimesheets.h"
#include "services/timesheets/Timesheet_Types.h"
#include "ui/ComboBox.h"
#include "ui/ToolBar.h"

namespace {

using signoff_test::Signoff_Test;
using namespace signoff_test;

// Two Mondays a week apart, so a test can tell by the date in a notice which week it is about.
const vb::Date kWeek1 = vb::DateSerial(2024, 2, 19);
const vb::Date kWeek2 = vb::DateSerial(2024, 2, 26);
const vb::Variant kSubmitted(vb::DateSerial(2024, 3, 1));

// The viewer as the approval window uses it: what it was asked to show.
class Fake_Viewer : public ui::Form, public Timesheet_Viewer {
public:
    // The object name is the same as the name the viewer is registered under. The list of calls
    // belongs to the test and is held by reference, so it must outlive the viewer.
    explicit Fake_Viewer(std::vector<std::string>& calls) : calls_(calls) { setObjectName("frmTimesheetView"); }
    // Turns a request into one line of text: resource 1, not printed, week of 19 February 2024
    // gives "1 show 2024-02-19".
    void DisplayTimeSheet(long resource, bool print, vb::Date date) override {
        calls_.push_back(std::to_string(resource) + (print ? " print " : " show ") +
                         vb::Format(vb::Variant(date), "yyyy-mm-dd"));
    }

private:
    std::vector<std::string>& calls_;
};

class ApproveTimesheets : public Signoff_Test {
protected:
    frmApproveTimesheets& Open_Window() { return Open<frmApproveTimesheets>("frmApproveTimesheets"); }
    // Gives each row as its key and its sign-off level, in list order. "1-11@1" is resource 1 with
    // timesheet 11 at level 1, so a single comparison covers who, which week, level and sorting.
    static std::string Listed(frmApproveTimesheets& w) {
        std::string text;
        ui::ListItems& items = w.lvwTimesheets().ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            text += (text.empty() ? "" : " ") + items.Item(i).Key().toStdString() + "@" +
                    items.Item(i).SubItems(frmApproveTimesheets::colSignOffLevel - 1).toStdString();
        return text;
    }
    long Rejected_By(long id) {
        return vb::CLng(vb::Variant(Value("SELECT RejectedUserId FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)})));
    }
    std::string Notes(long id) { return Value("SELECT Reject_Notes FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)}); }
};

TEST_P(ApproveTimesheets, ApprovalAtLevelOneMovesTheWeekToTheNextApproverAndTellsBoth) {
    Add_Week(11, kRita, kWeek2, tsSignoff1, kSubmitted);
    frmApproveTimesheets& a = Open_Window();
    ASSERT_EQ(Listed(a), "1-11@1");
    const ui::ListItem& row = a.lvwTimesheets().ListItems().Item(1);
    EXPECT_EQ(row.Text(), "Rita Rowe");
    EXPECT_EQ(row.SubItems(1), "26-Feb-24");
    EXPECT_EQ(row.SubItems(2), "01-Mar-24");
    EXPECT_EQ(row.SubItems(4), "00:00");
    // The window opens with Approve off, and it comes on only when the row is clicked. The
    // assertion after the click matters, as click() on a disabled button does nothing and the
    // later checks would mislead.
    EXPECT_FALSE(a.cmdApprove().isEnabled());
    Click(a.lvwTimesheets(), 1);
    ASSERT_TRUE(a.cmdApprove().isEnabled());
    a.cmdApprove().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Week_State(11), tsSignoff2);
    EXPECT_EQ(Listed(a), "");
    EXPECT_EQ(Mails(), (std::vector<std::string>{
                           "bob@example.com | New timesheet for approval. | A timesheet for Rita Rowe has been "
                           "added to your list for approval.",
                           "rita@example.com | Timesheet approved. | Your timesheet dated 26-Feb-24 was approved by amy."}));

    // A second window opened as Bob shows the other side of the step: the week that left Amy's
    // list is now in his, at level 2.
    As(kBob);
    frmApproveTimesheets& b = Open_Window();
    EXPECT_EQ(Listed(b), "1-11@2");
}

TEST_P(ApproveTimesheets, TheLastLevelApprovesAndOnlyTheResourceIsTold) {
    // The week starts at level 2, where Bob is Rita's last approver. Approval therefore ends the
    // chain, and there is no next approver to write to.
    Add_Week(11, kRita, kWeek2, tsSignoff2, kSubmitted);
    As(kBob);
    frmApproveTimesheets& b = Open_Window();
    Click(b.lvwTimesheets(), 1);
    b.cmdApprove().click();
    EXPECT_EQ(Week_State(11), tsApproved);
    EXPECT_EQ(Mails(), (std::vector<std::string>{
                           "rita@example.com | Timesheet approved. | Your timesheet dated 26-Feb-24 was approved by bob."}));
}

TEST_P(ApproveTimesheets, EachApproverSeesItsLevelAndTheAdministratorSeesEvery) {
    // Timesheets 11 to 14 wait at levels 1 to 4, each a week earlier than the one before: level 1
    // is the week of 19 February and level 4 that of 29 January.
    for (long level = 1; level <= 4; ++level) Add_Week(10 + level, kRita, vb::DateAdd("d", -7 * level, kWeek2), level, kSubmitted);
    // These two weeks are outside the sign-off levels, one approved and one not yet submitted. The
    // administrator's count of four further down fails if either is listed.
    Add_Week(20, kRita, kWeek2, tsApproved, kSubmitted);
    Add_Week(21, kRita, vb::DateSerial(2024, 3, 4), tsNotSubmitted);
    EXPECT_EQ(Listed(Open_Window()), "1-11@1");
    As(kBob);
    EXPECT_EQ(Listed(Open_Window()), "1-12@2");
    As(kCat);
    frmApproveTimesheets& c = Open_Window();
    EXPECT_EQ(c.lvwTimesheets().ListItems().Count(), 4);
    // Releasing every level button lists the same weeks as pressing all four.
    for (const char* key : {"Signoff1", "Signoff2", "Signoff3", "Signoff4"}) c.tlbToolbar().Value(key, false);
    emit c.tlbToolbar().ButtonClick("Signoff4");
    EXPECT_EQ(c.lvwTimesheets().ListItems().Count(), 4);
    // The button was released through the toolbar, and the menu item must follow it. The next step
    // goes the other way, from the menu to the button.
    EXPECT_FALSE(c.Menus().Item("mnuSignOffs4").isChecked());
    // One level pressed through its menu item.
    c.Menus().Item("mnuSignOffs3").setChecked(true);
    // The item is checked first and the signal sent after it, as the handler takes the new state
    // from the item. Level 3 is then the only one pressed, which leaves timesheet 13.
    emit c.Menus().Clicked("mnuSignOffs3");
    EXPECT_TRUE(c.tlbToolbar().Value("Signoff3"));
    EXPECT_EQ(Listed(c), "1-13@3");
}

TEST_P(ApproveTimesheets, TheDefaultRangeEndsTodayOnEveryEngine) {
    Add_Week(11, kRita, vb::DateSerial(2024, 3, 6), tsSignoff1, kSubmitted);   // today
    Add_Week(12, kRita, vb::DateSerial(2024, 3, 7), tsSignoff1, kSubmitted);   // tomorrow
    Add_Week(13, kRita, vb::DateSerial(2024, 1, 1), tsSignoff1, kSubmitted);   // before the range
    frmApproveTimesheets& a = Open_Window();
    // The window opens without a date range, so the weeks of today, tomorrow and January are all
    // listed.
    EXPECT_EQ(a.lvwTimesheets().ListItems().Count(), 3);
    // Switching the range on enables the date boxes and keeps only today's week. Tomorrow's falls
    // just after the end of the range and January's before its start.
    a.cboDateFilter().ListIndex(1);
    EXPECT_TRUE(a.dtpFilterDateFrom().isEnabled());
    EXPECT_EQ(Listed(a), "1-11@1");
}

TEST_P(ApproveTimesheets, RejectingTwoWeeksSendsEachItsOwnNoticeAndRecordsTheRejectingUser) {
    Add_Week(11, kRita, kWeek1, tsSignoff1, kSubmitted);
    Add_Week(12, kSam, kWeek2, tsSignoff1, kSubmitted);
    frmApproveTimesheets& a = Open_Window();
    ASSERT_EQ(Listed(a), "1-11@1 2-12@1");
    Click(a.lvwTimesheets(), 1);
    Type_Notes(a.txtRejectNotes(), "Hours missing");
    Click(a.lvwTimesheets(), 2, true);
    // The notes box follows the row clicked last, even when that click only adds to the selection.
    // Sam has no notes yet, so the box is empty while Rita's are kept.
    EXPECT_EQ(a.txtRejectNotes().Text(), "");
    boxes_.Queue(vb::vbYes);
    a.cmdReject().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Are you sure you want to reject these timesheets?"}));
    EXPECT_EQ(Week_State(11), tsRejected);
    EXPECT_EQ(Week_State(12), tsRejected);
    // The rejecting user is stored with the week, next to the notes. Sam's notes stay empty in the
    // table, and the words "none given" appear in the mail alone.
    EXPECT_EQ(Rejected_By(11), kAmy);
    EXPECT_EQ(Notes(11), "Hours missing");
    EXPECT_EQ(Notes(12), "");
    EXPECT_EQ(Mails(), (std::vector<std::string>{
                           "rita@example.com | Your timesheet dated 19-Feb-24 was rejected. | The reasons for "
                           "rejection are Hours missing, the timesheet was rejected by amy on the 06-Mar-24.",
                           "sam@example.com | Your timesheet dated 26-Feb-24 was rejected. | The reasons for "
                           "rejection are  - none given., the timesheet was rejected by amy on the 06-Mar-24."}));
}

TEST_P(ApproveTimesheets, NotesStayWithTheirWeekWhenTheListIsResorted) {
    Add_Week(11, kRita, kWeek1, tsSignoff1, kSubmitted);
    Add_Week(12, kSam, kWeek2, tsSignoff1, kSubmitted);
    frmApproveTimesheets& a = Open_Window();
    // Typing while no row is current is ignored quietly.
    Type_Notes(a.txtRejectNotes(), "stray");
    EXPECT_TRUE(errors_.empty());
    Click(a.lvwTimesheets(), 1);
    // The stray text was typed before a row was chosen. It must not turn up in the notes of the
    // first row clicked afterwards.
    EXPECT_EQ(a.txtRejectNotes().Text(), "");
    Type_Notes(a.txtRejectNotes(), "Rita's notes");
    Click(a.lvwTimesheets(), 2);
    Type_Notes(a.txtRejectNotes(), "Sam's notes");
    // The first click on Resource flips it to descending: Sam first.
    emit a.lvwTimesheets().ColumnClick(frmApproveTimesheets::colResource);
    // Before the sort Rita is in row 1 and Sam in row 2; after it they have changed places. Notes
    // kept by row number would now belong to the wrong person, which the checks below would catch.
    ASSERT_EQ(Listed(a), "2-12@1 1-11@1");
    EXPECT_EQ(a.lvwTimesheets().Column_Icon(1), "Descending");
    Click(a.lvwTimesheets(), 1);
    EXPECT_EQ(a.txtRejectNotes().Text(), "Sam's notes");
    Click(a.lvwTimesheets(), 2, true);
    boxes_.Queue(vb::vbYes);
    a.cmdReject().click();
    EXPECT_EQ(Notes(11), "Rita's notes");
    EXPECT_EQ(Notes(12), "Sam's notes");
    // Rita's mail is expected first although her row is now the second, so the order here does not
    // follow the sorted list.
    const auto mails = Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[0].find("rita@example.com"), std::string::npos);
    EXPECT_NE(mails[0].find("Rita's notes"), std::string::npos);
    EXPECT_NE(mails[1].find("Sam's notes"), std::string::npos);
}

TEST_P(ApproveTimesheets, ABatchAnotherWindowMovedIsRefusedWholeAndTheTypedNotesStay) {
    Add_Week(11, kRita, kWeek1, tsSignoff1, kSubmitted);
    Add_Week(12, kSam, kWeek2, tsSignoff1, kSubmitted);
    frmApproveTimesheets& first = Open_Window();
    // Both windows load their lists before anything changes. The second one goes on showing Rita's
    // week at level 1 after the first has approved it.
    frmApproveTimesheets& second = Open_Window();
    Click(second.lvwTimesheets(), 1);
    Type_Notes(second.txtRejectNotes(), "Rita's notes");
    Click(second.lvwTimesheets(), 2, true);
    Type_Notes(second.txtRejectNotes(), "Sam's notes");

    Click(first.lvwTimesheets(), 1);
    first.cmdApprove().click();
    ASSERT_EQ(Week_State(11), tsSignoff2);
    // The approval in the first window sends mails of its own. Their number is noted here so that
    // the refused batch can be shown to add none.
    const std::size_t sent = Mails().size();

    boxes_.Queue(vb::vbYes);
    second.cmdReject().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // The prompts of both windows are counted together, so these two are the second window's
    // question and its refusal; approving asked nothing.
    ASSERT_EQ(Prompts().size(), 2u);
    // Rita's week now waits at level 2, which is not amy's.
    EXPECT_EQ(Prompts()[1], timesheet_errors::kNotApproverText);
    EXPECT_EQ(Week_State(11), tsSignoff2);
    EXPECT_EQ(Week_State(12), tsSignoff1);
    EXPECT_EQ(Mails().size(), sent);
    // Refreshed: Rita's week has gone on; Sam's is still chosen, with its notes.
    ASSERT_EQ(Listed(second), "2-12@1");
    const ui::ListItem& row = second.lvwTimesheets().ListItems().Item(1);
    EXPECT_TRUE(row.Selected());
    // The addresses are compared, so the current row must be this very item and not merely one
    // with the same text.
    EXPECT_EQ(second.lvwTimesheets().SelectedItem(), &row);
    EXPECT_EQ(second.txtRejectNotes().Text(), "Sam's notes");
    EXPECT_TRUE(second.cmdReject().isEnabled());

    // With Rita's week out of the list the same action now goes through for Sam alone, using the
    // notes typed before the refusal.
    boxes_.Queue(vb::vbYes);
    second.cmdReject().click();
    EXPECT_EQ(Week_State(12), tsRejected);
    EXPECT_EQ(Notes(12), "Sam's notes");
}

TEST_P(ApproveTimesheets, AfterApprovingTheLastRowTheNewLastRowIsOnlyHighlighted) {
    Add_Week(11, kRita, kWeek1, tsSignoff1, kSubmitted);
    Add_Week(12, kRita, kWeek2, tsSignoff1, kSubmitted);
    Add_Week(13, kSam, kWeek2, tsSignoff1, kSubmitted);
    frmApproveTimesheets& a = Open_Window();
    Click(a.lvwTimesheets(), 3);
    Type_Notes(a.txtRejectNotes(), "x");
    a.cmdApprove().click();
    ui::ListItems& items = a.lvwTimesheets().ListItems();
    ASSERT_EQ(items.Count(), 2);
    // The approved row was the last of three, so the highlight moves to the new last row. That
    // does not count as choosing it: both buttons stay off and the box is empty until the row is
    // clicked.
    EXPECT_EQ(a.lvwTimesheets().SelectedItem(), &items.Item(2));
    EXPECT_FALSE(a.cmdApprove().isEnabled());
    EXPECT_FALSE(a.cmdReject().isEnabled());
    EXPECT_EQ(a.txtRejectNotes().Text(), "");
    Click(a.lvwTimesheets(), 2);
    EXPECT_TRUE(a.cmdApprove().isEnabled());
}

TEST_P(ApproveTimesheets, EnterInTheNotesAddsALineAndTheNextClickOnApproveDoesNothing) {
    Add_Week(11, kRita, kWeek1, tsSignoff1, kSubmitted);
    frmApproveTimesheets& a = Open_Window();
    a.show();
    Click(a.lvwTimesheets(), 1);
    Type_Notes(a.txtRejectNotes(), "one");
    // Approve must not be the default button, or Enter in the notes could press it.
    EXPECT_FALSE(a.cmdApprove().isDefault());
    QTest::keyClick(&a.txtRejectNotes(), Qt::Key_Return);
    EXPECT_EQ(a.txtRejectNotes().Text(), "one\r\n");
    // The last key in the notes was Enter, and the click that follows it is ignored, so the week
    // stays at level 1. Typing another character lifts this, and the next click approves.
    a.cmdApprove().click();
    EXPECT_EQ(Week_State(11), tsSignoff1);
    QTest::keyClick(&a.txtRejectNotes(), Qt::Key_A);
    a.cmdApprove().click();
    EXPECT_EQ(Week_State(11), tsSignoff2);
}

TEST_P(ApproveTimesheets, WithEMailOffTheNotesFrameHidesTheWindowShrinksAndNothingIsSent) {
    Add_Week(11, kRita, kWeek1, tsSignoff1, kSubmitted);
    // The full height comes from a window opened with e-mail on. The second one opens after the
    // option has changed and must be lower, as it gives up the space of the notes.
    const int full = Open_Window().height();
    options_->UseEmail = "0";
    frmApproveTimesheets& a = Open_Window();
    EXPECT_TRUE(a.Notes_Frame().isHidden());
    EXPECT_LT(a.height(), full);
    Click(a.lvwTimesheets(), 1);
    a.cmdApprove().click();
    EXPECT_EQ(Week_State(11), tsSignoff2);
    EXPECT_TRUE(Mails().empty());
}

TEST_P(ApproveTimesheets, ReadOnlyNeverEnablesApproveOrRejectButViewWorks) {
    Add_Week(11, kRita, kWeek1, tsSignoff1, kSubmitted);
    Grant(kAmy, "frmApproveTimesheets", 1);
    // Declared ahead of the windows, because the maker registered below and the viewers it builds
    // write into this list by reference.
    std::vector<std::string> viewed;
    Window_Catalog::Register("frmTimesheetView", [&](Client_Session&) { return std::make_unique<Fake_Viewer>(viewed); });
    // Closes the viewer as soon as it opens, so the test can go on without a user.
    driver_.On("frmTimesheetView", [](ui::Form& f) { f.Unload(); });
    frmApproveTimesheets& a = Open_Window();
    EXPECT_EQ(a.Caption(), "Approve Timesheets (Read Only)");
    EXPECT_TRUE(a.ReadOnly());
    EXPECT_FALSE(a.txtRejectNotes().isEnabled());
    Click(a.lvwTimesheets(), 1);
    EXPECT_FALSE(a.cmdApprove().isEnabled());
    EXPECT_FALSE(a.cmdReject().isEnabled());
    ASSERT_TRUE(a.cmdView().isEnabled());
    a.cmdView().click();
    // A double click on the list must do the same as View, so the viewer is asked twice for the
    // same week.
    emit a.lvwTimesheets().DblClick();
    EXPECT_EQ(viewed, (std::vector<std::string>{"1 show 2024-02-19", "1 show 2024-02-19"}));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Without this line the tests above would not run. Each is repeated for every engine, and the name
// generator keeps the runs apart in the output.
INSTANTIATE_TEST_SUITE_P(Engines, ApproveTimesheets, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

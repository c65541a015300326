// The unsubmitted timesheets window on each engine, on Wednesday 13 March
// 2024: amy looks after seven resources whose first timesheet is 19
// February 2024 (Xan's 11 March, Wes inactive).  For the week of 4 March:
// Rita approved, Sam with sign-off 1, Tom open, Vic rejected, Una none.
#include <gtest/gtest.h>

#include <QProcess>

#include "Signoff_Fixture.h"
#include "frmNotSubmitted.h"
#include "mail/Mail_Errors.h"
#include "mail/Session.h"
#include "reports/Printer_Scope.h"
#include "services/masterdata/clsResourceGroup.h"
#include "services/search/clsFindComponent.h"
#include "ui/ComboBox.h"

namespace {

using namespace signoff_test;

// One set of resources and weeks serves all the tests. A test that needs something else changes
// the tables by SQL before it searches, since the rows in the window are those of the last search.
class NotSubmitted : public Signoff_Test {
protected:
    void SetUp() override {
        Signoff_Test::SetUp();
        // A skip or a fatal failure in the base class ends only the base function. Without this
        // test the rest would go on and use a connection that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        clock_.Set(vb::DateTime(2024, 3, 13, 10, 0, 0));
        // The process services and the global share one object. Both are released in TearDown,
        // before the base class clears up.
        Client_Services::Process().FindComponent = gobjFindComponent = std::make_shared<clsFindComponent>();
        Add_Resource(3, "Tom Tandy");
        Add_Resource(4, "Una Vance");
        Add_Resource(5, "Vic Ward");
        Add_Resource(6, "Wes Young", 0, "0");
        Add_Resource(7, "Xan Zeal");
        for (long r = 3; r <= 7; ++r) Insert("tblUserResources", {{"UserId", kAmy}, {"ResourceId", r}});
        // The date is set for everyone first and then changed for resource 7. The other way round,
        // this statement would overwrite Xan's later date.
        Cn().Execute("UPDATE tblResources SET First_Timesheet = ?", {Date_Param(vb::DateSerial(2024, 2, 19))});
        Cn().Execute("UPDATE tblResources SET First_Timesheet = ? WHERE ResourceId = 7",
                     {Date_Param(vb::DateSerial(2024, 3, 11))});
        // Gives the numbers 201 to 207, so the telephone column shows which resource a row was
        // filled from.
        for (long r = 1; r <= 7; ++r)
            Cn().Execute("UPDATE tblResources SET TelNoInternal = ? WHERE ResourceId = ?",
                         {Text_Param("20" + std::to_string(r)), Long_Param(r)});
        // Tom and Una get an address here and Vic gets none. His row later shows that a tick
        // without an address does not enable Email.
        Cn().Execute("UPDATE tblResources SET Email = 'tom@example.com' WHERE ResourceId = 3");
        Cn().Execute("UPDATE tblResources SET Email = 'una@example.com' WHERE ResourceId = 4");
        const vb::Date week = vb::DateSerial(2024, 3, 4);
        Add_Week(1, kRita, vb::DateSerial(2024, 2, 19), 5, vb::Variant(vb::DateSerial(2024, 2, 23)));
        Add_Week(2, kRita, week, 5, vb::Variant(vb::DateSerial(2024, 3, 8)));
        Add_Week(3, kSam, week, 1, vb::Variant(vb::DateSerial(2024, 3, 8)));
        Add_Week(4, 3, week, 0);
        Add_Week(5, 5, week, 6, vb::Variant(vb::DateSerial(2024, 3, 7)));
        // Wes has an open week like Tom's, so it can only be his inactive state that keeps him out
        // of the list.
        Add_Week(6, 6, week, 0);
        // Sam's week before is approved, while his week of 4 March is still pending. The same
        // person is thus listed or left out according to the week chosen.
        Add_Week(7, kSam, vb::DateSerial(2024, 2, 26), 5, vb::Variant(vb::DateSerial(2024, 3, 1)));
    }
    void TearDown() override {
        // Puts the session factory back after the test that replaces it, so that the next one does
        // not meet the refusing session.
        mail::Set_Session_Factory({});
        Client_Services::Process().FindComponent.reset();
        gobjFindComponent.reset();
        Signoff_Test::TearDown();
    }

    frmNotSubmitted& Window() { return Open<frmNotSubmitted>("frmNotSubmitted"); }

    static std::vector<std::string> Weeks(ui::ComboBox& combo) {
        std::vector<std::string> weeks;
        for (int i = 0; i < combo.ListCount(); ++i) weeks.push_back(combo.List(i).toStdString());
        return weeks;
    }
    // "name | status | submitted | telephone | email | tag", in list order.
    static std::vector<std::string> Rows(ui::ListView& list) {
        std::vector<std::string> rows;
        ui::ListItems& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            const ui::ListItem& r = items.Item(i);
            rows.push_back((r.Text() + " | " + r.SubItems(1) + " | " + r.SubItems(2) + " | " + r.SubItems(3) + " | " +
                            r.SubItems(4) + " | " + r.Tag()).toStdString());
        }
        return rows;
    }
    // A user's tick in a row's check box.
    static void Tick(ui::ListView& list, const QString& key) {
        ui::ListItems& items = list.ListItems();
        // The list counts its items from 1 and the model its rows from 0, hence the one taken off.
        const int row = items.Item(key).Index() - 1;
        // The tick goes through the model with the check state role, as a click on the box would,
        // so the window hears of it in the usual way.
        items.setData(items.index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    // The filter is given by its position in the combo, not by the number stored with the entry:
    // position 2 is "Show Approval Pending Only", whose number is 3.
    void Search(frmNotSubmitted& w, int filter) {
        w.cboApproved().ListIndex(filter);
        w.cmdSearch().click();
    }
};

TEST_P(NotSubmitted, TheWeekListRunsFromLastWeekBackToTheFirstTimesheet) {
    // On Wednesday 13 March the last finished week began on the 4th. Going back seven days at a
    // time gives 26 and 19 February, the oldest week stored, and the list ends there.
    const struct {
        vb::Date today;
        bool any_timesheet;
        std::vector<std::string> weeks;
    } cases[] = {
        {vb::DateSerial(2024, 3, 13), true, {"04 March 2024", "26 February 2024", "19 February 2024"}},
        // On a Sunday the newest is the week ending that day; on a Monday the one ended the day before.
        {vb::DateSerial(2024, 3, 17), true, {"11 March 2024", "04 March 2024", "26 February 2024", "19 February 2024"}},
        {vb::DateSerial(2024, 3, 18), true, {"11 March 2024", "04 March 2024", "26 February 2024", "19 February 2024"}},
        // No timesheet yet: this week's Monday alone.
        {vb::DateSerial(2024, 3, 13), false, {"11 March 2024"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vb::Format(vb::Variant(c.today), "dd mmm yyyy"));
        clock_.Set(c.today);
        // The rows stay deleted for the rest of the test, so the case without timesheets has to
        // come last.
        if (!c.any_timesheet) Cn().Execute("DELETE FROM tblTimesheets");
        frmNotSubmitted& w = Window();
        EXPECT_EQ(Weeks(w.cboStart()), c.weeks);
        EXPECT_EQ(w.cboStart().ListIndex(), 0);
        EXPECT_EQ(w.cboStart().Text().toStdString(), c.weeks.front());
        EXPECT_EQ(vb::Format(vb::Variant(w.Selected_Week()), "dd mmmm yyyy"), c.weeks.front());
        // The window is closed so that the next case opens a new one, which fills its week list
        // under the new date.
        w.Unload();
    }
    frmNotSubmitted& w = Window();
    EXPECT_EQ(Weeks(w.cboApproved()), (std::vector<std::string>{"Exclude Approval Pending", "Include Approval Pending",
                                                                 "Show Approval Pending Only"}));
    EXPECT_EQ(w.cboApproved().ItemData(2), 3);
    EXPECT_EQ(w.cboApproved().ListIndex(), 0);
    // Opening the window does not search. The list is empty and Print and Email are off until
    // there is something to print or send.
    EXPECT_EQ(w.lvwResources().ListItems().Count(), 0);
    EXPECT_FALSE(w.cmdPrint().isEnabled());
    EXPECT_FALSE(w.cmdEmail().isEnabled());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// An approved week never shows; the filter decides the weeks waiting at a
// sign-off level; inactive resources and those whose first timesheet is
// later than the week are not listed.
TEST_P(NotSubmitted, TheFilterDecidesThePendingRows) {
    // The last part is the row's tag, which holds the state number of the week: 1, 0 and 6 here.
    // Una has no week at all, so her tag is empty, not 0.
    const std::string sam = "Sam Stone | With Signoff 1 | 08/03/2024 | 202 | sam@example.com | 1";
    const std::string tom = "Tom Tandy | Open |  | 203 | tom@example.com | 0";
    const std::string una = "Una Vance | Not Created |  | 204 | una@example.com | ";
    const std::string vic = "Vic Ward | Rejected | 07/03/2024 | 205 |  | 6";
    const struct {
        int filter;
        std::vector<std::string> rows;
    } cases[] = {
        {0, {tom, una, vic}},
        {1, {sam, tom, una, vic}},
        {2, {sam}},
    };
    frmNotSubmitted& w = Window();
    // All three searches use one window, so rows left over from the search before would show up as
    // a difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Search(w, c.filter);
        EXPECT_EQ(Rows(w.lvwResources()), c.rows);
        EXPECT_TRUE(w.cmdPrint().isEnabled());
    }
    // The week before: Sam's is approved, nobody else has one.
    w.cboStart().ListIndex(1);
    Search(w, 1);
    ASSERT_EQ(w.lvwResources().ListItems().Count(), 4);
    // The four rows are Rita, Tom, Una and Vic, who have no week of 26 February. Sam is missing
    // because his is approved; row keys are "R" and the resource id.
    EXPECT_FALSE(w.lvwResources().ListItems().Exists("R2"));
    // None pending that week.
    Search(w, 2);
    EXPECT_EQ(w.lvwResources().ListItems().Count(), 0);
    EXPECT_FALSE(w.cmdPrint().isEnabled());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A week stored without a state counts as not submitted; one without a
// resource belongs to nobody listed.  Neither stops the search.
TEST_P(NotSubmitted, AWeekWithoutAResourceOrAStateIsListedOrSkipped) {
    // Timesheet 4 is Tom's. With its state removed he must still appear as Open with tag 0, just
    // as when the state was stored as 0.
    Cn().Execute("UPDATE tblTimesheets SET StatusID = NULL WHERE TimesheetID = 4");
    // The week is added for Xan as usual and loses its resource in the next statement, because
    // Add_Week wants a resource id.
    Add_Week(8, 7, vb::DateSerial(2024, 3, 4), 1);
    Cn().Execute("UPDATE tblTimesheets SET ResourceID = NULL WHERE TimesheetID = 8");
    frmNotSubmitted& w = Window();
    Search(w, 0);
    EXPECT_EQ(Rows(w.lvwResources()), (std::vector<std::string>{
                                          "Tom Tandy | Open |  | 203 | tom@example.com | 0",
                                          "Una Vance | Not Created |  | 204 | una@example.com | ",
                                          "Vic Ward | Rejected | 07/03/2024 | 205 |  | 6",
                                      }));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(NotSubmitted, AGroupNarrowsTheListAndClearForgetsIt) {
    Add_Group(1, "Surveyors");
    Cn().Execute("UPDATE tblResources SET ResourceGroupId = 1 WHERE ResourceId IN (2, 4)");
    frmNotSubmitted& w = Window();
    int searches = 0;
    // Stands in for the group search window. The counter is captured by reference and so keeps its
    // value from one click to the next: the first call finds a group and later ones return null.
    w.Finder([&]() -> std::shared_ptr<clsResourceGroup> {
        if (++searches > 1) return nullptr;  // the second search is cancelled
        auto group = std::make_shared<clsResourceGroup>();
        group->GroupID = vb::Variant(1L);
        group->GroupName = vb::Variant(std::string("Surveyors"));
        return group;
    });
    w.cmdSearchGroup().click();
    // This search returns null, and the group chosen before must stay, both in the name box and in
    // the next search.
    w.cmdSearchGroup().click();
    EXPECT_EQ(w.txtName().Text(), "Surveyors");
    Search(w, 1);
    EXPECT_EQ(Rows(w.lvwResources()).size(), 2u);
    EXPECT_TRUE(w.lvwResources().ListItems().Exists("R2"));
    EXPECT_TRUE(w.lvwResources().ListItems().Exists("R4"));

    // Moves the week away from the first entry, so that the check after Clear proves it was put
    // back.
    w.cboStart().ListIndex(2);
    w.cmdClear().click();
    EXPECT_EQ(w.lvwResources().ListItems().Count(), 0);
    EXPECT_EQ(w.cboStart().ListIndex(), 0);
    EXPECT_EQ(w.txtName().Text(), "");
    // The filter is still at the 1 chosen for the search, not at the 0 the window opens with.
    EXPECT_EQ(w.cboApproved().ListIndex(), 1);
    EXPECT_TRUE(w.cmdPrint().isEnabled());  // Clear leaves Print as it was
    // The same filter now lists Sam, Tom, Una and Vic where it gave two rows before, so Clear
    // dropped the group itself and not just its name.
    Search(w, 1);
    EXPECT_EQ(w.lvwResources().ListItems().Count(), 4);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Two ticked rows with one address give one reminder, with the status of
// the first row; the week named is the one chosen now, not the searched one.
TEST_P(NotSubmitted, RemindersGoOnceAnAddressWithTheFirstRowsStatus) {
    Cn().Execute("UPDATE tblResources SET Email = 'team@example.com' WHERE ResourceId IN (3, 4)");
    frmNotSubmitted& w = Window();
    Search(w, 0);
    ui::ListView& list = w.lvwResources();
    Tick(list, "R5");  // no address
    EXPECT_FALSE(w.cmdEmail().isEnabled());
    Tick(list, "R3");
    EXPECT_TRUE(w.cmdEmail().isEnabled());
    Tick(list, "R4");
    // Two boxes are expected, the question and then the word that the mail has gone, so two
    // answers are queued in that order.
    boxes_.Queue(vb::vbYes);
    boxes_.Queue(vb::vbOK);
    w.cmdEmail().click();
    ASSERT_EQ(boxes_.Count(), 2);
    EXPECT_EQ(boxes_.Boxes()[0].prompt, "Please confirm that you wish to email the selected resources.");
    EXPECT_EQ(boxes_.Boxes()[0].buttons, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Unsubmitted Timesheets");
    EXPECT_EQ(boxes_.Boxes()[1].prompt, " The selected email notification has been sent.");
    EXPECT_EQ(boxes_.Boxes()[1].buttons, vb::vbInformation);
    // Tom is listed before Una and both share the address, so the one mail carries his state,
    // Open, and not her Not Created. Vic's row is ticked too but has no address.
    EXPECT_EQ(Mails(), (std::vector<std::string>{
                           "team@example.com | Hourvane Notification | Your timesheet for 04 March 2024 currently has "
                           "a state of 'Open' and has therefore not been approved.\r\n\r\nPlease complete and submit "
                           "your timesheet immediately."}));
    // Sending removes the ticks and switches Email off again, so a second click cannot repeat the
    // reminders.
    for (int i = 1; i <= list.ListItems().Count(); ++i) EXPECT_FALSE(list.ListItems().Item(i).Checked());
    EXPECT_FALSE(w.cmdEmail().isEnabled());

    // Two addresses, the week changed after the search: the plural message.
    w.cboStart().ListIndex(1);
    // Una's own address comes back before the search, because the search is what puts addresses
    // into the rows.
    Cn().Execute("UPDATE tblResources SET Email = 'una@example.com' WHERE ResourceId = 4");
    Search(w, 1);
    // The search was for 26 February, and the combo now moves to 19 February without a new one.
    // The mail must name the second date, while the state in it comes from the rows of the first.
    w.cboStart().ListIndex(2);
    Tick(list, "R1");
    Tick(list, "R4");
    // Empties the record of boxes, so that the count and the positions below refer to this second
    // round only.
    boxes_.Clear();
    boxes_.Queue(vb::vbYes);
    boxes_.Queue(vb::vbOK);
    w.cmdEmail().click();
    ASSERT_EQ(boxes_.Count(), 2);
    EXPECT_EQ(boxes_.Boxes()[1].prompt, " The selected email notifications have been sent.");
    const std::vector<std::string> mails = Mails();
    // One mail from the first round and two from this one. They do not come in the order of
    // sending: Rita's, from the second round, is the first.
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[0].rfind("rita@example.com | Hourvane Notification | Your timesheet for 19 February 2024 "
                             "currently has a state of 'Not Created'", 0), 0u) << mails[0];
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(NotSubmitted, NoToTheQuestionOrEmailOffSendsNothing) {
    frmNotSubmitted& w = Window();
    Search(w, 0);
    Tick(w.lvwResources(), "R3");
    boxes_.Queue(vb::vbNo);
    w.cmdEmail().click();
    EXPECT_EQ(boxes_.Count(), 1);
    EXPECT_TRUE(Mails().empty());
    // After No the tick and the button stay as they were, so the user can try again without
    // choosing the rows anew.
    EXPECT_TRUE(w.lvwResources().ListItems().Item("R3").Checked());
    EXPECT_TRUE(w.cmdEmail().isEnabled());
    w.Unload();

    // The option changes before the new window opens. Tom's row has an address and a tick, which
    // would otherwise be enough to enable Email.
    options_->UseEmail = "0";
    frmNotSubmitted& off = Window();
    Search(off, 0);
    Tick(off.lvwResources(), "R3");
    EXPECT_FALSE(off.cmdEmail().isEnabled());
}

// A new list has no ticks, so Email goes off with it; after Clear, which
// leaves Email as it was, Email has nothing to send and says nothing.
TEST_P(NotSubmitted, EmailNeverReportsRemindersThatWereNotSent) {
    frmNotSubmitted& w = Window();
    Search(w, 0);
    Tick(w.lvwResources(), "R3");
    ASSERT_TRUE(w.cmdEmail().isEnabled());
    Search(w, 0);
    EXPECT_FALSE(w.cmdEmail().isEnabled());

    Tick(w.lvwResources(), "R3");
    w.cmdClear().click();
    EXPECT_TRUE(w.cmdEmail().isEnabled());
    // The button is on but the list is empty, so the click must end before the question: no box
    // appears and no mail goes out.
    w.cmdEmail().click();
    EXPECT_EQ(boxes_.Count(), 0);
    EXPECT_TRUE(Mails().empty());
}

// A logon that fails makes the first reminder fail, into the error window.
TEST_P(NotSubmitted, AFailedLogonFailsTheFirstReminderIntoTheErrorWindow) {
    // A session whose logon raises the MAPI error, so the failure comes from the mail side while
    // the window does its normal work.
    struct Refusing : mail::Session {
        void Logon(std::string_view, std::string_view, bool, bool, bool) override {
            vb::Raise(mail::MAPI_E_LOGON_FAILED, mail::kMail_Source, "Refused by the test");
        }
    };
    mail::Set_Session_Factory([] { return std::make_shared<Refusing>(); });
    frmNotSubmitted& w = Window();
    Search(w, 0);
    Tick(w.lvwResources(), "R3");
    // With two rows ticked, a failure at the first must stop the whole run, leaving no mail and no
    // notice of success.
    Tick(w.lvwResources(), "R4");
    boxes_.Queue(vb::vbYes);
    w.cmdEmail().click();
    EXPECT_TRUE(Mails().empty());
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find(".frmNotSubmitted.cmdEmail_Click"), std::string::npos) << errors_.back();
    // The one box is the question. The tick stays on the row, as its reminder was not sent.
    EXPECT_EQ(boxes_.Count(), 1);  // no word of a notice sent
    EXPECT_TRUE(w.lvwResources().ListItems().Item("R3").Checked());
}

// The printout on the default printer: a PDF file here, read back.
TEST_P(NotSubmitted, PrintPutsTheTitleAndTheRowsOnTheDefaultPrinter) {
    hv::test::Temp_Folder folder("hv-unsubmitted-print");
    const QString file = QString::fromStdString((folder.Path() / "list.pdf").string());
    // Makes the file the default printer for as long as this object lives, so it is declared
    // before the window and stays until the test ends.
    reports::Printer_Scope printer(file);
    frmNotSubmitted& w = Window();
    Search(w, 1);
    w.cmdPrint().click();
    EXPECT_EQ(printer.Dialogs_Shown(), 0);
    QProcess run;
    // The external program pdftotext has to be installed. The layout option keeps columns as they
    // stand on the page, and the final dash sends the text to standard output.
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // Waits at most 20 seconds. It also returns false if the program could not be started, so the
    // test stops here instead of searching an empty text.
    ASSERT_TRUE(run.waitForFinished(20000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const char* expected : {"Unsubmitted Timesheet - 04 March 2024", "Resource Name", "08/03/2024", "Rejected",
                                 "Una Vance", "Page 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(NotSubmitted, WithoutAPrinterPrintReportsTheErrorAndReturnsFalse) {
    // The braces matter: with round brackets the compiler would read this line as the declaration
    // of a function.
    reports::Printer_Scope no_printer{QString()};
    frmNotSubmitted& w = Window();
    Search(w, 1);
    // Called directly and not through the Print button, because the return value can be seen only
    // this way.
    EXPECT_FALSE(w.PrintListView(w.lvwResources(), "Unsubmitted Timesheet - 04 March 2024"));
    // Exactly one error is expected, so a failure reported a second time on its way up would be
    // noticed. The text must name the method and the cause.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(".frmNotSubmitted.PrintListView"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("no default printer"), std::string::npos) << errors_[0];
}

// Runs each test above once for every engine; without it none of them would run.
INSTANTIATE_TEST_SUITE_P(Engines, NotSubmitted, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

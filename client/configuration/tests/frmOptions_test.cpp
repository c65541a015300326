// The system options window on both engines: each option control writes
// its option, the warning periods and the standard hours are checked when
// the focus leaves them and on OK, a read-only user changes nothing, and a
// save is one transaction, so a failure leaves the database as it was and
// the window open with its changes.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Periods_Fixture.h"
#include "frmOptions.h"
#include "modAudit.h"
#include "services/core/Save_Retry.h"
#include "services/core/colTimeSettings.h"
#include "ui/ImageCombo.h"
#include "ui/SSTab.h"
#include "ui/Tab_Order.h"
#include "ui/UpDown.h"

namespace configuration_test {
namespace {

using ui::test::Click;
using ui::test::Control;
using ui::test::Press;
using ui::test::Retype;

// Runs the system options window against a real database and reads the outcome back by SQL. The
// fixture writes a known options row, each test opens the window, works its controls by name as a
// user would, and then compares the row, the periods and the audit trail with compact text such as
// "0/3/5/Warn/420/Monthly/Mileage;". Message boxes are recorded by the base fixture, and answers
// to questions are queued before the click that raises them. Save failures are injected through a
// hook that lives only as long as its scope, so the same window can be saved again afterwards.
const std::string kRestart = "Please note that Hourvane needs to be restarted for certain changes to take effect.";

class Options_Window : public Periods_Test {
protected:
    void SetUp() override {
        Periods_Test::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // These values are the starting point of each test and must agree with kStored below. The
        // 420 minutes are what the window shows as 07:00.
        Cn().Execute(
            "UPDATE tblSystemOptions SET UseEmail = '0', ExpenseWarningPeriod = 3, TimesheetWarningPeriod = 5, "
            "StopIndicator = 'Warn', BudgetStandardHours = '420', TimesheetMovement = 'Monthly', UDF1 = 'Mileage', "
            "UDF2 = '', UDF3 = ''");
    }
    void TearDown() override {
        // The window goes first, while the session and connection that the base fixture looks
        // after are still there.
        Close(window_);
        Audit::Audit_Clear();
        Periods_Test::TearDown();
    }

    // These helpers dereference window_, so a window must have been opened. The references they
    // return end with that window and must not be kept across a reset.
    ui::TextBox& Box(const char* name) { return Control<ui::TextBox>(*window_, name); }
    ui::CheckBox& Check(const char* name) { return Control<ui::CheckBox>(*window_, name); }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    ui::SSTab& Tabs() { return Control<ui::SSTab>(*window_, "tabOptions"); }

    // Shows the tab, types over the box and presses Enter (OK).
    void Type_And_Enter(int tab, const char* box, const QString& text) {
        // The box has to be on the shown tab before it can be typed into, so the tab change comes
        // first. Enter is pressed with the focus still in the box, which makes OK itself run the
        // check instead of a focus change.
        Tabs().Tab(tab);
        Retype(Box(box), text);
        Press(Box(box), Qt::Key_Return);
    }
    // Columns are joined by "/" and rows end in ";", so a second options row would also show up as
    // a difference from kStored.
    std::string Options() {
        return Rows("SELECT UseEmail, ExpenseWarningPeriod, TimesheetWarningPeriod, StopIndicator, BudgetStandardHours, "
                    "TimesheetMovement, UDF1 FROM tblSystemOptions");
    }
    // Ordering by EventID makes the expected text depend on the order in which the events were
    // written, not just on their content.
    std::string Option_Audit() {
        return Rows("SELECT ControlName, Original_Value, New_Value, ActionID FROM tblAuditTrail "
                    "WHERE FormName = 'frmOptions' ORDER BY EventID");
    }

    Period_Editor& Editor() { return Control<Period_Editor>(*window_, "Period_Editor"); }
    // A period chosen in the list as a click does: the list takes the focus first.
    void Choose_Period(int row) {
        Focus(*window_, Editor().lvwTimeSettings());
        Editor().Show_Row(row);
    }
    // Only the default period is read, in minutes: 450 is 07:30 and 480 is 08:00.
    std::string Monday() { return Rows("SELECT MonMinMins FROM tblDefaultTimeSettings WHERE SystemDefault = '1'"); }
    // The one failure of a save that no retry answers.
    static Save_Retry::Fault_Hook Failing(std::string_view save) {
        // The hook ignores the attempt number, so the named member fails each time it is asked and
        // the others get 0. The name is captured as a view, so callers must pass text that
        // outlives the hook, as the string literals here do.
        return [save](std::string_view member, int) { return member == save ? 0x80004005L : 0L; };
    }

    // The order of the fields follows the SELECT in Options(), and the values follow SetUp. Change
    // the three together.
    const std::string kStored = "0/3/5/Warn/420/Monthly/Mileage;";
    std::unique_ptr<frmOptions> window_;
};

TEST_P(Options_Window, OpensWithTheStoredOptionsAndWritesNothingWhenLeftAlone) {
    window_ = Open_Window<frmOptions>();
    EXPECT_EQ(window_->Caption(), "System Options");
    EXPECT_EQ(Tabs().Tabs(), 5);
    EXPECT_EQ(Tabs().TabCaption(3), "Time Settings");
    EXPECT_EQ(Check("chkEMail").Value(), 0);
    EXPECT_EQ(Box("txtExpenses").Text(), "3");
    EXPECT_EQ(Box("txtTimesheet").Text(), "5");
    EXPECT_EQ(Control<ui::ImageCombo>(*window_, "imgcboComplete").Text(), "Warn");
    // 420 / 60 gives 7 hours and no minutes.
    EXPECT_EQ(Box("txtStandardHours").Text(), "07:00");
    EXPECT_EQ(Box("txtUDF1").Text(), "Mileage");
    EXPECT_EQ(Control<ui::UpDown>(*window_, "updExpenses").Max(), 10);
    // Filling the controls while loading must not count as a change. Otherwise the OK below would
    // save, and the prompts and audit trail would not stay empty.
    EXPECT_FALSE(window_->DataChanged());
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Options(), kStored);
    EXPECT_EQ(Option_Audit(), "");
}

TEST_P(Options_Window, ANewDatabasesStandardDayShowsAsSevenHoursThirty) {
    // No options row yet: the window's read writes the default one.
    Cn().Execute("DELETE FROM tblSystemOptions");
    window_ = Open_Window<frmOptions>();
    EXPECT_EQ(Box("txtStandardHours").Text(), "07:30");
    Click(Button("cmdOK"));
    // OK without a change keeps the default row: 7 * 60 + 30 = 450 minutes.
    EXPECT_EQ(Rows("SELECT BudgetStandardHours FROM tblSystemOptions"), "450;");
}

TEST_P(Options_Window, AWarningPeriodOutsideOneToTenIsRefusedAndNothingIsSaved) {
    // One case above the range, one below it, and an empty box, which is treated as below the
    // minimum and not as an unset option.
    const struct {
        const char* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {"txtExpenses", "15", "The maximum value allowed is 10."},
        {"txtExpenses", "0", "The minimum value allowed is 1."},
        {"txtTimesheet", "", "The minimum value allowed is 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box + std::string(" ") + c.typed);
        // Prompts from the previous case would otherwise be counted against this one.
        boxes_.Clear();
        window_ = Open_Window<frmOptions>();
        Type_And_Enter(1, c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(window_->Loaded());
        // A refusal puts the focus back and selects the whole text, so the next typing replaces
        // the bad value instead of adding to it.
        EXPECT_EQ(QApplication::focusWidget(), &Box(c.box));
        EXPECT_EQ(Box(c.box).selectedText(), Box(c.box).Text());
        EXPECT_EQ(Options(), kStored);
        // Put right, the same Enter saves.
        Retype(Box(c.box), "7");
        Press(Box(c.box), Qt::Key_Return);
        EXPECT_FALSE(window_->Loaded());
        // The refusal is still the first entry in the list, so only the last prompt is compared
        // here.
        EXPECT_EQ(Prompts().back(), kRestart);
        // The corrected 7 was saved, so both periods are put back. Without this the next case
        // would start from a row that no longer equals kStored.
        Cn().Execute("UPDATE tblSystemOptions SET ExpenseWarningPeriod = 3, TimesheetWarningPeriod = 5");
        window_.reset();
    }
}

TEST_P(Options_Window, TheUpDownStepsTheWarningPeriodWithinItsRange) {
    window_ = Open_Window<frmOptions>();
    Tabs().Tab(1);
    auto& updown = Control<ui::UpDown>(*window_, "updTimesheet");
    // Starting from 5, five steps reach 10 and the other three must leave it there; unlimited
    // steps would give 13.
    for (int i = 0; i < 8; ++i) updown.Step_Up();
    EXPECT_EQ(Box("txtTimesheet").Text(), "10");
    EXPECT_TRUE(window_->DataChanged());
    Click(Button("cmdOK"));
    EXPECT_EQ(Rows("SELECT TimesheetWarningPeriod FROM tblSystemOptions"), "10;");
}

TEST_P(Options_Window, StandardHoursAreStoredAsMinutes) {
    // The dot separates hours from minutes, so "7.30" is 7 * 60 + 30 = 450 and not 7.3 hours,
    // which would be 438. A bare "8" means whole hours, 480, and an empty box is stored as 0.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"7.30", "450;"}, {"8", "480;"}, {"", "0;"}};
    // The row is not reset between cases. Each one starts from the value before it (420, 450, 480)
    // and still makes a real change, since no two neighbours are equal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window_ = Open_Window<frmOptions>();
        Type_And_Enter(2, "txtStandardHours", QString::fromUtf8(c.typed));
        EXPECT_FALSE(window_->Loaded());
        EXPECT_EQ(Rows("SELECT BudgetStandardHours FROM tblSystemOptions"), c.stored);
        window_.reset();
    }
}

TEST_P(Options_Window, StandardHoursOfADayOrMoreAreRefusedAndTheBoxEmptied) {
    window_ = Open_Window<frmOptions>();
    Type_And_Enter(2, "txtStandardHours", "24:00");
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "Invalid time entry.");
    EXPECT_EQ(boxes_.Last().title, "Invalid Entry");
    // Unlike a refused warning period, whose text stays selected, a refused time is wiped from the
    // box. The stored 420 is untouched because the refusal also stops the save.
    EXPECT_EQ(Box("txtStandardHours").Text(), "");
    EXPECT_TRUE(window_->Loaded());
    EXPECT_EQ(QApplication::focusWidget(), &Box("txtStandardHours"));
    EXPECT_EQ(Options(), kStored);
}

TEST_P(Options_Window, EachControlWritesItsOptionAndTheUnshownOneIsKept) {
    window_ = Open_Window<frmOptions>();
    Click(Check("chkEMail"));
    Click(Check("chkResourceIDUnique"));
    Tabs().Tab(2);
    Control<ui::ImageCombo>(*window_, "imgcboComplete").Select(QStringLiteral("Future"));
    Tabs().Tab(4);
    Retype(Box("txtUDF2"), "Parking");
    Click(Button("cmdOK"));
    EXPECT_EQ(Prompts(), std::vector<std::string>{kRestart});
    // Reading against kStored, only the first and fourth fields differ. "Monthly" was never
    // touched by a control here and must survive the update.
    EXPECT_EQ(Options(), "1/3/5/Future/420/Monthly/Mileage;");
    EXPECT_EQ(Rows("SELECT ResourceIdsUnique, UDF2 FROM tblSystemOptions"), "1/Parking;");
    // The audited controls' changes, against the values shown at opening.
    EXPECT_EQ(Option_Audit(), "chkEMail/0/1/1;chkResourceIDUnique/0/1/1;txtUDF2//Parking/1;");
}

TEST_P(Options_Window, TheClosingQuestionKeepsOrGivesUpTheChanges) {
    window_ = Open_Window<frmOptions>();
    // Choosing a period alone counts as a change.
    Tabs().Tab(3);
    Choose_Period(1);
    EXPECT_TRUE(window_->DataChanged());
    Tabs().Tab(0);
    Click(Check("chkEMail"));
    // The answer is queued first because the question is asked while the click is still being
    // handled.
    boxes_.Queue(vb::vbCancel);
    Click(Button("cmdCancel"));
    EXPECT_TRUE(window_->Loaded());
    EXPECT_EQ(Check("chkEMail").Value(), 1);
    boxes_.Queue(vb::vbNo);
    Click(Button("cmdCancel"));
    EXPECT_FALSE(window_->Loaded());
    // No discards the edits, so the window no longer reports a change once it has closed.
    EXPECT_FALSE(window_->DataChanged());
    // The parentheses select the count constructor: two copies of the question, one for Cancel and
    // one for No.
    EXPECT_EQ(Prompts(), std::vector<std::string>(2, "Do you wish to save the changes you have made?"));
    EXPECT_EQ(Options(), kStored);
}

TEST_P(Options_Window, AFailedSaveWritesNothingAndKeepsTheWindowChanged) {
    window_ = Open_Window<frmOptions>();
    Click(Check("chkEMail"));
    Tabs().Tab(1);
    Retype(Box("txtExpenses"), "9");
    Tabs().Tab(3);
    Choose_Period(1);
    // The period edits matter as much as the option edits: they produce audit events of their own,
    // and it is the writing of those that the hook makes fail.
    Click(Editor().chkDaily());
    Retype(Editor().txtDay(0), "8");
    {
        // The periods' audit events fail after the options row and the
        // periods were written.
        Save_Retry::Test_Scope fault(Failing("Save_Audit_Trail"), [](int, long) {});
        Click(Button("cmdOK"));
    }
    ASSERT_EQ(Errors().size(), 1u);
    // The error text carries the place it was raised, so this confirms which procedure reported
    // the failure. The streamed text is printed only if the check fails.
    EXPECT_NE(Errors()[0].find(".frmOptions.m_Save_SystemOptions"), std::string::npos) << Errors()[0];
    EXPECT_TRUE(window_->Loaded());
    EXPECT_TRUE(window_->DataChanged());
    EXPECT_EQ(Options(), kStored);
    // Monday is still 07:30 although "8" was typed, so the period write was rolled back together
    // with the options row.
    EXPECT_EQ(Monday(), "450;");
    EXPECT_EQ(Option_Audit(), "");
    // The same OK again saves the whole of it.
    Click(Button("cmdOK"));
    // The fault ended with the block above and the edits are still in the controls, so nothing has
    // to be typed again.
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(Options(), "1/9/5/Warn/420/Monthly/Mileage;");
    EXPECT_EQ(Monday(), "480;");
    // The period events come before those of the option controls. A different save order would
    // change this text even if the same events were written.
    EXPECT_EQ(Option_Audit(),
              "Time Setting - Monday Hours/07:30/08:00/1;Time Setting - Validation Daily/0/1/1;chkEMail/0/1/1;"
              "txtExpenses/3/9/1;");
}

TEST_P(Options_Window, AFailingCaptureOfTheOptionControlsUndoesTheSave) {
    window_ = Open_Window<frmOptions>();
    Click(Check("chkEMail"));
    {
        // The same member fails as in the test before, but no period was edited, so this time the
        // failure is met while the option controls are being audited.
        Save_Retry::Test_Scope fault(Failing("Save_Audit_Trail"), [](int, long) {});
        Click(Button("cmdOK"));
    }
    // The capture shows its own failure.
    ASSERT_EQ(boxes_.Count(), 1);
    // Searching backwards from position 0 can match only at the start, which makes this a "starts
    // with" test; the rest of the message is left open.
    EXPECT_EQ(boxes_.Last().prompt.rfind("Audit_Save_Record Error:", 0), 0u) << boxes_.Last().prompt;
    EXPECT_TRUE(window_->Loaded());
    EXPECT_TRUE(window_->DataChanged());
    EXPECT_EQ(Options(), kStored);
    Click(Button("cmdOK"));
    EXPECT_EQ(Options(), "1/3/5/Warn/420/Monthly/Mileage;");
    EXPECT_EQ(Option_Audit(), "chkEMail/0/1/1;");
}

TEST_P(Options_Window, OverlappingPeriodsAreRefusedAtOkAndNothingIsWritten) {
    // The periods are stored directly, past the window's own checks. March 2025 lies wholly inside
    // the year 2025, so the two overlap from the start.
    Add_Period({2, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31)});
    Add_Period({3, vb::DateSerial(2025, 3, 1), vb::DateSerial(2025, 3, 31)});
    // Left unchanged, the window has nothing to check and closes.
    window_ = Open_Window<frmOptions>();
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(Prompts().empty());
    window_ = Open_Window<frmOptions>();
    // An option that has nothing to do with periods is enough to bring on the overlap check, and
    // the refusal holds back that option too.
    Click(Check("chkEMail"));
    Click(Button("cmdOK"));
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "There are overlapping dates.  Please ensure that dates ranges do not overlap."});
    EXPECT_TRUE(window_->Loaded());
    EXPECT_TRUE(window_->DataChanged());
    EXPECT_EQ(Options(), kStored);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblDefaultTimeSettings"), "3;");
    EXPECT_EQ(Option_Audit(), "");
}

TEST_P(Options_Window, ARemovedAndAnAddedPeriodAreAuditedAgainstThePeriodsAsOpened) {
    Add_Period({2, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31)});
    // The collection is held in a local for the whole test, because removed refers into it and its
    // dates are needed after the row is gone.
    const std::shared_ptr<colTimeSettings> stored = gobjSystemManager->Default_TimeSettings_Get();
    const clsTimeSetting& removed = *stored->Item("2");
    window_ = Open_Window<frmOptions>();
    Tabs().Tab(3);
    // Row 1 is the default period, so row 2 is the one added above.
    Choose_Period(2);
    Click(Editor().cmdRemove());
    Click(Editor().cmdAdd());
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(Prompts(), std::vector<std::string>{kRestart});
    const std::string events = Rows(
        "SELECT ActionID, ControlName, ActionDetail FROM tblAuditTrail WHERE FormName = 'frmOptions' ORDER BY EventID");
    const std::string first =
        "3/Time Setting/From: " + vb::Text(removed.DateFrom) + " to " + vb::Text(removed.DateTo) + ";";
    // Only the front of the text is compared, which proves that the removal is recorded before any
    // of the creation events.
    EXPECT_EQ(events.substr(0, first.size()), first);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblAuditTrail WHERE ActionID = 2 AND ControlName LIKE 'New Time Setting - %'"),
              "11;");
    // Eleven creation events plus the one removal make 12, so nothing else was audited.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblAuditTrail"), "12;");
    // The default period stays, the added one took the removed one's place.
    EXPECT_EQ(Rows("SELECT SystemDefault FROM tblDefaultTimeSettings ORDER BY Id"), "1;0;");
}

TEST_P(Options_Window, AReaderLooksAtEveryTabAndChangesNothing) {
    Act_As(kReader, "reader");
    window_ = Open_Window<frmOptions>();
    EXPECT_EQ(window_->Caption(), "System Options (Read Only)");
    EXPECT_TRUE(window_->ReadOnlyMode());
    EXPECT_FALSE(Check("chkEMail").isEnabled());
    EXPECT_FALSE(Check("chkResourceIDUnique").isEnabled());
    // The text box is made read-only while the check boxes are disabled, so its text can still be
    // looked at and the typing further down has somewhere to go.
    EXPECT_TRUE(Box("txtUDF1").isReadOnly());
    EXPECT_FALSE(Control<ui::UpDown>(*window_, "updExpenses").isEnabled());
    for (int tab = 0; tab < Tabs().Tabs(); ++tab) EXPECT_TRUE(Tabs().TabEnabled(tab)) << tab;
    // The periods can be browsed, not edited.
    Tabs().Tab(3);
    EXPECT_TRUE(Editor().lvwTimeSettings().isEnabled());
    EXPECT_FALSE(Editor().cmdAdd().isEnabled());
    Choose_Period(1);
    EXPECT_EQ(Editor().txtDay(0).Text(), "07:30");
    EXPECT_FALSE(Editor().chkDaily().isEnabled());
    EXPECT_FALSE(window_->DataChanged());
    Tabs().Tab(4);
    // The key is sent straight to the box, which must ignore it; a stray character would mark the
    // window as changed.
    QTest::keyClicks(&Box("txtUDF1"), "x");
    EXPECT_FALSE(window_->DataChanged());
    // OK stays available to a reader and acts as a plain close, with no question and no write.
    EXPECT_TRUE(Button("cmdOK").isEnabled());
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Options(), kStored);
}

TEST_P(Options_Window, OnlyTheShownTabsControlsAreTabStops) {
    window_ = Open_Window<frmOptions>();
    // The first tab is the one shown after opening, so its controls start out as tab stops.
    EXPECT_TRUE(ui::TabStop(Check("chkAutoGrant")));
    EXPECT_FALSE(ui::TabStop(Box("txtExpenses")));
    Tabs().Tab(1);
    EXPECT_FALSE(ui::TabStop(Check("chkAutoGrant")));
    EXPECT_TRUE(ui::TabStop(Box("txtExpenses")));
    // Indexes are counted afresh for the shown tab: its labels and boxes take 0 to 3, and the
    // shared buttons follow on as 4 and 5.
    EXPECT_EQ(ui::TabIndex(Control<QLabel>(*window_, "lblExpenses")), 0);
    EXPECT_EQ(ui::TabIndex(Box("txtExpenses")), 1);
    EXPECT_EQ(ui::TabIndex(Box("txtTimesheet")), 3);
    EXPECT_EQ(ui::TabIndex(Button("cmdOK")), 4);
    EXPECT_EQ(ui::TabIndex(Button("cmdCancel")), 5);
    // The Time Settings tab: the list first, the labels before what they name.
    EXPECT_FALSE(ui::TabStop(Editor().cmdAdd()));
    Tabs().Tab(3);
    EXPECT_TRUE(ui::TabStop(Editor().cmdAdd()));
    EXPECT_FALSE(ui::TabStop(Box("txtExpenses")));
    EXPECT_EQ(ui::TabIndex(Editor().lvwTimeSettings()), 0);
    EXPECT_EQ(ui::TabIndex(Control<QLabel>(*window_, "lblDateFrom")), 1);
    // The seven day boxes take 9 to 15, which puts the week total at 16. OK follows Remove, so its
    // index moves from 4 on the tab above to 19 here.
    EXPECT_EQ(ui::TabIndex(Editor().txtDay(0)), 9);
    EXPECT_EQ(ui::TabIndex(Editor().txtWeekTotal()), 16);
    EXPECT_EQ(ui::TabIndex(Editor().cmdRemove()), 18);
    EXPECT_EQ(ui::TabIndex(Button("cmdOK")), 19);
}

TEST_P(Options_Window, AFailureWhileOpeningIsShownAndClosesTheWindow) {
    Cn().Execute("DROP TABLE tblDefaultTimeSettings");
    // The window is built and loaded by hand, since the load is expected to fail on the dropped
    // table.
    window_ = std::make_unique<frmOptions>(session_);
    window_->Load();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(".frmOptions.Form_Load"), std::string::npos) << Errors()[0];
    EXPECT_FALSE(window_->Loaded());
}

// Each test above runs once for every engine the list supplies, with the engine in the test name.
// A parameterised suite without this line has no tests to run.
INSTANTIATE_TEST_SUITE_P(Engines, Options_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test

// The timesheet window on the offscreen platform, on both engines: a week
// built from its stored entries shows its lines, captions, dates and
// totals; the keys of the week grid pressed for real (times normalised,
// an invalid one refused, letters swallowed, F2 as Delete, a locked week
// and a blank line taking nothing); clicks bring the cursor into the day
// columns; the notes box follows the current cell, by mouse and keyboard.
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "TS_Fixture.h"
#include "frmTimesheet.h"
#include "ui/DataGrid.h"
#include "ui/CheckBox.h"
#include "ui/ImageCombo.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/TextBox.h"

namespace {

class TimesheetWindow : public ts_test::Timesheet_Window_Test {
protected:
    void SetUp() override {
        Timesheet_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Line 1: 07:30 with a note on the first day, 01:00 on the second;
        // line 2, overtime: 02:00 on the first day.
        Add_Entry({.line = 1, .day = 1, .minutes = 450, .description = "first", .note = "the note", .udf1 = "kept"});
        Add_Entry({.line = 1, .day = 2, .minutes = 60, .description = "first"});
        Add_Entry({.line = 2, .day = 1, .minutes = 120, .task = 1001, .overtime = "Y", .description = "second"});
        Default_Rates();
    }

    frmTimesheet& Open(long permission = 2, long state = 0) { return Open_Week(permission, state); }
};

TEST_P(TimesheetWindow, AWeekBuiltFromItsEntriesShowsItsLinesCaptionsAndTotals) {
    frmTimesheet& w = Open();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(w.m_intNumRows, 2);
    EXPECT_EQ(Grid().Rows(), 16);
    EXPECT_EQ(Text(0, Grid().Columns("Task").Index()), "Build");
    EXPECT_EQ(Text(0, Day(1)), "07:30");
    EXPECT_EQ(Text(0, Day(2)), "01:00");
    EXPECT_EQ(Text(0, Grid().Columns("Totals").Index()), "08:30");
    EXPECT_EQ(Text(1, Grid().Columns("Task").Index()), "Analyse");
    // The columns named Sat to Fri carry the week's own weekdays.
    EXPECT_EQ(Grid().Columns("Sat").Caption(), "Mon");
    EXPECT_EQ(Grid().Columns("Fri").Caption(), "Sun");
    EXPECT_EQ(w.ssdDates().Columns("Day1").Caption(), "04/03");
    EXPECT_EQ(w.ssdDates().Columns("Day7").Caption(), "10/03");
    const ui::Grid_Model& summary = w.ssdSummary_Totals().Model();
    EXPECT_EQ(summary.Text(0, 0), "07:30");
    EXPECT_EQ(summary.Text(0, 7), "08:30");
    EXPECT_EQ(summary.Text(1, 0), "02:00");
    EXPECT_EQ(summary.Text(1, 1), "");
    EXPECT_EQ(w.Caption(), "Monday 04 March 2024     Resource:Ann Archer       Status:Open");
    EXPECT_FALSE(w.ReadOnly());
    EXPECT_TRUE(w.cmdSubmit().isEnabled());
    EXPECT_FALSE(w.cmdApply().isEnabled());
    EXPECT_EQ(w.imgcboMoveOptions().SelectedIndex(), 2);  // "Monthly"
    // The week is now this user's to edit.
    EXPECT_EQ(Value("SELECT UserID FROM tblTimesheets WHERE TimesheetID = 1"), "1");
}

TEST_P(TimesheetWindow, TypedTimesAreNormalisedAndInvalidOnesRefused) {
    Open();
    struct Case {
        const char* typed;
        const char* shown;
        const char* message;  // "" for none
    };
    for (const Case& c : {Case{"8", "08:00", ""}, Case{"25", "24:00", ""}, Case{"8:75", "", "Invalid time entry."},
                          Case{"24:30", "", "Invalid time entry."}, Case{"0", "", ""}, Case{"7a.3", "07:30", ""},
                          Case{"6..4", "06:40", ""}}) {
        SCOPED_TRACE(c.typed);
        boxes_.Clear();
        Click(0, Day(3));
        Type(c.typed);
        Press(Qt::Key_Tab);
        EXPECT_EQ(Text(0, Day(3)), c.shown);
        EXPECT_EQ(Prompts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    EXPECT_TRUE(window_->Updates());
    EXPECT_TRUE(window_->cmdApply().isEnabled());
    EXPECT_EQ(Text(0, Grid().Columns("Totals").Index()), "15:10");
}

TEST_P(TimesheetWindow, ATypedTimeTakesTheDefaultRatesAndKeepsTheDaysCustomValues) {
    Open();
    Click(0, Day(4));
    Type("7:30");
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(0, Day(4)), "07:30");
    EXPECT_EQ(Grid().Col(), Day(4));  // Enter stays in a day column
    TS_Cell typed = Record(0, Day(4));
    EXPECT_EQ(typed.CurrentCharge, "450");
    EXPECT_EQ(typed.CurrentCost, "225");
    // The loaded day amended: its custom value stays, its stopwatch goes.
    Click(0, Day(1));
    Type("2");
    Press(Qt::Key_Return);
    const TS_Cell amended = Record(0, Day(1));
    EXPECT_EQ(amended.UDF1, "kept");
    EXPECT_EQ(amended.StartTime, "");
    EXPECT_EQ(amended.CurrentCharge, "120");
    EXPECT_EQ(amended.Note, "the note");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetWindow, LettersAreSwallowedF2ActsAsDeleteAndHomeAndEndDoNothing) {
    Open();
    Click(0, Day(1));
    Type("x");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Text(0, Day(1)), "07:30");
    Click(0, Day(1));
    Press(Qt::Key_Home);
    Press(Qt::Key_End);
    EXPECT_EQ(Grid().Col(), Day(1));
    Press(Qt::Key_F2);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Text(0, Day(1)), "");
    // A cleared day keeps only an empty note block.
    EXPECT_EQ(Record(0, Day(1)).Text(), "<Note></Note>");
}

TEST_P(TimesheetWindow, ALockedWeekAReadOnlyWindowAndABlankLineTakeNoKeys) {
    struct Case {
        long permission, state;
        int row;
    };
    Cn().Execute("UPDATE tblResources SET TimeSheetSignOff1 = 2");
    for (const Case& c : {Case{2, 1, 0}, Case{2, 5, 0}, Case{1, 0, 0}, Case{2, 0, 5}}) {
        SCOPED_TRACE(std::to_string(c.permission) + "/" + std::to_string(c.state) + "/" + std::to_string(c.row));
        Cn().Execute("DELETE FROM tblFormPermissions");
        frmTimesheet& w = Open(c.permission, c.state);
        Click(c.row, Day(3));
        Type("8");
        Press(Qt::Key_Tab);
        EXPECT_EQ(Text(c.row, Day(3)), "");
        EXPECT_FALSE(w.Updates());
        EXPECT_FALSE(w.cmdApply().isEnabled());
        if (c.permission == 1) {
            EXPECT_TRUE(w.ReadOnly());
            EXPECT_TRUE(w.Caption().endsWith(" (Read Only)"));
        }
        if (c.state == 1) {
            EXPECT_TRUE(w.Caption().endsWith("Status: Awaiting approval by boss"));
            EXPECT_FALSE(w.cmdSubmit().isEnabled());
        }
    }
}

TEST_P(TimesheetWindow, ClicksBringTheCursorIntoTheDayColumns) {
    Open();
    Click(0, Grid().Columns("Project").Index());
    EXPECT_EQ(Grid().Col(), Day(1));
    Click(1, Grid().Columns("Totals").Index());
    EXPECT_EQ(Grid().Col(), Day(7));
    EXPECT_TRUE(window_->chkOvertime().isChecked());
    Click(0, Grid().Columns("Description").Index());
    EXPECT_EQ(Grid().Col(), Grid().Columns("Description").Index());
    EXPECT_FALSE(window_->chkOvertime().isChecked());
}

TEST_P(TimesheetWindow, TheNotesBoxFollowsTheCurrentCellByMouseAndKeyboard) {
    frmTimesheet& w = Open();
    ui::MultiLine_TextBox& notes = w.txtNotes();
    Click(0, Day(1));
    EXPECT_EQ(notes.toPlainText(), "the note");
    EXPECT_FALSE(notes.isReadOnly());
    Press(Qt::Key_Right);  // a day with time and no note
    EXPECT_EQ(Grid().Col(), Day(2));
    EXPECT_EQ(notes.toPlainText(), "");
    EXPECT_FALSE(notes.isReadOnly());
    Press(Qt::Key_Right);  // a day without time: no note can be kept there
    EXPECT_EQ(Grid().Col(), Day(3));
    EXPECT_TRUE(notes.isReadOnly());
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    EXPECT_TRUE(notes.isReadOnly());
    Press(Qt::Key_Left);
    EXPECT_FALSE(notes.isReadOnly());
    QTest::keyClicks(&notes, "typed");
    EXPECT_EQ(Record(0, Day(2)).Note, "typed");
    EXPECT_TRUE(w.Updates());
    Press(Qt::Key_Left);
    EXPECT_EQ(notes.toPlainText(), "the note");
    EXPECT_EQ(Record(0, Day(2)).Note, "typed");
    // Keys stop at the day columns' edges.
    Press(Qt::Key_Left);
    EXPECT_EQ(Grid().Col(), Day(1) - 1);
    Press(Qt::Key_Left);
    EXPECT_EQ(Grid().Col(), Day(1) - 1);
    EXPECT_TRUE(notes.isReadOnly());
}

TEST_P(TimesheetWindow, TheNotesBoxTakesAtMost254TypedCharacters) {
    frmTimesheet& w = Open();
    Click(0, Day(2));
    QTest::keyClicks(&w.txtNotes(), QString(260, QLatin1Char('n')));
    EXPECT_EQ(w.txtNotes().toPlainText().size(), 254);
    EXPECT_EQ(Record(0, Day(2)).Note.size(), 254);
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

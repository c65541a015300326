// The timesheet window's week navigation on both engines, by its buttons:
// the bound messages at both ends, weekly next past the last week making
// and locking a new week (and nothing when read-only), a target held by
// another user or missing refused with the window keeping its week, lock
// and edits, the blank-line warning, and a move that checks before it
// saves.
#include <gtest/gtest.h>

#include "TS_Weeks_Fixture.h"

namespace {

using ts_test::Long_Param;
using ts_test::Text_Param;
using ts_test::Weeks_Test;
namespace msg = TS_Messages;

// Drives the window from week to week and checks after each attempt where it ended up and which
// locks it holds. Open_At() records a week as the last opened one and then opens the window, so a
// test can choose its starting point; the movement kind is set before a button is pressed.
// Expect_On() carries the rule shared by these tests: whether a move succeeds or is refused, the
// user holds exactly one week, the one on screen. Refused moves are also checked for stored rows
// left alone and edits kept.
class TimesheetMoves : public Weeks_Test {
protected:
    frmTimesheet& Open_At(long week) {
        // Must come before the window opens, since the recorded week decides where it lands.
        Last_Opened(week);
        frmTimesheet& w = Open_Window();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void and
        // this one returns the window.
        EXPECT_EQ(w.TimesheetID(), week);
        return w;
    }
    // The window shows, and alone holds, week `id` of date W(id).
    void Expect_On(long id) {
        EXPECT_EQ(window_->TimesheetID(), id);
        EXPECT_EQ(window_->Timesheet_Date(), W(static_cast<int>(id)));
        EXPECT_TRUE(Locked_By(id, kUser)) << Lock_Of(id);
        // Counting the user's locks catches a move that took the new week but forgot to release
        // the old one.
        EXPECT_EQ(Count("tblTimesheets WHERE Locked = '1' AND UserID = 1"), 1);
    }
};

TEST_P(TimesheetMoves, TheBoundMessagesAtBothEnds) {
    Open_At(1);
    struct Step {
        const char* movement;
        const char* button;
        long reached;
        const char* message;  // "" for none
    };
    // The order matters, as each step starts from the week the one before reached. Monthly goes
    // four weeks at a time, 1 to 5 to 9; the next would be 13, past the last week, so it stops at
    // 10 with the message.
    const Step steps[] = {
        {"Weekly", "cmdPrevious", 1, msg::kEarliest},
        {"Weekly", "cmdFirst", 1, msg::kAlready_First},
        {"Monthly", "cmdNext", 5, ""},
        {"Monthly", "cmdNext", 9, ""},
        {"Monthly", "cmdNext", 10, msg::kLatest},
        {"Weekly", "cmdLast", 10, msg::kAlready_Last},
        {"Quarterly", "cmdPrevious", 1, msg::kEarliest},
        {"Annually", "cmdNext", 10, msg::kLatest},
        {"Weekly", "cmdPrevious", 9, ""},
        {"Weekly", "cmdFirst", 1, ""},
        {"Weekly", "cmdLast", 10, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.movement) + " " + s.button + " to W" + std::to_string(s.reached));
        boxes_.Clear();
        Movement(s.movement);
        Press_Button(s.button);
        EXPECT_EQ(Prompts(), *s.message ? std::vector<std::string>{s.message} : std::vector<std::string>{});
        Expect_On(s.reached);
    }
    // The table ends with cmdLast, and the window remembers that as its latest movement.
    EXPECT_EQ(window_->Last_Movement(), "Last");
    EXPECT_EQ(Count("tblTimesheets"), 10) << "no move but weekly next makes a week";
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetMoves, WeeklyNextPastTheLastWeekMakesAndLocksANewWeek) {
    frmTimesheet& w = Open_At(10);
    Movement("Weekly");
    Press_Button("cmdNext");
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Count("tblTimesheets"), 11);
    const long made = w.TimesheetID();
    EXPECT_EQ(made, 11);
    // One week after W10, which is Monday 4 March.
    EXPECT_EQ(w.Timesheet_Date(), vb::DateSerial(2024, 3, 11));
    EXPECT_TRUE(Locked_By(made, kUser));
    EXPECT_FALSE(Locked_By(10, kUser));
    EXPECT_EQ(Value("SELECT TimesheetID FROM tblUserLastTimesheet WHERE UserID = 1"), "11");
}

TEST_P(TimesheetMoves, AReadOnlyWindowOnTheLastWeekIgnoresNext) {
    Cn().Execute("DELETE FROM tblFormPermissions");
    Grant_Form(1);
    frmTimesheet& w = Open_At(10);
    ASSERT_TRUE(w.ReadOnly());
    Movement("Weekly");
    // The handler is called directly, so the result does not depend on whether the button is
    // enabled.
    w.cmdNext_Click();
    EXPECT_EQ(Count("tblTimesheets"), 10);
    Expect_On(10);
    EXPECT_TRUE(boxes_.Boxes().empty());
    // Weekly next past the last week makes nothing for it even when asked directly.
    EXPECT_FALSE(w.Move_Timesheet(2));
    EXPECT_EQ(Count("tblTimesheets"), 10);
}

TEST_P(TimesheetMoves, ATargetHeldByAnotherUserIsRefusedWithNothingSaved) {
    Book(9, 0, 1, 60);
    frmTimesheet& w = Open_At(9);
    Type_Time(0, 2, "1");
    ASSERT_TRUE(w.Updates());
    // Taken after typing but before the move: the typed hour is still on screen only, so this
    // holds just the booked entry.
    const std::string rows = Stored(9);
    // The lock is placed once the window is open, as if the other user had taken week 10 in the
    // meantime.
    Lock(10, kOther);
    Movement("Weekly");
    Press_Button("cmdNext");
    EXPECT_EQ(Prompts(), std::vector<std::string>{msg::kTarget_Locked});
    Expect_On(9);
    EXPECT_TRUE(Locked_By(10, kOther));
    EXPECT_EQ(Stored(9), rows);
    EXPECT_TRUE(w.Updates());
    EXPECT_EQ(Text(0, Day(2)), "01:00");

    // Taken between the check and the move: the lock is tried first, and
    // the week held stays held.
    boxes_.Clear();
    EXPECT_FALSE(w.Move_Timesheet(2));
    EXPECT_EQ(Prompts(), std::vector<std::string>{msg::kTarget_Locked});
    Expect_On(9);
    EXPECT_TRUE(Locked_By(10, kOther));
}

TEST_P(TimesheetMoves, AWeekThatDoesNotExistIsNeverOpened) {
    // Leaves a gap between weeks 4 and 6. The move back from 6 has to report the missing week and
    // not skip on to 4.
    Cn().Execute("DELETE FROM tblTimesheets WHERE TimesheetID = 5");
    frmTimesheet& w = Open_At(6);
    Movement("Weekly");
    Press_Button("cmdPrevious");
    EXPECT_EQ(Prompts(), std::vector<std::string>{"TimeSheet No Longer Exists."});
    Expect_On(6);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_NE(w.TimesheetID(), 0);
}

TEST_P(TimesheetMoves, TheBlankLineWarningDropsLinesWithoutTimeOnlyOnYes) {
    Book(9, 0, 1, 60);
    Book(9, 1, 1, 0, 1001);  // a line without time
    frmTimesheet& w = Open_At(9);
    ASSERT_EQ(w.m_intNumRows, 2);
    // Gives the window a pending change, so that leaving the week involves a save and with it the
    // blank-line question.
    Type_Time(0, 2, "1");
    Movement("Weekly");

    boxes_.Queue(vb::vbNo);
    Press_Button("cmdNext");
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, msg::kWarning);
    EXPECT_EQ(boxes_.Last().title, msg::kWarning_Title);
    // The whole value is compared, so the second button, No, must stay the default: pressing Enter
    // by habit does not drop a line.
    EXPECT_EQ(boxes_.Last().buttons, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    Expect_On(9);
    // After No, both the empty line and the typed hour are still there for the user to go on with.
    EXPECT_EQ(w.m_intNumRows, 2);
    EXPECT_TRUE(w.Updates());

    boxes_.Clear();
    boxes_.Queue(vb::vbYes);
    Press_Button("cmdNext");
    EXPECT_EQ(boxes_.Count(), 1);
    Expect_On(10);
    EXPECT_EQ(Stored(9), "0/60/;0/60/;") << "the line without time is gone";
}

TEST_P(TimesheetMoves, AMoveWithPendingChangesRunsTheChecksBeforeItSaves) {
    Book(9, 0, 1, 60);
    // A time budget this low, marked 'Stop', is broken by the week's hours, so the checks refuse
    // the move.
    Cn().Execute("UPDATE tblTasks SET BudgetTime = 1, BudgetStopIndicator = 'Stop' WHERE TaskID = 1000");
    frmTimesheet& w = Open_At(9);
    Type_Time(0, 2, "1");
    const std::string rows = Stored(9);
    Movement("Weekly");
    w.Move_Next();
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt.rfind(msg::kValidation_Failures, 0), 0u);
    Expect_On(9);
    EXPECT_EQ(Stored(9), rows);
    EXPECT_TRUE(w.Updates());
    // A refused move must not leave the loading flag set behind it.
    EXPECT_FALSE(w.m_blnLoading);
}

TEST_P(TimesheetMoves, TheListOfEarlierWeeksSaysItIsNotAvailableYet) {
    frmTimesheet& w = Open_At(10);
    Press_Button("cmdPreviousTSList");
    EXPECT_EQ(Prompts(), std::vector<std::string>{"The Previous Timesheets window is not available yet."});
    Expect_On(10);
    (void)w;
}

// Each move is repeated on every engine, since locks and new weeks depend on what the database
// does.
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetMoves, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

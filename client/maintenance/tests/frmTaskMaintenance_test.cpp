// The task window on both engines: a new task needs a phase or the Global
// box, and a name free in its phase or among all tasks; the completion
// flag, date and action as stored and as the timesheet check reads them;
// a global task shown; a task loaded by the search ending New mode; the
// pages and captions of the tabs; read-only mode.
#include <gtest/gtest.h>

#include "Maintenance_Fixture.h"
#include "frmTaskMaintenance.h"
#include "services/core/clsSystemManager.h"
#include "services/timesheets/colTCResponses.h"
#include "services/timesheets/colTSTaskComplete.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "vb/Date.h"

namespace {

using maintenance_test::Maintenance_Test;

// Fixture for the task window. Place picks from the top of the hierarchy down, since each search
// is narrowed by the choice above it. It leaves phase 100, Design, which already holds the task
// Draw.
class TaskWindow : public Maintenance_Test {
protected:
    // Client Acme, project Alpha, phase Design chosen.
    void Place(frmTaskMaintenance& w) {
        Search_Pick(w, "cmdSearchClient", "Acme");
        Search_Pick(w, "cmdSearchProject", "Alpha");
        Search_Pick(w, "cmdSearchPhase", "Design");
    }
};

// Walks one new task through its refusals: no phase, a global name in use, and a name in use
// within the phase. New mode lasts throughout, so the typed name carries over from step to step.
TEST_P(TaskWindow, ANewTaskNeedsAPhaseOrAGlobalNameNoTaskHas) {
    frmTaskMaintenance window(session_);
    Open<frmTaskMaintenance>(window, [&](frmTaskMaintenance& w) {
        ui::test::Click(Button(w, "cmdNew"));
        ui::test::Type(Box(w, "txtTaskName"), "Draw");
        // Apply is pressed from another tab on purpose. The control to be focused sits on tab 0,
        // so the window has to turn back to that page first.
        w.Tab_Control().Tab(2);
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(), "Please select a phase to which this task applies or make it a global task.");
        EXPECT_EQ(w.Tab_Control().Tab(), 0);
        EXPECT_EQ(Focused(), "cmdSearchPhase");

        ui::test::Click(C<ui::CheckBox>(w, "chkGlobal"));
        EXPECT_FALSE(Button(w, "cmdSearchPhase").isEnabled());
        // Matches Draw apart from case and blanks. Draw belongs to a phase and is not global, yet
        // it blocks the name: a global task is checked against all tasks, unlike a global phase,
        // which is checked against global ones only.
        ui::test::Retype(Box(w, "txtTaskName"), " draw ");
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(), "This global task already exists in the system. Please type in a unique task name.");

        // The second click unticks the box, which gives back the place searches that Place needs.
        ui::test::Click(C<ui::CheckBox>(w, "chkGlobal"));
        Place(w);
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(),
                  "This task already exists in the system for this phase.  Please type in a unique task name.");
        // The task is still unsaved when the window closes, so the question about saving it needs
        // an answer ready.
        boxes_.Queue(vb::vbNo);
    });
}

// The flag, the date and the action the window stores are what the
// timesheet's check reads.
TEST_P(TaskWindow, TheCompletionAsStoredDecidesTheTimesheetCheck) {
    struct Case {
        const char* name;
        const char* action;  // "" leaves the combo's "Stop" unpicked
        bool complete;
    };
    // Expected results in the timesheet check: Snag warns with type 2, Punch gives type 1, Close
    // stops with type 0, and Open gives nothing although it has an action, because it is not
    // complete.
    const Case cases[] = {{"Snag", "Warn", true}, {"Punch", "Future", true}, {"Close", "", true}, {"Open", "Warn", false}};
    frmTaskMaintenance window(session_);
    Open<frmTaskMaintenance>(window, [&](frmTaskMaintenance& w) {
        Place(w);
        // Place is called once for all four: New after a saved task keeps the chosen phase, or the
        // next Apply would ask for one.
        for (const Case& c : cases) {
            ui::test::Click(Button(w, "cmdNew"));
            ui::test::Type(Box(w, "txtTaskName"), c.name);
            auto& picker = C<ui::DTPicker>(w, "dtmTaskCompleteDate");
            if (c.complete) ui::test::Click(C<ui::CheckBox>(w, "chkTaskComplete"));
            EXPECT_EQ(picker.isEnabled(), c.complete);
            // Set even for Open, whose picker is disabled, so that the empty date stored for it
            // later shows that the flag decides and not the picker.
            picker.Value(vb::Variant(vb::DateSerial(2024, 5, 1)));
            // An empty string starts with its terminating zero, so the test is false for Close and
            // its combo is left as New set it.
            if (*c.action) C<ui::ImageCombo>(w, "imgcboComplete").Select(QString::fromLatin1(c.action));
            boxes_.Clear();
            ui::test::Click(Button(w, "cmdApply"));
            EXPECT_EQ(boxes_.Count(), 0) << c.name << ": " << Last_Prompt();
        }
    });
    // Looks up the id the database gave a task. The name is pasted into the SQL unescaped, which
    // works for these fixed names without quotes.
    auto id = [&](const char* name) {
        return Count(std::string("SELECT TaskID FROM tblTasks WHERE TaskName = '") + name + "'");
    };
    EXPECT_EQ(vb::CDate(Cn().Execute("SELECT TaskCompleteDate FROM tblTasks WHERE TaskName = 'Snag'")[0]),
              vb::DateSerial(2024, 5, 1));
    EXPECT_EQ(Text_Of("SELECT TaskCompleteDate FROM tblTasks WHERE TaskName = 'Open'"), "");
    // An action nobody picked is stored as empty. The check further down still treats it as a
    // stop, so empty and Stop must go on meaning the same.
    EXPECT_EQ(Text_Of("SELECT StopIndicator FROM tblTasks WHERE TaskName = 'Close'"), "");

    auto used = std::make_shared<colTSTaskComplete>();
    // The tasks are used on 6 May, five days after the completion date of 1 May. The order
    // matters, as the responses are read back by position.
    for (const char* name : {"Snag", "Punch", "Close", "Open"}) used->Add(id(name), vb::DateSerial(2024, 5, 6), name);
    auto responses = gobjSystemManager->Timesheet_TaskComplete_Action_Validation(used);
    ASSERT_TRUE(responses);
    // Fatal, since items 1 to 3 are read next. Positions count from 1, and Open, added last, takes
    // none.
    ASSERT_EQ(responses->Count(), 3) << "an open task gives none";
    EXPECT_EQ(responses->Item(1L)->Message, "Warning, task Snag is complete.");
    EXPECT_EQ(responses->Item(1L)->TC_Type, 2);
    EXPECT_EQ(responses->Item(2L)->TC_Type, 1);
    EXPECT_EQ(responses->Item(3L)->Message, "Task Close is complete and can't be used.");
    EXPECT_EQ(responses->Item(3L)->TC_Type, 0);
}

TEST_P(TaskWindow, UntickingCompleteStoresNoDate) {
    // Completed directly in the table before the window loads it, so the test starts from a stored
    // date and not from one typed in the same session.
    Cn().Execute("UPDATE tblTasks SET TaskComplete = 1, TaskCompleteDate = '2024-05-01 00:00:00' WHERE TaskID = 1000");
    frmTaskMaintenance window(session_);
    Open<frmTaskMaintenance>(window, [&](frmTaskMaintenance& w) {
        Place(w);
        Search_Pick(w, "cmdSearch", "Draw");
        auto& complete = C<ui::CheckBox>(w, "chkTaskComplete");
        EXPECT_EQ(complete.Value(), 1);
        EXPECT_EQ(C<ui::DTPicker>(w, "dtmTaskCompleteDate").Value().Date(), vb::DateSerial(2024, 5, 1));
        // Clears the flag only; the picker is not touched, so the save has to drop the date by
        // itself.
        ui::test::Click(complete);
        ui::test::Click(Button(w, "cmdOK"));
    });
    EXPECT_EQ(Count("SELECT TaskComplete FROM tblTasks WHERE TaskID = 1000"), 0);
    EXPECT_EQ(Text_Of("SELECT TaskCompleteDate FROM tblTasks WHERE TaskID = 1000"), "");
}

TEST_P(TaskWindow, AGlobalTaskShowsNoPlaceAndOffersNoPlaceSearch) {
    frmTaskMaintenance window(session_);
    Open<frmTaskMaintenance>(window, [&](frmTaskMaintenance& w) {
        Pick_Under("Global Tasks", "Holiday");  // no phase chosen: the tree
        Click_Back(w, "cmdSearch");
        EXPECT_EQ(Box(w, "txtTaskName").Text(), "Holiday");
        // The place boxes must be empty and their searches off together, or a place could be
        // chosen for a task that belongs to none.
        for (const char* box : {"txtClient", "txtProject", "txtPhase"}) EXPECT_EQ(Box(w, box).Text(), "") << box;
        for (const char* button : {"cmdSearchClient", "cmdSearchProject", "cmdSearchPhase"})
            EXPECT_FALSE(Button(w, button).isEnabled()) << button;
        EXPECT_EQ(C<ui::CheckBox>(w, "chkGlobal").Value(), 1);
        EXPECT_FALSE(C<ui::CheckBox>(w, "chkGlobal").isEnabled());
    });
}

// A task the search loads after New is a stored task: a phase chosen then
// drops it instead of moving it on screen.
TEST_P(TaskWindow, ATaskFoundAfterNewEndsNewMode) {
    frmTaskMaintenance window(session_);
    Open<frmTaskMaintenance>(window, [&](frmTaskMaintenance& w) {
        Place(w);
        ui::test::Click(Button(w, "cmdNew"));
        EXPECT_TRUE(w.m_blnNewMode());
        Pick("Draw");
        // The handler is called directly, so this step does not hang on whether the button is
        // enabled during New.
        w.cmdSearch_Click();
        EXPECT_FALSE(w.m_blnNewMode());
        EXPECT_FALSE(C<ui::CheckBox>(w, "chkGlobal").isEnabled());
        // With New mode over, choosing Build must let the task go. Were the mode still on, Draw
        // would be taken for a new task and given the phase Build.
        Search_Pick(w, "cmdSearchPhase", "Build");
        EXPECT_EQ(w.m_objTask(), nullptr) << "dropped, not moved";
        EXPECT_EQ(Box(w, "txtPhase").Text(), "Build");
    });
    // Phase 100 is Design: the stored task has not moved.
    EXPECT_EQ(Count("SELECT PhaseId FROM tblTasks WHERE TaskID = 1000"), 100);
}

TEST_P(TaskWindow, EachTabShowsItsPageAndTheGeneralCaptionsLoseTheirKeysButComplete) {
    frmTaskMaintenance window(session_);
    Open<frmTaskMaintenance>(window, [&](frmTaskMaintenance& w) {
        EXPECT_EQ(w.Width(), 7320);
        // Reads the position at the time of the call, so the same helper serves before and after
        // the tab changes.
        auto index = [&](const char* name) { return ui::TabIndex(C<QWidget>(w, name)); };
        EXPECT_EQ(index("chkActive"), 18);
        EXPECT_EQ(index("cmdApply"), 22);
        EXPECT_TRUE(ui::TabStop(C<QWidget>(w, "imgcboComplete")));
        EXPECT_FALSE(ui::TabStop(C<QWidget>(w, "txtPhase")));
        EXPECT_EQ(C<QLabel>(w, "lblPhase").text(), "Ph&ase:");
        ui::test::Click(Button(w, "cmdNew"));
        w.Tab_Control().Tab(1);
        EXPECT_TRUE(C<QWidget>(w, "picNotes").isVisible());
        EXPECT_FALSE(C<QWidget>(w, "picGeneral").isVisible());
        EXPECT_EQ(C<QLabel>(w, "lblTask").text(), "Task:");
        EXPECT_EQ(C<ui::CheckBox>(w, "chkTaskComplete").Caption(), "C&omplete:");
        EXPECT_EQ(index("txtNotes"), 2);
        // Apply was 22 on tab 0 and is 6 here: the tab order is numbered anew for each page, and
        // fields of the hidden page such as txtTaskName stop taking the Tab key.
        EXPECT_EQ(index("cmdApply"), 6);
        EXPECT_FALSE(ui::TabStop(C<QWidget>(w, "txtTaskName")));
    });
}

TEST_P(TaskWindow, AReadOnlyUserSearchesEverywhereAndChangesNothing) {
    Permit("frmTaskMaintenance", 1);
    frmTaskMaintenance window(session_);
    Open<frmTaskMaintenance>(window, [&](frmTaskMaintenance& w) {
        EXPECT_EQ(w.Caption(), "Task Maintenance (Read Only)");
        Place(w);
        Search_Pick(w, "cmdSearch", "Draw");
        EXPECT_EQ(Box(w, "txtTaskName").Text(), "Draw");
        // Locked boxes refuse typing, while the check box, combo, picker and budget control below
        // are disabled as a whole.
        for (const char* box : {"txtTaskName", "txtDescription", "txtStdCostCode"}) EXPECT_TRUE(Box(w, box).Locked()) << box;
        EXPECT_FALSE(C<ui::CheckBox>(w, "chkTaskComplete").isEnabled());
        EXPECT_FALSE(C<ui::ImageCombo>(w, "imgcboComplete").isEnabled());
        EXPECT_FALSE(C<ui::DTPicker>(w, "dtmTaskCompleteDate").isEnabled());
        EXPECT_FALSE(C<QWidget>(w, "utlBudgets1").isEnabled());
        EXPECT_FALSE(Button(w, "cmdStdCstSrch").isEnabled());
        EXPECT_FALSE(Button(w, "cmdNew").isEnabled());
        EXPECT_FALSE(Button(w, "cmdApply").isEnabled());
        ui::test::Click(Button(w, "cmdCancel"));
    });
    // Neither the searches nor Cancel may raise a message, so nothing was seen as changed.
    EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
}

// Supplies the engines; without it GoogleTest has no parameters to run these tests with.
INSTANTIATE_TEST_SUITE_P(Engines, TaskWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

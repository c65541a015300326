// The entry dialog on the offscreen platform, on both engines, driven as a
// user would: adding lines (a resource's default, nothing picked, a
// missing element, pick-only use), the client change and the global phase
// and task, editing a cell of the week and writing it back, a read-only
// week, the stopwatch by fired ticks and by typed times, the close
// questions, rates and current values, the day's expenses, the tabs a
// user may open, the charges-to-date window, and the week's lines after
// inserts.
#include <cstdlib>

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "TS_Fixture.h"
#include "Window_Catalog.h"
#include "frmChargesToDate.h"
#include "frmTaskSelection.h"
#include "frmTimesheet.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "ui/CheckBox.h"
#include "ui/DataGrid.h"
#include "ui/Frame.h"
#include "ui/ProgressBar.h"
#include "ui/SSTab.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

namespace {

using ts_test::Long_Param;
using ts_test::Text_Param;

// The claim list as the dialog meets it: seven presets by name.  Shown, it
// records them and books a claim of 12.5 on that day, as a user adding
// one there would.
class Fake_View_Expenses : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool AddingForTimeSheetEntry MEMBER adding)
    Q_PROPERTY(QDate TimeSheetEntryDate MEMBER date)
    Q_PROPERTY(int PresetResourceId MEMBER resource)
    Q_PROPERTY(int PresetClientId MEMBER client)
    Q_PROPERTY(int PresetProjectId MEMBER project)
    Q_PROPERTY(int PresetPhaseId MEMBER phase)
    Q_PROPERTY(int PresetTaskId MEMBER task)

public:
    // Takes the test's own check as a callback instead of building it in, so one fake serves
    // whatever presets a test expects. The callback is moved in and kept for the window's life,
    // and what it captures by reference must still exist when the window loads.
    explicit Fake_View_Expenses(std::function<void(Fake_View_Expenses&)> on_show) : on_show_(std::move(on_show)) {
        setObjectName(QStringLiteral("frmViewExpenses"));
    }
    // These start at false, a null date and 0, so a preset the dialog does not hand over shows up
    // as a mismatch in the callback's expectations rather than as a leftover value.
    bool adding = false;
    QDate date;
    int resource = 0, client = 0, project = 0, phase = 0, task = 0;

protected:
    // Runs while the window loads, after the opener has set the properties and while the window
    // still exists, so the callback can read the presets and book a claim before control goes back
    // to the dialog.
    void Form_Load() override { on_show_(*this); }

private:
    std::function<void(Fake_View_Expenses&)> on_show_;
};

// The fixture for the tests that need a database, run once for each engine. Besides the seeded
// data, its shared state is the four pick members: a test sets one, clicks the matching search
// button, and the finder given to the dialog answers with that record.
class TaskSelection : public ts_test::Timesheet_Window_Test {
protected:
    void SetUp() override {
        Timesheet_Window_Test::SetUp();
        // A skip or a fatal failure in the base set-up returns from the base function only.
        // Without this check the inserts below would run against a session that was never made
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Level 2 here is the starting point. Tests about permissions change these rows with an
        // UPDATE or delete them first, because Grant inserts a row and does not replace one.
        for (const char* key : {"frmTaskSelectionTab2", "frmTaskSelectionTab3", "frmViewExpenses"}) Grant(key, 2);
        Add_Client(2, "Beta");
        Add_Project(20, 2, "Bridge");
        // The 0 in the second place is the project, so the phase belongs to none; a task with 0
        // there has no phase. The client-change test depends on the contrast with phase 100 and
        // task 1000, which hang under project 10.
        Add_Phase(200, 0, "Admin", "1", "1");  // a global phase
        Add_Task(2000, 200, "Meetings");       // a task under it
        Add_Task(2001, 0, "Travel", "1", "1");  // a global task
        // The tests below count on what this gives the seeded task: 60 an hour charged and 30 an
        // hour cost.
        Default_Rates();
    }

    void Grant(const char* key, long level) {
        Insert("tblFormPermissions", {{"UserId", kUser}, {"FormId", std::string(key)}, {"PermissionLevel", level}});
    }

    // State 0, the default, gives a week that can be edited. The read-only test passes other
    // states.
    frmTimesheet& Open(long state = 0) { return Open_Week(2, state); }

    // The finders answer with the record of the id the test set (none for 0).
    long pick_client = 0, pick_project = 0, pick_phase = 0, pick_task = 0;
    // The lambdas ignore all search arguments and capture the fixture, so a pick is read when the
    // button is clicked and not when the finders are built. A test can therefore change a pick
    // between two clicks on the same dialog. They also hold a reference to the session's manager,
    // which has to outlive the dialog.
    frmTaskSelection::Finders Finders() {
        frmTaskSelection::Finders f;
        clsSystemManager& m = *session_.SystemManager;
        f.Client = [this, &m](bool, bool, int, long) { return pick_client ? m.Client_Get(pick_client) : nullptr; };
        f.Project = [this, &m](long, bool, bool, int, long) { return pick_project ? m.Project_Get(pick_project) : nullptr; };
        f.Phase = [this, &m](long, bool, bool, bool, int, long, bool) { return pick_phase ? m.Phase_Get(pick_phase) : nullptr; };
        f.Task = [this, &m](long, bool, bool, int, long, bool) { return pick_task ? m.Task_Get(pick_task) : nullptr; };
        return f;
    }
    // Without an owner there is no timesheet window behind the dialog, which suits tests that look
    // at the dialog alone; tests that count inserted lines pass one. The finders go in before the
    // caller loads the dialog or clicks a search button.
    std::unique_ptr<frmTaskSelection> Dialog(frmTimesheet* owner = nullptr) {
        auto dialog = std::make_unique<frmTaskSelection>(session_, owner);
        dialog->Use_Finders(Finders());
        return dialog;
    }
    // A cell of the line Acme / Alpha / Design / Build holding an hour, in
    // edit mode; `before` sets what else the caller passes.
    std::unique_ptr<frmTaskSelection> Edit_Dialog(const std::function<void(frmTaskSelection&)>& before = {}) {
        // All values are set before Load_Mode, as the timesheet window would do it, because
        // loading is what turns them into box contents. Values set this way count as the stored
        // state and not as edits, so Updates is still false after the load.
        auto d = Dialog();
        d->ClientId(1);
        d->ProjectID(10);
        d->PhaseId(100);
        d->TaskID(1000);
        // This hour is what the duration box goes back to showing in the stopwatch table below
        // whenever the typed times give no new duration.
        d->Timesheet_Time(QStringLiteral("01:00"));
        // Runs after the standard values and before the load, so a test can override any of them
        // as well as add rates, a date or custom values.
        if (before) before(*d);
        // Mode 1 edits an existing cell; the tests that add a line load with mode 2.
        d->Load_Mode(1);
        return d;
    }
    // The order is part of the contract: client, project, phase, task. A client change clears the
    // project and may clear the phase and task, so picking the client last would undo the others.
    // The picks stay set afterwards, and a later click on a button returns the same record unless
    // the test changes its pick.
    void Pick_All(frmTaskSelection& d, long client, long project, long phase, long task) {
        pick_client = client;
        d.cmdClientSearch_Click();
        pick_project = project;
        d.cmdProjectSearch_Click();
        pick_phase = phase;
        d.cmdPhaseSearch_Click();
        pick_task = task;
        d.cmdTaskSearch_Click();
    }

    // Changes the default line stored on the resource. It has to run before the add dialog opens,
    // since that is when the dialog fills itself from the default.
    void Set_Default(long client, long project, long phase, long task) {
        Cn().Execute("UPDATE tblResources SET Default_ClientID = ?, Default_ProjectID = ?, Default_PhaseID = ?, "
                     "Default_TaskID = ? WHERE ResourceId = ?",
                     {Long_Param(client), Long_Param(project), Long_Param(phase), Long_Param(task), Long_Param(kResource)});
    }

    // Shows the dialog to the user: active, with the focus in `box`.
    static void Focus(frmTaskSelection& d, QWidget& box) {
        QApplication::setActiveWindow(&d);
        // An ASSERT in a helper leaves only the helper. If the window never becomes active the
        // failure is recorded, but the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        box.setFocus(Qt::OtherFocusReason);
        // Lets the pending focus events be delivered now, so the box really has the focus before
        // keys are sent to it.
        QApplication::processEvents();
    }
    // Replaces the whole content by selecting it and pressing Backspace, which also makes an empty
    // text work: nothing is typed and the box stays empty. The focus remains in the box, so
    // Validate has not run yet; call Leave, or type into another box, before checking reformatted
    // or computed values.
    static void Type_Into(frmTaskSelection& d, ui::TextBox& box, const QString& text) {
        Focus(d, box);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }
    // Moves the focus on, as Tab would: the box left raises Validate.
    static void Leave(QWidget& to) {
        to.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // The single click first makes the cell current. The double click then goes to the viewport,
    // at the centre of the cell's rectangle in viewport coordinates, because the viewport is what
    // receives the grid's mouse events.
    void Double_Click(int row, int col) {
        Click(row, col);
        QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(Grid().Model().index(row, col)).center());
    }
    // Looks the column up by name on each call, so the tests do not depend on the order of the
    // grid's columns.
    int Col(const char* name) { return Grid().Columns(name).Index(); }
    QString Cell(int row, const char* name) { return Text(row, Col(name)); }
};

// ---- adding lines ----

TEST_P(TaskSelection, OkWithACompleteResourceDefaultAddsThatLineAtOnceAndCloses) {
    Set_Default(1, 10, 100, 1000);
    frmTimesheet& w = Open();
    bool apply_enabled = false;
    // The handler is registered before the call that opens the dialog, because that call does not
    // return until the dialog closes. Whatever the test does as the user therefore happens inside
    // the handler, and each handler has to close the dialog.
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        auto& d = dynamic_cast<frmTaskSelection&>(f);
        apply_enabled = d.cmdApply().isEnabled();
        EXPECT_EQ(d.txtClient().Text(), "Acme");
        EXPECT_EQ(d.txtTask().Text(), "Build");
        EXPECT_EQ(d.Caption(), "Add Task to Timesheet");
        // isHidden asks whether the frame itself was hidden. isVisible would also be false merely
        // because a parent is not on screen.
        EXPECT_TRUE(d.fraCellInformation().isHidden());
        d.cmdOK().click();
        EXPECT_FALSE(d.isVisible());
    });
    w.Add_Task_To_Grid();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(apply_enabled);
    ASSERT_EQ(w.m_intNumRows, 1);
    EXPECT_EQ(Cell(0, "ClientID"), "1");
    EXPECT_EQ(Cell(0, "TaskID"), "1000");
    EXPECT_EQ(Cell(0, "Project"), "Alpha");
    EXPECT_EQ(Cell(0, "OverTime"), "N");
    // The added line is not saved yet, so the week must count as changed.
    EXPECT_TRUE(w.Updates());
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(TaskSelection, OkWithNothingPickedClosesSilentlyAndAddsNothing) {
    // With no element picked, OK is a plain close. One picked element is enough to change that, as
    // the next test shows.
    frmTimesheet& w = Open();
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        auto& d = dynamic_cast<frmTaskSelection&>(f);
        d.cmdOK().click();
        EXPECT_FALSE(d.isVisible());
    });
    w.Add_Task_To_Grid();
    EXPECT_EQ(w.m_intNumRows, 0);
    EXPECT_EQ(boxes_.Count(), 0);
    EXPECT_FALSE(w.Updates());
}

TEST_P(TaskSelection, ApplyAndOkWithOnlyAClientPickedAskForTheProjectAndStayOpen) {
    frmTimesheet& w = Open();
    auto d = Dialog(&w);
    d->Load_Mode(2);
    // Shown modeless so that control comes back to the test, which can then click and look at the
    // dialog in turn without a driver handler.
    d->Show_Modeless();
    pick_client = 1;
    d->cmdClientSearch_Click();
    d->cmdApply_Click();
    d->cmdOK_Click();
    // One box from Apply and one from OK: both go through the same check, and it names the first
    // missing element in the order client, project, phase, task.
    ASSERT_EQ(boxes_.Count(), 2);
    for (const auto& box : boxes_.Boxes()) {
        EXPECT_EQ(box.prompt, "Please select a project.");
        EXPECT_EQ(box.buttons, vb::vbExclamation);
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(w.m_intNumRows, 0);
    // With the project, the next missing element is named.
    pick_project = 10;
    d->cmdProjectSearch_Click();
    d->cmdOK_Click();
    EXPECT_EQ(boxes_.Last().prompt, "Please select a phase.");
    EXPECT_TRUE(d->isVisible());
}

TEST_P(TaskSelection, ChangingTheClientKeepsOnlyAGlobalPhaseAndATaskThatIsGlobalOrUnderOne) {
    struct Case {
        const char* name;
        long phase, task;
        long phase_after, task_after;
    };
    // All three cases move from client 1 to client 2. Phase 100 belongs to project 10 and is
    // dropped, and task 1000 goes with it. Phase 200 has project 0, so it stays and keeps its task
    // 2000. Task 2001 has no phase, so it survives even when phase 100 is dropped.
    const Case cases[] = {
        {"a phase and task of the project", 100, 1000, 0, 0},
        {"a global phase and its task", 200, 2000, 200, 2000},
        {"a phase of the project and a global task", 100, 2001, 0, 2001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Dialog();
        d->Load_Mode(2);
        Pick_All(*d, 1, 10, c.phase, c.task);
        ASSERT_TRUE(d->All_Elements_Defined());
        pick_client = 2;
        d->cmdClientSearch_Click();
        EXPECT_EQ(d->ClientId(), 2);
        EXPECT_EQ(d->txtClient().Text(), "Beta");
        // The project belongs to the old client and is cleared in each case. That alone keeps the
        // line incomplete, even where phase and task both survive.
        EXPECT_EQ(d->ProjectID(), 0);
        EXPECT_EQ(d->txtProject().Text(), "");
        EXPECT_EQ(d->PhaseId(), c.phase_after);
        EXPECT_EQ(d->TaskID(), c.task_after);
        EXPECT_EQ(d->txtTask().Text().isEmpty(), c.task_after == 0);
        EXPECT_FALSE(d->All_Elements_Defined());
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TaskSelection, PickingAGlobalPhaseKeepsTheChosenClientAndProject) {
    auto d = Dialog();
    d->Load_Mode(2);
    // Phase 200 carries project 0. The dialog must not copy that 0 over the chosen project 10, or
    // the line would become incomplete and could not be added.
    Pick_All(*d, 1, 10, 200, 2000);
    EXPECT_EQ(d->ClientId(), 1);
    EXPECT_EQ(d->ProjectID(), 10);
    EXPECT_EQ(d->GlobalPhase(), 1);
    EXPECT_TRUE(d->All_Elements_Defined());
}

TEST_P(TaskSelection, PickOnlyUseInsertsNothingAndLeavesUserCanceledFalseAfterOk) {
    frmTimesheet& w = Open();
    auto d = Dialog(&w);
    // Set before the load. The dialog has the timesheet window as its owner here, so the zero
    // lines at the end come from this switch and not from having nowhere to insert.
    d->CancelAddToTimesheet(true);
    d->Load_Mode(2);
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        auto& dialog = dynamic_cast<frmTaskSelection&>(f);
        // The flag starts as cancelled and OK turns it off, so a dialog closed by another route
        // still reads as cancelled to the caller.
        EXPECT_TRUE(dialog.UserCanceled());
        Pick_All(dialog, 1, 10, 100, 1001);
        dialog.cmdApply().click();
        dialog.cmdOK().click();
    });
    d->Show_Modal();
    EXPECT_FALSE(d->UserCanceled());
    EXPECT_TRUE(d->All_Elements_Defined());
    // What the favourites window reads back, by name.
    EXPECT_EQ(d->property("TaskID").toInt(), 1001);
    EXPECT_EQ(d->property("TaskName").toString(), "Analyse");
    EXPECT_EQ(d->property("ClientName").toString(), "Acme");
    EXPECT_EQ(w.m_intNumRows, 0);
    EXPECT_FALSE(w.Updates());
}

TEST_P(TaskSelection, AddingATaskAlreadyOnTheWeekAppendsASecondLineAndABlankRowAlwaysFollows) {
    Add_Entry({.line = 1, .day = 1, .minutes = 60});
    frmTimesheet& w = Open();
    ASSERT_EQ(w.m_intNumRows, 1);
    ASSERT_EQ(Grid().Rows(), 16);
    // The week starts with one line in a grid padded to 16 rows. Sixteen more lines make 17, at
    // rows 0 to 16, and the blank row after them at index 17 brings the grid to 18 rows.
    for (int i = 0; i < 16; ++i)
        w.Insert_Into_Grid(1, 10, 100, 1000, "Acme", "Alpha", "", "Design", "Build", "it's again", false);
    EXPECT_EQ(w.m_intNumRows, 17);
    EXPECT_EQ(Cell(1, "TaskID"), "1000");
    EXPECT_EQ(Cell(1, "Description"), "it's again");
    EXPECT_EQ(Cell(16, "TaskID"), "1000");
    // Past the padding, each line brings a blank row after it.
    EXPECT_EQ(Grid().Rows(), 18);
    EXPECT_EQ(Cell(17, "TaskID").trimmed(), "");
    EXPECT_EQ(Cell(17, "Project").trimmed(), "");
    EXPECT_TRUE(w.Updates());
}

// ---- editing a cell ----

TEST_P(TaskSelection, EditModeReceivesTheCellsStoredValuesAndApplyWritesThemBack) {
    Add_Entry({.line = 1, .day = 1, .minutes = 90, .note = "kept note", .udf1 = "u1"});
    frmTimesheet& w = Open();
    Click(0, Day(1));
    // Selecting the cell must not mark the week as changed; otherwise the check at the end would
    // prove nothing about the dialog.
    ASSERT_FALSE(w.Updates());
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        auto& d = dynamic_cast<frmTaskSelection&>(f);
        EXPECT_EQ(d.Caption(), "Edit Timesheet Entry");
        EXPECT_EQ(d.Task_Date(), "04 Mar 2024");
        EXPECT_EQ(d.Task_Date_Value(), Monday());
        EXPECT_EQ(d.txtDay().Text(), "Monday");
        // The stored span of 09:00 to 10:00 is one hour, yet the duration stays at the stored 90
        // minutes: loading does not recompute it from the times. The values fit the 90 minutes
        // too, 60 x 1.5 = 90 charged and 30 x 1.5 = 45 cost.
        EXPECT_EQ(d.Timesheet_Time(), "01:30");
        EXPECT_EQ(d.Duration(), "01:30");
        EXPECT_EQ(d.txtClient().Text(), "Acme");
        EXPECT_EQ(d.txtTask().Text(), "Build");
        EXPECT_FALSE(d.chkOvertime().isEnabled());
        EXPECT_EQ(d.UDF1(), "u1");
        EXPECT_EQ(d.txtUDF(1).Text(), "u1");
        EXPECT_EQ(d.ChargeRate(), "60.000");
        EXPECT_EQ(d.txtChargeRate().Text(), "60.000");
        EXPECT_EQ(d.CurrentCharge(), "90.000");
        EXPECT_EQ(d.txtCurrentCost().Text(), "45.000");
        EXPECT_EQ(d.StartTime(), "09:00");
        EXPECT_EQ(d.EndTime(), "10:00");
        EXPECT_EQ(d.txtStart().Text(), "09:00");
        EXPECT_FALSE(d.cmdApply().isEnabled());

        Type_Into(d, d.txtUDF(2), QStringLiteral("second"));
        Type_Into(d, d.txtChargeRate(), QStringLiteral("12.5"));
        Leave(d.txtCostRate());
        EXPECT_EQ(d.txtChargeRate().Text(), "12.500");
        // The current charge follows as soon as the rate box is left, still on the old duration:
        // 12.5 x 1.5 hours = 18.75.
        EXPECT_EQ(d.txtCurrentCharge().Text(), "18.750");
        Type_Into(d, d.txtStart(), QStringLiteral("22:30"));
        Type_Into(d, d.txtEnd(), QStringLiteral("01:15"));
        Type_Into(d, d.txtPaused(), QStringLiteral("00:15"));
        Leave(d.txtStart());
        // An end before the start means the span crosses midnight. From 22:30 to 01:15 is 165
        // minutes, less the 15 paused leaves 150, which is 02:30.
        EXPECT_EQ(d.txtDuration().Text(), "02:30");
        EXPECT_EQ(d.Duration(), "02:30");
        EXPECT_TRUE(d.cmdApply().isEnabled());
        d.cmdApply().click();
        EXPECT_FALSE(d.cmdApply().isEnabled());
        d.cmdOK().click();
    });
    w.Initialise_TaskSelection_Form_For_Edit();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Text(0, Day(1)), "02:30");
    EXPECT_EQ(Cell(0, "Totals"), "02:30");
    const TS_Cell cell = Record(0, Day(1));
    // The new duration is charged at the rates, not at what 01:30 came to.
    EXPECT_EQ(cell.ChargeRate.toDouble(), 12.5);
    // 150 minutes are 2.5 hours, so 12.5 x 2.5 = 31.25 charged and 30 x 2.5 = 75 cost.
    EXPECT_EQ(cell.CurrentCharge.toDouble(), 31.25);
    EXPECT_EQ(cell.CostRate.toDouble(), 30.0);
    EXPECT_EQ(cell.CurrentCost.toDouble(), 75.0);
    EXPECT_EQ(cell.UDF1, "u1");
    EXPECT_EQ(cell.UDF2, "second");
    EXPECT_EQ(cell.StartTime, "22:30");
    EXPECT_EQ(cell.EndTime, "01:15");
    EXPECT_EQ(cell.PauseTime, "00:15");
    EXPECT_EQ(cell.Note, "kept note");
    EXPECT_TRUE(w.Updates());
}

TEST_P(TaskSelection, ANoteTypedAfterTheDialogGaveAnEmptyDayItsTimeSurvivesApplyAndAReload) {
    Add_Entry({.line = 1, .day = 1, .minutes = 90});
    frmTimesheet& w = Open();
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        auto& d = dynamic_cast<frmTaskSelection&>(f);
        Type_Into(d, d.txtStart(), QStringLiteral("13:00"));
        Type_Into(d, d.txtEnd(), QStringLiteral("14:00"));
        Leave(d.txtStart());
        d.cmdOK().click();
    });
    Double_Click(0, Day(2));
    ASSERT_EQ(Text(0, Day(2)), "01:00");
    ui::MultiLine_TextBox& notes = w.txtNotes();
    // The notes box is checked without clicking the cell again, so the dialog's write-back itself
    // has to unlock it for a day that was empty until then.
    EXPECT_FALSE(notes.isReadOnly()) << "the day has its time now";
    QTest::keyClicks(&notes, "met the client");
    // Away and back: the note follows the day.
    Click(0, Day(1));
    EXPECT_EQ(notes.toPlainText(), "");
    Click(0, Day(2));
    EXPECT_EQ(notes.toPlainText(), "met the client");
    w.cmdApply().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Rows("SELECT TimeInMins, StartTime, EndTime, Notes FROM tblTimesheetData WHERE WorkDate = ?",
                   {services_test::Date_Param(vb::DateAdd("d", 1, Monday()))}),
              "60/13:00/14:00/met the client;");
    // Rebuilds the grid from the database, so the last check reads the note as it was saved and
    // not a copy still held by the old grid.
    w.Build_Timesheet_Grid(0);
    Click(0, Day(2));
    EXPECT_EQ(notes.toPlainText(), "met the client");
}

TEST_P(TaskSelection, TimeGivenThroughTheDialogIsChargedAtTheDefaultRatesWithTheChargingTabOnOrOff) {
    for (long charging : {0L, 2L}) {
        SCOPED_TRACE(charging);
        Cn().Execute("DELETE FROM tblTimesheetData");
        // Changes the row SetUp inserted. Level 0 closes the charging tab and level 2 opens it;
        // the saved figures must be the same in both passes.
        Cn().Execute("UPDATE tblFormPermissions SET PermissionLevel = ? WHERE FormId = 'frmTaskSelectionTab2'",
                     {Long_Param(charging)});
        Add_Entry({.line = 1, .day = 1, .minutes = 90});
        frmTimesheet& w = Open();
        driver_.On("frmTaskSelection", [&](ui::Form& f) {
            auto& d = dynamic_cast<frmTaskSelection&>(f);
            if (charging > 0) {
                EXPECT_EQ(d.txtChargeRate().Text(), "60.000") << "the rates the time will take";
            }
            Type_Into(d, d.txtStart(), QStringLiteral("09:00"));
            Type_Into(d, d.txtEnd(), QStringLiteral("16:30"));
            Leave(d.txtStart());
            d.cmdOK().click();
        });
        Double_Click(0, Day(3));
        w.cmdApply().click();
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        // From 09:00 to 16:30 is 450 minutes, or 7.5 hours: 7.5 x 60 = 450 charged and 7.5 x 30 =
        // 225 cost.
        EXPECT_EQ(Rows("SELECT TimeInMins, ChargeRate, CostRate, CurrentCharge, CurrentCost FROM tblTimesheetData "
                       "WHERE WorkDate = ?",
                       {services_test::Date_Param(vb::DateAdd("d", 2, Monday()))}),
                  "450/60/30/450/225;");
        // Closes this pass's window before the next pass clears the entries and opens the week
        // again.
        w.Unload();
    }
}

TEST_P(TaskSelection, AStoredDayWithoutRatesTakesTheDefaultsOnlyWhenItsTimeChanges) {
    Add_Entry({.line = 1, .day = 1, .minutes = 60});
    Add_Entry({.line = 1, .day = 2, .minutes = 60});
    // Both days now have an hour but no rates. The first then gets a new time and the second only
    // a custom value, which separates the two paths.
    Cn().Execute("UPDATE tblTimesheetData SET ChargeRate = 0, CostRate = 0, CurrentCharge = 0, CurrentCost = 0");
    frmTimesheet& w = Open();
    Type_Time(0, 1, QStringLiteral("2:00"));
    // The dialog changing only a custom value leaves the rates alone.
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        auto& d = dynamic_cast<frmTaskSelection&>(f);
        Type_Into(d, d.txtUDF(1), QStringLiteral("ref"));
        d.cmdOK().click();
    });
    Double_Click(0, Day(2));
    w.cmdApply().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // The first day went from 60 to 120 minutes and took the defaults: 2 x 60 = 120 charged, 2 x
    // 30 = 60 cost. The second kept its zeros, since filling in rates there would change the value
    // of time nobody touched.
    EXPECT_EQ(Rows("SELECT TimeInMins, ChargeRate, CostRate, CurrentCharge, CurrentCost, UDF1 FROM tblTimesheetData "
                   "ORDER BY WorkDate"),
              "120/60/30/120/60/;60/0/0/0/0/ref;");
}

TEST_P(TaskSelection, ACellOfAWeekWithSignOffOrApprovedOpensReadOnlyAndAnOpenOrRejectedOneEditable) {
    Add_Entry({.line = 1, .day = 1, .minutes = 90});
    for (long state : {1L, 4L, 5L, 6L}) {
        SCOPED_TRACE(state);
        const bool read_only = state != 6;
        Open(state);
        Click(0, Day(1));
        bool shown = false;
        driver_.On("frmTaskSelection", [&](ui::Form& f) {
            auto& d = dynamic_cast<frmTaskSelection&>(f);
            shown = true;
            EXPECT_EQ(d.Caption(), read_only ? "Edit Timesheet Entry (Read Only)" : "Edit Timesheet Entry");
            EXPECT_EQ(d.txtStart().isReadOnly(), read_only);
            EXPECT_EQ(d.txtChargeRate().isReadOnly(), read_only);
            EXPECT_EQ(d.txtUDF(1).isReadOnly(), read_only);
            EXPECT_EQ(d.cmdStartStop().isEnabled(), !read_only);
            // Tries to force the changed flag. In a read-only week the dialog refuses it, which
            // also keeps Apply disabled, so nothing can be written back by that route.
            d.Updates(true);
            EXPECT_EQ(d.Updates(), !read_only);
            EXPECT_EQ(d.cmdApply().isEnabled(), !read_only);
            d.Unload_For(ui::vbFormControlMenu);
        });
        // Queued before the dialog opens, for the save question that the editable pass meets
        // because its changed flag took. Answering No is why the cell still reads 01:30 there.
        boxes_.Queue(vb::vbNo);
        window_->Initialise_TaskSelection_Form_For_Edit();
        EXPECT_TRUE(shown);
        EXPECT_EQ(Text(0, Day(1)), "01:30");
        window_->Unload();
    }
}

TEST_P(TaskSelection, EditOnANameColumnOrABlankRowOpensNothing) {
    Add_Entry({.line = 1, .day = 1, .minutes = 90});
    frmTimesheet& w = Open();
    Grid().Row(0);
    Grid().Col(Col("Task"));
    w.Edit_Project_In_Grid();
    // On a name column nothing at all may open. After the blank row, further down, only the dialog
    // itself is ruled out, because the error window may be in the list by then.
    EXPECT_TRUE(driver_.Shown().isEmpty());
    // A blank row has no ids: the error window, and no dialog.
    Grid().Row(3);
    Grid().Col(Day(1));
    w.Edit_Project_In_Grid();
    EXPECT_FALSE(driver_.Shown().contains("frmTaskSelection"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(".frmTimesheet.Initialise_TaskSelection_Form_For_Edit"), std::string::npos);
}

TEST_P(TaskSelection, ADoubleClickOpensTheDialogToEditADayOrToAddOnABlankRow) {
    Add_Entry({.line = 1, .day = 1, .minutes = 90});
    Open();
    QStringList captions;
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        captions << f.Caption();
        f.Unload();
    });
    auto double_click = [&](int row, int col) {
        Click(row, col);
        QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(Grid().Model().index(row, col)).center());
    };
    // Day 2 is empty, but row 0 is a line with ids, so the dialog edits. Row 2 has no line and the
    // dialog adds one. The row decides the mode, not whether the cell holds time.
    double_click(0, Day(2));
    double_click(2, Day(1));
    EXPECT_EQ(captions, (QStringList{"Edit Timesheet Entry", "Add Task to Timesheet"}));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TaskSelection, AFailingLookUpOfTheEditSetUpIsReportedByTheSetUpAndTheDialogStaysUsable) {
    // Takes away the table the day's expenses are read from, so one look-up fails in the middle of
    // the edit set-up.
    Cn().Execute("DROP TABLE tblExpenses");
    auto d = Edit_Dialog();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(".frmTaskSelection.Setup_Form_To_Edit_Task"), std::string::npos) << errors_[0];
    EXPECT_EQ(d->Caption(), "Edit Timesheet Entry");
    // The loading state has to end even when the set-up fails part way. The text set next shows
    // that the dialog still takes edits into its values.
    EXPECT_FALSE(d->Loading());
    d->txtUDF(1).Text(QStringLiteral("typed"));
    EXPECT_EQ(d->UDF1(), "typed");
}

// ---- the stopwatch ----

TEST_P(TaskSelection, TheStopwatchCountsFiredTicksOnlyWhileRunning) {
    auto d = Edit_Dialog();
    // The ticks are fired by calling the timer handlers, so no real time passes. One tick is one
    // minute, as the interval of 60000 ms says. Two ticks, a pause with two paused ticks, and one
    // more tick after resuming make 3 minutes run and 2 paused.
    d->cmdStartStop_Click();
    EXPECT_EQ(d->cmdStartStop().text(), "&Stop");
    EXPECT_TRUE(d->tmrStopWatch().isActive());
    EXPECT_EQ(d->tmrStopWatch().interval(), 60000);
    EXPECT_EQ(d->txtStart().Text(), "10:00");  // the fixture's clock
    EXPECT_TRUE(d->txtStart().isReadOnly());
    d->tmrStopWatch_Timer();
    d->tmrStopWatch_Timer();
    d->cmdPauseResume_Click();
    EXPECT_EQ(d->cmdPauseResume().text(), "Resum&e");
    EXPECT_FALSE(d->tmrStopWatch().isActive());
    EXPECT_TRUE(d->tmrPausedTime().isActive());
    d->tmrPausedTime_Timer();
    d->tmrPausedTime_Timer();
    EXPECT_EQ(d->txtPaused().Text(), "00:02");
    EXPECT_EQ(d->PausedTime(), "00:02");
    d->cmdPauseResume_Click();
    d->tmrStopWatch_Timer();
    d->cmdStartStop_Click();
    // The result is 00:03: the paused minutes are counted apart and not in the duration, and the
    // run replaces the cell's earlier 01:00 instead of adding to it.
    EXPECT_EQ(d->txtDuration().Text(), "00:03");
    EXPECT_EQ(d->Duration(), "00:03");
    // Stopping empties the three time boxes and the values behind them, and makes them editable
    // again. Just the duration is left of the run.
    for (ui::TextBox* box : {&d->txtStart(), &d->txtEnd(), &d->txtPaused()}) {
        EXPECT_EQ(box->Text(), "");
        EXPECT_FALSE(box->isReadOnly());
    }
    EXPECT_EQ(d->StartTime(), "");
    EXPECT_EQ(d->PausedTime(), "");
    EXPECT_FALSE(d->tmrStopWatch().isActive());
    EXPECT_FALSE(d->tmrPausedTime().isActive());
    EXPECT_FALSE(d->cmdPauseResume().isEnabled());
    EXPECT_TRUE(d->Updates());
}

TEST_P(TaskSelection, TypedStopwatchTimesGiveTheDurationOrTheirMessage) {
    struct Case {
        const char *start, *end, *paused;
        bool valid;
        const char* duration;  // the duration box afterwards
        const char* message;   // the box shown, when one is
        const char* end_after;
    };
    // Equal start and end count as a full day, so 10:00 to 10:00 gives 24:00, and a pause of 24:00
    // leaves nothing, which is refused and empties the duration. An unreadable end is emptied as
    // well, but the duration stays at 01:00. For 25:00, 08:00 to midnight is 16 hours.
    const Case cases[] = {
        {"22:30", "01:15", "00:15", true, "02:30", nullptr, "01:15"},
        {"10:00", "10:00", "", true, "24:00", nullptr, "10:00"},
        {"10:00", "10:00", "24:00", false, "", "Invalid stopwatch times entered, please amend.", "10:00"},
        // The converter governs: minutes above 59 are no time.
        {"08:00", "25:99", "", false, "01:00", "The stopwatch end time is invalid.", ""},
        // An end past a day's minutes is set to 00:00, the span runs to midnight.
        {"08:00", "25:00", "", true, "16:00", nullptr, "00:00"},
        {"", "0", "", false, "01:00", "The stopwatch end time is invalid.", ""},
        {"", "0:00", "0:0", true, "01:00", nullptr, "0:00"},
        // An end without a start leaves the cell's time.
        {"", "17:00", "", true, "01:00", nullptr, "17:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end + " " + c.paused);
        boxes_.Clear();
        // A new dialog for each case, so the duration starts at 01:00 again and no time from the
        // case before can leak in.
        auto d = Edit_Dialog();
        d->txtStart().Text(c.start);
        d->txtEnd().Text(c.end);
        d->txtPaused().Text(c.paused);
        EXPECT_EQ(d->m_Validate_Stopwatch(), c.valid);
        EXPECT_EQ(d->txtDuration().Text(), c.duration);
        EXPECT_EQ(d->txtEnd().Text(), c.end_after);
        if (c.message) {
            ASSERT_EQ(boxes_.Count(), 1);
            EXPECT_EQ(boxes_.Last().prompt, c.message);
        } else {
            EXPECT_EQ(boxes_.Count(), 0);
        }
    }
}

TEST(TaskSelection_Inc_Minute, CountsOnTheTextsOwnHoursWithoutWrapping) {
    // The hours are a plain count and not a time of day: 23:59 goes to 24:00, and 99:59 widens to
    // 100:00. The pairs around 09 and 59 cover the carry within the minutes and into the hours.
    const std::pair<const char*, const char*> cases[] = {
        {"07:08", "07:09"}, {"07:09", "07:10"}, {"00:09", "00:10"}, {"07:59", "08:00"},
        {"23:59", "24:00"}, {"99:59", "100:00"}, {"100:00", "100:01"}, {"100:59", "101:00"},
    };
    for (const auto& [before, after] : cases) EXPECT_EQ(frmTaskSelection::Inc_Minute(before), after) << before;
}

TEST_P(TaskSelection, ClosingWhileTheStopwatchRunsAsksFirst) {
    const std::string question =
        "The stopwatch is currently running. Closing this form will automaticaly stop the stopwatch.\r\n\r\n"
        "Do you wish to close the form and stop the stopwatch ?";
    auto d = Edit_Dialog();
    d->Show_Modeless();
    d->cmdStartStop_Click();
    // Applying clears the edits made so far, and the check after it confirms that. The question
    // that follows can then only come from the running stopwatch.
    d->cmdApply_Click();
    ASSERT_FALSE(d->Updates());
    // The queued No goes to the stopwatch question and means do not close. The later No goes to
    // the save question and means close without saving, so the same answer has opposite effects on
    // the window.
    boxes_.Queue(vb::vbNo);
    d->cmdCancel_Click();
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, question);
    EXPECT_EQ(boxes_.Last().buttons, vb::vbYesNo | vb::vbExclamation);
    EXPECT_TRUE(d->isVisible());
    // A paused stopwatch closes without its question; the pause set the
    // paused box, an edit, so only the save question comes.
    d->cmdPauseResume_Click();
    boxes_.Queue(vb::vbNo);
    d->cmdCancel_Click();
    ASSERT_EQ(boxes_.Count(), 2);
    EXPECT_EQ(boxes_.Last().prompt, "Do you wish to save the changes you have made?");
    EXPECT_FALSE(d->isVisible());
}

// The close box after a stopwatch run: Yes applies the duration the user
// saw (the close check's own validation does not put the cell's time back);
// No closes at once, even while the stopwatch runs.
TEST_P(TaskSelection, TheSaveQuestionOfTheCloseBoxAppliesWhatTheUserSawOrNothing) {
    struct Case {
        int answer;
        bool stopped;
        const char* cell;
        bool updates;
    };
    // In the first pass three ticks and a stop give 00:03, and Yes writes that over 01:30. In the
    // second the stopwatch is still running when the close box is used, and No leaves 01:30 and
    // the week unchanged.
    for (const Case& c : {Case{vb::vbYes, true, "00:03", true}, Case{vb::vbNo, false, "01:30", false}}) {
        SCOPED_TRACE(c.answer);
        Cn().Execute("DELETE FROM tblTimesheetData");
        Add_Entry({.line = 1, .day = 1, .minutes = 90});
        frmTimesheet& w = Open();
        Click(0, Day(1));
        boxes_.Clear();
        driver_.On("frmTaskSelection", [&](ui::Form& f) {
            auto& d = dynamic_cast<frmTaskSelection&>(f);
            d.cmdStartStop().click();
            for (int i = 0; i < 3; ++i) d.tmrStopWatch_Timer();
            if (c.stopped) d.cmdStartStop().click();
            boxes_.Queue(c.answer);
            // True means the dialog did close. Coming from the close box, just the save question
            // appears, even with the stopwatch running, unlike the route through Cancel.
            EXPECT_TRUE(d.Unload_For(ui::vbFormControlMenu));
            ASSERT_EQ(boxes_.Count(), 1);
            EXPECT_EQ(boxes_.Last().prompt, "Do you wish to save the changes you have made?");
        });
        w.Initialise_TaskSelection_Form_For_Edit();
        EXPECT_EQ(Text(0, Day(1)), c.cell);
        EXPECT_EQ(w.Updates(), c.updates);
        w.Unload();
    }
}

TEST_P(TaskSelection, AFailedStopwatchCheckKeepsTheDialogOpenAndEditable) {
    auto d = Edit_Dialog();
    d->Show_Modeless();
    d->txtEnd().Text(QStringLiteral("25:99"));
    // Closing validates the stopwatch times first, and a bad end time stops the close. The edits
    // that follow show that the refused close leaves the dialog working and still able to mark
    // changes.
    EXPECT_FALSE(d->Unload());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(boxes_.Last().prompt, "The stopwatch end time is invalid.");
    d->txtUDF(1).Text(QStringLiteral("later"));
    EXPECT_EQ(d->UDF1(), "later");
    EXPECT_TRUE(d->Updates());
}

// ---- rates ----

TEST_P(TaskSelection, RatesShowTwoDecimalsFromTheDefaultsAndThreeOnceLeftAndAddModeKeepsNoValue) {
    Cn().Execute("UPDATE tblDefaultChargeCodes SET Charge = 12.5");
    auto d = Dialog();
    d->Load_Mode(2);
    // Shown because the checks below move the focus between boxes, which needs an active window.
    d->Show_Modeless();
    Pick_All(*d, 1, 10, 100, 1000);
    EXPECT_EQ(d->txtChargeRate().Text(), "12.50");
    EXPECT_EQ(d->txtCostRate().Text(), "30.00");
    EXPECT_EQ(d->ChargeRate(), "12.500");
    // A new line has no time yet, so there is nothing to multiply the rates by and the current
    // values stay at zero.
    EXPECT_EQ(d->txtCurrentCharge().Text(), "0.000");
    EXPECT_EQ(d->txtCurrentCost().Text(), "0.000");
    // Entering and leaving without typing is enough to reformat the box from 12.50 to 12.500.
    Focus(*d, d->txtChargeRate());
    Leave(d->txtCostRate());
    EXPECT_EQ(d->txtChargeRate().Text(), "12.500");
    EXPECT_EQ(d->txtCurrentCharge().Text(), "0.000");
    // An emptied box is 0 once left.
    Type_Into(*d, d->txtCostRate(), QString());
    Leave(d->txtChargeRate());
    EXPECT_EQ(d->txtCostRate().Text(), "0.000");
    EXPECT_EQ(d->txtCurrentCost().Text(), "0.000");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TaskSelection, EditModeWorksOutTheCurrentValueFromItsRateOrKeepsTheStoredOne) {
    auto d = Edit_Dialog([](frmTaskSelection& e) {
        e.ChargeRate(QStringLiteral("12.5"));
        e.CostRate(QStringLiteral("0"));
        e.CurrentCharge(QStringLiteral("1"));
        e.CurrentCost(QStringLiteral("7.25"));
        // The value is worked out from these 90 minutes, not from the 01:00 text set by
        // Edit_Dialog: 12.5 x 1.5 = 18.75, which replaces the stored 1. With a cost rate of 0
        // there is nothing to work out, so 7.25 is kept.
        e.Time_Amount(90);
    });
    EXPECT_EQ(d->txtCurrentCharge().Text(), "18.750");
    EXPECT_EQ(d->CurrentCharge(), "18.750");
    // Its rate is 0: the stored value stands.
    EXPECT_EQ(d->txtCurrentCost().Text(), "7.250");
    EXPECT_EQ(d->CurrentCost(), "7.250");
    // Figures worked out while loading are not edits, so closing now would not raise the save
    // question.
    EXPECT_FALSE(d->Updates());
}

TEST_P(TaskSelection, OvertimeFetchesTheOvertimeRatesAndAFailedLookUpIsReportedWithTheDialogKept) {
    auto d = Dialog();
    d->Load_Mode(2);
    d->Show_Modeless();
    Pick_All(*d, 1, 10, 100, 1000);
    ASSERT_EQ(d->txtChargeRate().Text(), "60.00");
    // The task's overtime charge code is in no code table.
    Cn().Execute("UPDATE tblTasks SET OvertimeChargeCode = 'NONE', OvertimeCostCode = 'K30'");
    d->chkOvertime().Value(ui::vbChecked);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(".frmTaskSelection.Get_Cost_And_Charge_Rates"), std::string::npos) << errors_[0];
    // A failed look-up leaves the normal rate in the box instead of a blank or a zero.
    EXPECT_EQ(d->txtChargeRate().Text(), "60.00");
    EXPECT_TRUE(d->isVisible());
    Cn().Execute("UPDATE tblTasks SET OvertimeChargeCode = 'C90', OvertimeCostCode = 'K45'");
    Insert("tblDefaultChargeCodes", {{"Code", std::string("C90")}, {"Description", std::string("c")}, {"Charge", 90.0}});
    Insert("tblDefaultCostCodes", {{"Code", std::string("K45")}, {"Description", std::string("k")}, {"Cost", 45.0}});
    // The box is already checked from the failed attempt, so it is cleared first to make the
    // second check a change that fetches the rates again, now with codes that exist.
    d->chkOvertime().Value(ui::vbUnchecked);
    d->chkOvertime().Value(ui::vbChecked);
    EXPECT_EQ(d->txtChargeRate().Text(), "90.00");
    EXPECT_EQ(d->txtCostRate().Text(), "45.00");
}

// ---- expenses, tabs, custom values ----

TEST_P(TaskSelection, TheExpensesButtonOpensTheClaimListOnTheDayAndTheTotalFollows) {
    auto add_claim = [this](long id, double value, long state) {
        Cn().Execute("INSERT INTO tblExpenses (ExpenseID, ResourceID, ExpDate, ExpenseValue, StatusID) VALUES (?, ?, ?, ?, ?)",
                     {Long_Param(id), Long_Param(kResource), services_test::Date_Param(Monday()), ts_test::Double_Param(value),
                      Long_Param(state)});
    };
    // This claim has status 5 and ticks the box. The one booked later has status 0, and that
    // single claim is enough to untick it, while both count in the total: 20 + 12.5 = 32.5.
    add_claim(1, 20, 5);
    // Set when the claim list loads and afterwards only compared with null. It is not followed,
    // since the window may be gone by then.
    Fake_View_Expenses* shown = nullptr;
    // The dialog asks for the window by name through this session hook and does not build it
    // itself, which is what lets the test put its fake in place.
    session_.Create_Window = [&](const std::string& name) -> std::unique_ptr<ui::Form> {
        if (name != "frmViewExpenses") return nullptr;
        auto window = std::make_unique<Fake_View_Expenses>([&](Fake_View_Expenses& w) {
            shown = &w;
            EXPECT_TRUE(w.adding);
            EXPECT_EQ(w.date, QDate(2024, 3, 4));
            EXPECT_EQ(w.resource, kResource);
            EXPECT_EQ(w.client, 1);
            EXPECT_EQ(w.project, 10);
            EXPECT_EQ(w.phase, 100);
            EXPECT_EQ(w.task, 1000);
            add_claim(2, 12.5, 0);
        });
        return window;
    };
    // The date goes in before the load, as it decides both which claims are totalled and which day
    // is handed to the claim list.
    auto d = Edit_Dialog([this](frmTaskSelection& e) { e.Task_Date(Monday()); });
    EXPECT_EQ(d->txtExpensesTotal().Text(), "20.00");
    EXPECT_EQ(d->chkExpenses().Value(), ui::vbChecked);
    d->cmdExpenses_Click();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(d->txtExpensesTotal().Text(), "32.50");
    EXPECT_EQ(d->chkExpenses().Value(), ui::vbUnchecked);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TaskSelection, WithoutTheClaimListTheButtonSaysSoAndADayWithoutClaimsReadsZero) {
    // The hook answers with no window, and the dialog has to turn that into a message and leave
    // its total as it was.
    session_.Create_Window = [](const std::string&) { return std::unique_ptr<ui::Form>(); };
    auto d = Edit_Dialog([this](frmTaskSelection& e) { e.Task_Date(Monday()); });
    EXPECT_EQ(d->txtExpensesTotal().Text(), "0.00");
    EXPECT_EQ(d->chkExpenses().Value(), ui::vbUnchecked);
    d->cmdExpenses_Click();
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "The Expenses window is not available yet.");
    EXPECT_EQ(d->txtExpensesTotal().Text(), "0.00");
}

TEST_P(TaskSelection, TabsAndTheExpensesFrameFollowTheUsersPermissions) {
    // Clears what SetUp granted, leaving one permission at level 1. The tab at index 1 has no row
    // and is disabled, the one at index 2 is open at level 1, and the expenses frame is hidden for
    // want of a row.
    Cn().Execute("DELETE FROM tblFormPermissions");
    Grant("frmTaskSelectionTab3", 1);
    auto d = Edit_Dialog();
    EXPECT_FALSE(d->tabCombo().TabEnabled(1));
    EXPECT_TRUE(d->tabCombo().TabEnabled(2));
    EXPECT_TRUE(d->fraExpenses().isHidden());
    EXPECT_EQ(d->fraTime().height(), ui::Twips_To_Pixels(1500 + 1200 + 70));
}

TEST_P(TaskSelection, CustomValuesCarryTheOptionsLabelsAndTheirEdits) {
    // Set before the dialog loads, which is when the labels are read; the dialog adds the colon
    // itself.
    options_->Label_UDF1 = "Vehicle";
    auto d = Edit_Dialog([](frmTaskSelection& e) { e.UDF3(QStringLiteral("three")); });
    EXPECT_EQ(d->lblUDF(1).text(), "Vehicle:");
    EXPECT_EQ(d->lblUDF(2).text(), ":");
    EXPECT_EQ(d->txtUDF(3).Text(), "three");
    // The custom value passed in by the caller is the stored state. The change made in the box
    // next is what counts as an edit.
    EXPECT_FALSE(d->Updates());
    d->txtUDF(3).Text(QStringLiteral("changed"));
    EXPECT_EQ(d->UDF3(), "changed");
    EXPECT_TRUE(d->Updates());
    EXPECT_TRUE(d->cmdApply().isEnabled());
}

// ---- charges to date ----

TEST_P(TaskSelection, ChargesToDateShowsTheTasksFiguresAndTheShareOfItsChargeBudget) {
    struct Case {
        double budget, total;
        long minutes;
        int bar;
        const char* time;
    };
    Add_Task(40000, 100, "Survey");
    // The bar shows the total as a percentage of the budget, held between 1 and 100. 3 of 1000 is
    // raised to 1, 1500 of 1000 is cut to 100, and a budget of 0 gives 1 with no division. Halves
    // go to the even number: 12.5 becomes 12 and 13.5 becomes 14.
    const Case cases[] = {
        {1000, 250, 90, 25, "01:30"}, {0, 250, 0, 1, "00:00"},   {1000, 3, 0, 1, "00:00"},
        {1000, 1500, 0, 100, "00:00"}, {1000, 125, 0, 12, "00:00"}, {1000, 135, 0, 14, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " of " + std::to_string(c.budget));
        Cn().Execute("UPDATE tblTasks SET BudgetCharge = ?, TotalCharge = ?, BudgetCost = 40, TotalCost = 10, "
                     "BudgetTime = 600, TotalTime = ? WHERE TaskID = 40000",
                     {ts_test::Double_Param(c.budget), ts_test::Double_Param(c.total), Long_Param(c.minutes)});
        frmChargesToDate window(session_);
        window.Task(QStringLiteral("Survey"));
        // Name and id are given before Load, because the figures are read for this id while the
        // window loads.
        window.TaskID(40000);
        window.Load();
        EXPECT_EQ(window.lblTaskName().text(), "Values for task :-  Survey");
        EXPECT_EQ(window.prgCurrentStatus().Value(), c.bar);
        EXPECT_EQ(window.prgCurrentStatus().Min(), 1);
        EXPECT_EQ(window.txtTimeTotal().Text(), c.time);
        EXPECT_EQ(window.txtTimeBudget().Text(), "10:00");
        EXPECT_EQ(window.txtCostBudget().Text(), "40.00");
        EXPECT_EQ(window.txtCostTotal().Text(), "10.00");
        EXPECT_EQ(window.Caption(), "Charges & Costs to Date");
        window.Unload();
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A realistic cell in edit mode: a stopwatch span with a pause, the rates,
// the custom values' labels and a day with claims.  With HV_SCREENSHOTS
// naming a folder, the dialog is saved there as task-entry.png.
TEST_P(TaskSelection, ARealisticCellOpensInEditModeWithItsTimesRatesAndExpenses) {
    Cn().Execute("UPDATE tblClients SET ClientName = 'Harbour Authority' WHERE ClientID = 1");
    Cn().Execute("UPDATE tblProjects SET ProjectName = 'Harbour Bridge' WHERE ProjectID = 10");
    Cn().Execute("UPDATE tblTasks SET TaskName = 'Structural drawings' WHERE TaskID = 1000");
    Cn().Execute("INSERT INTO tblExpenses (ExpenseID, ResourceID, ExpDate, ExpenseValue, StatusID) VALUES (1, ?, ?, 18.4, 5)",
                 {Long_Param(kResource), services_test::Date_Param(vb::DateAdd("d", 2, Monday()))});
    options_->Label_UDF1 = "Site";
    options_->Label_UDF2 = "Drawing";
    options_->Label_UDF3 = "Revision";
    // The figures agree with each other: 08:45 to 12:30 is 225 minutes, less 15 paused is 210, or
    // 3.5 hours. At 85 that is 297.5 charged and at 35 it is 122.5 cost. Keep them in step when
    // changing one.
    Cn().Execute(
        "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, OverTime, "
        "StartTime, EndTime, PauseTime, Description, Notes, CurrentCharge, CurrentCost, ChargeRate, CostRate, UDF1, UDF2, "
        "UDF3, TimeInMins, LineNum) VALUES (1, ?, 1, 1, 10, 100, 1000, 'N', '08:45', '12:30', '00:15', 'Deck sections', '', "
        "297.5, 122.5, 85, 35, 'Pier 3', 'D-104', 'C', 210, 1)",
        {services_test::Date_Param(vb::DateAdd("d", 2, Monday()))});
    frmTimesheet& w = Open();
    Click(0, Day(3));
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        auto& d = dynamic_cast<frmTaskSelection&>(f);
        EXPECT_EQ(d.txtDay().Text(), "Wednesday");
        EXPECT_EQ(d.txtDuration().Text(), "03:30");
        EXPECT_EQ(d.txtExpensesTotal().Text(), "18.40");
        EXPECT_EQ(d.chkExpenses().Value(), ui::vbChecked);
        EXPECT_EQ(d.CurrentCharge(), "297.500");
        // The null test comes before the look at the first character. Saving is limited to one
        // engine, so the passes do not overwrite each other's picture.
        if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder && GetParam() == "file") {
            QApplication::processEvents();
            EXPECT_TRUE(d.grab().save(QString::fromUtf8(folder) + "/task-entry.png"));
        }
        // Nothing was edited, so Cancel closes without a question and the handler can end.
        d.cmdCancel().click();
    });
    w.Initialise_TaskSelection_Form_For_Edit();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Runs each TEST_P of the fixture once per engine and names the runs after it. The minute-counting
// test is a plain TEST, needs no database, and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, TaskSelection, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

#include "frmTaskSelection_test.moc"

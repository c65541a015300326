// The timesheet window inside the main window, on both engines, the client
// logged on through HourMill: start-up opens it as a child on the last
// resource and its ways in are off while it is open; a resource search
// after a save that did not go through changes nothing; Revert To Saved
// and the approvals' refresh reach the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QTest>

#include <functional>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "TS_Main_Window_Fixture.h"
#include "TS_Fixture.h"
#include "Timesheet_Windows.h"
#include "frmTimesheetView.h"
#include "registry/Settings.h"
#include "reports/Printer_Scope.h"
#include "reports/Progress_Responder.h"
#include "ui/TextBox.h"
#include "services/masterdata/clsResource.h"
#include "ui/ToolBar.h"

namespace {

using General::Long_Param;

// Runs the main window against a small database of two resources: week 1 belongs to Ann Smith (3)
// and has entries, while week 2 belongs to Bob Jones (4) and is empty. SetUp() must store both
// before a test calls Start(), because start-up already opens week 1 and locks it for user 7. The
// tests then act through menus, toolbar, buttons and Run_Command(), and read the outcome from the
// child window, the collected errors and the lock column. Window() has to be asked again after a
// step that may close or replace the child, since the old pointer no longer stands for the open
// window.
class TimesheetInMainWindow : public ts_test::Main_Window_Timesheet_Test {
protected:
    void SetUp() override {
        Main_Window_Timesheet_Test::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so without
        // this test the inserts below would run on a fixture that was never completed.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Resource(4, "Bob Jones");
        Assign_Resource(7, 4);
        // Week ids follow from the resource ids: resource 3 gets week 1 and resource 4 gets week
        // 2, both dated Monday 4 March 2024, open and unlocked.
        for (long resource : {3L, 4L})
            Cn().Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked) VALUES (?, ?, ?, 0, '0')",
                         {Long_Param(resource - 2), Long_Param(resource), services_test::Date_Param(vb::DateSerial(2024, 3, 4))});
        for (int day = 0; day < 6; ++day)
            Cn().Execute(
                "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, "
                "OverTime, StartTime, EndTime, PauseTime, Description, Notes, CurrentCharge, CurrentCost, ChargeRate, "
                "CostRate, UDF1, UDF2, UDF3, TimeInMins, LineNum) VALUES (1, ?, 3, 1, 10, 100, 1000, 'N', '', '', '', "
                "'', '', 60, 30, 60, 30, '', '', '', 60, ?)",
                {services_test::Date_Param(vb::DateSerial(2024, 3, 4 + day % 3)), Long_Param(day / 3)});
    }

    // Gives the id of the user holding the week. The query filters on Locked = '1', so a released
    // week yields "<no row>" even if a UserID is still stored on it.
    std::string Lock_Of(long week) {
        return Value("SELECT UserID FROM tblTimesheets WHERE TimesheetID = ? AND Locked = '1'", {Long_Param(week)});
    }
    // A change as typing makes it: the first line's first day to two hours.
    void Edit(frmTimesheet& w) {
        w.ssdTimesheet().Model().Text(0, w.m_intFirstDayCol(), QStringLiteral("02:00"));
        // The text went straight into the grid's model and not through key events, so the changed
        // flag is set by hand; the save and refresh paths tested here depend on it.
        w.Updates(true);
    }

    // Holds the time at Wednesday 6 March 2024, inside the week stored by SetUp(). As a member it
    // is constructed before SetUp() runs and lasts until the fixture is destroyed.
    hv::test::Clock_Scope clock_{vb::DateTime(2024, 3, 6, 10, 0, 0)};
};

TEST_P(TimesheetInMainWindow, StartUpOpensItAsAChildAndItsWaysInAreOffWhileItIsOpen) {
    ASSERT_TRUE(Start());
    frmTimesheet* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr) << "an MDI child";
    EXPECT_NE(w->Caption().indexOf("Resource:Ann Smith"), -1) << w->Caption().toStdString();
    EXPECT_EQ(w->m_intNumRows, 2);
    EXPECT_EQ(Lock_Of(1), "7");
    EXPECT_FALSE(Item("mnuFileOpenTimesheet").isEnabled());
    EXPECT_FALSE(main_->tlbToolbar().Button("TimesheetOpenDefault").isEnabled());
    EXPECT_TRUE(Item("mnuRevertToSaved").isEnabled());
    // Open Timesheet does nothing while it is open.
    main_->Toolbar_Click("TimesheetOpenDefault");
    // The same pointer shows that the existing child was kept, not closed and opened again.
    EXPECT_EQ(Window(), w);

    w->Unload();
    EXPECT_TRUE(Item("mnuFileOpenTimesheet").isEnabled());
    EXPECT_TRUE(main_->tlbToolbar().Button("TimesheetOpenDefault").isEnabled());
    EXPECT_FALSE(Item("mnuRevertToSaved").isEnabled());
    EXPECT_EQ(Lock_Of(1), "<no row>");
    Item("mnuFileOpenTimesheet").trigger();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(TimesheetInMainWindow, AResourceSearchAfterAStoppedSaveChangesNothing) {
    // Counts how often the finder is reached, which separates a search that was never started from
    // one whose answer was ignored.
    int searches = 0;
    frmMain::Resource_Finder([&](bool, long) {
        ++searches;
        auto bob = std::make_shared<clsResource>();
        bob->ResourceID = 4;
        bob->ResourceName = std::string("Bob Jones");
        return bob;
    });
    ASSERT_TRUE(Start());
    frmTimesheet* w = Window();
    ASSERT_NE(w, nullptr);
    Edit(*w);
    // The week has six entries, so a refusal at the fifth insert falls inside the save, not after
    // it.
    ts_test::Refuse_Fifth_Insert(Cn(), Kind() == ado::dbAccess);
    main_->cmdResourceSearch().click();
    ASSERT_EQ(errors_.shown.size(), 1u);
    EXPECT_NE(errors_.shown[0].source.indexOf(".Save_Timesheet"), -1);
    EXPECT_EQ(searches, 0) << "no search after a stopped save";
    EXPECT_EQ(main_->ResourceID(), 3);
    EXPECT_EQ(main_->txtResource().Text(), "Ann Smith");
    EXPECT_EQ(Window(), w);
    EXPECT_TRUE(w->Updates());
    EXPECT_EQ(Lock_Of(1), "7");

    // Once the save goes through, the search replaces the window.
    ts_test::Allow_Inserts(Cn(), Kind() == ado::dbAccess);
    main_->cmdResourceSearch().click();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(main_->ResourceID(), 4);
    ASSERT_NE(Window(), nullptr);
    EXPECT_NE(Window()->Caption().indexOf("Resource:Bob Jones"), -1);
    EXPECT_EQ(Lock_Of(1), "<no row>") << "the old window released its week";
    EXPECT_EQ(Lock_Of(2), "7");
    EXPECT_EQ(Value("SELECT TimeInMins FROM tblTimesheetData WHERE TimesheetId = 1 ORDER BY LineNum, WorkDate"), "120");
}

TEST_P(TimesheetInMainWindow, RevertToSavedAndTheApprovalsRefreshReachTheWindow) {
    ASSERT_TRUE(Start());
    frmTimesheet* w = Window();
    ASSERT_NE(w, nullptr);
    const int monday = w->m_intFirstDayCol();
    Edit(*w);
    main_->Run_Command("mnuRevertToSaved");
    // The stored 60 minutes come back as "01:00" in place of the unsaved "02:00".
    EXPECT_EQ(w->ssdTimesheet().Model().Text(0, monday), "01:00");

    // Approvals elsewhere: an unchanged window shows the new state at once.
    Cn().Execute("UPDATE tblTimesheets SET StatusID = 5 WHERE TimesheetID = 1");
    // No cell is altered here; the flag alone makes the window count as changed, so the two runs
    // of the same command differ in nothing else.
    w->Updates(true);
    main_->Run_Command("mnuTimesheetsApprove");
    EXPECT_EQ(w->Caption().indexOf("Approved"), -1) << "a window with changes is left alone";
    w->Updates(false);
    main_->Run_Command("mnuTimesheetsApprove");
    EXPECT_NE(w->Caption().indexOf("Approved"), -1) << w->Caption().toStdString();
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(TimesheetInMainWindow, AddTaskAndEditTaskOpenTheEntryDialogOnTheOpenWeek) {
    ASSERT_TRUE(Start());
    frmTimesheet* w = Window();
    ASSERT_NE(w, nullptr);
    QStringList captions;
    // The handler takes the place of the user: it notes the caption and unloads the dialog at
    // once, so that the command can return.
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        captions << f.Caption();
        f.Unload();
    });
    main_->Run_Command("mnuAddProject");
    // Puts the current cell on a booked entry, the first line's Monday, so that the edit command
    // has an entry to work on.
    w->ssdTimesheet().Row(0);
    w->ssdTimesheet().Col(w->m_intFirstDayCol());
    main_->Run_Command("mnuEditProject");
    // Comparing the whole list also checks the order and that each command opened the dialog
    // exactly once.
    EXPECT_EQ(captions, (QStringList{"Add Task to Timesheet", "Edit Timesheet Entry"}));
    EXPECT_TRUE(errors_.shown.empty());
}

// However it is opened, the window stands whole inside the frame at its
// designed size, not as a sliver the user has to find and enlarge.
TEST_P(TimesheetInMainWindow, EveryWayInOpensItAtItsDesignedSizeInsideTheFrame) {
    frmMain::Resource_Finder([](bool, long) {
        auto bob = std::make_shared<clsResource>();
        bob->ResourceID = 4;
        bob->ResourceName = std::string("Bob Jones");
        return bob;
    });
    // A desktop with room for it: a frame of 1200 by 900 pixels.
    vb::SaveSetting("Hourvane", "Settings", "WindowState", "0");
    // Sizes are stored in twips, 15 to the pixel: 18000 / 15 = 1200 and 13500 / 15 = 900. They are
    // saved ahead of Start() so that the frame comes up with them.
    vb::SaveSetting("Hourvane", "Settings", "MainWidth", "18000");
    vb::SaveSetting("Hourvane", "Settings", "MainHeight", "13500");
    ASSERT_TRUE(Start());
    // The designed size is in twips as well, giving 785 by 478 pixels.
    const QSize designed(11775 / 15, 7170 / 15);
    // A failed ASSERT inside this lambda leaves the lambda and not the test, so the remaining ways
    // are still tried; the trace names the one that failed.
    auto check = [&](const char* way) {
        SCOPED_TRACE(way);
        frmTimesheet* w = Window();
        ASSERT_NE(w, nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isVisible());
        EXPECT_GE(w->width(), designed.width());
        EXPECT_GE(w->height(), designed.height());
        const QRect area = main_->Mdi_Area().viewport()->rect();
        // The child's geometry is relative to the viewport, so it can be compared with the
        // viewport's own rectangle. The subwindow is measured here because its border and title
        // bar must fit too.
        EXPECT_TRUE(area.contains(sub->geometry())) << sub->geometry().x() << "," << sub->geometry().y() << " "
                                                    << sub->width() << "x" << sub->height() << " in " << area.width()
                                                    << "x" << area.height();
    };
    check("at start-up");
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"File > Open Timesheet", [&] { Item("mnuFileOpenTimesheet").trigger(); }},
        {"the toolbar", [&] { main_->Toolbar_Click("TimesheetOpenDefault"); }},
        {"Ctrl+E", [&] {
             // Qt delivers a shortcut only to the active window, so the frame is activated before
             // the key is sent.
             QApplication::setActiveWindow(main_.get());
             QTest::keyClick(main_.get(), Qt::Key_E, Qt::ControlModifier);
         }},
    };
    // Each round first proves that no timesheet is left open; otherwise check() could pass on the
    // window from the round before.
    for (const auto& [way, open] : ways) {
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(Window()->Unload());
        ASSERT_EQ(Window(), nullptr);
        open();
        check(way);
    }
    // Here the old window is deliberately left open, since choosing a resource has to replace it
    // by itself.
    main_->cmdResourceSearch().click();
    EXPECT_EQ(main_->ResourceID(), 4);
    check("after choosing a resource");
    EXPECT_TRUE(errors_.shown.empty());
}

// Print Timesheet: the open window's week printed through the viewer and
// never shown, or without a window the viewer shown on the latest week.
TEST_P(TimesheetInMainWindow, PrintTimesheetPrintsTheOpenWeekUnseenOrElseShowsTheViewer) {
    // Declared ahead of the printer scope so that it is destroyed after it, and the folder
    // outlives the printing into it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("week.pdf"));
    reports::Progress_Responder progress;
    reports::Printer_Scope printer(pdf);
    ASSERT_TRUE(Start());
    frmTimesheet* w = Window();
    ASSERT_NE(w, nullptr);
    // Forgets the forms shown during start-up, so that Shown() below speaks for the print command
    // alone.
    driver_.Clear();
    main_->Run_Command("mnuFilePrintTimesheet");
    EXPECT_TRUE(errors_.shown.empty());
    EXPECT_FALSE(driver_.Shown().contains(QStringLiteral("frmTimesheetView")));
    ASSERT_TRUE(QFile::exists(pdf));
    // Without removing the first output, the next existence check would pass even if the Print
    // button wrote nothing.
    QFile::remove(pdf);
    // The window's own Print button prints the same way.
    w->cmdPrint_Click();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(printer.Dialogs_Shown(), 2);

    // With the window gone, the same menu command has no open week to print and takes its other
    // path.
    ASSERT_TRUE(w->Unload());
    QString shown_week;
    // Reads the date while the viewer is still open and then closes it; the text is copied out
    // because the form may be gone once the command returns.
    driver_.On("frmTimesheetView", [&](ui::Form& f) {
        auto& viewer = dynamic_cast<frmTimesheetView&>(f);
        shown_week = viewer.txtDate().text();
        viewer.cmdClose_Click();
    });
    main_->Run_Command("mnuFilePrintTimesheet");
    EXPECT_TRUE(driver_.Shown().contains(QStringLiteral("frmTimesheetView")));
    // The date is written day first: 4 March 2024, the resource's one week.
    EXPECT_EQ(shown_week, "04/03/2024");
    EXPECT_EQ(printer.Dialogs_Shown(), 2) << "shown, not printed";
    EXPECT_TRUE(errors_.shown.empty());
}

// Runs each test above once per database engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetInMainWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

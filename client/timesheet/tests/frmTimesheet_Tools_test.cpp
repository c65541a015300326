// The timesheet window's line tools on both engines: removing a line and
// where the cursor lands, the heading sort and a sort whose save is stopped,
// the totals view, the week list and the earlier lines' picker, and the
// toolbar's prints.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>

#include "TS_Weeks_Fixture.h"
#include "frmPreviousTasks.h"
#include "frmPreviousTimesheets.h"
#include "ui/ListBox.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/ToolBar.h"

namespace {

using ts_test::Long_Param;
using ts_test::Weeks_Test;

// Line tools are driven through the window's own handlers, with message boxes answered from a
// queue and child windows from handlers set up beforehand. Cells are found by column name, so the
// checks don't depend on where a column stands in the grid.
class TimesheetTools : public Weeks_Test {
protected:
    // Three lines of W10: Build, Analyse (phase Design) and Build (Testing).
    frmTimesheet& Open_Three_Lines() {
        Book(10, 0, 1, 60, 1000);
        Book(10, 1, 2, 90, 1001);
        // The third line shares the task name Build with the first but has its own task and phase,
        // 1002 under 101. A sort by task therefore leaves two equal names, while a sort by phase
        // puts this line apart.
        Add_Entry({.line = 2,
                   .day = 3,
                   .minutes = 30,
                   .task = 1002,
                   .phase = 101,
                   .description = "tests",
                   .week = 10,
                   .week_date = W(10)});
        return Open_Window();
    }
    QString Task_At(int row) { return Text(row, Grid().Model().Column_Index(QStringLiteral("Task"))); }
    QString Phase_At(int row) { return Text(row, Grid().Model().Column_Index(QStringLiteral("Phase"))); }
    int Column_Of(const char* name) { return Grid().Model().Column_Index(QLatin1String(name)); }
};

// Each case removes one row of Build, Analyse, Build. Removing row 0 leaves no row above, so the
// cursor stays on 0; removing row 2 puts it on 1. The day column is kept in both cases.
TEST_P(TimesheetTools, RemovingALineLeavesTheCursorOnTheRowAboveOrOnTheFirstRow) {
    struct Case {
        int removed;
        int cursor;
        const char* left[2];  // the tasks left, top to bottom
    };
    for (const Case& c : {Case{0, 0, {"Analyse", "Build"}}, Case{2, 1, {"Build", "Analyse"}}}) {
        SCOPED_TRACE(c.removed);
        // The second case starts from the same three lines: the window of the case before is
        // unloaded and its stored entries deleted, or the lines booked again would come on top of
        // the old ones.
        if (window_) window_->Unload();
        Cn().Execute("DELETE FROM tblTimesheetData");
        frmTimesheet& w = Open_Three_Lines();
        ASSERT_EQ(w.m_intNumRows, 3);
        Grid().Row(c.removed);
        Grid().Col(Day(2));
        boxes_.Clear();
        // The answer has to be queued before the removal, which asks its question during the call.
        boxes_.Queue(vb::vbYes);
        w.Remove_Project_From_Grid();
        ASSERT_EQ(boxes_.Count(), 1);
        // rfind with position 0 matches at the start alone, so this checks how the prompt begins
        // and leaves the rest of its text open.
        EXPECT_EQ(boxes_.Last().prompt.rfind("Are you sure you want to remove project Alpha?", 0), 0u);
        EXPECT_EQ(w.m_intNumRows, 2);
        // The removal is a pending change of the window, just like a typed time.
        EXPECT_TRUE(w.Updates());
        EXPECT_EQ(Grid().Row(), c.cursor);
        EXPECT_EQ(Grid().Col(), Day(2));
        EXPECT_EQ(Task_At(0), c.left[0]);
        EXPECT_EQ(Task_At(1), c.left[1]);
        // The last line has moved up or gone, so row 2 must be blank; trimming lets a cell of
        // spaces pass as blank too.
        EXPECT_TRUE(Task_At(2).trimmed().isEmpty());
    }
}

// The cursor starts off the first row and first day, so a reset to either would show here, as
// would a removal counted as a change.
TEST_P(TimesheetTools, AnsweringNoToTheRemovalChangesNothing) {
    frmTimesheet& w = Open_Three_Lines();
    Grid().Row(1);
    Grid().Col(Day(3));
    boxes_.Queue(vb::vbNo);
    w.Remove_Project_From_Grid();
    EXPECT_EQ(w.m_intNumRows, 3);
    EXPECT_FALSE(w.Updates());
    EXPECT_EQ(Task_At(1), "Analyse");
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), Day(3));
}

// The steps share one window and build on each other, since a click's direction depends on the
// sort left by the click before. Task after Task gives "Task Desc", while Phase after "Task Desc"
// starts ascending again. A day heading, Sat, leaves both key and order as they were.
TEST_P(TimesheetTools, AHeadingSortsAscendingThenDescendingAndAnotherHeadingAscending) {
    frmTimesheet& w = Open_Three_Lines();
    struct Step {
        const char* heading;
        const char* key;
        const char* tasks[3];
    };
    for (const Step& s :
         {Step{"Task", "Task", {"Analyse", "Build", "Build"}}, Step{"Task", "Task Desc", {"Build", "Build", "Analyse"}},
          Step{"Phase", "Phase", {"Design", "Design", "Testing"}},
          Step{"Phase", "Phase Desc", {"Testing", "Design", "Design"}},
          Step{"Sat", "Phase Desc", {"Testing", "Design", "Design"}}}) {
        SCOPED_TRACE(std::string(s.heading) + " -> " + s.key);
        w.ssdTimesheet_HeadClick(Column_Of(s.heading));
        EXPECT_EQ(w.m_strSortColumn, s.key);
        // The resulting key, not the heading clicked, picks the column to compare: the Sat step
        // keeps "Phase Desc", so its rows are checked by phase.
        const bool phases = QLatin1String(s.key).startsWith(QLatin1String("Phase"));
        for (int r = 0; r < 3; ++r) EXPECT_EQ(phases ? Phase_At(r) : Task_At(r), s.tasks[r]);
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // The project heading: twice gives descending.
    w.ssdTimesheet_HeadClick(Column_Of("Project"));
    w.ssdTimesheet_HeadClick(Column_Of("Project"));
    EXPECT_EQ(w.m_strSortColumn, "Project Desc");
}

// Both the heading sort and the View button save pending changes first. When that save fails,
// neither may go on, because the typed time exists in the window alone and a reload would lose it.
TEST_P(TimesheetTools, ASortWhoseSaveIsStoppedReSortsNothingAndKeepsTheEdit) {
    // Five entries make the refused fifth insert.
    for (int day = 1; day <= 4; ++day) Book(10, 0, day, 60, 1000);
    Book(10, 1, 1, 30, 1001);
    frmTimesheet& w = Open_Window();
    ts_test::Refuse_Fifth_Insert(Cn(), File_Database());
    Type_Time(1, 2, "2");
    ASSERT_TRUE(w.Updates());
    // Row 0 is Build and row 1 Analyse, so an ascending task sort would swap them. An unchanged
    // first row, with 02:00 still on row 1, shows that no sort took place.
    const QString before = Task_At(0);
    w.ssdTimesheet_HeadClick(Column_Of("Task"));
    EXPECT_FALSE(errors_.empty());
    EXPECT_TRUE(w.Updates());
    EXPECT_EQ(Task_At(0), before);
    EXPECT_EQ(Text(1, Day(2)), "02:00");
    // Nor does the totals view switch, which would reload the week.
    w.cmdView_Click();
    EXPECT_TRUE(w.m_blnWeeklyTotals);
    EXPECT_EQ(Text(1, Day(2)), "02:00");
    EXPECT_TRUE(w.Updates());
    // Inserts stay refused until both attempts are checked; lifting this sooner would let the View
    // button's save through and the view would switch.
    ts_test::Allow_Inserts(Cn(), File_Database());
}

TEST_P(TimesheetTools, TheTotalsViewTogglesTheCaptionsAndKeepsTheCursor) {
    // Earlier bookings of task 1000 make its to-date figure.
    Book(9, 0, 1, 120, 1000);
    frmTimesheet& w = Open_Three_Lines();
    const int totals = w.Layout().Totals_Col();
    // The View button saves first, then switches.
    w.cmdView_Click();
    EXPECT_FALSE(w.m_blnWeeklyTotals);
    EXPECT_EQ(w.cmdView().text(), "&Week");
    EXPECT_EQ(Grid().Model().Column(totals).Caption, "To Date");
    // To date, task 1000 has 120 minutes from week 9 and 60 from week 10, 180 in all, shown as
    // 03:00. The weekly view below counts the 60 alone and shows 01:00.
    EXPECT_EQ(Text(0, totals), "03:00");
    w.cmdView_Click();
    EXPECT_TRUE(w.m_blnWeeklyTotals);
    EXPECT_EQ(w.cmdView().text(), "To &Date");
    EXPECT_EQ(Grid().Model().Column(totals).Caption, "Week");
    EXPECT_EQ(Text(0, totals), "01:00");
    // The switch itself keeps the cursor where it was.
    for (const bool weekly : {false, true}) {
        Grid().Row(1);
        Grid().Col(Day(2));
        w.Toggle_Totals_View();
        EXPECT_EQ(w.m_blnWeeklyTotals, weekly);
        EXPECT_EQ(Grid().Row(), 1);
        EXPECT_EQ(Grid().Col(), Day(2));
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The list runs from week 10 down, so index i holds week 10 - i: week 8 is at index 2 and index 3
// is week 7. Each entry carries its timesheet's ID as item data.
TEST_P(TimesheetTools, TheWeekListOpensOnTheOpenWeekAndCancelGivesNothing) {
    Book_W10();
    frmPreviousTimesheets list;
    list.ResourceID(kResource);
    list.FromDate(W(8));
    list.Load();
    ASSERT_EQ(list.lstWeeks().ListCount(), 10);
    EXPECT_EQ(list.lstWeeks().List(0), "04 March 2024");  // newest first
    EXPECT_EQ(list.lstWeeks().ListIndex(), 2);
    EXPECT_EQ(list.lstWeeks().ItemData(2), 8);
    // A week the list does not hold selects the first.
    list.FromDate(vb::DateSerial(2023, 6, 5));
    list.m_Refresh();
    EXPECT_EQ(list.lstWeeks().ListIndex(), 0);
    // Moving the selection is not yet a choice. Until OK is pressed the window counts as cancelled
    // and returns an empty date and ID 0.
    list.lstWeeks().ListIndex(3);
    EXPECT_TRUE(list.UserCanceled());
    EXPECT_EQ(list.SelectedWeek(), vb::Date());
    EXPECT_EQ(list.SelectedTimesheetID(), 0);
    list.cmdOK_Click();
    EXPECT_EQ(list.SelectedWeek(), W(7));
    EXPECT_EQ(list.SelectedTimesheetID(), 7);
    // A resource without weeks: one entry, OK off.
    list.ResourceID(99);
    list.m_Refresh();
    EXPECT_EQ(list.lstWeeks().ListCount(), 1);
    EXPECT_EQ(list.lstWeeks().List(0), "No Previous Timesheets");
    EXPECT_FALSE(ui::test::Control<QPushButton>(list, QStringLiteral("cmdOK")).isEnabled());
    list.Unload();
}

TEST_P(TimesheetTools, PickingAWeekFromTheListMovesTheWindowThere) {
    Book_W10();
    // The session creates child windows by name through this function, and a null result means it
    // has none of that name.
    session_.Create_Window = [](const std::string& name) -> std::unique_ptr<ui::Form> {
        if (name == "frmPreviousTimesheets") return std::make_unique<frmPreviousTimesheets>();
        return nullptr;
    };
    frmTimesheet& w = Open_Window();
    // The handler plays the user while the list is open, so it must be registered before the
    // button is clicked. Index 4 is week 10 - 4 = 6, which the window then opens and locks for
    // this user.
    driver_.On("frmPreviousTimesheets", [](ui::Form& f) {
        auto& list = dynamic_cast<frmPreviousTimesheets&>(f);
        EXPECT_EQ(list.lstWeeks().ListIndex(), 0) << "opens on the open week";
        list.lstWeeks().ListIndex(4);  // W6
        list.cmdOK_Click();
    });
    w.cmdPreviousTSList_Click();
    EXPECT_EQ(w.TimesheetID(), 6);
    EXPECT_EQ(w.Timesheet_Date(), W(6));
    EXPECT_TRUE(Locked_By(6, kUser));
}

TEST_P(TimesheetTools, EarlierLinesNoLongerPermittedAreNotListedAndTickedLinesArriveInListOrder) {
    Add_Project(11, 1, "Beta");
    Add_Phase(110, 11, "Run");
    Add_Task(1100, 110, "Operate");
    Book(8, 0, 1, 60, 1000);
    Book(8, 1, 1, 60, 1001);
    Add_Entry({.line = 2,
               .day = 2,
               .minutes = 45,
               .task = 1100,
               .phase = 110,
               .overtime = "Y",
               .week = 8,
               .week_date = W(8)});
    // The entry above names a phase and task of Beta but no project, so its project is set here;
    // the permission check below depends on it.
    Cn().Execute("UPDATE tblTimesheetData SET ProjectID = 11 WHERE TaskID = 1100");
    Grant("tblResourceClientPermissions", kResource, 1);
    Grant("tblResourceProjectPermissions", kResource, 10);
    frmTimesheet& w = Open_Window();
    ASSERT_EQ(w.m_intNumRows, 0);

    // Beta is no longer permitted: two lines listed.
    frmPreviousTasks probe;
    // SetParams alone fills the list, so the picker's contents can be checked without showing it.
    probe.SetParams(kResource, W(10), 0);
    EXPECT_EQ(probe.lvwTasks().ListItems().Count(), 2);
    EXPECT_EQ(probe.lvwTasks().ListItems().Columns_Count(), 6);
    EXPECT_EQ(probe.lvwTasks().Column_Width(3), 1800);
    probe.Unload();

    Grant("tblResourceProjectPermissions", kResource, 11);
    driver_.On("frmPreviousTasks", [](ui::Form& f) {
        auto& list = dynamic_cast<frmPreviousTasks&>(f);
        ui::ListItems& items = list.lvwTasks().ListItems();
        ASSERT_EQ(items.Count(), 3);
        // Ticked from the bottom up on purpose: the lines must still arrive in list order, with
        // Analyse before Operate. Items count from 1.
        items.Item(3).Checked(true);
        items.Item(1).Checked(true);
        EXPECT_EQ(items.Item(3).SubItems(1), "Yes");
        EXPECT_EQ(items.Item(1).SubItems(1), "No");
        EXPECT_EQ(items.Item(1).Text(), "19/02/2024") << "the week in the short date format";
        list.cmdOK_Click();
    });
    w.GetPreviousTasks();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    ASSERT_EQ(w.m_intNumRows, 2);
    EXPECT_TRUE(w.Updates());
    // In list order: the query's, by names within the week.
    EXPECT_EQ(Task_At(0), "Analyse");
    EXPECT_EQ(Task_At(1), "Operate");
    EXPECT_EQ(Text(1, Column_Of("OverTime")), "Y");
    EXPECT_EQ(Text(0, Column_Of("OverTime")), "N");
    EXPECT_EQ(Grid().Col(), w.m_intFirstDayCol());

    // Cancel adds nothing.
    driver_.On("frmPreviousTasks", [](ui::Form& f) {
        auto& list = dynamic_cast<frmPreviousTasks&>(f);
        // Item 2 was not ticked the first time, so had Cancel accepted it, a third line would
        // appear.
        list.lvwTasks().ListItems().Item(2).Checked(true);
        list.cmdCancel_Click();
    });
    w.GetPreviousTasks();
    EXPECT_EQ(w.m_intNumRows, 2);
}

// The toolbar's Print key opens the print window; a click on a heading
// reaches the sort.
TEST_P(TimesheetTools, TheToolbarsPrintOpensThePrintWindowAndAHeadingClickSorts) {
    // A plain form takes the print window's place. It is given the expected object name because
    // the driver knows windows by name, and its handler hides it so that the toolbar action can
    // return.
    session_.Create_Window = [](const std::string& name) -> std::unique_ptr<ui::Form> {
        if (name != "frmTimesheetPrint") return nullptr;
        auto print = std::make_unique<ui::Form>();
        print->setObjectName(QStringLiteral("frmTimesheetPrint"));
        return print;
    };
    frmTimesheet& w = Open_Three_Lines();
    driver_.On("frmTimesheetPrint", [](ui::Form& f) { f.Hide(); });
    w.tlbToolbar().Button(QStringLiteral("Print")).trigger();
    EXPECT_TRUE(driver_.Shown().contains(QStringLiteral("frmTimesheetPrint")));
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    QHeaderView& heads = *Grid().horizontalHeader();
    const int task = Column_Of("Task");
    // The header is a scroll area, so mouse events go to its viewport. The click lands
    // mid-section, away from the edges where a press would resize the column: a section at 120
    // that is 80 wide is clicked at 160.
    QTest::mouseClick(heads.viewport(), Qt::LeftButton, {},
                      QPoint(heads.sectionViewportPosition(task) + heads.sectionSize(task) / 2, heads.height() / 2));
    EXPECT_EQ(w.m_strSortColumn, "Task");
    EXPECT_EQ(Task_At(0), "Analyse");
}

// TEST_P bodies run only through an instantiation; this one runs each of them once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetTools, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

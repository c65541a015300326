// A realistic week in the timesheet window: five lines over two projects,
// an overtime line and a note, opened as Open Timesheet opens it.  With
// HV_SCREENSHOTS naming a folder, the window is saved there as
// timesheet.png (docs/screenshots/ in the project).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>

#include <cstdlib>

#include "TS_Weeks_Fixture.h"
#include "ui/MultiLine_TextBox.h"

namespace {

using ts_test::Weeks_Test;

// Builds a believable week directly in the tables, opens it and compares the totals, caption and
// note with figures that follow from the inserted rows. The names are set and the entries stored
// before Open_Window(), which then loads them as it would any saved week. Saving the picture is an
// optional last step, so the checks run the same with or without it.
class TimesheetPicture : public Weeks_Test {};

TEST_P(TimesheetPicture, ARealisticWeekShowsItsLinesTotalsAndState) {
    Cn().Execute("UPDATE tblResources SET ResourceName = 'Ann Smith'");
    // This update and the next have no WHERE clause, so they must run before the second client and
    // project are added, or those would be renamed too.
    Cn().Execute("UPDATE tblClients SET ClientName = 'Harbour Authority'");
    Cn().Execute("UPDATE tblProjects SET ProjectName = 'Harbour Bridge'");
    Add_Client(2, "City Council");
    Add_Project(20, 2, "Northgate Library");
    Add_Phase(200, 20, "Survey");
    Add_Task(2000, 200, "Measured survey");
    Add_Task(2001, 200, "Concept options");
    Cn().Execute("UPDATE tblTasks SET TaskName = 'Structural drawings' WHERE TaskID = 1000");
    Cn().Execute("UPDATE tblTasks SET TaskName = 'Calculations' WHERE TaskID = 1001");
    Cn().Execute("UPDATE tblPhases SET PhaseName = 'Site' WHERE PhaseID = 101");
    Cn().Execute("UPDATE tblTasks SET TaskName = 'Inspection' WHERE TaskID = 1002");
    struct Line {
        long client, project, phase, task;
        const char* overtime;
        const char* description;
        long days[5];
    };
    // Minutes for Monday to Friday. The four normal lines add up to 960 + 270 + 690 + 270 = 2190
    // minutes, or 36:30; the overtime line has 180, or 03:00. Changing a figure here means
    // changing the expected totals below.
    const Line lines[] = {
        {1, 10, 100, 1000, "N", "Deck sections, revision C", {240, 300, 180, 0, 240}},
        {1, 10, 100, 1001, "N", "Bearing loads", {60, 0, 120, 90, 0}},
        {1, 10, 101, 1002, "Y", "Pier 3 bearings, night shift", {0, 180, 0, 0, 0}},
        {2, 20, 200, 2000, "N", "East wing, first floor", {150, 0, 120, 300, 120}},
        {2, 20, 200, 2001, "N", "Reading room layouts", {0, 0, 60, 90, 120}},
    };
    long line_num = 0;
    for (const Line& l : lines) {
        for (int d = 0; d < 5; ++d) {
            // A day without time gets no row, so the five lines are stored as 15 entries.
            if (l.days[d] == 0) continue;
            // Charge and cost follow from the hourly rates of 60 and 30: per minute that is 1.0
            // and 0.5, so 240 minutes are charged at 240 and cost 120. The note goes to one entry,
            // the first line's Wednesday (d == 2).
            Cn().Execute(
                "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, "
                "OverTime, StartTime, EndTime, PauseTime, Description, Notes, CurrentCharge, CurrentCost, ChargeRate, "
                "CostRate, UDF1, UDF2, UDF3, TimeInMins, LineNum) VALUES (10, ?, 1, ?, ?, ?, ?, ?, '', '', '', ?, ?, "
                "?, ?, 60, 30, '', '', '', ?, ?)",
                {services_test::Date_Param(vb::DateAdd("d", d, W(10))), ts_test::Long_Param(l.client),
                 ts_test::Long_Param(l.project), ts_test::Long_Param(l.phase), ts_test::Long_Param(l.task),
                 ts_test::Text_Param(l.overtime), ts_test::Text_Param(l.description),
                 ts_test::Text_Param(d == 2 && line_num == 0 ? "Checked against the revised loads" : ""),
                 ts_test::Double_Param(l.days[d] * 1.0), ts_test::Double_Param(l.days[d] * 0.5),
                 ts_test::Long_Param(l.days[d]), ts_test::Long_Param(line_num)});
        }
        // Raised once per line and not per entry, so the days of a line share a number and are
        // shown as one row.
        ++line_num;
    }
    frmTimesheet& w = Open_Window();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(w.m_intNumRows, 5);
    // Row 0 of the summary holds normal time and row 1 overtime; column 7 is the week's total.
    EXPECT_EQ(w.ssdSummary_Totals().Model().Text(0, 7), "36:30");
    EXPECT_EQ(w.ssdSummary_Totals().Model().Text(1, 7), "03:00");
    EXPECT_EQ(w.Caption(), "Monday 04 March 2024     Resource:Ann Smith       Status:Open");
    // The cursor on the first line's Wednesday, with its note, and the
    // working days in view beside the lines' names.
    Click(0, Day(3));
    EXPECT_EQ(w.txtNotes().Text(), "Checked against the revised loads");
    // Scrolls back to the far left, in case the click moved the grid sideways and pushed the names
    // out of view.
    Grid().horizontalScrollBar()->setValue(Grid().horizontalScrollBar()->minimum());
    // An empty variable counts as unset. Saving for the "file" engine alone keeps a run on the
    // other engine from writing over the same picture.
    if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder && GetParam() == "file") {
        // Lets pending layout and paint events finish, so that the grab shows the final state.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromUtf8(folder) + "/timesheet.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetPicture, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

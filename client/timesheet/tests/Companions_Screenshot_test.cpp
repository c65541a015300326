// Realistic pictures of the read-only viewer and the favourites window.
// With HV_SCREENSHOTS naming a folder, they are saved there as
// timesheet-view.png and favourites.png (docs/screenshots/ in the project),
// with the viewer's printout as timesheet-view-print.pdf.
#include <gtest/gtest.h>

#include "ui/tests/Layout_Check.h"

#include <QCoreApplication>

#include <cstdlib>

#include "Client_Session.h"
#include "TS_Weeks_Fixture.h"
#include "frmFavourites.h"
#include "frmTimesheetView.h"
#include "reports/Printer_Scope.h"
#include "reports/Progress_Responder.h"
#include "ui/FlexGrid.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace {

using ts_test::Long_Param;

// Seeds a believable week and a set of favourites, opens the two windows on them and checks their
// contents. The pictures are a by-product: the checks run on every engine, while Save writes only
// when a folder is named and the engine is "file". SetUp renames the base fixture's rows and adds
// a second client, and each test then stores its own entries before it opens a window. Errors
// shown along the way gather in errors_, which the tests expect to stay empty.
class CompanionPictures : public ts_test::Weeks_Test {
protected:
    void SetUp() override {
        Weeks_Test::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested again here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Cn().Execute("UPDATE tblResources SET ResourceName = 'Ann Smith'");
        // This update has no WHERE and renames every client present, so it must come before
        // Add_Client, or City Council would be renamed too. The same holds for the projects.
        Cn().Execute("UPDATE tblClients SET ClientName = 'Harbour Authority'");
        Cn().Execute("UPDATE tblProjects SET ProjectName = 'Harbour Bridge'");
        Cn().Execute("UPDATE tblTasks SET TaskName = 'Structural drawings' WHERE TaskID = 1000");
        Cn().Execute("UPDATE tblTasks SET TaskName = 'Calculations' WHERE TaskID = 1001");
        Cn().Execute("UPDATE tblPhases SET PhaseName = 'Site' WHERE PhaseID = 101");
        Cn().Execute("UPDATE tblTasks SET TaskName = 'Inspection' WHERE TaskID = 1002");
        Add_Client(2, "City Council");
        Add_Project(20, 2, "Northgate Library");
        Add_Phase(200, 20, "Survey");
        Add_Task(2000, 200, "Measured survey");
        // Phase 300 is stored under project 0, yet both tests use it with project 10: it stands
        // for a phase shared between projects.
        Add_Phase(300, 0, "Administration", "1", "1");
        Add_Task(3000, 300, "Team meetings", "1", "1");
        // Only the favourites test uses this task; it is the inactive one among the six.
        Add_Task(2001, 200, "Concept options", "0");
        for (long client : {1L, 2L}) Grant("tblResourceClientPermissions", kResource, client);
        for (long project : {10L, 20L}) Grant("tblResourceProjectPermissions", kResource, project);
    }
    // An unset or empty variable saves nothing. Limiting it to one engine keeps the other runs
    // from overwriting the same file.
    void Save(QWidget& window, const char* file) {
        if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder && GetParam() == "file") {
            // Lets pending layout and paint events finish, so the grab shows the settled window.
            QCoreApplication::processEvents();
            EXPECT_TRUE(window.grab().save(QString::fromUtf8(folder) + "/" + file));
        }
    }
};

TEST_P(CompanionPictures, TheViewerShowsAWeekWithItsTotals) {
    struct Line {
        long project, phase, task;
        const char* overtime;
        const char* description;
        long days[5];
    };
    const Line lines[] = {
        {10, 100, 1000, "N", "Deck sections, revision C", {240, 300, 180, 0, 240}},
        {10, 100, 1001, "N", "Bearing loads", {60, 0, 120, 90, 0}},
        {10, 101, 1002, "Y", "Pier 3 bearings, night shift", {0, 180, 0, 0, 0}},
        {20, 200, 2000, "N", "East wing, first floor", {150, 0, 120, 300, 120}},
        {10, 300, 3000, "N", "Weekly design review", {60, 0, 0, 60, 0}},
    };
    // Each table line gets its own line number, counted from 0, and so its own row in the week.
    // Days with zero minutes store no entry.
    long line = 0;
    for (const Line& l : lines) {
        for (int d = 0; d < 5; ++d)
            if (l.days[d] > 0)
                Add_Entry({.line = line,
                           .day = d + 1,
                           .minutes = l.days[d],
                           .task = l.task,
                           .phase = l.phase,
                           .overtime = l.overtime,
                           .description = l.description,
                           .week = 10,
                           .week_date = W(10)});
        ++line;
    }
    // The entries above name no project, so those of task 2000 are moved to project 20 and its
    // client afterwards.
    Cn().Execute("UPDATE tblTimesheetData SET ProjectID = 20, ClientID = 2 WHERE TaskID = 2000");
    Cn().Execute("UPDATE tblTimesheets SET StatusID = 1 WHERE TimesheetID = 10");
    Client_Session client;
    client.User(kUser, "ann");
    frmTimesheetView view(client);
    view.DisplayTimeSheet(kResource, false, vb::Date());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // 34:00 is 2040 minutes, the sum of the four standard lines: 960 + 270 + 690 + 120. The
    // overtime line's 180 minutes are not in this cell.
    EXPECT_EQ(view.vflxTotals().TextMatrix(0, 8), "34:00");
    view.show();
    const std::vector<ui::test::Deliberate_Overlap> seams = {
        {"frmTimesheetView", "vflxTotals", "vflxTimesheet", "the totals' top border is the grid's bottom one"}};
    for (const std::string& fault : ui::test::Layout_Faults(view, seams)) ADD_FAILURE() << fault;
    Save(view, "timesheet-view.png");
    // The week's printout, as a PDF beside the pictures.
    if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder && GetParam() == "file") {
        reports::Progress_Responder progress;
        // Must be created before the print call and stay in scope during it, so that the output
        // goes to the PDF.
        reports::Printer_Scope printer(QString::fromUtf8(folder) + "/timesheet-view-print.pdf");
        view.cmdPrint_Click();
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
}

// The six favourites include the shared task 3000 and the inactive task 2001, and both must appear
// in the list.
TEST_P(CompanionPictures, TheFavouritesShowGlobalAndInactiveTasks) {
    for (const auto& [client, project, phase, task] : std::vector<std::array<long, 4>>{{1, 10, 100, 1000},
                                                                                       {1, 10, 100, 1001},
                                                                                       {1, 10, 101, 1002},
                                                                                       {2, 20, 200, 2000},
                                                                                       {2, 20, 200, 2001},
                                                                                       {1, 10, 300, 3000}})
        Insert("tblFavouriteTasks", {{"ResourceID", kResource},
                                     {"ClientID", client},
                                     {"ProjectID", project},
                                     {"PhaseID", phase},
                                     {"TaskID", task}});
    // Set before the window is created and filled, so that it opens with the extended display.
    options_->DisplayOption = 1;
    frmFavourites favourites;
    favourites.SetParams(kResource, 0);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // An assertion that ends the test, because the lines below need a fourth item.
    ASSERT_EQ(favourites.lvwTasks().ListItems().Count(), 6);
    // Items count from 1. The fourth is both ticked and selected, so the picture shows those
    // states beside plain rows.
    favourites.lvwTasks().ListItems().Item(4).Checked(true);
    favourites.lvwTasks().SelectedItem(&favourites.lvwTasks().ListItems().Item(4));
    favourites.show();
    Save(favourites, "favourites.png");
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanionPictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

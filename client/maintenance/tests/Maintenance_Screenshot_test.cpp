// The pictures of README.md: the client window (General and Budget tabs),
// the project window and the clone dialog with sample data, saved into
// $HV_SCREENSHOTS when it is set (file database only).  Without it the
// same windows are shown and checked for the sample they display.
#include <cstdlib>

#include <gtest/gtest.h>

#include "Maintenance_Fixture.h"
#include "frmClientMaintenance.h"
#include "frmCloneProject.h"
#include "frmPhaseMaintenance.h"
#include "frmProjectMaintenance.h"
#include "frmTaskMaintenance.h"

namespace {

using maintenance_test::Maintenance_Test;

// Opens five maintenance windows in turn on one set of sample rows, and checks one field or button
// in each before its picture is taken. SetUp renames the fixture's rows in place, so the client,
// project, phase and task keep their keys and their links to one another. The test then picks each
// record by its new name through the real search window. Save does nothing beyond letting the
// window draw itself unless a folder is given and the engine is the file one, so the checks also
// run without pictures.
class Screenshots : public Maintenance_Test {
protected:
    void SetUp() override {
        Maintenance_Test::SetUp();
        // A return inside the base SetUp leaves only the base, so a skip or fatal failure there
        // has to be tested again before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // With the fixture's budget day of 450 minutes, 54000 minutes come to 900 hours or 120
        // days on the Budget tab. The rate codes here and below must be ones that the fixture
        // added.
        Cn().Execute("UPDATE tblClients SET ClientName = 'Kestrel Engineering', ClientAddress = '14 Wharf Road', "
                     "PostCode = 'BS1 4RN', TelNo = '0117 496 0321', FaxNo = '0117 496 0322', "
                     "Email = 'office@kestrel.example', StandardChargeCode = 'ST01', StandardCostCode = 'STC', "
                     "BudgetTime = 54000, BudgetCharge = 42750.5, BudgetCost = 30100, BudgetStopIndicator = 'Warn' "
                     "WHERE ClientID = 1");
        Cn().Execute("UPDATE tblPhases SET PhaseName = 'Electrical Works', Description = 'Switchgear and cabling', "
                     "StandardChargeCode = 'ST01' WHERE PhaseID = 100");
        Cn().Execute("UPDATE tblTasks SET TaskName = 'Cable Pulling', Description = 'Main feeders to the pump motors', "
                     "TaskComplete = 1, TaskCompleteDate = '2026-11-30 00:00:00', StopIndicator = 'Future' "
                     "WHERE TaskID = 1000");
        Cn().Execute("UPDATE tblProjects SET ProjectName = 'Pump House Refit', "
                     "Description = 'Mechanical and electrical refit', StandardChargeCode = 'ST02', "
                     "OvertimeChargeCode = 'OV1' WHERE ProjectID = 10");
    }

    void Save(QWidget& w, const char* file) {
        // Pending layout and paint events run first, so that the grab shows the window as the last
        // action left it.
        QCoreApplication::processEvents();
        // Every engine runs the same test with the same file names, so only one engine may write
        // them. An unset or empty variable means no pictures.
        if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder && GetParam() == "file") {
            // The folder must exist already: saving a pixmap does not create it, and a failed save
            // fails the test.
            EXPECT_TRUE(w.grab().save(QString::fromUtf8(folder) + "/" + file));
        }
    }
};

TEST_P(Screenshots, MaintenanceWindowsWithSampleData) {
    frmClientMaintenance client(session_);
    Open<frmClientMaintenance>(client, [&](frmClientMaintenance& w) {
        Search_Pick(w, "cmdSearch", "Kestrel Engineering");
        EXPECT_EQ(Box(w, "txtPostcode").Text(), "BS1 4RN");
        Save(w, "client-maintenance.png");
        // A grab takes in only the page on show, so the Budget page needs its own tab change and
        // its own file.
        w.Tab_Control().Tab(3);
        Save(w, "client-maintenance-budget.png");
    });
    frmProjectMaintenance project(session_);
    Open<frmProjectMaintenance>(project, [&](frmProjectMaintenance& w) {
        Search_Pick(w, "cmdSearchClient", "Kestrel Engineering");
        Search_Pick(w, "cmdSearch", "Pump House Refit");
        EXPECT_EQ(Box(w, "txtDescription").Text(), "Mechanical and electrical refit");
        Save(w, "project-maintenance.png");
    });
    frmPhaseMaintenance phase(session_);
    Open<frmPhaseMaintenance>(phase, [&](frmPhaseMaintenance& w) {
        Search_Pick(w, "cmdSearchClient", "Kestrel Engineering");
        Search_Pick(w, "cmdSearchProject", "Pump House Refit");
        Search_Pick(w, "cmdSearch", "Electrical Works");
        EXPECT_EQ(Box(w, "txtDescription").Text(), "Switchgear and cabling");
        Save(w, "phase-maintenance.png");
    });
    frmTaskMaintenance task(session_);
    Open<frmTaskMaintenance>(task, [&](frmTaskMaintenance& w) {
        // The place is chosen from the top down and the task last, because a later client, project
        // or phase search would drop the task shown.
        Search_Pick(w, "cmdSearchClient", "Kestrel Engineering");
        Search_Pick(w, "cmdSearchProject", "Pump House Refit");
        Search_Pick(w, "cmdSearchPhase", "Electrical Works");
        Search_Pick(w, "cmdSearch", "Cable Pulling");
        EXPECT_EQ(C<ui::CheckBox>(w, "chkTaskComplete").Value(), 1);
        Save(w, "task-maintenance.png");
    });
    // Gives the user a row for project 10 of client 1 before the clone window is made. The windows
    // above find the same project without it.
    Insert("tblUserProjClientPermissions", {{"UserId", kUser}, {"ClientID", 1}, {"ProjectId", 10}});
    frmCloneProject clone(session_);
    Open<frmCloneProject>(clone, [&](frmCloneProject& w) {
        Search_Pick(w, "cmdSearchClient", "Kestrel Engineering");
        Search_Pick(w, "cmdSearchProject", "Pump House Refit");
        ui::test::Type(Box(w, "txtNewProjectName"), "Pump House Refit 2027");
        ui::test::Type(Box(w, "txtDescription"), "Second season of the refit");
        // The button is only checked, not pressed, so no project is cloned.
        EXPECT_TRUE(Button(w, "cmdClone").isEnabled());
        Save(w, "clone-project.png");
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, Screenshots, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

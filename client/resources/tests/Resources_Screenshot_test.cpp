// The three resource windows with realistic records: the resource window
// on its General and Timesheets tabs, a group, and a user's assignments.
// With HV_SCREENSHOTS naming a folder, each is saved there
// (docs/screenshots/ in the project).
#include <QCoreApplication>
#include <QPushButton>

#include <cstdlib>

#include "Resources_Fixture.h"
#include "frmResourceAssignment.h"
#include "frmResourceGrpMaintenance.h"
#include "frmResourceMaintenance.h"
#include "ui/CheckBox.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"

namespace resources_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// The tests fill a window the way a user would: a queued record answers the search button's click,
// and the loaded window is then grabbed as a picture. SetUp gives the base records fuller details
// first. The checks run on each engine, but Save writes only for the "file" parameter. A window is
// unloaded before its test ends, while the service objects that TearDown resets are still there.
class Resource_Pictures : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it is asked
        // about here before any SQL runs.
        if (IsSkipped() || HasFatalFailure()) return;
        // The sign-off columns hold user ids, so the 3 in TimeSheetSignOff2 appears as "bob" in
        // the first test.
        Cn().Execute(
            "UPDATE tblResources SET ResourceName = 'Ann Archer', Id = 'AA01', Forename = 'Ann', Surname = 'Archer', "
            "Title = 'Dr', Grade = 'Senior Engineer', JobTitle = 'Bridge Designer', ExpenseClaimsPermitted = '1', "
            "HumanResource = '1', Active = '1', TimeSheetSignOff1 = 2, TimeSheetSignOff2 = 3, TimeSheetSignOffAdmin = 1, "
            "First_Timesheet = ? WHERE ResourceId = 1",
            {services_test::Date_Param(vb::DateSerial(2024, 3, 4))});
        Add_Group(3, "Surveyors");
        Add_Group(4, "Drafting Office");
        Add_Resource(5, "Carl Dean", 3);
        Add_Resource(6, "Dora Evans", 4);
        Add_Resource(7, "Eli Ford", 3);
    }
    // Saves the window when pictures are asked for (once, on the file database).
    void Save(QWidget& window, const char* file) {
        // Runs the pending layout and paint events, so the grab shows the window as it finally
        // stands.
        QCoreApplication::processEvents();
        const char* folder = std::getenv("HV_SCREENSHOTS");
        // An unset or empty folder name saves nothing. The engine check keeps a second run from
        // writing over the same file names.
        if (folder && *folder && GetParam() == "file") {
            EXPECT_TRUE(window.grab().save(QString::fromUtf8(folder) + "/" + file));
        }
    }
};

TEST_P(Resource_Pictures, TheResourceWindowOnItsGeneralAndTimesheetsTabs) {
    auto w = Open_Window<frmResourceMaintenance>();
    Queue_Resource(1);
    Click(Control<QPushButton>(*w, "cmdSearch"));
    EXPECT_EQ(Control<ui::TextBox>(*w, "txtTSSignOff2").text(), "bob");
    Save(*w, "resource-general.png");
    Control<ui::SSTab>(*w, "tabResource").Tab(5);
    EXPECT_EQ(Control<ui::TextBox>(*w, "txtFirstWeek").text(), "04/03/2024");
    Save(*w, "resource-timesheets.png");
    w->Unload();
}

TEST_P(Resource_Pictures, TheGroupWindow) {
    // Stored before Queue_Group, which fetches the group when it is called and not at the click.
    Cn().Execute("UPDATE tblResourceGroups SET Description = 'Structural and civil engineers' WHERE GroupId = 1");
    auto w = Open_Window<frmResourceGrpMaintenance>();
    Queue_Group(1);
    Click(Control<QPushButton>(*w, "cmdSearchGroup"));
    Save(*w, "resource-group.png");
    w->Unload();
}

TEST_P(Resource_Pictures, TheAssignmentWindow) {
    // Ann gets resources from two groups: 1 is in Builders and 6 in Drafting Office.
    Insert("tblUserResources", {{"UserId", kAnn}, {"ResourceId", 1L}});
    Insert("tblUserResources", {{"UserId", kAnn}, {"ResourceId", 6L}});
    auto w = Open_Window<frmResourceAssignment>();
    Queue_User(kAnn, "ann");
    Click(Control<QPushButton>(*w, "cmdSearch"));
    Control<ui::CheckBox>(*w, "chkResourceGroup").Value(ui::vbUnchecked);
    Save(*w, "resource-assignment.png");
    w->Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, Resource_Pictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace resources_test

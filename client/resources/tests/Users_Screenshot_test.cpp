// The user and permission windows with realistic records: a user, the
// password dialog, the logged-in users, one user's form and report
// permissions, a resource's data permissions beside its group's, and a
// user's data permissions.  With HV_SCREENSHOTS naming a folder, each is
// saved there (docs/screenshots/ in the project).
#include <QCoreApplication>
#include <QPushButton>

#include <cstdlib>

#include "Resources_Fixture.h"
#include "frmLoggedIn.h"
#include "frmNewpassword.h"
#include "frmPermissionsResourceData.h"
#include "frmPermissionsUserData.h"
#include "frmPermissionsUserForm.h"
#include "frmPermissionsUserReport.h"
#include "frmUserMaintenance.h"
#include "ui/ComboBox.h"
#include "ui/TextBox.h"

namespace resources_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// SetUp builds one set of users, clients, projects and grants that the pictures share, and each
// test opens its windows over it. Windows with a search get their record from the fixture's
// queues; the password dialog and the logged-in list are built directly and take no finders. Each
// window is unloaded before the next one opens. Pictures are written only for the "file" engine,
// while the windows themselves are exercised on each engine.
class User_Pictures : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Ann, Bob and the administrator are marked as logged in, but the reader is not. The list
        // of logged-in users so has entries, and the user window has both a locked record (bob)
        // and an editable one (reader) to show.
        Cn().Execute(
            "UPDATE tblUsers SET Forename = 'Ann', Surname = 'Archer', Title = 'Dr', JobTitle = 'Bridge Designer', "
            "Id = 'AA01', Email = 'ann.archer@example.com', LoggedIn = '1' WHERE UserId = 2");
        Cn().Execute("UPDATE tblUsers SET Forename = 'Bob', Surname = 'Baker', LoggedIn = '1' WHERE UserId = 3");
        Cn().Execute("UPDATE tblUsers SET Forename = 'Alex', Surname = 'Admin', LoggedIn = '1' WHERE UserId = 1");
        Cn().Execute("UPDATE tblResources SET Surname = 'Archer', Forename = 'Ann' WHERE ResourceId = 1");
        // The base SetUp permits only the three resource windows, so the administrator needs level
        // 2, read and write, on these as well.
        for (const char* form : {"frmUserMaintenance", "frmLoggedIn", "frmPermissionsUserForm",
                                 "frmPermissionsUserReport", "frmPermissionsResourceData", "frmPermissionsUserData"})
            Permit(kAdmin, form, 2);
        // These rows are content for the form permissions picture, not rights a test acts on.
        // Three forms at level 2 and one at level 1 give it a mixture.
        for (const char* form : {"frmClientMaintenance", "frmProjectMaintenance", "frmTimeSheet"})
            Permit(kAnn, form, 2);
        Permit(kAnn, "frmResourceMaintenance", 1);
        Add_Client(2, "Brightwater Council");
        Add_Client(3, "Castle Homes");
        Add_Project(20, 2, "Harbour Wall");
        Add_Project(21, 2, "River Crossing");
        Add_Project(30, 3, "Hillside Estate");
        // Resource 1 belongs to group 1, so it has client 1 and project 10 through the group, and
        // client 2 and project 20 by its own rows. The picture then has both kinds of grant.
        Insert("tblResourceGrpClientPermissions", {{"ResourceGroupId", 1L}, {"ClientID", 1L}});
        Insert("tblResourceGrpProjPermissions", {{"ResourceGroupId", 1L}, {"ProjectID", 10L}});
        Insert("tblResourceClientPermissions", {{"ResourceId", 1L}, {"ClientID", 2L}});
        Insert("tblResourceProjectPermissions", {{"ResourceId", 1L}, {"ProjectID", 20L}});
        // A user's grant names the client and the project in one row, where the resource and group
        // tables keep them apart.
        Insert("tblUserProjClientPermissions", {{"UserId", kAdmin}, {"ClientID", 1L}, {"ProjectId", 11L}});
        Insert("tblReportPermissions", {{"UserId", kAnn}, {"ReportName", std::string("Client Summary Report")}});
        Insert("tblReportPermissions", {{"UserId", kAnn}, {"ReportName", std::string("Project Detail Report")}});
    }
    void Save(QWidget& window, const char* file) {
        QCoreApplication::processEvents();
        const char* folder = std::getenv("HV_SCREENSHOTS");
        // Without the engine check, each engine's run would write over the same file. A picture
        // that cannot be saved, for instance into a folder that does not exist, fails the test.
        if (folder && *folder && GetParam() == "file") {
            EXPECT_TRUE(window.grab().save(QString::fromUtf8(folder) + "/" + file));
        }
    }
};

TEST_P(User_Pictures, TheUserWindowAndThePasswordDialog) {
    auto w = Open_Window<frmUserMaintenance>();
    Queue_User(kBob, "bob");
    Click(Control<QPushButton>(*w, "cmdSearch"));  // bob is logged in: read only, with the message
    Queue_User(kReader, "reader");
    // Queue_User fills in only the id and the name, so the other details must come from the
    // database. The update therefore has to be done before the click that loads the user.
    Cn().Execute("UPDATE tblUsers SET Forename = 'Rita', Surname = 'Reid', Title = 'Ms', JobTitle = 'Accounts', "
                 "Id = 'RR07' WHERE UserId = 4");
    Click(Control<QPushButton>(*w, "cmdSearch"));
    // Proves that the second search replaced bob's record before the picture is taken.
    EXPECT_EQ(Control<ui::TextBox>(*w, "txtSurname").text(), "Reid");
    Save(*w, "user-maintenance.png");
    w->Unload();
    frmNewpassword password(session_);
    password.Load();
    // Shown modeless so that the test goes on and can take the picture; a modal dialog would hold
    // it here.
    password.Show_Modeless();
    Control<ui::TextBox>(password, "txtOldPassword").Text("secret");
    Save(password, "change-password.png");
    // The answer is queued before Unload, because a question about the typed password would come
    // up while Unload runs.
    boxes_.Queue(vb::vbYes);
    password.Unload();
}

TEST_P(User_Pictures, TheLoggedInUsers) {
    frmLoggedIn w(session_);
    w.Load();
    // The rows come from the LoggedIn flags set in SetUp, so nothing is queued or searched for.
    w.Show_Modeless();
    Save(w, "logged-in-users.png");
    w.Unload();
}

TEST_P(User_Pictures, TheFormAndReportPermissions) {
    auto form = Open_Window<frmPermissionsUserForm>();
    Queue_User(kAnn, "ann");
    Click(Control<QPushButton>(*form, "cmdUserSearch"));
    Save(*form, "user-form-permissions.png");
    form->Unload();
    auto report = Open_Window<frmPermissionsUserReport>();
    // Ann is queued again because a search takes its record off the queue; with an empty queue
    // this click would act as a cancelled search.
    Queue_User(kAnn, "ann");
    Click(Control<QPushButton>(*report, "cmdSearch"));
    Save(*report, "user-report-permissions.png");
    report->Unload();
}

TEST_P(User_Pictures, TheDataPermissions) {
    auto resource = Open_Window<frmPermissionsResourceData>();
    Queue_Resource(1);
    Click(Control<QPushButton>(*resource, "cmdRSearch"));
    Save(*resource, "resource-data-permissions.png");
    resource->Unload();
    auto user = Open_Window<frmPermissionsUserData>();
    // Taken as the window opens, with no user chosen by the test.
    Save(*user, "user-data-permissions.png");
    user->Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Pictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace resources_test

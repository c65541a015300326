// The users' form and report permission windows on both engines, and the
// level rules of the form grids on their model: one tick per row, a level
// replaced but never removed, and a level without a box left unticked.
#include <QPushButton>

#include "Permission_Levels.h"
#include "Resources_Fixture.h"
#include "frmPermissionsUserForm.h"
#include "frmPermissionsUserReport.h"
#include "services/core/Save_Retry.h"
#include "services/core/colUserPermissions.h"
#include "ui/Grid_View.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

namespace resources_test {
namespace {

using Permission_Levels::Level_Columns;
using ui::test::Click;
using ui::test::Control;

// Reads the boxes from column 1 to the last but one, because column 0 holds the description and
// the last column the key. A row of the five columns Form, NA, RO, R/W and Key gives three
// characters, so "..x" means that only R/W is ticked.
std::string Ticks(const ui::Grid_Model& model, int row) {
    std::string out;
    for (int col = 1; col < model.Cols() - 1; ++col) out += model.Checked(row, col) ? "x" : ".";
    return out;
}

// Works on a bare model with no window or database, so it is a plain TEST and runs once, not once
// for each engine.
TEST(Permission_Levels, AUserTickReplacesTheLevelAndAClearedTickComesBack) {
    ui::Grid_Model model;
    for (const char* name : {"Form", "NA", "RO", "R/W", "Key"}) {
        ui::Grid_Column column = ui::Grid_Column::Named(QString::fromLatin1(name));
        // The first letter decides: Form and Key stay text columns, the three levels become check
        // boxes. A column added here whose name starts with F or K would get no box.
        if (name[0] != 'F' && name[0] != 'K') column.Cell_Type = ui::Grid_Cell_Type::Check_Box;
        model.Add_Column(column);
    }
    model.Add_Row({"Clients", "0", "0", "0", "frmClientMaintenance"});
    // Each pair is a column and the level it stands for, so {3, 2} means that column 3 is level 2.
    // The second map leaves out column 2 and with it level 1, like a window that offers no
    // read-only access.
    const Level_Columns three = {{1, 0}, {2, 1}, {3, 2}};
    const Level_Columns two = {{1, 0}, {3, 2}};
    Permission_Levels::Show_Level(model, 0, three, 1);
    EXPECT_EQ(Ticks(model, 0), ".x.");
    // A level that has no box in a grid of two shows nothing.
    Permission_Levels::Show_Level(model, 0, two, 1);
    // The tick left by the first call is still there, as Show_Level touches just the columns named
    // in the map it is given.
    EXPECT_EQ(Ticks(model, 0), ".x.");  // the RO box is not one of the two's
    // Cleared by hand so that the row has no tick at all. Shown_Level then answers with no value,
    // which is different from level 0, the level of a ticked NA box.
    model.Checked(0, 2, false);
    EXPECT_FALSE(Permission_Levels::Shown_Level(model, 0, two).has_value());

    // The level is what User_Tick returns: the new level when the click changed it, or no value
    // when there is nothing to save.
    struct Case {
        const char* before;
        int toggled;  // the column the user's click toggled
        const char* after;
        std::optional<long> level;
    };
    // In the first case R/W is clicked while NA is ticked. The toggle makes "x.x", then User_Tick
    // clears NA, leaves "..x" and returns 2. In the third the toggle leaves "...", so the tick is
    // put back and no level is returned.
    const Case cases[] = {
        {"x..", 3, "..x", 2},
        {"..x", 2, ".x.", 1},
        {".x.", 2, ".x.", std::nullopt},  // the user cleared the ticked box
        {"x..", 0, "x..", std::nullopt},  // not a level column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + std::string(" col ") + std::to_string(c.toggled));
        for (int col = 1; col <= 3; ++col) model.Checked(0, col, c.before[col - 1] == 'x');
        // User_Tick expects the box to be toggled already, as the grid does it before the window
        // hears of the click. Column 0 has no box, so that case toggles nothing.
        if (c.toggled >= 1) model.Checked(0, c.toggled, !model.Checked(0, c.toggled));
        EXPECT_EQ(Permission_Levels::User_Tick(model, 0, c.toggled, three), c.level);
        EXPECT_EQ(Ticks(model, 0), c.after);
    }
}

// Holds the one window a test opens. Choose_Ann works on window_, so Open has to run before it.
class Form_Permissions : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        // A skip or fatal failure in the base's SetUp ends just that function, so without this
        // return the permissions would be written on a set-up that did not finish.
        if (IsSkipped() || HasFatalFailure()) return;
        Permit(kAdmin, "frmPermissionsUserForm", 2);
        Permit(kReader, "frmPermissionsUserForm", 1);
        // Ann starts with two stored levels, both 1. The form grid has a box for this one, so her
        // row begins as ".x.".
        Permit(kAnn, "frmClientMaintenance", 1);
        Permit(kAnn, "frmExport", 1);  // read only where the window offers none
    }
    void TearDown() override {
        // The window closes before the base tears down. Left to the member's destructor, it would
        // outlive the base's TearDown, since the fixture is destroyed after that.
        Close(window_);
        Resources_Test::TearDown();
    }
    frmPermissionsUserForm& Open() {
        window_ = Open_Window<frmPermissionsUserForm>();
        return *window_;
    }
    // Finds the row by its description, so the tests do not depend on the order of the forms. An
    // unknown description records a failure and returns -1, but the test runs on with that row.
    int Row_Of(const ui::Grid_Model& model, const char* description) {
        for (int row = 0; row < model.Rows(); ++row)
            if (model.Text(row, 0) == QString::fromLatin1(description)) return row;
        ADD_FAILURE() << description;
        return -1;
    }
    // The user's click on a level box: the grid toggles it and raises Change.
    void Tick(ui::Grid_View& grid, int row, int col) {
        ui::Grid_Events& events = grid.Events();
        // Toggle takes no position and works on the current cell, so the move has to come first.
        events.Move_To(row, col);
        events.Toggle();
    }
    void Choose_Ann() {
        // The answer of the user search is queued before the click, because the click runs the
        // search and takes the answer at once.
        Queue_User(kAnn, "ann");
        Click(Control<QPushButton>(*window_, "cmdUserSearch"));
    }

    std::unique_ptr<frmPermissionsUserForm> window_;
};

// Follows two saves with the same user chosen, to show that the second compares with the levels of
// the first save and not with those first loaded.
TEST_P(Form_Permissions, ReadOnlyToReadWriteIsSavedWholeAndAuditedOnce) {
    Open();
    // The grid stays disabled until a user is chosen, as there are no levels to show or change
    // before that.
    EXPECT_FALSE(window_->Grid(true).isEnabled());
    Choose_Ann();
    ui::Grid_View& forms = window_->Grid(true);
    ui::Grid_Model& model = forms.Model();
    const int clients = Row_Of(model, "Client Maintenance");
    EXPECT_EQ(Ticks(model, clients), ".x.");
    // Grid(false) has two level boxes. Ann's level 1 on the export window fits neither, so both
    // stay empty although a level is stored.
    EXPECT_EQ(Ticks(window_->Grid(false).Model(), Row_Of(window_->Grid(false).Model(), "Export Wizard")), "..");
    EXPECT_FALSE(window_->Updates());

    // Clicking the ticked box changes nothing.
    Tick(forms, clients, 2);
    // The grid has cleared the box by the time the window reacts. The window ticks it again and
    // leaves its change flag as it was.
    EXPECT_EQ(Ticks(model, clients), ".x.");
    EXPECT_FALSE(window_->Updates());

    Tick(forms, clients, 3);
    EXPECT_EQ(Ticks(model, clients), "..x");
    EXPECT_TRUE(window_->Updates());
    Click(Control<QPushButton>(*window_, "cmdApply"));
    EXPECT_FALSE(window_->Updates());
    // Ann had two rows before. The save writes one for each form in tblForms, including those left
    // alone, so the counts must match.
    EXPECT_EQ(Count("tblFormPermissions WHERE UserId = 2"), Count("tblForms"));
    EXPECT_EQ(Rows("SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = 2 AND FormId = 'frmClientMaintenance'"),
              "2;");
    // Level 1 on a window without a read-only box is written again as it was.
    EXPECT_EQ(Rows("SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = 2 AND FormId = 'frmExport'"), "1;");
    // Rows joins the fields with "/" and ends each row with ";". One row here means that the rows
    // written without a change of level leave no audit event.
    EXPECT_EQ(Rows("SELECT FormName, ActionDetail, ControlName, Original_Value, New_Value FROM tblAuditTrail"),
              "frmPermissionsUserForm/User: ann/Form: Client Maintenance/Read Only Access/Read Write Access;");

    // A second save in the same choice audits only what changed since the first.
    const int users = Row_Of(model, "User Maintenance");
    Tick(forms, users, 2);
    Click(Control<QPushButton>(*window_, "cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    // Sorted by name, so the result does not hang on the order of writing. Client Maintenance is
    // still there once, which shows that the first save made 2 its new starting level.
    EXPECT_EQ(Rows("SELECT ControlName, Original_Value, New_Value FROM tblAuditTrail ORDER BY ControlName"),
              "Form: Client Maintenance/Read Only Access/Read Write Access;"
              "Form: User Maintenance/No Access/Read Only Access;");
}

TEST_P(Form_Permissions, ABusyDatabaseGivesUpAfterSixRetriesAndKeepsTheChanges) {
    int attempts = 0;
    Save_Retry::Test_Scope busy(
        [&](std::string_view member, int) -> long {
            // Returns an error for the permission save and 0 for other members, so opening the
            // window and choosing the user still work. It searches for the name within the text,
            // so a prefix on the member does not matter.
            if (member.find("User_Permissions_Save") == std::string_view::npos) return 0;
            ++attempts;
            return ado::adErrUnspecified;
        },
        [](int, long) {});
    Open();
    Choose_Ann();
    ui::Grid_View& forms = window_->Grid(true);
    Tick(forms, Row_Of(forms.Model(), "Client Maintenance"), 1);
    Click(Control<QPushButton>(*window_, "cmdApply"));
    // One first try and six retries make seven calls.
    EXPECT_EQ(attempts, 7);
    EXPECT_EQ(boxes_.Last().prompt, "The system has been unable to save your changes, please try again later.");
    // The window still counts its changes as unsaved, so the user can apply again. The checks
    // below find the stored level still 1 and no audit row for a save that failed.
    EXPECT_TRUE(window_->Updates());
    EXPECT_EQ(Rows("SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = 2 AND FormId = 'frmClientMaintenance'"),
              "1;");
    EXPECT_EQ(Count("tblAuditTrail"), 0);
}

TEST_P(Form_Permissions, ChoosingAnotherUserAsksFirstAndCancelKeepsTheChanges) {
    Open();
    Choose_Ann();
    ui::Grid_View& forms = window_->Grid(true);
    const int clients = Row_Of(forms.Model(), "Client Maintenance");
    Tick(forms, clients, 1);
    // Both answers are queued before the click. If the window ignored Cancel, it would go on to
    // take bob, and the user name and ticks checked below would change.
    boxes_.Queue(vb::vbCancel);
    Queue_User(kBob, "bob");
    Click(Control<QPushButton>(*window_, "cmdUserSearch"));
    EXPECT_EQ(boxes_.Last().prompt, "Do you wish to save the changes you have made?");
    EXPECT_EQ(Control<ui::TextBox>(*window_, "txtUser").text(), "ann");
    EXPECT_EQ(Ticks(forms.Model(), clients), "x..");
    EXPECT_TRUE(window_->Updates());
}

TEST_P(Form_Permissions, ReadOnlyShowsLevelsButNoBoxChanges) {
    // The user is switched before the window opens, because the caption and the rights checked
    // below belong to the user who opens it.
    Act_As(kReader, "reader");
    Open();
    EXPECT_EQ(window_->Caption(), "User Form Permissions (Read Only)");
    Choose_Ann();
    ui::Grid_View& forms = window_->Grid(true);
    const int clients = Row_Of(forms.Model(), "Client Maintenance");
    // The grid itself stays enabled, so the levels can be looked through. It is the cells that
    // refuse the change, which is why Tick goes through and leaves ".x." as it was.
    EXPECT_TRUE(forms.isEnabled());
    EXPECT_FALSE(forms.Model().Editable(clients, 1));
    Tick(forms, clients, 1);
    EXPECT_EQ(Ticks(forms.Model(), clients), ".x.");
    EXPECT_FALSE(window_->Updates());
}

// Gives the TEST_P cases above their parameter, one run for each engine. Without it they would
// have no engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, Form_Permissions, hv::test::All_Engines(), hv::test::Engine_Test_Name);

class Report_Permissions : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Permit(kAdmin, "frmPermissionsUserReport", 2);
        Permit(kReader, "frmPermissionsUserReport", 1);
        // A report grant has no level: a row means granted and no row means not granted.
        Insert("tblReportPermissions", {{"UserId", kAnn}, {"ReportName", std::string("Client Summary Report")}});
        // This name has no item in the window's list, so no tick can stand for it.
        Insert("tblReportPermissions", {{"UserId", kAnn}, {"ReportName", std::string("Retired Report")}});
    }
    void TearDown() override {
        Close(window_);
        Resources_Test::TearDown();
    }
    ui::ListItems& Items() { return Control<ui::ListView>(*window_, "lvwReports").ListItems(); }
    // The user's tick and the mouse let go over the list.
    void User_Tick(const char* report) {
        ui::ListItems& items = Items();
        // Index counts items from 1 and model rows count from 0, so item 1 is row 0.
        const QModelIndex at = items.index(items.Item(QString::fromLatin1(report)).Index() - 1, 0);
        const bool checked = items.Item(QString::fromLatin1(report)).Checked();
        // Goes through the model's check state, as a click in the view does, so a list that
        // refuses ticks can refuse this one too. MouseUp follows, in the order of a real click.
        items.setData(at, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        emit Control<ui::ListView>(*window_, "lvwReports").MouseUp(1, 0, 0, 0);
    }
    std::string Granted(long user) {
        return Rows("SELECT ReportName FROM tblReportPermissions WHERE UserId = " + std::to_string(user) +
                    " ORDER BY ReportName");
    }

    std::unique_ptr<frmPermissionsUserReport> window_;
};

// Ann starts with Client Summary and Retired. Ticking Task Detail and unticking Client Summary
// must leave Retired and Task Detail. A save that replaced her grants with the ticked items alone
// would lose Retired.
TEST_P(Report_Permissions, GrantsRoundTripAndAnUnlistedGrantIsKept) {
    window_ = Open_Window<frmPermissionsUserReport>();
    EXPECT_FALSE(Control<ui::ListView>(*window_, "lvwReports").isEnabled());
    Queue_User(kAnn, "ann");
    Click(Control<QPushButton>(*window_, "cmdSearch"));
    EXPECT_TRUE(Items().Item(QStringLiteral("Client Summary Report")).Checked());
    User_Tick("Task Detail Report");
    User_Tick("Client Summary Report");
    EXPECT_TRUE(window_->DataChanged());
    Click(Control<QPushButton>(*window_, "cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(Granted(kAnn), "Retired Report;Task Detail Report;");
}

TEST_P(Report_Permissions, ReadOnlyTicksCannotChangeAndNothingSaves) {
    Act_As(kReader, "reader");
    window_ = Open_Window<frmPermissionsUserReport>();
    EXPECT_EQ(window_->Caption(), "User Report Permission Maintenance (Read Only)");
    Queue_User(kAnn, "ann");
    Click(Control<QPushButton>(*window_, "cmdSearch"));
    User_Tick("Task Detail Report");
    EXPECT_FALSE(Items().Item(QStringLiteral("Task Detail Report")).Checked());
    EXPECT_FALSE(window_->DataChanged());
    // OK closes the window for a reader too, but the grants read afterwards are the two from
    // SetUp.
    Click(Control<QPushButton>(*window_, "cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(Granted(kAnn), "Client Summary Report;Retired Report;");
}

INSTANTIATE_TEST_SUITE_P(Engines, Report_Permissions, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace resources_test

// The main window on both engines, loaded through the entry procedure with
// the logon driven: the end of the program without a data source or after
// a cancelled logon, the permission pass and the menus it hides, the e-mail
// rule, missing system options, the first resource, window placement, the
// commands whose windows are not there yet, help, and the shut-down.
#include <unistd.h>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Main_Window_Fixture.h"
#include "Stand_In_Windows.h"
#include "registry/Settings.h"
#include "ui/Desktop.h"
#include "ui/Menus.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"

namespace {

// The items that the permission rows 1 to 35 and 37 to 40 switch.
const char* const kPermission_Items[] = {
    "mnuFileOpenTimesheet", "mnuFilePrintTimesheet", "mnuTimesheetsApprove", "mnuTimesheetsRequestUnlock",
    "mnuTimesheetsUnlock", "mnuExpensesAdd", "mnuExpensesView", "mnuExpensesApprove", "mnuMaintClient",
    "mnuMaintUserData", "mnuMaintProject", "mnuMaintCloneProject", "mnuMaintPhase", "mnuMaintTask", "mnuMaintUsers",
    "mnuMaintenanceResourcesGroups", "mnuMaintenanceResourcesResources", "mnuMaintenanceResourceTimeConfig",
    "mnuMaintenanceResourceAssignments", "mnuMaintResource", "mnuMaint_Cost_Rates", "mnuMaint_Charge_Rates",
    "mnuNominalCodes", "mnuExpensesCategories", "mnuPermissionsUser", "mnuPermissionsResource", "mnuPermUserReport", "mnuPermissions",
    "mnuToolsLoggedInUsers", "mnuToolsChangePassword", "mnuViewAudit", "mnuToolsAuditControl", "mnuToolsOptions",
    "mnuToolsSystemKeys", "mnuAdminReleaseTimesheets", "mnuTools_UnsubmittedTS", "mnuExportWizard",
    "mnuReportQuick", "mnuReportMaintenance", "mnuReportExpenses", "mnuReportAnalysis"};

// The toolbar buttons that go with the first eight items above, in the same order. A permission
// row must switch the item and its button together.
const char* const kButtons[] = {"TimesheetOpenDefault", "TimesheetPrint",   "TimesheetApprove",
                                "TimesheetRequestUnlock", "TimesheetUnlock", "ExpenseAdd",
                                "ExpenseView",          "ExpenseApprove"};

// Every key of the permission table.
const char* const kAll_Keys[] = {
    "frmTimeSheet", "frmTimeSheetPrint", "frmApproveTimesheets", "frmRequestUnlock", "frmUnlockTimesheet",
    "frmAddExpense", "frmViewExpenses", "frmApproveExpenses", "frmClientMaintenance", "frmProjectMaintenance",
    "frmPhaseMaintenance", "frmTaskMaintenance", "frmUserMaintenance", "frmResourceGrpMaintenance",
    "frmResourceMaintenance", "frmResourceTimeConfig", "frmResourceAssignment", "frmCostSetup", "frmChargeSetup",
    "frmNCMaintenance", "frmExpenseMaintenance", "frmPermissionsUserForm", "frmPermissionsUserData",
    "frmPermissionsResourceData", "frmPermissionsUserReport", "frmLoggedIn", "frmNewpassword", "frmAuditTrail", "frmAuditMaint", "frmOptions",
    "frmSystemKeys", "frmReleaseTimesheets", "frmNotSubmitted", "frmExport", "frmReportAnalysis",
    "frmReportMaintenance", "frmReportExpenses"};

// Tests prepare users, grants and options in the database and then call Start, which drives the
// logon and runs the permission pass. A test that starts the window twice must unload it and clear
// the ended flag in between.
class Main_Window : public shell_test::Main_Window_Test {
protected:
    // Gives read and write, level 2, on every key, so that an item found disabled has some other
    // cause than the permissions.
    void Grant_All(long user) {
        for (const char* key : kAll_Keys) Grant(user, key, 2);
    }

    // Needs the window, so it can be used only after Start has created it.
    QAction& Button(const char* key) { return main_->tlbToolbar().Button(key); }
};

TEST_P(Main_Window, WithoutADataSourceTheProgramEnds) {
    // Taken away before Start, so the program stops before any logon and the user id is still the
    // one for nobody.
    ASSERT_TRUE(odbcconfig::Remove_Data_Source("HourMill", true));
    EXPECT_FALSE(Start());
    EXPECT_TRUE(modGeneral::Program_Ended());
    // The window object exists even though it was not loaded, so its state can still be asked
    // after Start returned false.
    EXPECT_FALSE(main_->Loaded());
    EXPECT_EQ(main_->UserId(), NO_USER_ID);
    EXPECT_EQ(shell_test::Prompts(boxes_),
              std::vector<std::string>{"No DSN found. Please contact your system administrator."});
    EXPECT_TRUE(errors_.shown.empty());
}

// Nobody logged on is -4, so the shut-down after a cancelled logon logs
// nobody out and still closes the connection the attempts opened.
TEST_P(Main_Window, ACancelledLogonClosesTheConnectionAndLogsNobodyOut) {
    // A bystander who is marked as logged on. If the shut-down logged out anyone it should not,
    // this mark would change from 1.
    Add_User(9, "Dave", "pw", "1");
    // The wrong password makes the logon open the connection and be refused, and Cancel then ends
    // it. Cancelling at once would not show that a connection already opened gets closed.
    driver_.On("frmLogin", [](ui::Form& f) {
        f.findChild<ui::TextBox*>("txtUserName")->Text("Admin");
        f.findChild<ui::TextBox*>("txtPassword")->Text("wrong");
        f.findChild<QPushButton*>("cmdOK")->click();
        f.findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_FALSE(Start());
    EXPECT_TRUE(modGeneral::Program_Ended());
    EXPECT_EQ(main_->UserId(), NO_USER_ID);
    EXPECT_FALSE(main_->Loaded());
    EXPECT_EQ(General::Get_Connection(), nullptr);
    EXPECT_EQ(gobjSystemManager, nullptr);
    EXPECT_EQ(Logged_In(9), "1");
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors_.shown.empty()) << errors_.shown.front().source.toStdString();
}

// The test grants nothing, and a missing row counts as no permission. Expenses, Maintenance and
// Reports are then left without an enabled item and are hidden as a whole.
TEST_P(Main_Window, AUserWithoutPermissionRowsGetsEverythingDisabledAndEmptyMenusHidden) {
    ASSERT_TRUE(Start());
    for (const char* name : kPermission_Items) EXPECT_FALSE(Item(name).isEnabled()) << name;
    for (const char* key : kButtons) EXPECT_FALSE(Button(key).isEnabled()) << key;
    EXPECT_FALSE(Item("mnuExpenses").isVisible());
    EXPECT_FALSE(Item("mnuMaintenance").isVisible());
    EXPECT_FALSE(Item("mnuReport").isVisible());
    // What no row touches stays as designed.
    EXPECT_TRUE(Item("mnuFile").isVisible());
    EXPECT_TRUE(Item("mnuFileExit").isEnabled());
    EXPECT_TRUE(Item("mnuFilePrintSetup").isEnabled());
    EXPECT_TRUE(Item("mnuHelpContents").isEnabled());
    EXPECT_FALSE(Item("mnuBilling").isVisible());
    EXPECT_EQ(Item("mnuHelpAbout").text(), "&About Hourvane ...");
    // The first panel of the status bar names the user who logged on.
    EXPECT_EQ(main_->staMainStatusbar().Panel_Text(1), "Admin");
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(Main_Window, OnlyLevelZeroDisablesAndTheProjectRowAlsoTakesUserReportData) {
    Grant(7, "frmClientMaintenance", 1);
    // This grant alone does not enable mnuMaintUserData. The project window has no row here, so
    // its level is 0 and its row in the table switches the item off.
    Grant(7, "frmPermissionsUserData", 2);
    Grant(7, "frmResourceAssignment", 1);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Item("mnuMaintClient").isEnabled()) << "read only keeps it enabled";
    EXPECT_FALSE(Item("mnuMaintUserData").isEnabled()) << "row 10 disables it";
    EXPECT_TRUE(Item("mnuMaintenanceResourceAssignments").isEnabled());
    // The parent item follows its children: the assignments item is enabled, and one is enough.
    EXPECT_TRUE(Item("mnuMaintResource").isEnabled()) << "one of its four is enabled";
    EXPECT_FALSE(Item("mnuPermissions").isEnabled());
    EXPECT_TRUE(Item("mnuMaintenance").isVisible());
    EXPECT_FALSE(Item("mnuExpenses").isVisible());
}

// Cloning creates projects and copies permission rows: read only on the
// project window keeps the projects item and takes away Clone Project.
TEST_P(Main_Window, CloneProjectNeedsReadAndWriteOnProjects) {
    Grant(7, "frmProjectMaintenance", 1);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Item("mnuMaintProject").isEnabled());
    EXPECT_FALSE(Item("mnuMaintCloneProject").isEnabled());
    // The user has one row, so this raises the project window from read only to read and write.
    // The restart then runs the permission pass again with the new level.
    Cn().Execute("UPDATE tblFormPermissions SET PermissionLevel = 2");
    ASSERT_TRUE(Restart());
    EXPECT_TRUE(Item("mnuMaintCloneProject").isEnabled());
}

TEST_P(Main_Window, RequestUnlockFollowsTheEmailOption) {
    Grant_All(7);
    // Permission is complete, so the option alone must disable both the menu item and the button.
    // The check on mnuTimesheetsUnlock shows that the neighbouring command is left alone.
    Cn().Execute("UPDATE tblSystemOptions SET UseEmail = '0'");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Item("mnuTimesheetsRequestUnlock").isEnabled());
    EXPECT_FALSE(Button("TimesheetRequestUnlock").isEnabled());
    EXPECT_TRUE(Item("mnuTimesheetsUnlock").isEnabled());
    EXPECT_TRUE(Item("mnuReport").isVisible());
    EXPECT_TRUE(Item("mnuExpenses").isVisible());
    // Unloading ends the program, so the ended flag is cleared and the window destroyed before the
    // second start in the same process.
    main_->Unload();
    main_.reset();
    modGeneral::Reset_Program_Ended();

    Cn().Execute("UPDATE tblSystemOptions SET UseEmail = '1'");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Item("mnuTimesheetsRequestUnlock").isEnabled());
    EXPECT_TRUE(Button("TimesheetRequestUnlock").isEnabled());
}

TEST_P(Main_Window, MissingSystemOptionsEndTheProgramAfterTheReport) {
    // Stands in for options that cannot be read by returning an empty pointer. The logon itself
    // still succeeds, so the failure comes after the user has been marked as logged on.
    frmMain::Options_Reader([] { return std::shared_ptr<clsSystemOptions>(); });
    EXPECT_FALSE(Start());
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt,
              "The System Options are not set in the database or have become corrupted.  Please contact a system "
              "administrator");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbCritical | vb::vbOKOnly);
    // The failure is told twice: once to the user in the box above and once as an error record,
    // whose source names the path through which it was raised.
    ASSERT_EQ(errors_.shown.size(), 1u);
    EXPECT_EQ(errors_.shown[0].number, "513");
    EXPECT_EQ(errors_.shown[0].source, "Database System Options..frmMain..M_Login");
    EXPECT_EQ(errors_.shown[0].description,
              "The System Options are not set in the database or have become corrupted");
    EXPECT_TRUE(modGeneral::Program_Ended());
    EXPECT_FALSE(main_->Loaded());
    // The logon had set this mark, and leaving it at 1 would show a user who is no longer there.
    EXPECT_EQ(Logged_In(7), "0") << "the close-down logged the user out";
}

TEST_P(Main_Window, ShutDownLogsOutStoresTheResourceAndClosesTheConnection) {
    Grant_All(7);
    // The resource must exist, be assigned to the user and be stored as the last one used for the
    // window to start with it.
    Add_Resource(3, "Ann Smith");
    Assign_Resource(7, 3);
    Cn().Execute("UPDATE tblUsers SET LastLoggedInResourceId = 3 WHERE UserId = 7");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Logged_In(7), "1");
    EXPECT_EQ(main_->ResourceID(), 3);
    // Changes the id from 3 to 5 in the session only. When 5 turns up in tblUsers below, it can
    // have come from the session at shut-down and not from the value read at the start.
    main_->Session().Resource(5, main_->Resource());
    // Goes through the menu action, so the wiring of File > Exit is tested along with the
    // shut-down.
    Item("mnuFileExit").trigger();
    EXPECT_FALSE(main_->Loaded());
    EXPECT_TRUE(modGeneral::Program_Ended());
    EXPECT_EQ(Logged_In(7), "0");
    EXPECT_EQ(Value("SELECT LastLoggedInResourceId FROM tblUsers WHERE UserId = 7"), "5");
    // The globals outlive the window, so the shut-down has to release them itself; a leftover
    // would be carried into the next start.
    EXPECT_EQ(General::Get_Connection(), nullptr);
    EXPECT_EQ(gobjSystemManager, nullptr);
    EXPECT_EQ(gobjFindComponent, nullptr);
    EXPECT_TRUE(errors_.shown.empty());
}

// Starts the window three times with a different last resource: an active one, an inactive one and
// none. Only the first is taken up.
TEST_P(Main_Window, TheFirstResourceIsTheLastOneWhenStillActiveAndPermitted) {
    Grant_All(7);
    Add_Resource(3, "Ann Smith");
    Add_Resource(4, "Old Hand", "0");
    Assign_Resource(7, 3);
    // The inactive resource is assigned as well, so its being refused below can only come from its
    // being inactive.
    Assign_Resource(7, 4);
    Cn().Execute("UPDATE tblUsers SET LastLoggedInResourceId = 3 WHERE UserId = 7");
    ASSERT_TRUE(Start());
    EXPECT_EQ(main_->ResourceID(), 3);
    EXPECT_EQ(main_->txtResource().Text(), "Ann Smith");
    // Opening a timesheet needs both the permission and a current resource. The permission stays
    // the same through all three starts, so the item follows the resource.
    EXPECT_TRUE(Item("mnuFileOpenTimesheet").isEnabled());
    // The timesheet window is not there yet: start-up says nothing about it.
    EXPECT_TRUE(boxes_.Boxes().empty());
    main_->Unload();
    main_.reset();
    modGeneral::Reset_Program_Ended();

    Cn().Execute("UPDATE tblUsers SET LastLoggedInResourceId = 4 WHERE UserId = 7");  // inactive
    ASSERT_TRUE(Start());
    // An id of 0 means no resource. The window still starts, but the menu item and the button for
    // opening a timesheet are both disabled.
    EXPECT_EQ(main_->ResourceID(), 0);
    EXPECT_FALSE(Item("mnuFileOpenTimesheet").isEnabled());
    EXPECT_FALSE(Button("TimesheetOpenDefault").isEnabled());
    main_->Unload();
    main_.reset();
    modGeneral::Reset_Program_Ended();

    Cn().Execute("UPDATE tblUsers SET LastLoggedInResourceId = 0 WHERE UserId = 7");  // none
    ASSERT_TRUE(Start());
    EXPECT_EQ(main_->ResourceID(), 0);
    EXPECT_EQ(main_->txtResource().Text(), "");
    EXPECT_FALSE(Item("mnuFileOpenTimesheet").isEnabled());
    EXPECT_FALSE(Button("TimesheetOpenDefault").isEnabled());
}

// Each start reads what the unload before it saved or what the test wrote, so the order of the
// three parts matters.
TEST_P(Main_Window, PlacementIsRestoredAndSavedInTwips) {
    ASSERT_TRUE(Start());
    // Nothing has been saved yet, so the window opens maximised.
    EXPECT_EQ(main_->WindowState(), ui::vbMaximized) << "first run";
    main_->Unload();
    // The state is stored as its number, and 2 is maximised.
    EXPECT_EQ(vb::GetSetting("Hourvane", "Settings", "WindowState"), "2");
    main_.reset();
    modGeneral::Reset_Program_Ended();

    // Written while no window is loaded, since a running one would write over them when it closes.
    vb::SaveSetting("Hourvane", "Settings", "WindowState", "0");
    vb::SaveSetting("Hourvane", "Settings", "MainLeft", "1500");
    vb::SaveSetting("Hourvane", "Settings", "MainTop", "750");
    vb::SaveSetting("Hourvane", "Settings", "MainWidth", "9000");
    vb::SaveSetting("Hourvane", "Settings", "MainHeight", "6000");
    ASSERT_TRUE(Start());
    EXPECT_EQ(main_->WindowState(), ui::vbNormal);
    EXPECT_EQ(main_->Left(), 1500);
    EXPECT_EQ(main_->Top(), 750);
    EXPECT_EQ(main_->Width(), 9000);
    EXPECT_EQ(main_->Height(), 6000);
    // Only the width changes, from 9000 to 9600, so the value saved at the close must come from
    // the window and not from the settings read at the start.
    main_->Width(9600);
    main_->Unload();
    EXPECT_EQ(vb::GetSetting("Hourvane", "Settings", "MainWidth"), "9600");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Settings", "WindowState"), "0");
    main_.reset();
    modGeneral::Reset_Program_Ended();

    // A minimised window saves nothing.
    ASSERT_TRUE(Start());
    main_->WindowState(ui::vbMinimized);
    // If the minimised window saved its size, 3000 would replace the 9600 from the part before.
    main_->Width(3000);
    main_->Unload();
    EXPECT_EQ(vb::GetSetting("Hourvane", "Settings", "MainWidth"), "9600");
}

// Commands find their window by name in the catalog. A name that is not registered gives a message
// with the window's title, whether the command came from the menu or from the toolbar.
TEST_P(Main_Window, CommandsOfWindowsNotThereYetSaySoAndRegisteredOnesOpenWithTheirProperties) {
    Grant_All(7);
    ASSERT_TRUE(Start());
    // Drops whatever start-up may have shown, so the list below holds the two commands' messages
    // alone.
    boxes_.Clear();
    main_->Menus().Click("mnuMaintClient");
    main_->tlbToolbar().Click("ExpenseView");
    EXPECT_EQ(shell_test::Prompts(boxes_), (std::vector<std::string>{"The Clients window is not available yet.",
                                                                     "The View / Submit Expense Claims window is "
                                                                     "not available yet."}));
    EXPECT_EQ(boxes_.Last().buttons, vb::vbInformation);

    // Starts at -1, a value neither command gives, so a handler that did not run is noticed.
    int code_type = -1;
    // Registered after the window was loaded: the catalog is asked when the command runs, not at
    // start-up.
    Window_Catalog::Register("frmCostSetup", [](Client_Session& session) {
        return std::make_unique<shell_test::Coded_Stand_In>("frmCostSetup", session);
    });
    driver_.On("frmCostSetup", [&](ui::Form& f) { code_type = static_cast<shell_test::Coded_Stand_In&>(f).code_type; });
    // Two commands share one window and differ in the code type set before it is shown: 2 for
    // charge rates and 1 for cost rates. Both are run, so a value left over from the first cannot
    // pass for the second.
    main_->Menus().Click("mnuMaint_Charge_Rates");
    EXPECT_EQ(code_type, 2);
    main_->Menus().Click("mnuMaint_Cost_Rates");
    EXPECT_EQ(code_type, 1);
    EXPECT_EQ(driver_.Shown().count("frmCostSetup"), 2);
    EXPECT_EQ(ui::Loaded_Form::Find("frmCostSetup"), nullptr) << "released when it closed";

    main_->Menus().Click("mnuHelpAbout");
    EXPECT_TRUE(driver_.Shown().contains("frmAbout"));
}

TEST_P(Main_Window, HelpOpensTheGuideAtTheWindowsTopicOrSaysItIsMissingOrCannotBeOpened) {
    // The guide is named by the title; a title of this test's own keeps
    // parallel runs from sharing the file.
    ui::App::Title(QString("Hourvane-%1-%2").arg(::getpid()).arg(QString::fromStdString(GetParam())));
    ASSERT_TRUE(Start());
    // The title is shared by the whole process, so the usual one is put back as soon as the window
    // has started.
    ui::App::Title("Hourvane");
    QList<QUrl> opened;
    // Takes the place of the desktop, so no browser is started and the address can be checked. The
    // handler that was there is kept for the end of the test.
    const auto previous = ui::Desktop::Set_Open_Handler([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const QString file = main_->Help_File();
    // A guide left by an earlier run would keep the first command from reporting it missing.
    QFile::remove(file);
    boxes_.Clear();
    main_->Menus().Click("mnuHelpContents");
    EXPECT_EQ(shell_test::Prompts(boxes_),
              std::vector<std::string>{"The Help file cannot be located.\r\rPlease contact a system administrator."});
    {
        // The inner block matters: the file is closed, and its contents written out, before the
        // next command looks for it.
        QFile help(file);
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("<html></html>");
    }
    // The guide exists now and the first handler accepts it, so this is the one address recorded.
    main_->Menus().Click("mnuHelpSearch");
    // A desktop that opens nothing (no browser or viewer) is said so.
    boxes_.Clear();
    // Returns false, as a desktop without a viewer would, and records nothing. The file is still
    // there, so the message must differ from the one for a missing guide.
    ui::Desktop::Set_Open_Handler([](const QUrl&) { return false; });
    main_->Menus().Click("mnuHelpContents");
    EXPECT_EQ(shell_test::Prompts(boxes_),
              std::vector<std::string>{"The Help file cannot be opened: no browser or help viewer was found on this "
                                       "desktop.\r\rPlease contact a system administrator."});
    QFile::remove(file);
    // Put back before the fatal check below, which would return early and leave the refusing
    // handler in place for later tests.
    ui::Desktop::Set_Open_Handler(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), file);
    // The topic travels as the address's fragment and is the name of the window that asked for
    // help.
    EXPECT_EQ(opened[0].fragment(), "frmMain");
}

// The shared record routines read the logged-on user from the session.
TEST_P(Main_Window, TheRecordRoutinesWorkForTheLoggedOnUser) {
    Add_Resource(3, "Ann Smith");
    Add_Resource(7, "Bob Jones");
    Add_Resource(9, "Old Hand", "0");
    ASSERT_TRUE(Start());
    // Without assigned resources the list holds 0, the id for none. The condition stays valid SQL,
    // which an empty pair of brackets would not be, and matches none of the resources added here.
    EXPECT_EQ(modGeneral::Create_Resource_List(main_->Session()), " E.ResourceID IN (0) ");
    // Assigned in the order 7, 3, 9, so the result cannot simply follow the rows as they were
    // inserted. Ann Smith (3) sorts before Bob Jones (7), and 9 is inactive and left out.
    for (long r : {7, 3, 9}) Assign_Resource(7, r);
    EXPECT_EQ(modGeneral::Create_Resource_List(main_->Session()), " E.ResourceID IN (3, 7)") << "active ones, by name";

    // Two rows for run 1 of user 7, one for run 1 of user 8 and one for run 2 of user 7, so that
    // each half of the condition has a row it must spare.
    for (const auto& [run, user] : {std::pair{1L, 7L}, {1L, 7L}, {1L, 8L}, {2L, 7L}})
        Cn().Execute("INSERT INTO tblReportTimeSheetData (ID, UserID, LineNum) VALUES (?, ?, 1)",
                     {General::Long_Param(run), General::Long_Param(user)});
    // Takes the user from the session and the run from the argument. Of the four rows the two with
    // run 1 and user 7 go; the other two must stay.
    modGeneral::Cleanup_Report_Table_This_User(main_->Session(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblReportTimeSheetData WHERE ID = 1 AND UserID = 7"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblReportTimeSheetData WHERE ID = 1 AND UserID = 8"), "1");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblReportTimeSheetData WHERE ID = 2"), "1");
    EXPECT_TRUE(errors_.shown.empty());
}

// Runs each test above once per engine. The engine's name is the parameter that GetParam returns,
// and the help test uses it to keep its file apart.
INSTANTIATE_TEST_SUITE_P(Engines, Main_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

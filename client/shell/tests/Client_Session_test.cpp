// The client session on both engines: the main window hands its session
// (user, resource, status line) to every window the catalogue makes; a
// property a window does not declare is a clear error, also for the
// commands that are otherwise quiet on failure; the timesheet window is
// called through its typed commands; and the shared routines work for a
// session that has no main window.
#include <gtest/gtest.h>

#include "Main_Window_Fixture.h"
#include "Stand_In_Windows.h"
#include "services/core/General.h"

namespace {

using shell_test::Coded_Stand_In;
using shell_test::Stand_In;
using shell_test::Timesheet_Stand_In;

class Session : public shell_test::Main_Window_Test {
protected:
    void SetUp() override {
        Main_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* key : {"frmCostSetup", "frmChargeSetup", "frmReportMaintenance", "frmTimeSheet",
                                "frmApproveTimesheets"})
            Grant(7, key, 2);
    }

    // The user's last resource, so the main window opens its timesheet.
    void With_Resource() {
        Add_Resource(3, "Ann Smith");
        Assign_Resource(7, 3);
        Cn().Execute("UPDATE tblUsers SET LastLoggedInResourceId = 3 WHERE UserId = 7");
    }
};

TEST_P(Session, TheCataloguesWindowsAreMadeForTheMainWindowsSession) {
    With_Resource();
    const Client_Session* given = nullptr;
    Window_Catalog::Register("frmCostSetup", [&](Client_Session& session) {
        given = &session;
        return std::make_unique<Coded_Stand_In>("frmCostSetup", session);
    });
    ASSERT_TRUE(Start());
    long user_seen = 0;
    driver_.On("frmCostSetup", [&](ui::Form& f) { user_seen = static_cast<Stand_In&>(f).user_id; });
    Item("mnuMaint_Charge_Rates").trigger();
    ASSERT_EQ(given, &main_->Session());
    EXPECT_EQ(user_seen, 7);
    EXPECT_EQ(given->UserName(), "Admin");
    EXPECT_EQ(given->ResourceID(), 3);
    EXPECT_EQ(given->Status_Text(), "Admin") << "the main window's status line";
    EXPECT_EQ(given->Main_Window(), main_.get());
    EXPECT_EQ(&given->System_Manager(), gobjSystemManager.get());
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(Session, APropertyTheWindowDoesNotDeclareIsAClearErrorAndTheWindowIsNotShown) {
    for (const char* form : {"frmCostSetup", "frmReportMaintenance"})
        Window_Catalog::Register(form, [form](Client_Session& session) { return std::make_unique<Stand_In>(form, session); });
    ASSERT_TRUE(Start());
    driver_.Clear();
    Item("mnuMaint_Charge_Rates").trigger();
    // The report commands end quietly on other failures; not on this one.
    Item("mnuRepMaintClient").trigger();
    EXPECT_TRUE(driver_.Shown().filter("frmCostSetup").isEmpty());
    EXPECT_TRUE(driver_.Shown().filter("frmReportMaintenance").isEmpty());
    ASSERT_EQ(errors_.shown.size(), 2u);
    EXPECT_EQ(errors_.shown[0].number, "438");
    EXPECT_EQ(errors_.shown[0].description,
              "Object doesn't support this property or method: frmCostSetup has no property CodeType.");
    EXPECT_EQ(errors_.shown[0].source, "HVApp.frmMain.mnuMaint_Charge_Rates_Click");
    EXPECT_NE(errors_.shown[1].description.indexOf("frmReportMaintenance has no property ReportType"), -1);
}

TEST_P(Session, TheTimesheetWindowIsCalledThroughItsCommands) {
    With_Resource();
    std::vector<std::string> calls;
    Timesheet_Stand_In* timesheet = nullptr;
    Window_Catalog::Register("frmTimesheet", [&](Client_Session& session) {
        auto window = std::make_unique<Timesheet_Stand_In>(session, &calls);
        timesheet = window.get();
        return window;
    });
    ASSERT_TRUE(Start());
    ASSERT_NE(timesheet, nullptr) << "opened at start-up for the last resource";
    EXPECT_EQ(timesheet->user_id, 7);
    for (const char* item : {"mnuAddProject", "mnuEditProject", "mnuRemoveProject", "mnuRevertToSaved",
                             "mnuCopyPrevious", "mnuFavouriteTasks"})
        main_->Run_Command(item);
    EXPECT_EQ(calls, (std::vector<std::string>{"Add_Task_To_Grid", "Edit_Project_In_Grid", "Remove_Project_From_Grid",
                                               "Revert_To_Saved", "GetPreviousTasks", "GetFavourites"}));

    // After the approvals window the grid is rebuilt, unless it holds changes.
    calls.clear();
    main_->Run_Command("mnuTimesheetsApprove");
    timesheet->updates = true;
    main_->Run_Command("mnuTimesheetsApprove");
    EXPECT_EQ(calls, (std::vector<std::string>{"Build_Timesheet_Grid 42", "End_Ts_Move"}));

    // The resource search applies pending changes first.
    calls.clear();
    main_->cmdResourceSearch().click();
    timesheet->apply_enabled = true;
    main_->cmdResourceSearch().click();
    EXPECT_EQ(calls, std::vector<std::string>{"cmdApply_Click"});
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(Session, ATimesheetWindowWithoutTheCommandsIsRefusedClearly) {
    With_Resource();
    Window_Catalog::Register("frmTimesheet",
                             [](Client_Session& session) { return std::make_unique<Stand_In>("frmTimesheet", session); });
    // Opened at start-up: the load fails, says why, and the program ends.
    EXPECT_FALSE(Start());
    ASSERT_EQ(errors_.shown.size(), 1u);
    EXPECT_EQ(errors_.shown[0].number, "438");
    EXPECT_EQ(errors_.shown[0].description, "The window frmTimesheet does not take the timesheet commands.");
    EXPECT_EQ(ui::Loaded_Form::Find("frmTimesheet"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, Session, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// Without any main window: a test's own session is all a routine needs.
class Session_Without_Main_Window : public shell_test::Shell_Db_Test {
protected:
    void SetUp() override {
        Shell_Db_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        General::Use_Connection(Connection(), Kind());
        Add_User(7, "Admin", "secret");
        Add_Resource(3, "Ann Smith");
        Assign_Resource(7, 3);
        session_.User(7, "Admin");
    }
};

TEST_P(Session_Without_Main_Window, TheSharedRoutinesWorkForTheSessionsUser) {
    EXPECT_EQ(modGeneral::Create_Resource_List(session_), " E.ResourceID IN (3)");
    Client_Session nobody;
    EXPECT_EQ(modGeneral::Create_Resource_List(nobody), " E.ResourceID IN (0) ");
    EXPECT_EQ(nobody.Status_Text(), "") << "no status line: nothing to write to";
    nobody.Status_Text("ignored");
    EXPECT_TRUE(errors_.shown.empty());

    gobjSystemManager.reset();
    EXPECT_EQ(modGeneral::Create_Resource_List(session_), "");
    ASSERT_EQ(errors_.shown.size(), 1u);
    EXPECT_EQ(errors_.shown[0].number, "91") << "no system manager, said plainly";
}

INSTANTIATE_TEST_SUITE_P(Engines, Session_Without_Main_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Every window of the client at its designed size, on both engines, over a
// small database whose lists hold rows: the layout check must find no cut
// text, no overlapping controls, nothing outside its parent or on its
// frame's title or edge, no strip wider than its grid, no literal "&" and no
// heading wider than its column.  One case per window and engine.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Window_Catalog.h"
#include "client/Client_Windows.h"
#include "frmAbout.h"
#include "frmAdminPassword.h"
#include "frmLogin.h"
#include "frmSearch.h"
#include "frmSplash.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/search/clsFindComponent.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Settings_Scope.h"
#include "ui/App.h"
#include "ui/Modal_Driver.h"
#include "ui/tests/Layout_Check.h"
#include "vb/Date.h"
#include "vb/MsgBox.h"

namespace {

// Windows whose faults are still being mended: their faults are printed
// and the case is skipped.  Each window leaves this list as it is mended;
// the list is empty when every window fits.
const std::set<std::string> kPending_Mends = {
};

// Overlaps the windows' own designs make on purpose.
const std::vector<ui::test::Deliberate_Overlap> kDeliberate_Overlaps = {
    {"frmAuditTrail", "lvwEvents", "txtNoEvents",
     "with no event to list, the note saying so covers the empty list"},
    {"frmSearch", "Animation", "picHeader",
     "the animation's top stands 230 twips above the header's, so it straddles the header's top"},
    {"frmSearch", "Animation", "Toolbar", "the same: the animation reaches up into the tool bar's strip"},
    {"frmQuickReportData", "shpBorder", "vflxParams", "the border shape is drawn round both grids"},
    {"frmQuickReportData", "shpBorder", "vflxData", "the border shape is drawn round both grids"},
};

// Windows that lay themselves out by a property their opener sets: the
// widest of their layouts (every filter row shown).
const struct {
    const char* window;
    const char* property;
    int value;
} kOpening_Properties[] = {
    {"frmReportAnalysis", "Analysis_Type", 4},
    {"frmReportMaintenance", "ReportType", 4},
};

// The windows outside the catalogue: the shell's own and the search window
// every other window opens.
using Factory = std::function<std::unique_ptr<ui::Form>(Client_Session&)>;
const std::vector<std::pair<std::string, Factory>>& Own_Windows() {
    static const std::vector<std::pair<std::string, Factory>> windows = {
        {"frmLogin", [](Client_Session& s) { return std::make_unique<frmLogin>(s); }},
        {"frmAbout", [](Client_Session& s) { return std::make_unique<frmAbout>(s); }},
        {"frmSplash", [](Client_Session&) { return std::make_unique<frmSplash>(); }},
        {"frmAdminPassword",
         [](Client_Session&) {
             // The longer of its two texts, a server's.
             return std::make_unique<frmAdminPassword>(
                 "admin", First_Run::Target{true, "the database \"hourvane\" on the server db1.example.com, port "
                                                  "5432 (data source HourMill)"});
         }},
        {"frmSearch", [](Client_Session& s) { return std::make_unique<frmSearch>(s); }},
    };
    return windows;
}

// "<window> <engine>" for every window and engine.
std::vector<std::string> Cases() {
    Register_Client_Windows();
    std::vector<std::string> names = Window_Catalog::Names();
    Window_Catalog::Clear();
    for (const auto& [name, factory] : Own_Windows()) names.push_back(name);
    return hv::test::Cases_On_Every_Engine(names);
}

class Window_Layout : public services_test::Services_Test {
protected:
    std::string Engine_Param() const override { return hv::test::Case_Engine(GetParam()); }
    std::string Window_Name() const { return hv::test::Case_Name(GetParam()); }

    void SetUp() override {
        ui::App::Title("Hourvane");
        Services_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Seed();
        Log_In(1);
        // The service objects as the main window makes them at logon.
        Client_Services& services = session_.Services();
        services.SystemManager = std::make_shared<clsSystemManager>();
        services.FindComponent = std::make_shared<clsFindComponent>();
        services.SystemOptions = services.SystemManager->SystemOptions_Get();
        services.TSGridManager = std::make_shared<clsTS_Grid_Manager>();
        services.TSGeneralManager = std::make_shared<clsTS_General_Manager>();
        services.TSBudgetManager = std::make_shared<clsTS_Budget_Manager>();
        services.ExpenseComponent = std::make_shared<clsExpenseComponent>();
        services.TimeSheetNew = std::make_shared<clsTimeSheetNew>();
        session_.User(1, "admin");
        session_.Resource(1, services.SystemManager->Resource_Get(1));
        Register_Client_Windows();
    }

    void TearDown() override {
        Window_Catalog::Clear();
        session_.Services().Release_All_But_System_Manager();
        session_.Services().SystemManager.reset();
        Services_Test::TearDown();
    }

    // A few rows of each kind a window lists when it opens.
    void Seed() {
        Add_User(1, "admin", "Ada", "Admin");
        Add_User(2, "ann", "Ann", "Archer");
        Add_Group(1, "Builders");
        Add_Resource(1, "Ann Archer", 1);
        Add_Resource(2, "Bob Baker", 1);
        Insert("tblUserResources", {{"UserId", 1L}, {"ResourceId", 1L}});
        Insert("tblUserResources", {{"UserId", 1L}, {"ResourceId", 2L}});
        Add_Client(1, "Acme Holdings");
        Add_Client(2, "Harbour Authority");
        Add_Project(10, 1, "Alpha Build");
        Add_Project(11, 2, "Quay Repairs");
        Add_Phase(100, 10, "Design");
        Add_Phase(900, 0, "Administration", "1", "1");
        Add_Task(1000, 100, "Drawings");
        Add_Task(9000, 0, "Holiday", "1", "1");
        Add_Week(1, 1, vb::DateSerial(2024, 3, 4), 1, vb::DateSerial(2024, 3, 8));
        Add_Week(2, 2, vb::DateSerial(2024, 3, 4), 2, vb::DateSerial(2024, 3, 8));
        for (const std::string& form : All_Form_Names())
            Insert("tblFormPermissions", {{"UserId", 1L}, {"FormId", form}, {"PermissionLevel", 2L}});
    }
    static std::vector<std::string> All_Form_Names() {
        std::vector<std::string> names = Window_Catalog::Names();
        for (const auto& [name, factory] : Own_Windows()) names.push_back(name);
        return names;
    }

    std::unique_ptr<ui::Form> Create() {
        for (const auto& [name, factory] : Own_Windows())
            if (name == Window_Name()) return factory(session_);
        return Window_Catalog::Create(Window_Name(), session_);
    }

    hv::test::Settings_Scope settings_;
    ui::Modal_Driver driver_;
    vb::MsgBox_Responder boxes_;
    Client_Session session_;
};

TEST_P(Window_Layout, EveryTextFitsAtTheDesignedSize) {
    std::unique_ptr<ui::Form> window = Create();
    ASSERT_TRUE(window) << Window_Name() << " is not registered";
    for (const auto& opening : kOpening_Properties)
        if (Window_Name() == opening.window) Window_Catalog::Set_Property(*window, opening.property, opening.value);
    window->Load();
    if (!window->Loaded()) GTEST_SKIP() << Window_Name() << " declined to load on this database";
    window->Show_Modeless();
    if (!window->isVisible()) GTEST_SKIP() << Window_Name() << " closed itself on opening";
    ui::test::Expect_Window_Fits(*window, Window_Name(), kPending_Mends.count(Window_Name()) != 0, kDeliberate_Overlaps);
}

// The search window made as small as its resize allows: the search box
// gives up width, the Search button stays in view, clear of the animation.
class Search_Least_Size : public Window_Layout {
protected:
    std::string Engine_Param() const override { return GetParam(); }
};

TEST_P(Search_Least_Size, EveryTextFitsAtTheLeastSize) {
    frmSearch window(session_);
    window.Load();
    window.Show_Modeless();
    window.Width(3000);  // below the least size, which the resize keeps
    window.Height(5000);
    QCoreApplication::processEvents();
    // To the pixel: 15 twips a pixel.
    EXPECT_NEAR(window.Width(), 4000, 15);
    EXPECT_NEAR(window.Height(), 7005, 15);
    ui::test::Expect_Window_Fits(window, "frmSearch", false, kDeliberate_Overlaps);
}

INSTANTIATE_TEST_SUITE_P(Engines, Search_Least_Size, hv::test::All_Engines(), hv::test::Engine_Test_Name);

INSTANTIATE_TEST_SUITE_P(Windows, Window_Layout, ::testing::ValuesIn(Cases()),
                         hv::test::Case_Test_Name);

}  // namespace

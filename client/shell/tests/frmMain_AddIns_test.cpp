// The main window's add-in slots and custom reports on both engines, with
// a real add-in library loaded by identifier from the machine settings: an
// add-in is listed by its Name, registered as a form, enabled only with its
// permission, and activated with the user, the services and the open
// connection; failures hide the slots or disable Custom; the custom reports
// fill at most five items and get the password only from the settings.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AddIn_Loader.h"
#include "Main_Window_Fixture.h"
#include "registry/Registry.h"
#include "testkit/Temp_Folder.h"
#include "ui/Screen.h"

namespace {

using shell_test::Main_Window_Test;

// The build passes this path in as a string literal. The same library is registered under each
// identifier below, so it is the identifier, not the file, that decides which tool answers.
constexpr const char* kLibrary = HV_TEST_ADDIN;

// Puts the machine settings and the library's environment in place before a test starts the main
// window. Tests choose their slots and permissions first and then call Start, because the slots
// are filled while the window loads.
class Addins : public Main_Window_Test {
protected:
    void SetUp() override {
        Main_Window_Test::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it has
        // to be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        log_ = (std::filesystem::path(folder_.Path()) / "addin.log").string();
        // The add-in runs inside this process and finds its log through the environment. The last
        // argument, 1, replaces a value left from before.
        setenv("HV_TEST_ADDIN_LOG", log_.c_str(), 1);
        // With no names Custom stays disabled, so the tests about slots start without custom
        // reports.
        setenv("HV_TEST_REPORT_NAMES", "", 1);
        for (const char* id : {"HVTest.Tools", "HVTest.Second", "HVTest.NoName", "HVTest.Failing",
                               "HVCstmRpts.clsReportInterface"})
            Register(id, kLibrary);
    }
    // The environment belongs to the whole process, so both variables are removed for the tests
    // that follow.
    void TearDown() override {
        unsetenv("HV_TEST_ADDIN_LOG");
        unsetenv("HV_TEST_REPORT_NAMES");
        Main_Window_Test::TearDown();
    }

    // Writing an identifier again replaces its path, which the failure cases use to break and then
    // repair a registration. A failed ASSERT leaves this helper but not its caller.
    static void Register(const std::string& prog_id, const std::string& path) {
        ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, AddIn_Loader::kAddIns_Key, prog_id, path));
    }
    // Slot 1 is stored under AddinProgID1. An empty identifier empties the slot, which is how a
    // case clears what the one before it had set.
    static void Slot(int slot, const std::string& prog_id) {
        ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, AddIn_Loader::kSlots_Key,
                                        "AddinProgID" + std::to_string(slot), prog_id));
    }

    // Reads the log afresh on each call. If no add-in has written yet, the file cannot be opened
    // and the result is an empty list.
    std::vector<std::string> Log_Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    hv::test::Temp_Folder folder_;
    std::string log_;
};

TEST_P(Addins, AnAddinIsListedByItsNameAndDisabledWithoutItsPermission) {
    Slot(1, "HVTest.Tools");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Item("mnuAddin1").text(), "Test Tools");
    EXPECT_TRUE(Item("mnuAddin1").isVisible());
    EXPECT_FALSE(Item("mnuAddin1").isEnabled());
    EXPECT_FALSE(Item("mnuAddin2").isVisible()) << "an empty slot is hidden";
    // Registered as a form, so the permission window can grant it.
    EXPECT_EQ(Value("SELECT Description FROM tblForms WHERE FormName = 'HVTest.Tools'"), "Test Tools (Add-In)");
    // Trimmed so that padding from a fixed-width column makes no difference between the engines.
    EXPECT_EQ(vb::Trim(Value("SELECT AuditEnable FROM tblForms WHERE FormName = 'HVTest.Tools'")), "X");
    EXPECT_TRUE(errors_.shown.empty());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The two grants differ on purpose: level 1 for the first tool and level 2 for the second, and
// both enable their item.
TEST_P(Addins, WithItsPermissionTheAddinRunsWithTheUserTheServicesAndTheOpenConnection) {
    Slot(1, "HVTest.Tools");
    Slot(2, "HVTest.Second");
    Grant(7, "HVTest.Tools", 1);
    Grant(7, "HVTest.Second", 2);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Item("mnuAddin1").isEnabled());
    EXPECT_EQ(Item("mnuAddin2").text(), "Second Tool");
    EXPECT_TRUE(Item("mnuAddin2").isVisible());
    EXPECT_TRUE(Item("mnuAddin2").isEnabled());
    EXPECT_EQ(main_->AddinProgID(2), "HVTest.Second");

    main_->Run_Command("mnuAddin1");
    main_->Run_Command("mnuAddin2");
    // The whole log is compared, so an activation too many, a missing one or a changed order fails
    // as well.
    EXPECT_EQ(Log_Lines(), (std::vector<std::string>{
                               "Activate HVTest.Tools user=7 manager=1 finder=1 connection=1",
                               "Activate HVTest.Second user=7 manager=1 finder=1 connection=1"}));
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The slots differ here: slot 1 without permission is shown disabled, as the first test checks,
// while slot 2 is hidden. Its caption is still set, which shows that the add-in was loaded and
// asked for its name.
TEST_P(Addins, TheSecondSlotWithoutPermissionStaysHidden) {
    Slot(2, "HVTest.Second");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Item("mnuAddin1").isVisible());
    EXPECT_FALSE(Item("mnuAddin2").isVisible());
    EXPECT_FALSE(Item("mnuAddin2").isEnabled());
    EXPECT_EQ(Item("mnuAddin2").text(), "Second Tool");
}

// Any failure in the step hides all five items and the pass goes on.
TEST_P(Addins, AnAddinThatCannotBeSetUpHidesEverySlot) {
    // A case gives the two slots and, where needed, another path for HVTest.Tools. An empty slot2
    // means that the slot is unused.
    struct Case {
        const char* name;
        std::string slot1;
        std::string slot2;
        std::string registered_path;  // for the slot's identifier; empty: as registered
    };
    // In the last case HVTest.Tools is set up correctly in slot 1 before HVTest.NoName fails in
    // slot 2, so a slot that already succeeded must be hidden again.
    const Case cases[] = {
        {"unregistered", "HVTest.Unknown", "", ""},
        {"failing Name", "HVTest.NoName", "", ""},
        {"relative path", "HVTest.Tools", "", "libhv_test_addin.so"},
        {"missing library", "HVTest.Tools", "", "/nonexistent/libnothing.so"},
        {"slot 2 fails after slot 1", "HVTest.Tools", "HVTest.NoName", ""},
    };
    // With full permission on the tool, a hidden item can come from the failed step and not from a
    // missing grant.
    Grant(7, "HVTest.Tools", 2);
    // Lets mnuReportQuick be enabled, which serves below as the sign that the permission pass went
    // on.
    Grant(7, "frmReportAnalysis", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(1, c.slot1);
        Slot(2, c.slot2);
        // Each pass writes the path again. Otherwise the last case would keep the missing library
        // of the case before it and fail in slot 1, not in slot 2.
        Register("HVTest.Tools", c.registered_path.empty() ? kLibrary : c.registered_path);
        // The window exists from the second pass on, and it has to be restarted to read the
        // changed settings.
        ASSERT_TRUE(main_ ? Restart() : Start());
        for (int k = 1; k <= 5; ++k)
            EXPECT_FALSE(Item(("mnuAddin" + std::to_string(k)).c_str()).isVisible()) << k;
        EXPECT_TRUE(Item("mnuReportQuick").isEnabled()) << "the rows after the step still ran";
        EXPECT_TRUE(errors_.shown.empty());
    }
}

// This add-in lists and enables normally and fails only when activated, so the error reaches the
// user from the command and not from start-up.
TEST_P(Addins, AFailingActivationSaysSoUnderTheWindowsCaption) {
    Slot(1, "HVTest.Failing");
    Grant(7, "HVTest.Failing", 2);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Item("mnuAddin1").isEnabled());
    main_->Run_Command("mnuAddin1");
    ASSERT_EQ(boxes_.Count(), 1);
    // The prompt is a fixed first line, an empty line and then the text that the add-in itself
    // gave.
    EXPECT_EQ(boxes_.Last().prompt, "A critical error occurred in the Add-In :-\r\n\r\nThe tool's data file is missing.");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbCritical);
    EXPECT_EQ(boxes_.Last().title, main_->Caption().toStdString());
    // The pointer must return to the default on the failing path too.
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(Addins, CustomReportsOfferUpToFiveNamesToUsersOfTheAnalysisReports) {
    struct Case {
        const char* names;
        bool granted;
        bool enabled;
        std::vector<std::string> captions;  // of the visible items
    };
    // Seven names, A to G, fill the five items with A to E and drop the last two. In the cases
    // where Custom is disabled, the one visible item keeps the caption Custom Report 1.
    const Case cases[] = {
        {"North|South|East", true, true, {"North", "South", "East"}},
        {"A|B|C|D|E|F|G", true, true, {"A", "B", "C", "D", "E"}},
        {"North|South|East", false, false, {"Custom Report 1"}},
        {"", true, false, {"Custom Report 1"}},
        {"none", true, false, {"Custom Report 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        setenv("HV_TEST_REPORT_NAMES", c.names, 1);
        // Removes the grant of the pass before, without which the case with granted false would
        // still find level 1.
        Cn().Execute("DELETE FROM tblFormPermissions");
        if (c.granted) Grant(7, "frmReportAnalysis", 1);
        ASSERT_TRUE(main_ ? Restart() : Start());
        EXPECT_EQ(Item("mnuReport_Custom").isEnabled(), c.enabled);
        std::vector<std::string> captions;
        for (int k = 1; k <= 5; ++k) {
            // The temporary name lasts until Item has returned, and the reference kept is to the
            // action, not to the name.
            QAction& item = Item(("mnuReport_Custom0" + std::to_string(k)).c_str());
            if (item.isVisible()) captions.push_back(item.text().toStdString());
        }
        EXPECT_EQ(captions, c.captions);
    }
}

TEST_P(Addins, WithoutTheComponentCustomStaysDisabledWithoutAMessage) {
    // Undoes the registration made in SetUp. A name and the permission are both given below, so
    // the absent component is the one reason left for Custom to be disabled.
    ASSERT_TRUE(Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, AddIn_Loader::kAddIns_Key,
                                       "HVCstmRpts.clsReportInterface"));
    setenv("HV_TEST_REPORT_NAMES", "North", 1);
    Grant(7, "frmReportAnalysis", 2);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Item("mnuReport_Custom").isEnabled());
    // Shows that the grant on the analysis reports took effect.
    EXPECT_TRUE(Item("mnuReportAnalysis").isEnabled());
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_TRUE(errors_.shown.empty());
}

// Report 1 activates the component with the open connection and the
// installation's database password, read from the settings at that moment;
// the others only display.
TEST_P(Addins, CustomReportOneActivatesAndTheOthersDisplay) {
    setenv("HV_TEST_REPORT_NAMES", "North|South|East", 1);
    Grant(7, "frmReportAnalysis", 2);
    ASSERT_TRUE(Start());
    // The value that holds the password depends on the engine: AccessPassword for kind 2,
    // OraclePassword otherwise.
    const std::string value_name = Kind() == 2 ? "AccessPassword" : "OraclePassword";
    // Stored after Start, so the password can reach the log only if the command reads the settings
    // when it runs.
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Database", value_name, "s3cret"));
    // Report 3 runs first, and the log must show its display line without an activation before
    // report 1 adds its own.
    main_->Run_Command("mnuReport_Custom03");
    main_->Run_Command("mnuReport_Custom01");
    EXPECT_EQ(Log_Lines(), (std::vector<std::string>{
                               "Report.Display 3",
                               "Report.Activate user=7 services=1 connection=1 report=1 password=s3cret"}));
    EXPECT_TRUE(errors_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Addins, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

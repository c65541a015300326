// Replace, Register and FindReplace: the version and date rules, missing
// files, registration in a child process (success, failure, a hung entry
// point), and FindReplace's Locate File dialog.
#include <chrono>
#include <string_view>

#include "client/shell/AddIn_Loader.h"
#include "sys/File_Version.h"
#include "Launcher_Fixture.h"
#include "modRegistry.h"
#include "registry/Registry.h"
#include "ui/Modal_Driver.h"
#include "ui/Screen.h"

namespace launcher_test {
namespace {

// Runs the launcher on short scripts and judges each run from outside: by the files in the client
// folder, the log text, the message boxes, the exit code and the version left in the registry.
// Run_Command writes a script with one file command and runs it, while tests that need several
// commands write their own script. Register_Library adds a real loadable library to the updates
// folder and steers its entry points through an environment variable. The log, the boxes and the
// recorded version carry over between runs in one test, so whatever a later run is judged by must
// be reset first.
class File_Commands : public Launcher_Run {
protected:
    // Starts below the script's 3.0.1, so the recorded version tells the outcomes apart: 3.0.1
    // after a clean run, still 3.0 after one with errors.
    File_Commands() { Installed_Version("3.0"); }

    // One command on `name` in the client folder, in a script of version 3.0.1.
    int Run_Command(const std::string& command, const std::string& name) {
        // One name serves both ends: the command takes the file from the updates folder and its
        // target is the same name in the client folder. The Application and Version lines also
        // feed the title of the FindReplace box.
        Script({"<Application>Hourvane</Application>", "<Version>3.0.1</Version>",
                "<" + command + ">[HVAPPPATH]" + name + "</" + command + ">"});
        // This is the exit code of the run, not the success of the command. A registration that
        // fails still gives 0 and shows only in the log, status and version; 2 means the run
        // itself was broken off.
        return Run();
    }
    std::string Target(const std::string& name) const { return (Client() / name).string(); }
    std::string New(const std::string& name) const { return (Updates() / name).string(); }
};

TEST_F(File_Commands, ReplaceComparesVersionsPartByPartAsNumbers) {
    const struct {
        const char* installed;
        const char* offered;
        bool replaced;
    } cases[] = {
        {"3.0.0.1", "3.0.0.10", true},
        {"1.0.0.9999", "1.0.0.10000", true},
        {"3.0.0.9", "3.0.0.10", true},
        {"10.0.0.0", "9.9.9.9", false},
        {"3.0.0.2", "3.0.0.2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " by " + c.offered);
        // Without this, an "Attempting" line from an earlier replaced case would fail the check
        // that an unreplaced case logs nothing.
        fs::remove(Log_File());
        Put_Versioned(Client() / "hvapp.so", c.installed);
        Put_Versioned(Updates() / "hvapp.so", c.offered);
        Set_Date(Client() / "hvapp.so", 0);
        // The offered file is the later one in every row, so the two unreplaced rows would fail if
        // Replace looked at dates. Equal versions therefore stay put here, whereas Register falls
        // back to the date for them.
        Set_Date(Updates() / "hvapp.so", 100);  // the date does not count while both have versions
        EXPECT_EQ(Run_Command("Replace", "hvapp.so"), 0);
        EXPECT_EQ(sys::File_Version(Target("hvapp.so")), c.replaced ? c.offered : c.installed);
        if (c.replaced) {
            EXPECT_NE(Log().find("Attempting to replace file '" + Target("hvapp.so") + "' (Version: " + c.installed +
                                 ") with file '" + New("hvapp.so") + "' (Version: " + c.offered + ")...\r\nFile '" +
                                 Target("hvapp.so") + "' has been updated successfully.\r\n"),
                      std::string::npos)
                << Log();
        } else {
            // Nothing happens, and nothing is logged but the run's end.
            EXPECT_EQ(Log().find("Attempting"), std::string::npos) << Log();
        }
        // Holds for the unreplaced rows too: a file that needs no replacing is not an error, so
        // the run still records its version.
        EXPECT_EQ(Registry_Version(), "3.0.1");
        Installed_Version("3.0");
    }
}

TEST_F(File_Commands, WithoutAVersionTheLaterDateReplaces) {
    // Offsets of the offered file against an installed date of 0. The equal pair, 0 and 0, must
    // not replace, so only a strictly later date does.
    for (const auto& [offered_date, replaced] : {std::pair{50, true}, std::pair{-50, false}, std::pair{0, false}}) {
        SCOPED_TRACE(offered_date);
        std::ofstream(Client() / "Hourvane.html") << "old guide";
        std::ofstream(Updates() / "Hourvane.html") << "new guide";
        // Dates are set after both files are written, because writing a file moves its date to the
        // present.
        Set_Date(Client() / "Hourvane.html", 0);
        Set_Date(Updates() / "Hourvane.html", offered_date);
        EXPECT_EQ(Run_Command("Replace", "Hourvane.html"), 0);
        EXPECT_EQ(Read(Client() / "Hourvane.html"), replaced ? "new guide" : "old guide");
        EXPECT_EQ(Log().find("(Dated: ") != std::string::npos, replaced);
        fs::remove(Log_File());
    }
}

TEST_F(File_Commands, AMissingNewFileIsAnEntryForReplaceAndTheEndOfTheRunForRegister) {
    Script({"<Version>3.0.1</Version>", "<Replace>[HVAPPPATH]gone.so</Replace>",
            "<Launch>" + Client_Program() + "</Launch>"});
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(Log().find("An error occurred replacing file '" + Target("gone.so") +
                         ":-\r\n\tDescription: File not found\r\n\tNumber     : 53\r\n\tSource     : qxtime\r\n\r\n"),
              std::string::npos)
        << Log();
    EXPECT_FALSE(Launched(Client(), 200));  // the entry marks the run
    EXPECT_EQ(boxes_.Count(), 1);           // "errors have occured"

    fs::remove(Log_File());
    boxes_.Clear();
    std::ofstream(Updates() / "after.txt") << "x";
    std::ofstream(Updates() / "before.txt") << "x";
    // The missing file sits between two that exist: before.txt shows that the run was under way,
    // after.txt that it stopped there. The recorded version needs no reset, since the failed run
    // above left it at 3.0.
    Script({"<Version>3.0.1</Version>", "<Replace>[HVAPPPATH]before.txt</Replace>",
            "<Register>[HVAPPPATH]gone.so</Register>",
            "<Replace>[HVAPPPATH]after.txt</Replace>"});
    EXPECT_EQ(Run(), 2);
    // The entry's head names Main rather than the file, unlike the Replace entry above: the error
    // left the command and ended the run.
    EXPECT_NE(Log().find("An error occurred in sub Main():-\r\n\tDescription: File not found\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(Client() / "after.txt"));  // no further lines
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "Main Error:-File not found");
    EXPECT_EQ(Registry_Version(), "3.0");
    EXPECT_TRUE(modInstaller::Window_Left_Open());  // shown by the Replace before it
}

// A hung entry point cut at a short setting of its own ends within this,
// which the default's cut never could.
constexpr auto kWell_Before_The_Default = std::chrono::milliseconds(modRegistry::kDefault_Register_Timeout_Ms) / 2;

class Register_Library : public File_Commands {
protected:
    Register_Library() {
        // Long enough for the entry program to start and register on a
        // busy machine; the hang cases set their own short one.
        Set_Register_Timeout("60000");
        // Registration has to load the file, so this is a real library. copy_file throws if the
        // target exists, which holds here because each test gets a fresh fixture.
        fs::copy_file(HV_TEST_SERVER, Updates() / "libtools.so");
    }
    // The variable belongs to the whole test process and would otherwise set the mode for later
    // tests.
    ~Register_Library() override { unsetenv("HV_TEST_SERVER_MODE"); }

    static void Set_Register_Timeout(const char* ms) {
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, modRegistry::kLauncher_Key, "RegisterTimeout", ms);
    }

    static std::string Registered() {
        // Gives the path of the library that registered itself, or "Not Found" once it is
        // unregistered or never was registered.
        return modRegistry::ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, AddIn_Loader::kAddIns_Key,
                                              "HVTest.Server");
    }
};

TEST_F(Register_Library, ACopiedLibraryIsRegisteredByItsOwnEntryPoint) {
    setenv("HV_TEST_SERVER_MODE", "ok", 1);
    EXPECT_EQ(Run_Command("Register", "libtools.so"), 0);
    // The path is the client copy's, not that of the file in the updates folder, so the library is
    // registered from where it will stay.
    EXPECT_EQ(Registered(), Target("libtools.so"));
    const std::string log = Log();
    EXPECT_NE(log.find("Attempting to copy file '" + New("libtools.so") + "' to '" + Client().string() +
                       "/'...\r\nAttempting to register file '" + Target("libtools.so") + "'...\r\nFile '" +
                       Target("libtools.so") + "' registered successfully.\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("unregister"), std::string::npos);  // a new target is not unregistered
    EXPECT_EQ(Registry_Version(), "3.0.1");

    // Equal versions go by date: a newer copy unregisters the old one
    // first, then registers again.
    ASSERT_EQ(sys::File_Version(Target("libtools.so")), "1.0.0.0");
    ASSERT_EQ(sys::File_Version(New("libtools.so")), "1.0.0.0");
    Installed_Version("3.0");
    fs::remove(Log_File());
    Set_Date(Client() / "libtools.so", 0);
    Set_Date(Updates() / "libtools.so", 60);
    EXPECT_EQ(Run_Command("Register", "libtools.so"), 0);
    // Unregistering comes before the replacement because it runs the old library's own entry
    // point, which needs the old file still in place.
    EXPECT_NE(Log().find("Attempting to unregister file '" + Target("libtools.so") + "'...\r\nFile '" +
                         Target("libtools.so") + "' unregistered successfully.\r\nAttempting to replace file '"),
              std::string::npos)
        << Log();
    EXPECT_EQ(Registered(), Target("libtools.so"));
    // An older copy is left alone.
    Installed_Version("3.0");
    fs::remove(Log_File());
    Set_Date(Updates() / "libtools.so", -60);
    EXPECT_EQ(Run_Command("Register", "libtools.so"), 0);
    EXPECT_EQ(Log().find("Attempting"), std::string::npos);
    // Different versions go by version, whatever the dates.
    Installed_Version("3.0");
    Set_Version(Client() / "libtools.so", "1.0.0.1");
    Set_Date(Updates() / "libtools.so", 600);
    EXPECT_EQ(Run_Command("Register", "libtools.so"), 0);
    EXPECT_EQ(sys::File_Version(Target("libtools.so")), "1.0.0.1");
}

TEST_F(Register_Library, AFailedOrHungRegistrationIsAFailure) {
    for (const char* mode : {"fail", "hang"}) {
        SCOPED_TRACE(mode);
        const bool hang = std::string_view(mode) == "hang";
        setenv("HV_TEST_SERVER_MODE", mode, 1);
        // The failing case keeps the long limit, so its failure comes from the entry point and not
        // from a cut; the hanging case gets 200 ms to keep the test short.
        Set_Register_Timeout(hang ? "200" : "60000");
        // A copy left by the previous mode would be weighed against the update and could be left
        // alone, so that nothing would be registered at all.
        fs::remove(Client() / "libtools.so");
        fs::remove(Log_File());
        boxes_.Clear();
        Installed_Version("3.0");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Run_Command("Register", "libtools.so"), 0);
        // Cut at its own setting, well before the default.
        if (hang) {
            EXPECT_LT(std::chrono::steady_clock::now() - start, kWell_Before_The_Default);
        }
        const std::string log = Log();
        EXPECT_NE(log.find("Unable to register file '" + Target("libtools.so") + "'.\r\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("registered successfully"), std::string::npos);
        EXPECT_EQ(Registered(), "Not Found");
        EXPECT_EQ(Registry_Version(), "3.0");
        EXPECT_EQ(Status(), "Update completed with errors.");
    }
}

TEST_F(Register_Library, TheEntryPointsRunInAChildThatIsKilledWhenItOverstays) {
    const std::string library = HV_TEST_SERVER;
    setenv("HV_TEST_SERVER_MODE", "ok", 1);
    // Calls the registry module directly, with no script or log, so the result is the return value
    // and the library is registered from its own path.
    EXPECT_TRUE(modRegistry::RegisterServer(library));
    EXPECT_EQ(Registered(), library);
    EXPECT_TRUE(modRegistry::UnregisterServer(library));
    EXPECT_EQ(Registered(), "Not Found");
    setenv("HV_TEST_SERVER_MODE", "hang", 1);
    Set_Register_Timeout("200");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(modRegistry::RegisterServer(library));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kWell_Before_The_Default);
    // Not a library, no entry point, no file.
    EXPECT_FALSE(modRegistry::RegisterServer(HV_LAUNCHER_PROBE));
    EXPECT_FALSE(modRegistry::RegisterServer((Client() / "missing.so").string()));
}

TEST_F(File_Commands, FindReplaceAsksForAMissingTarget) {
    std::ofstream(Updates() / "report.rpt") << "new template";
    fs::create_directories(Client() / "Reports");
    std::ofstream(Client() / "Reports" / "report.rpt") << "old template";
    ui::Modal_Driver driver;
    // Plays the user: it fills in the chosen path and returns true to accept. The report lies in
    // the Reports subfolder, so the scripted path directly under the client folder finds nothing
    // and the dialog is needed.
    driver.On_Dialog("ShowOpen", [&](ui::Dialog_Request& request) {
        request.file_name = QString::fromStdString(Target("Reports/report.rpt"));
        return true;
    });
    EXPECT_EQ(Run_Command("FindReplace", "report.rpt"), 0);
    EXPECT_EQ(Read(Client() / "Reports" / "report.rpt"), "new template");
    EXPECT_NE(Log().find("File '" + Target("Reports/report.rpt") + "' has been located and updated successfully."),
              std::string::npos)
        << Log();
    ASSERT_GE(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Automated Hourvane 3.0.1 Upgrade");
    EXPECT_EQ(Registry_Version(), "3.0.1");

    // Cancelled: the not-located lines, the run marked, the pointer back.
    Installed_Version("3.0");
    fs::remove(Log_File());
    boxes_.Clear();
    // Takes the place of the accepting handler; false stands for Cancel. The dialog comes up again
    // because the first run updated the file in Reports and left the scripted path empty.
    driver.On_Dialog("ShowOpen", [](ui::Dialog_Request&) { return false; });
    EXPECT_EQ(Run_Command("FindReplace", "report.rpt"), 0);
    // The entry names the scripted target, as no other was chosen, and carries no error number,
    // unlike the entry for a missing new file.
    EXPECT_NE(Log().find("An error occurred replacing file '" + Target("report.rpt") +
                         "':-\r\nDescription: The target file was not located.\r\n\r\n"),
              std::string::npos)
        << Log();
    EXPECT_EQ(Registry_Version(), "3.0");
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

}  // namespace
}  // namespace launcher_test

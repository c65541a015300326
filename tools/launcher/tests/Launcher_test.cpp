// The run as a whole: the skip rule, the log header, the final messages
// and the registry version; malformed and unknown lines; GetRegKey's
// placeholders; a missing script; a missing client folder setting.
#include <QTest>

#include "Launcher_Fixture.h"
#include "modRegistry.h"
#include "registry/Registry.h"
#include "testkit/Clock_Scope.h"
#include "ui/Modal_Driver.h"
#include "ui/Screen.h"
#include "vb/Date.h"

namespace launcher_test {
namespace {

TEST_F(Launcher_Run, AtTheScriptsVersionOnlyLaunchActs) {
    Installed_Version("3.0.1");
    Put_Versioned(Updates() / "hvapp", "3.0.1.0");
    // With a line already in the log, the comparison after the run shows both that nothing was
    // appended and that the old text was not cleared.
    std::ofstream(Log_File(), std::ios::binary) << "an earlier run\r\n";
    Script({"<Application>Hourvane</Application>", "<Version>3.0.1</Version>", "<Replace>[HVAPPPATH]qxdata</Replace>",
            "<Launch>" + Client_Program() + "</Launch>"});
    // The file may follow the script because Run signs the folder afterwards. Its presence
    // matters: without a source, a missing copy in the client folder would not prove that the
    // Replace line was skipped.
    std::ofstream(Updates() / "qxdata") << "new data";

    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Launched(Client()));
    EXPECT_FALSE(fs::exists(Client() / "qxdata"));
    EXPECT_EQ(Log(), "an earlier run\r\n");
    EXPECT_EQ(Status(), "Update completed successfully.");
    EXPECT_EQ(Registry_Version(), "3.0.1");
    EXPECT_EQ(boxes_.Count(), 0);
    EXPECT_FALSE(modInstaller::State().window->isVisible());  // nothing changed, nothing shown
}

TEST_F(Launcher_Run, AnOlderVersionRunsTheWholeScriptUnderTheLogHeader) {
    // The header carries the current date, so the clock is fixed. 5 March 2024 must come out day
    // first, as 05/03/2024.
    const hv::test::Clock_Scope clock(vb::DateTime(2024, 3, 5, 10, 15));
    Installed_Version("3.0");
    std::ofstream(Updates() / "qxdata") << "new data";
    Script({"' the March update", "", "<Application>Hourvane</Application>", "<Version>3.0.1</Version>",
            "<Replace>[HVAPPPATH]qxdata</Replace>", "<DBDump>ignored</DBDump>", "<Unknown>x</Unknown>"});

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Read(Client() / "qxdata"), "new data");
    const std::string rule(79, '-');
    // Compared character for character, so the padding before the colons, the 79 dashes and each
    // CR LF all count.
    const std::string header = "." + rule + "\r\n|Appliation   : Hourvane\r\n|Version      : 3.0.1\r\n" +
                               "|Date Applied : 05/03/2024\r\n'" + rule + "\r\n\r\n'Update log:-\r\n\r\n";
    const std::string log = Log();
    ASSERT_EQ(log.substr(0, header.size()), header);
    // The target is logged as the client folder with a closing slash, although the setting was
    // stored without one. [HVAPPPATH]qxdata therefore needs no separator of its own.
    const std::string copy = "Attempting to copy file '" + (Updates() / "qxdata").string() + "' to '" +
                             Client().string() + "/'...\r\n";
    // Equality over the whole remainder also proves that the remark, the blank line, DBDump and
    // the unknown command leave no trace in the log.
    EXPECT_EQ(log.substr(header.size()), copy + "File '" + (Client() / "qxdata").string() +
                                             "' has been updated successfully.\r\n" +
                                             "\r\nHourvane has been successfully updated to version 3.0.1\r\n\r\n");
    EXPECT_EQ(Registry_Version(), "3.0.1");
    EXPECT_EQ(Status(), "Update completed successfully.");
    EXPECT_EQ(modInstaller::State().window->Caption().toStdString(), "Hourvane Installer");
    EXPECT_TRUE(modInstaller::State().window->isVisible());
    EXPECT_FALSE(modInstaller::Window_Left_Open());  // a run to its end ends the program
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_F(Launcher_Run, OnlyAnEqualVersionSkips) {
    struct Case {
        const char* installed;  // nullptr: no Version value
        const char* script;
        bool skipped;
    };
    const Case cases[] = {
        {"3.0.1", "3.0.1", true},   {"3.00.01", "3.0.1", true},  // the same numbers
        {"3.0", "3.0.0", false},    {"3.0.0", "3.0", false},     // three parts are not two
        {"3.0.2", "3.0.1", false},                               // newer installed: still runs
        {nullptr, "2.6.4", true},   {nullptr, "3.0.1", false},   // no value reads as 2.6.4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed ? c.installed : "(none)") + " / " + c.script);
        if (c.installed)
            Installed_Version(c.installed);
        else
            Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, modInstaller::kHourvane_Key, "Version");
        // Removes the copy an earlier case may have made; otherwise a skipped case would find it
        // and look as if it had run.
        fs::remove(Client() / "qxdata");
        std::ofstream(Updates() / "qxdata") << "new data";
        Script({std::string("<Version>") + c.script + "</Version>", "<Replace>[HVAPPPATH]qxdata</Replace>"});
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(fs::exists(Client() / "qxdata"), !c.skipped);
        // The script's version is stored even after a skip: 3.00.01 becomes 3.0.1, and a missing
        // value becomes 2.6.4. An installed 3.0.2 goes down to 3.0.1, since the script ran.
        EXPECT_EQ(Registry_Version(), c.script);
    }
}

TEST_F(Launcher_Run, ALowerCaseCommandIsUnknownAndAMalformedLineStopsLaterLaunches) {
    Installed_Version("3.0");
    Script({"<Version>3.0.1</Version>", "<launch>" + Client_Program() + "</launch>"});
    EXPECT_EQ(Run(), 0);
    // 200 ms is enough here because no start is expected, and a false answer always costs the full
    // wait.
    EXPECT_FALSE(Launched(Client(), 200));
    // The version differs, yet neither the header nor the closing message is written, because no
    // line of this script had anything to report.
    EXPECT_EQ(Log(), "");  // opened for appending, nothing written

    // The clean run above has stored 3.0.1. Without this reset the second script would count as
    // already applied and its Replace line would be skipped.
    Installed_Version("3.0");
    std::ofstream(Updates() / "qxdata") << "new data";
    // The unclosed Replace must stand before the Launch line, since the error it raises is what
    // holds the launch back. The valid Replace between them shows that copying is not held back.
    Script({"<Application>Hourvane</Application>", "<Version>3.0.1</Version>", "<Replace>x",
            "<Replace>[HVAPPPATH]qxdata</Replace>", "<Launch>" + Client_Program() + "</Launch>"});
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(Launched(Client(), 200));
    EXPECT_EQ(Read(Client() / "qxdata"), "new data");  // later lines still run
    const std::string log = Log();
    EXPECT_NE(log.find("An error during command extraction:-\r\n\tDescription: Invalid procedure call or argument\r\n"
                       "\tNumber     : 5\r\n\tSource     : qxtime\r\n\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\r\nHourvane version 3.0.1 has not been successfully updated.\r\n\r\n"), std::string::npos);
    // The old version stays after a run with errors. It still differs from the script's 3.0.1, so
    // the next start runs the script again.
    EXPECT_EQ(Registry_Version(), "3.0");
    EXPECT_EQ(Status(), "Update completed with errors.");
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt,
              "The update process has completed however errors have occured.\r\n\r\nPlease review the log file '" +
                  Client().string() +
                  "/QXUpdates.log' for further details.\r\n\r\nThe application may not function correctly until "
                  "the update is successfully applied.");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation);
    EXPECT_EQ(boxes_.Last().title, "Hourvane Installer");
}

TEST_F(Launcher_Run, ExtractionTakesTheArgumentUpToItsOwnClosingTag) {
    using Code = modInstaller::UpdateCommandCode;
    // The closing tag is built from the opening one, so a foreign </Replace> inside a Launch line
    // is part of the argument. Placeholders are replaced wherever they occur, but only in
    // capitals: [winsysdir] passes through unchanged.
    const struct {
        const char* line;
        Code code;
        const char* argument;
    } cases[] = {
        {"<Replace>a</Replace> trailing text", Code::Replace, "a"},
        {"<Launch>x </Replace> y</Launch>", Code::Launch, "x </Replace> y"},
        {"<Misspelt>z</Misspelt>", Code::None, "z"},
        {"<DBUpdate></DBUpdate>", Code::DBUpdate, ""},
        {"<Register>[WINSYSDIR]lib.so</Register>", Code::Register, "/sys/lib.so"},
        {"<Replace>[PROGFILES]a [PROGFILES]b</Replace>", Code::Replace, "/opt/a /opt/b"},
        {"<Replace>[winsysdir]x</Replace>", Code::Replace, "[winsysdir]x"},
    };
    // ExtractCommand is called here without a run of Main, so the folder behind [WINSYSDIR] is set
    // by hand. It has no closing slash, yet the expected argument is /sys/lib.so.
    modInstaller::State().SystemFolder = "/sys";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const modInstaller::UpdateCommand command = modInstaller::ExtractCommand(c.line);
        EXPECT_EQ(command.Code, c.code);
        EXPECT_EQ(command.Argument, c.argument);
    }
    // A misspelt but well-formed command gives Code::None without an error. Only the flag tells it
    // from a malformed line, which gives Code::None too.
    EXPECT_FALSE(modInstaller::State().ErrorsOccurred);
    for (const char* malformed : {"no tags at all", "<Replace>x", "<Replace>x</replace>", ">"}) {
        SCOPED_TRACE(malformed);
        // Cleared each time so that every malformed line has to raise the flag itself and cannot
        // pass on the one before it.
        modInstaller::State().ErrorsOccurred = false;
        EXPECT_EQ(modInstaller::ExtractCommand(malformed).Code, Code::None);
        EXPECT_TRUE(modInstaller::State().ErrorsOccurred);
    }
}

TEST_F(Launcher_Run, AGetRegKeyPlaceholderServesLaterLinesAndKeepsItsFirstValue) {
    const std::string key = "SOFTWARE\\Quorlex PLC\\Data";
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, key, "File", "first.dat");
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, key, "Other", "second.dat");
    // One file for each name the placeholder could stand for, each holding its own name. Which of
    // them reaches the client folder shows what [DATA] meant on each Replace line.
    for (const char* name : {"[DATA]", "first.dat", "second.dat"}) std::ofstream(Updates() / name) << name;
    Installed_Version("3.0");
    // The placeholder is not known on its own line, nor before it.
    Script({"<Version>3.0.1</Version>", "<Replace>[HVAPPPATH][DATA]</Replace>",
            "<GetRegKey>[HKEY_CURRENT_USER\\" + key + ":File]DATA</GetRegKey>",
            "<Replace>[HVAPPPATH][DATA]</Replace>",
            "<GetRegKey>[HKEY_LOCAL_MACHINE\\" + key + ":Other]DATA</GetRegKey>",
            "<Replace>[HVAPPPATH][DATA]</Replace>", "<GetRegKey>malformed</GetRegKey>"});
    EXPECT_EQ(Run(), 0);
    // A placeholder not yet defined stays in the argument as plain text, so the first Replace
    // copies the file literally named [DATA].
    EXPECT_TRUE(fs::exists(Client() / "[DATA]"));
    // The values were stored under HKEY_LOCAL_MACHINE, while the line that defines DATA names
    // HKEY_CURRENT_USER. It still finds first.dat.
    EXPECT_TRUE(fs::exists(Client() / "first.dat"));
    EXPECT_FALSE(fs::exists(Client() / "second.dat"));
    const std::string log = Log();
    // The second definition of DATA fails as a duplicate key, error 457, and leaves the first
    // value in place. The last Replace therefore copies first.dat again, and second.dat never
    // arrives.
    EXPECT_NE(log.find("An error occurred extracting registry key '[HKEY_LOCAL_MACHINE\\" + key +
                       ":Other]DATA':-\r\n\tDescription: This key is already associated with an element of this "
                       "collection\r\n\tNumber     : 457\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("An error occurred extracting registry key 'malformed':-\r\n\tDescription: Invalid procedure "
                       "call or argument\r\n\tNumber     : 5\r\n"),
              std::string::npos);
    // GetRegKey's errors do not mark the run.
    EXPECT_EQ(Registry_Version(), "3.0.1");
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_F(Launcher_Run, AMissingValueBecomesTheNotFoundText) {
    modInstaller::DefineRegistryPlaceholder("[HKEY_LOCAL_MACHINE\\SOFTWARE\\None:Value]GONE");
    ASSERT_TRUE(modInstaller::State().Placeholders);
    // A missing registry value still defines the placeholder. The text goes into the argument like
    // any other value, so a Replace line would take it as a file name.
    EXPECT_EQ(modInstaller::ExtractCommand("<Replace>[GONE]</Replace>").Argument, "Not Found");
}

TEST_F(Launcher_Run, AMissingScriptStopsTheRunInMain) {
    Installed_Version("3.0");
    // Nothing has been written to the updates folder, so there is neither a script nor a
    // signature. The result 2 differs from the 1 returned when the user cancels the search for the
    // launcher.
    EXPECT_EQ(Run_Unsigned(), 2);
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "Main Error:-File not found");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbCritical);
    EXPECT_EQ(boxes_.Last().title, "Installer");
    const std::string log = Log();
    const std::string entry = "An error occurred in sub Main():-\r\n\tDescription: File not found\r\n"
                              "\tNumber     : 53\r\n\tSource     : qxtime\r\n\r\n\r\n";
    // Only the end of the log is compared. If the log were shorter than the entry, the subtraction
    // would wrap and substr would throw, which fails the test as well.
    EXPECT_EQ(log.substr(log.size() - entry.size()), entry);
    EXPECT_EQ(Registry_Version(), "3.0");
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

TEST_F(Launcher_Run, WithoutTheClientFolderSettingTheUserLocatesTheLauncher) {
    Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, modInstaller::kHourvane_Key, "HVexe");
    // A precondition on the machine: if the default client folder existed, the run might find the
    // application there without asking.
    ASSERT_FALSE(fs::exists(modInstaller::kDefault_Client_Folder));
    Installed_Version("3.0.1");
    Script({"<Version>3.0.1</Version>"});
    std::ofstream(Client() / "qxtime") << "the launcher";

    ui::Modal_Driver driver;
    ui::Dialog_Request asked;
    // The request is copied before the file name is filled in, so the title and starting folder
    // checked later are those the launcher asked with. Returning true stands for a confirmed
    // choice.
    driver.On_Dialog("ShowOpen", [&](ui::Dialog_Request& request) {
        asked = request;
        request.file_name = QString::fromStdString((Client() / "qxtime").string());
        return true;
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Automated   Upgrade");
    EXPECT_EQ(boxes_.Boxes()[0].prompt,
              "The automated upgrade software is unable to locate the Hourvane application :-\r\n\r\nqxtime\r\n\r\n"
              "For the application to be successfully upgraded this file must be found.\r\n\r\n"
              "Please use the following file dialog to locate this file.");
    EXPECT_EQ(asked.title, "Locate File");
    EXPECT_EQ(asked.init_dir, "/opt/");
    // The folder of the chosen file is stored, without the file name and with a closing slash, so
    // later starts need not ask.
    EXPECT_EQ(modRegistry::ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, modInstaller::kHourvane_Key, "HVexe"),
              Client().string() + "/");

    // Cancelled: the program ends at once, with nothing logged.
    const std::string log = Log();
    // The first run has stored the folder, so the setting is removed again to bring the question
    // back.
    Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, modInstaller::kHourvane_Key, "HVexe");
    driver.On_Dialog("ShowOpen", [](ui::Dialog_Request&) { return false; });
    boxes_.Clear();
    EXPECT_EQ(Run(), 1);
    // The request to locate the file comes first, then the message that the upgrade cannot
    // continue. The boxes of the first run were cleared, so they do not count here.
    ASSERT_EQ(boxes_.Count(), 2);
    EXPECT_EQ(boxes_.Last().prompt,
              "qxtime was not located - the upgrade cannot continue.\r\n\r\nPlease contact your system "
              "administrator for further assistance.");
    EXPECT_EQ(boxes_.Last().title, "Installer");
    EXPECT_EQ(Log(), log);
}

TEST_F(Launcher_Run, AClientFolderThatCannotHoldTheLogIsAStartUpErrorOnly) {
    // This folder is never created, so the log file cannot be opened in it.
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, modInstaller::kHourvane_Key, "HVexe",
                        (Client() / "missing").string());
    Installed_Version("3.0");
    Script({"<Version>3.0.1</Version>"});
    // The error is reported in a box and the run goes on to its end, hence 0 and not the 2 of a
    // missing script.
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "mSetup Error:-Path not found");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbCritical);
    // Start-up errors do not mark the run.
    EXPECT_EQ(Registry_Version(), "3.0.1");
}

}  // namespace
}  // namespace launcher_test

// The launcher's registry and system routines: the shared reader's forms,
// the writer, the version key and the version order, the system folder,
// the Locate File dialog, and splitting a Launch line.
#include <QTest>

#include "Launcher_Fixture.h"
#include "modRegistry.h"
#include "registry/Registry.h"
#include "testkit/Settings_Scope.h"
#include "ui/Modal_Driver.h"
#include "ui/Screen.h"

namespace launcher_test {
namespace {

// A part that is not all digits is left as it stands, so "3.a" becomes "0003" followed by "a". A
// part longer than four digits is not cut either, so the key for "1.0.0.10000" is 17 characters
// long, not 16, and an empty version gives an empty key.
TEST(NormaliseVersion, PadsEachPartToFourDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"2.6.4", "000200060004"}, {"3.0", "00030000"},        {"3.0.0", "000300000000"},
        {"", ""},                  {"1.0.0.10000", "000100000000" "10000"}, {"3.a", "0003a"},
    };
    for (const auto& [version, key] : cases) EXPECT_EQ(modRegistry::NormaliseVersion(version), key) << version;
}

// The result is exactly -1, 0 or 1. Leading zeros do not count, so "3.0.1" equals "3.00.01", but
// the number of parts does: "3.0" runs out first and sorts before "3.0.0".
TEST(CompareVersions, ComparesPartByPartAsNumbers) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.0.0.9999", "1.0.0.10000", -1},  // as text keys these sorted the other way
        {"3.0.0.1", "3.0.0.10", -1},
        {"10.0.0.0", "9.9.9.9", 1},
        {"3.0.1", "3.00.01", 0},
        {"3.0", "3.0.0", -1},
        {"3.0.0", "3.0", 1},
        {"3.1", "3.a", -1},  // a number before a text part
        {"3.b", "3.a", 1},
        {"99999999999999999999.1", "99999999999999999998.2", 1},  // past any integer type
        {"2.6.4", "2.6.4", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modRegistry::Compare_Versions(c.a, c.b), c.order) << c.a << " / " << c.b;
        // Swapping the arguments must negate the result, so each row also checks the opposite
        // order, and an equal pair must stay 0 both ways.
        EXPECT_EQ(modRegistry::Compare_Versions(c.b, c.a), -c.order) << c.b << " / " << c.a;
    }
}

TEST(LauncherRegistry, ReadsAndWritesEachKind) {
    hv::test::Settings_Scope settings;
    const auto hklm = Registry::HKEY_LOCAL_MACHINE;
    const std::string key = "SOFTWARE\\Quorlex PLC\\Hourvane\\";
    // Kind 4 stores a number from its decimal text, while kinds 1 and 0 store the text itself. The
    // reader puts a "0" before a number, which is why 25 comes back as "025".
    modRegistry::WriteRegistryValue(hklm, key, "Count", 4, "25");
    modRegistry::WriteRegistryValue(hklm, key, "Version", 1, "3.0.1");
    modRegistry::WriteRegistryValue(hklm, key, "Plain", 0, "text");
    modRegistry::WriteRegistryValue(hklm, key, "Bad", 4, "twenty");  // ignored
    Registry::Value bytes;
    bytes.name = "Bytes";
    bytes.type = Registry::Value_Type::Binary;
    // The length is given because the data is raw bytes, not text. The reader turns each byte into
    // two upper-case hex digits, so 0x01 and 0xAB read as "01AB".
    bytes.data = std::string("\x01\xAB", 2);
    ASSERT_TRUE(Registry::Set_Typed_Value(hklm, key, bytes));
    EXPECT_EQ(modRegistry::ReadRegistryValue(hklm, key, "Count"), "025");
    EXPECT_EQ(modRegistry::ReadRegistryValue(hklm, key, "Version"), "3.0.1");
    EXPECT_EQ(modRegistry::ReadRegistryValue(hklm, key, "Plain"), "text");
    // A value that was never stored reads as this text, not as an empty string.
    EXPECT_EQ(modRegistry::ReadRegistryValue(hklm, key, "Bad"), "Not Found");
    EXPECT_EQ(modRegistry::ReadRegistryValue(hklm, key, "Bytes"), "01AB");
}

TEST(LauncherRegistry, TheSystemFolderAndTimesAreMachineSettings) {
    hv::test::Settings_Scope settings;
    EXPECT_EQ(modRegistry::GetSystemFolder(), "/usr/local/lib");
    // With nothing stored, the caller's default comes back.
    EXPECT_EQ(modRegistry::Setting_Milliseconds("Pause", 200), 200);
    const auto hklm = Registry::HKEY_LOCAL_MACHINE;
    Registry::Set_Value(hklm, modRegistry::kLauncher_Key, "SystemFolder", "/opt/lib//");
    // A stored "0" is a real setting and must not be taken for a missing one.
    Registry::Set_Value(hklm, modRegistry::kLauncher_Key, "Pause", "0");
    // Times may be stored as text or as a number; this one is read back through the same call as
    // the text "Pause".
    Registry::Set_DWord(hklm, modRegistry::kLauncher_Key, "RegisterTimeout", 2500);
    EXPECT_EQ(modRegistry::GetSystemFolder(), "/opt/lib");
    EXPECT_EQ(modRegistry::Setting_Milliseconds("Pause", 200), 0);
    EXPECT_EQ(modRegistry::Setting_Milliseconds("RegisterTimeout", 10000), 2500);
    // Text that is no number falls back to the default, as if the value were absent.
    Registry::Set_Value(hklm, modRegistry::kLauncher_Key, "Pause", "soon");
    EXPECT_EQ(modRegistry::Setting_Milliseconds("Pause", 200), 200);
}

TEST(LocateFile, OpensInTheNearestFolderThatExists) {
    hv::test::Temp_Folder folder;
    ui::Modal_Driver driver;
    ui::Dialog_Request asked;
    driver.On_Dialog("ShowOpen", [&](ui::Dialog_Request& request) {
        asked = request;
        request.file_name = QString::fromStdString((folder.Path() / "found" / "qxtime").string());
        return true;
    });
    // Neither "missing" nor "deeper" exists, so the search climbs past both to the temporary
    // folder, which becomes the dialog's starting folder. The path is also the output: it is
    // overwritten with the chosen file.
    std::string path = (folder.Path() / "missing" / "deeper" / "qxtime").string();
    EXPECT_TRUE(modRegistry::LocateFile(path));
    EXPECT_EQ(path, (folder.Path() / "found" / "qxtime").string());
    EXPECT_EQ(asked.title, "Locate File");
    EXPECT_EQ(asked.init_dir.toStdString(), folder.Path().string() + "/");
    EXPECT_EQ(asked.filter, "qxtime|qxtime");
    EXPECT_NE(asked.flags & 0x4, 0);  // the read-only box hidden

    // A cancelled dialog must return false and leave the path as it was.
    driver.On_Dialog("ShowOpen", [](ui::Dialog_Request&) { return false; });
    // Set to the hourglass first, so that the default pointer found afterwards can only come from
    // the call.
    ui::Screen::MousePointer(ui::vbHourglass);
    path = "/opt/qxtime";
    EXPECT_FALSE(modRegistry::LocateFile(path));
    EXPECT_EQ(path, "/opt/qxtime");
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

TEST(SplitCommandLine, DoubleQuotesGroup) {
    hv::test::Temp_Folder folder;
    // The file has to exist on disk: that is what keeps its unquoted path, blank included, as one
    // word in the table below.
    const std::string spaced = folder.Write("Quorlex PLC/hvapp", "x").string();
    // Runs of blanks and blanks at either end make no words, but an empty pair of quotes makes an
    // empty one. The quotes themselves are dropped.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"/opt/hv/hvapp", {"/opt/hv/hvapp"}},
        {"  /opt/hv/hvapp -x  y ", {"/opt/hv/hvapp", "-x", "y"}},
        {"\"/opt/Quorlex PLC/hvapp\" \"two words\" last", {"/opt/Quorlex PLC/hvapp", "two words", "last"}},
        {"a \"\" b", {"a", "", "b"}},
        {"a;rm -rf ~", {"a;rm", "-rf", "~"}},  // no shell: nothing but words
        {spaced, {spaced}},                    // an existing file with blanks, unquoted
        {"", {}},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(modInstaller::Split_Command_Line(line), words) << line;
}

}  // namespace
}  // namespace launcher_test

// The registry's INI stores: what reading leaves alone, what writing keeps,
// names without case, value types, and writers racing from several processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "registry/Registry.h"
#include "testkit/Settings_Scope.h"

namespace {

namespace fs = std::filesystem;
using namespace Registry;

// Exercises the registry store through its public functions and, where the file's own content
// matters, through the raw text this helper returns. The fixture's `settings` member supplies the
// paths of both hives' files, and the tests write, read back and compare. They cover missing
// stores, spelling and case, value types, hand-written files, the key tree, unwritable stores and
// concurrent processes. A file that cannot be opened reads here as an empty text.
std::string Read_File(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RegistryStore : public ::testing::Test {
protected:
    hv::test::Settings_Scope settings;
};

TEST_F(RegistryStore, ReadingAMissingStoreFindsNothingAndCreatesNothing) {
    for (Hive hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        EXPECT_FALSE(Get_Value(hive, "SOFTWARE\\Hourvane", "Path"));
        EXPECT_FALSE(Key_Exists(hive, "SOFTWARE\\Hourvane"));
        EXPECT_TRUE(Sub_Keys(hive, "SOFTWARE").empty());
        EXPECT_TRUE(Values(hive, "SOFTWARE").empty());
        EXPECT_FALSE(Delete_Value(hive, "SOFTWARE\\Hourvane", "Path"));
        EXPECT_FALSE(Delete_Key(hive, "SOFTWARE\\Hourvane"));
        // Checked last in the loop, after the lookups and both failed deletes, since none of them
        // may leave a file behind.
        EXPECT_FALSE(fs::exists(Store_Path(hive)));
    }
    // Reading a missing key of an existing store leaves the file as it was.
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "A", "x", "1"));
    const std::string before = Read_File(Store_Path(HKEY_LOCAL_MACHINE));
    // "A" does hold a value "x", so this also shows that a lookup does not fall back to the parent
    // key.
    EXPECT_FALSE(Get_Value(HKEY_LOCAL_MACHINE, "A\\B", "x"));
    EXPECT_FALSE(Key_Exists(HKEY_LOCAL_MACHINE, "A\\B"));
    EXPECT_EQ(Read_File(Store_Path(HKEY_LOCAL_MACHINE)), before);
}

TEST_F(RegistryStore, StoresFollowTheEnvironment) {
    EXPECT_EQ(Store_Path(HKEY_LOCAL_MACHINE), settings.Machine_File());
    EXPECT_EQ(Store_Path(HKEY_CURRENT_USER), settings.User_File());
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Path", "/srv/hourvane"));
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "SOFTWARE\\Hourvane", "Path", "/home/me"));
    // Both hives hold the same key and value name with different texts, so a mix-up between the
    // two files would show here.
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Path"), "/srv/hourvane");
    EXPECT_EQ(Get_Value(HKEY_CURRENT_USER, "SOFTWARE\\Hourvane", "Path"), "/home/me");
    EXPECT_TRUE(fs::exists(settings.Machine_File()));
    EXPECT_TRUE(fs::exists(settings.User_File()));
}

TEST_F(RegistryStore, KeyPathsAndValueNamesIgnoreCaseAndStrayBackslashes) {
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorlex PLC\\Hourvane\\", "HVexe", "/opt/hv/"));
    // The third spelling has a leading, a doubled and a trailing backslash, so empty parts inside
    // a path have to be skipped as well.
    struct Case {
        const char* key;
        const char* name;
    } cases[] = {
        {"SOFTWARE\\Quorlex PLC\\Hourvane", "HVexe"},
        {"software\\quorlex plc\\hourvane", "hvexe"},
        {"\\SOFTWARE\\\\Quorlex PLC\\Hourvane\\", "HVEXE"},
    };
    for (const auto& c : cases) EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, c.key, c.name), "/opt/hv/") << c.key;

    // A write under another spelling changes the value, not the names.
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "software\\QUORLEX PLC\\hourvane", "hvEXE", "/usr/hv/"));
    auto values = Values(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorlex PLC\\Hourvane");
    // A second entry here would mean that the other spelling had been added as a new value instead
    // of matching the old one.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "HVexe");
    EXPECT_EQ(values[0].data, "/usr/hv/");
    // The section header in the file keeps the spelling of the first write, without its trailing
    // backslash.
    EXPECT_NE(Read_File(settings.Machine_File()).find("[SOFTWARE\\Quorlex PLC\\Hourvane]"), std::string::npos);
}

TEST_F(RegistryStore, WritesKeepEveryOtherKeyAndValue) {
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\HourMill", "Driver", "SQLite3"));
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\HourMill", "DBQ", "/a.db"));
    // This key lies below HourMill; its value must not turn up among HourMill's own, which the
    // count of two further down confirms.
    ASSERT_TRUE(Set_DWord(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\HourMill\\Engines\\Jet", "Threads", 3));
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources", "HourMill", "SQLite3"));
    // Overwrites a value after other keys have been written; it must keep its place behind
    // "Driver".
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\HourMill", "DBQ", "/b.db"));

    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\HourMill", "Driver"), "SQLite3");
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\HourMill", "DBQ"), "/b.db");
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\HourMill\\Engines\\Jet", "Threads"), "3");
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources", "HourMill"), "SQLite3");
    auto values = Values(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\HourMill");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].name, "Driver");  // first-written order
    EXPECT_EQ(values[1].name, "DBQ");
    // The user's store is a separate hive.
    EXPECT_FALSE(Key_Exists(HKEY_CURRENT_USER, "SOFTWARE\\ODBC"));
}

TEST_F(RegistryStore, TextsSurviveEveryCharacterTheFormatUses) {
    // Each text would be damaged by a naive INI writer: a backslash just before the closing quote,
    // quotes, separators and comment marks, outer blanks, line breaks, a bracketed line, or bytes
    // beyond ASCII.
    const std::string texts[] = {
        "",
        "C:\\Program Files\\Hourvane\\",
        "say \"hi\"",
        "a=b;c # not a comment",
        "  leading and trailing  ",
        "two\nlines\r\n",
        "tab\there",
        "[not a key]",
        "Zoë – ünïcode",
    };
    int i = 0;
    for (const auto& text : texts) {
        // A new name for each text (v0, v1 and so on) keeps the earlier values in the file, so a
        // badly escaped one could also upset those after it.
        const std::string name = "v" + std::to_string(i++);
        ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\Test", name, text));
        EXPECT_EQ(Get_Value(HKEY_CURRENT_USER, "Software\\Test", name), text) << name;
    }
    // Names with the format's own characters too.
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\Test", "a \"quoted\"=name", "x"));
    // Looked up in upper case, so matching without case has to work on the unescaped name.
    EXPECT_EQ(Get_Value(HKEY_CURRENT_USER, "Software\\Test", "A \"QUOTED\"=NAME"), "x");
    // The unnamed default value.
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\Test", "", "default"));
    EXPECT_EQ(Get_Value(HKEY_CURRENT_USER, "Software\\Test", ""), "default");
}

TEST_F(RegistryStore, NumbersAndBytesReadAsTextTheWayTheReadersExpect) {
    ASSERT_TRUE(Set_DWord(HKEY_LOCAL_MACHINE, "K", "DriverId", 25));
    // The largest 32-bit number; handled as signed it would read back as -1.
    ASSERT_TRUE(Set_DWord(HKEY_LOCAL_MACHINE, "K", "Big", 4294967295u));
    // The length 3 is needed because the last byte is zero: built from the literal alone, the
    // string would end after two bytes.
    ASSERT_TRUE(Set_Typed_Value(HKEY_LOCAL_MACHINE, "K", Value{"Bytes", Value_Type::Binary, std::string("\x0a\xff\x00", 3), 0}));
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "K", "DriverId"), "25");
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "K", "Big"), "4294967295");
    // The first byte keeps its leading zero and the final zero byte is not lost: 0A, FF, 00.
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "K", "Bytes"), "0AFF00");
    auto v = Query_Value(HKEY_LOCAL_MACHINE, "K", "driverid");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, Value_Type::DWord);
    EXPECT_EQ(v->number, 25u);
    // A value can change its type.
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "K", "DriverId", "text now"));
    EXPECT_EQ(Query_Value(HKEY_LOCAL_MACHINE, "K", "DriverId")->type, Value_Type::String);
}

TEST_F(RegistryStore, HandWrittenFilesReadAndKeepTheirComments) {
    // The test writes the file itself, so it must make the folder that a registry write would
    // otherwise create.
    fs::create_directories(fs::path(settings.Machine_File()).parent_path());
    {
        // Mixes CRLF and LF line ends, bare and quoted entries, both comment marks and a line that
        // is no entry at all. The stream's own block closes it, so the text is on disk before the
        // first read.
        std::ofstream out(settings.Machine_File());
        out << "; set by the administrator\r\n"
               "[SOFTWARE\\Hourvane]\r\n"
               "Path = /srv/share/\r\n"
               "# the launcher's folder\n"
               "\"HVexe\"=\"/opt/hv/\"\n"
               "\"Threads\"=dword:0000001a\n"
               "garbage line\n";
    }
    // Neither the blanks around the equals sign nor the carriage return belongs to the value.
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Path"), "/srv/share/");
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "HVexe"), "/opt/hv/");
    // The digits after "dword:" are hexadecimal: 1a is 1 * 16 + 10 = 26.
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Threads"), "26");

    // One added value rewrites the whole file, so every line checked below has passed through a
    // read and a write.
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Version", "3.0.1"));
    const std::string text = Read_File(settings.Machine_File());
    EXPECT_NE(text.find("; set by the administrator"), std::string::npos);
    EXPECT_NE(text.find("# the launcher's folder"), std::string::npos);
    EXPECT_NE(text.find("garbage line"), std::string::npos);  // kept, as a comment
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Path"), "/srv/share/");
    EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Version"), "3.0.1");
}

TEST_F(RegistryStore, KeysTreeListsAndDeletes) {
    // A key without values or subkeys has nothing to imply it, so it has to be stored in its own
    // right.
    ASSERT_TRUE(Create_Key(HKEY_CURRENT_USER, "Software\\App\\Empty"));
    // Only the deepest key is written; "b" and "b\Deep" exist merely because it does.
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\App\\b\\Deep\\Deeper", "x", "1"));
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\App\\A", "y", "2"));
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\Apple", "z", "3"));

    EXPECT_TRUE(Key_Exists(HKEY_CURRENT_USER, "Software\\App\\Empty"));
    EXPECT_TRUE(Key_Exists(HKEY_CURRENT_USER, "software\\app\\B\\deep"));  // implied by a key below it
    // Plain byte order would put "Empty" before "b", as capitals sort first. Only direct children
    // are listed, so "Deep" is absent.
    EXPECT_EQ(Sub_Keys(HKEY_CURRENT_USER, "Software\\App"), (std::vector<std::string>{"A", "b", "Empty"}));
    // "App" has several keys below it but is listed once.
    EXPECT_EQ(Sub_Keys(HKEY_CURRENT_USER, "Software"), (std::vector<std::string>{"App", "Apple"}));
    // An empty path stands for the hive itself and lists its top-level keys.
    EXPECT_EQ(Sub_Keys(HKEY_CURRENT_USER, ""), (std::vector<std::string>{"Software"}));

    EXPECT_TRUE(Delete_Value(HKEY_CURRENT_USER, "Software\\App\\A", "Y"));
    EXPECT_FALSE(Get_Value(HKEY_CURRENT_USER, "Software\\App\\A", "y"));
    EXPECT_TRUE(Key_Exists(HKEY_CURRENT_USER, "Software\\App\\A"));  // the key stays

    // "b" was never written itself, yet deleting it succeeds and takes the keys below it along.
    EXPECT_TRUE(Delete_Key(HKEY_CURRENT_USER, "SOFTWARE\\APP\\B"));
    EXPECT_FALSE(Key_Exists(HKEY_CURRENT_USER, "Software\\App\\b\\Deep\\Deeper"));
    // With the keys below it gone, nothing implies "b" any more, so a second delete finds nothing.
    EXPECT_FALSE(Delete_Key(HKEY_CURRENT_USER, "Software\\App\\b"));
    EXPECT_TRUE(Delete_Key(HKEY_CURRENT_USER, "Software\\App"));
    // Deleting "App" must compare whole path parts; a bare prefix test would have taken "Apple"
    // too.
    EXPECT_EQ(Get_Value(HKEY_CURRENT_USER, "Software\\Apple", "z"), "3");  // a name that only starts alike
}

TEST_F(RegistryStore, AStoreThatCannotBeWrittenSaysSoAndStaysAsItWas) {
    ::setenv("HOURVANE_MACHINE_SETTINGS", "/dev/null/registry.ini", 1);
    // /dev/null is a device, not a folder, so no file can be created below it, even by root.
    EXPECT_FALSE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Path", "/x"));
    EXPECT_FALSE(Create_Key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane"));
    // An unreachable store reads as a missing value, not as an error.
    EXPECT_FALSE(Get_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "Path"));
    // Values need a key: the hive itself holds none.
    EXPECT_FALSE(Set_Value(HKEY_CURRENT_USER, "", "x", "1"));
}

// Six processes write 15 values each, 90 in all, into one file. As each write replaces the whole
// file, two that read the same old content would lose one of their values unless the lock covers
// both the read and the replacement.
TEST_F(RegistryStore, WritersInSeveralProcessesLoseNothing) {
    constexpr int kProcesses = 6;
    constexpr int kWrites = 15;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A failed expectation in the child would not reach the parent's test result, so
            // success is gathered here and handed over as the exit code. The child leaves by
            // _exit, which skips the destructors and exit handlers it inherited from the parent.
            bool ok = true;
            // The stored number identifies its writer: process 2 stores 203 as v3. With `i` below
            // 100 no two processes write the same number.
            for (int i = 0; i < kWrites; ++i)
                ok &= Set_Value(HKEY_CURRENT_USER, "Software\\Race\\P" + std::to_string(p), "v" + std::to_string(i),
                                std::to_string(p * 100 + i));
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Waiting starts only after all children are forked, so that their writes can overlap.
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The exit code means something only if the child ended normally, so a child killed by a
        // signal also counts as failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(Get_Value(HKEY_CURRENT_USER, "Software\\Race\\P" + std::to_string(p), "v" + std::to_string(i)),
                      std::to_string(p * 100 + i));
    // No temporary files left beside the store.
    for (const auto& entry : fs::directory_iterator(fs::path(settings.User_File()).parent_path()))
        EXPECT_TRUE(entry.path().filename() == "registry.ini" || entry.path().filename() == "registry.ini.lock")
            << entry.path();
}

}  // namespace

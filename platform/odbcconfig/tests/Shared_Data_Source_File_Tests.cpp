// The data source files as other programs and other accounts share them.
// Several programs writing at once each keep the other's entries and never
// leave a part of one; a file's other entries and comments stay as they
// were; and only the user's own file is ever made private to the user:
// a link to a group's file, another account's file and the machine's keep
// the mode their installation gave them, at every logon.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "odbcconfig/DataSources.h"
#include "testkit/File_Mode.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Temp_Folder.h"

namespace {

namespace fs = std::filesystem;
using namespace odbcconfig;
using hv::test::Group_Of;
using hv::test::Mode_Of;

std::string Read_File(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write_File(const fs::path& path, const std::string& text, mode_t mode) {
    { std::ofstream(path) << text; }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

DataSource File_Source(std::string name, std::string database) {
    DataSource ds;
    ds.name = std::move(name);
    ds.driver = "SQLite3";
    ds.database = std::move(database);
    ds.user_scope = true;
    return ds;
}

DataSource Server_Source(std::string name) {
    DataSource ds;
    ds.name = std::move(name);
    ds.driver = "PostgreSQL Unicode";
    ds.user_scope = true;
    ds.attributes = {{"Servername", "db.example"}, {"Username", "hv"}, {"Password", "s3cret"}};
    return ds;
}

// Each section of an odbc.ini text with its entry names, in order.
std::vector<std::pair<std::string, std::vector<std::string>>> Sections_Of(const std::string& text) {
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 1 && line.front() == '[') {
            sections.push_back({line.substr(1, line.find(']') - 1), {}});
        } else if (const size_t eq = line.find('='); eq != std::string::npos && !sections.empty()) {
            sections.back().second.push_back(line.substr(0, eq));
        }
    }
    return sections;
}

class Shared_Data_Source_File : public ::testing::Test {
protected:
    hv::test::Umask_Scope umask_{022};
    hv::test::Odbc_Config_Scope odbc;
    hv::test::Temp_Folder shared{"hv-shared"};
};

// Six programs each writing their own entry over and over, while a reader
// looks at the file: every entry it ever sees has its driver and its
// database, and at the end all six are there.
TEST_F(Shared_Data_Source_File, ProgramsWritingAtOnceKeepEachOthersEntriesWhole) {
    constexpr int kPrograms = 6;
    constexpr int kWrites = 15;
    Write_File(odbc.User_File(), "[Mine]\nDriver=SQLite3\nDatabase=/home/me/mine.db\n", 0600);

    // The writers are forked before the reader's thread starts (a child
    // forked beside a running thread may find the allocator's lock taken
    // for good) and wait on a pipe, whose closing starts them together.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            while (::read(start[0], &go, 1) < 0 && errno == EINTR) {
            }
            bool ok = true;
            std::string error;
            const std::string name = "Desk" + std::to_string(p);
            for (int i = 0; i < kWrites && ok; ++i) {
                ok = Write_Data_Source(File_Source(name, "/data/" + name + "-" + std::to_string(i) + ".db"), true,
                                       &error);
                if (ok && i % 3 == 1)
                    ok = Remove_Data_Source(name, true, &error) &&
                         Write_Data_Source(File_Source(name, "/data/again.db"), false, &error);
            }
            if (!ok) std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            ::_exit(ok ? 0 : 1);
        }
        if (child < 0) {
            ::close(start[1]);
            for (const pid_t started : children) ::waitpid(started, nullptr, 0);
            FAIL() << "fork failed";
        }
        children.push_back(child);
    }
    ::close(start[0]);

    std::atomic<bool> stop{false};
    std::atomic<int> looks{0};
    std::vector<std::string> torn;
    std::thread reader([&] {
        while (!stop) {
            for (const auto& [name, keys] : Sections_Of(Read_File(odbc.User_File()))) {
                const bool whole = keys.size() == 2 && keys[0] == "Driver" && keys[1] == "Database";
                if (!whole && torn.size() < 5) torn.push_back(name);
            }
            ++looks;
        }
    });
    ::close(start[1]);  // the writers go
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    stop = true;
    reader.join();
    EXPECT_GT(looks.load(), 0);
    EXPECT_TRUE(torn.empty()) << "an entry was seen in part: " << torn.front();

    const auto sections = Sections_Of(Read_File(odbc.User_File()));
    ASSERT_EQ(sections.size(), static_cast<size_t>(kPrograms + 1)) << Read_File(odbc.User_File());
    EXPECT_EQ(Find_Data_Source("Mine")->database, "/home/me/mine.db");
    for (int p = 0; p < kPrograms; ++p) {
        const auto found = Find_Data_Source("Desk" + std::to_string(p));
        ASSERT_TRUE(found) << p;
        EXPECT_EQ(found->driver, "SQLite3");
        EXPECT_EQ(found->database, "/data/Desk" + std::to_string(p) + "-" + std::to_string(kWrites - 1) + ".db");
    }
}

// A file a user keeps by hand: the other entries, comments and blank lines
// come through a write and a removal exactly as they were.
TEST_F(Shared_Data_Source_File, TheFilesOtherEntriesAndCommentsAreKept) {
    const std::string others =
        "; data sources of this desktop\n"
        "[ODBC Data Sources]\nAccounts=SQLite3\n\n"
        "[Accounts]\n# the ledger\nDriver = SQLite3\nDatabase = /srv/ledger.db\nTimeout=900\n\n"
        "[Reports]\nDriver=PostgreSQL Unicode\nServername=reports.example\n";
    Write_File(odbc.User_File(), others, 0644);
    ASSERT_TRUE(Write_Data_Source(File_Source("HourMill", "/data/hv.db")));
    const std::string with = Read_File(odbc.User_File());
    EXPECT_EQ(with.substr(0, others.size()), others);
    EXPECT_EQ(Find_Data_Source("HourMill")->database, "/data/hv.db");
    EXPECT_EQ(Find_Data_Source("Accounts")->attributes.at("Timeout"), "900");
    EXPECT_EQ(Mode_Of(odbc.User_File()), 0644u) << "no password: the mode stays";

    // Written again: the entry changes where it stands, the rest stays.
    DataSource again = File_Source("HourMill", "/data/hv2.db");
    again.attributes = {{"Timeout", "5"}};
    ASSERT_TRUE(Write_Data_Source(again));
    EXPECT_EQ(Read_File(odbc.User_File()), others + "\n[HourMill]\nDriver=SQLite3\nDatabase=/data/hv2.db\nTimeout=5\n\n");
    ASSERT_TRUE(Remove_Data_Source("hourmill", true));
    const std::string after = Read_File(odbc.User_File());
    EXPECT_EQ(after, others + "\n");

    // A line break in a value would start an entry of its own.
    std::string error;
    EXPECT_FALSE(Write_Data_Source(File_Source("HourMill", "/data/x.db\n[Accounts]\nDriver=Evil"), false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read_File(odbc.User_File()), after);
}

// $ODBCINI a link to a file shared with a group: written through to that
// file (the link stays a link), which keeps its group; a password takes
// away only what others could read.
TEST_F(Shared_Data_Source_File, ALinkIsWrittenThroughAndTheSharedFileKeepsItsGroup) {
    const fs::path target = shared.File("odbc.ini");
    Write_File(target, "[Accounts]\nDriver=SQLite3\nDatabase=/srv/ledger.db\n", 0664);
    const gid_t group = ::getegid() == 0 ? 100 : ::getegid();
    ASSERT_EQ(::chown(target.c_str(), static_cast<uid_t>(-1), group), 0);
    fs::remove(odbc.User_File());
    fs::create_symlink(target, odbc.User_File());

    ASSERT_TRUE(Write_Data_Source(Server_Source("HourMill")));
    EXPECT_TRUE(fs::is_symlink(odbc.User_File()));
    EXPECT_NE(Read_File(target).find("[HourMill]"), std::string::npos);
    EXPECT_NE(Read_File(target).find("[Accounts]"), std::string::npos);
    EXPECT_EQ(Mode_Of(target), 0660u);
    EXPECT_EQ(Group_Of(target), group);
    EXPECT_EQ(Data_Source_Login(*Find_Data_Source("HourMill")).password, "s3cret");
}

// Only the user's own plain file is made private at a logon; a file that
// others share keeps its mode.
TEST_F(Shared_Data_Source_File, OnlyTheUsersOwnFileIsMadePrivate) {
    const std::string with_password = "[HourMill]\nDriver=PostgreSQL Unicode\nUsername=hv\nPassword=s3cret\n";
    const gid_t group = ::getegid() == 0 ? 100 : ::getegid();
    struct Case {
        const char* what;
        // Makes the user's file ($ODBCINI) what the case says; the file
        // whose mode is to stay.
        std::function<fs::path()> prepare;
        mode_t mode;
        bool root_only = false;
    };
    const fs::path user = odbc.User_File();
    const fs::path machine = odbc.Machine_File();
    auto link_to = [&](const fs::path& file) {
        fs::remove(user);
        fs::create_symlink(file, user);
    };
    const std::vector<Case> cases = {
        {"a link to a group's file",
         [&] {
             const fs::path file = shared.File("group.ini");
             Write_File(file, with_password, 0640);
             EXPECT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), group), 0);
             link_to(file);
             return file;
         },
         0640},
        {"a link to a file readable by all",
         [&] {
             const fs::path file = shared.File("all.ini");
             Write_File(file, with_password, 0644);
             link_to(file);
             return file;
         },
         0644},
        {"the machine's file itself, as root with ODBCINI=/etc/odbc.ini",
         [&] {
             Write_File(machine, with_password, 0640);
             ::setenv("ODBCINI", machine.c_str(), 1);
             return machine;
         },
         0640},
        {"a link to the machine's file",
         [&] {
             Write_File(machine, with_password, 0640);
             link_to(machine);
             return machine;
         },
         0640},
        {"another account's file",
         [&] {
             fs::remove(user);
             Write_File(user, with_password, 0644);
             EXPECT_EQ(::chown(user.c_str(), 54321, 54321), 0);
             return user;
         },
         0644, /*root_only=*/true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.root_only && ::geteuid() != 0) continue;  // only root can give a file away
        ::setenv("ODBCINI", user.c_str(), 1);
        const fs::path kept = c.prepare();
        EXPECT_FALSE(Protect_User_Passwords().has_value());
        EXPECT_EQ(Mode_Of(kept), c.mode);
        EXPECT_EQ(Read_File(kept), with_password);
    }
    ::setenv("ODBCINI", user.c_str(), 1);

    // The user's own file with the same text is made private.
    fs::remove(user);
    Write_File(user, with_password, 0644);
    EXPECT_TRUE(Protect_User_Passwords().has_value());
    EXPECT_EQ(Mode_Of(user), 0600u);
}

// Writing a password into another account's file (root, say, mending a
// user's data source): its owner and group stay, others lose their access.
TEST_F(Shared_Data_Source_File, AnotherAccountsFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another account";
    Write_File(odbc.User_File(), "[Accounts]\nDriver=SQLite3\nDatabase=/srv/ledger.db\n", 0644);
    ASSERT_EQ(::chown(odbc.User_File().c_str(), 54321, 54322), 0);
    ASSERT_TRUE(Write_Data_Source(Server_Source("HourMill")));
    struct stat st {};
    ASSERT_EQ(::stat(odbc.User_File().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 54321u);
    EXPECT_EQ(st.st_gid, 54322u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(Find_Data_Source("Accounts").has_value());
}

}  // namespace

// A data source that holds a password: its file must never be readable by
// others, not even for a moment while unixODBC writes it.  The user's file
// was written at 0644 and only then set to 0600, and the machine's stayed
// world-readable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "odbcconfig/DataSources.h"
#include "testkit/File_Mode.h"
#include "testkit/Odbc_Config_Scope.h"

namespace {

using namespace odbcconfig;
using hv::test::Mode_Of;

DataSource With_Password(std::string name, bool user, std::string password = "s3cret") {
    DataSource ds;
    ds.name = std::move(name);
    ds.driver = "PostgreSQL Unicode";
    ds.user_scope = user;
    ds.attributes = {{"Servername", "db.example"}, {"Username", "hv"}, {"Password", std::move(password)}};
    return ds;
}

// Watches a file from another thread while writes run, counting every look
// that found it open to more than `allowed` permits while it held the
// password.
class Exposure_Watch {
public:
    Exposure_Watch(std::string path, mode_t allowed)
        : path_(std::move(path)), allowed_(allowed), thread_([this] { Run(); }) {}
    ~Exposure_Watch() { Stop(); }
    int Stop() {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
        return exposed_;
    }
    int Looks() const { return looks_; }

private:
    void Run() {
        while (!stop_) {
            const mode_t mode = hv::test::Mode_Of(path_);
            ++looks_;
            if ((mode & ~allowed_ & 0777) != 0 && Holds_Password()) ++exposed_;
        }
    }

    bool Holds_Password() const {
        std::ifstream in(path_);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("s3cret") != std::string::npos;
    }

    std::string path_;
    mode_t allowed_;
    std::atomic<bool> stop_{false};
    std::atomic<int> exposed_{0};
    std::atomic<int> looks_{0};
    std::thread thread_;
};

class Private_Data_Source : public ::testing::Test {
protected:
    hv::test::Umask_Scope umask_{022};
    hv::test::Odbc_Config_Scope odbc;
};

TEST_F(Private_Data_Source, TheUsersFileIsNeverReadableByOthersWhileAPasswordIsWritten) {
    Exposure_Watch watch(odbc.User_File(), 0600);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(Write_Data_Source(With_Password("HourMill" + std::to_string(i % 3), true)));
        ASSERT_TRUE(Remove_Data_Source("HourMill" + std::to_string(i % 3), true));
        ASSERT_TRUE(Write_Data_Source(With_Password("HourMill" + std::to_string(i % 3), true)));
    }
    const int exposed = watch.Stop();
    EXPECT_GT(watch.Looks(), 0);
    EXPECT_EQ(exposed, 0) << "seen readable by others " << exposed << " times";
    EXPECT_EQ(Mode_Of(odbc.User_File()), 0600u);
    EXPECT_EQ(Data_Source_Login(*Find_Data_Source("HourMill1")).password, "s3cret");
}

TEST_F(Private_Data_Source, AnEntryThatKeepsAnEarlierPasswordStaysPrivateToo) {
    ASSERT_TRUE(Write_Data_Source(With_Password("HourMill", true)));
    ASSERT_EQ(::chmod(odbc.User_File().c_str(), 0644), 0);  // loosened by hand
    DataSource no_password;
    no_password.name = "HourMill";
    no_password.user_scope = true;
    no_password.attributes = {{"Servername", "db2.example"}};
    ASSERT_TRUE(Write_Data_Source(no_password));  // keeps the password it does not name
    EXPECT_EQ(Mode_Of(odbc.User_File()), 0600u);
}

TEST_F(Private_Data_Source, TheMachinesFileIsReadableByItsOwnerAndGroupOnly) {
    // A new file, and one the installation made world-readable with its
    // own group.
    Exposure_Watch watch(odbc.Machine_File(), 0660);
    ASSERT_TRUE(Write_Data_Source(With_Password("HourMill", false)));
    EXPECT_EQ(watch.Stop(), 0);
    EXPECT_EQ(Mode_Of(odbc.Machine_File()), 0640u);

    ASSERT_TRUE(Remove_Data_Source("HourMill", false));
    ASSERT_EQ(::chmod(odbc.Machine_File().c_str(), 0664), 0);
    const gid_t group = getegid() == 0 ? 100 : getegid();  // root can give it any group
    ASSERT_EQ(::chown(odbc.Machine_File().c_str(), static_cast<uid_t>(-1), group), 0);
    ASSERT_TRUE(Write_Data_Source(With_Password("HourMill", false)));
    EXPECT_EQ(Mode_Of(odbc.Machine_File()), 0660u);  // the group keeps what it had, others lose everything
    EXPECT_EQ(hv::test::Group_Of(odbc.Machine_File()), group);
}

TEST_F(Private_Data_Source, AnEntryWithoutAPasswordLeavesTheFileAsItWas) {
    DataSource plain;
    plain.name = "HourMill";
    plain.driver = "SQLite3";
    plain.database = "/data/hourvane.db";
    plain.user_scope = false;
    ASSERT_TRUE(Write_Data_Source(plain));
    EXPECT_EQ(Mode_Of(odbc.Machine_File()), 0644u);
}

// A user's file written by hand (an editor keeps the umask's 0644): once a
// password is found in it the group and others lose their access, and the
// notice comes once; a file without a password, or the machine's, stays.
TEST_F(Private_Data_Source, AHandWrittenUserFileWithAPasswordIsMadePrivateOnce) {
    struct Case {
        const char* what;
        std::string text;
        mode_t mode;
        mode_t after;
        bool notice;
    };
    const Case cases[] = {
        {"psqlODBC's spelling", "[HourMill]\nDriver=PostgreSQL Unicode\nUsername=hv\nPassword=s3cret\n", 0644, 0600,
         true},
        {"ODBC's spelling, a second entry", "[Other]\nDriver=SQLite3\nDatabase=/tmp/x.db\n\n[HourMill]\n"
                                              "Driver=PostgreSQL Unicode\nUID=hv\nPWD=s3cret\n", 0664, 0600, true},
        {"owner's read only", "[HourMill]\nDriver=PostgreSQL Unicode\nPWD=s3cret\n", 0444, 0400, true},
        {"private already", "[HourMill]\nDriver=PostgreSQL Unicode\nPWD=s3cret\n", 0600, 0600, false},
        {"no password", "[HourMill]\nDriver=PostgreSQL Unicode\nUsername=hv\nPassword=\n", 0644, 0644, false},
        {"a file database", "[HourMill]\nDriver=SQLite3\nDatabase=/tmp/x.db\n", 0644, 0644, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = odbc.User_File();
        ::chmod(file.c_str(), 0600);
        { std::ofstream(file) << c.text; }
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const std::optional<std::string> notice = Protect_User_Passwords();
        EXPECT_EQ(Mode_Of(file), c.after);
        EXPECT_EQ(notice.has_value(), c.notice);
        if (notice) {
            EXPECT_NE(notice->find(file), std::string::npos) << *notice;
        }
        EXPECT_FALSE(Protect_User_Passwords().has_value()) << "said once";
    }

    // The machine's file keeps the mode its installation gave it.
    { std::ofstream(odbc.User_File()) << ""; }
    { std::ofstream(odbc.Machine_File()) << "[HourMill]\nDriver=PostgreSQL Unicode\nPWD=s3cret\n"; }
    ASSERT_EQ(::chmod(odbc.Machine_File().c_str(), 0644), 0);
    EXPECT_FALSE(Protect_User_Passwords().has_value());
    EXPECT_EQ(Mode_Of(odbc.Machine_File()), 0644u);
}

}  // namespace

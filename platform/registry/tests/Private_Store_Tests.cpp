// Settings files that hold a password (the mail server's, the database
// logins): readable by their owner and group only.  The machine's file was
// written 0644, so every local user could read the passwords in it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registry/Registry.h"
#include "testkit/Settings_Scope.h"

namespace {

using namespace Registry;

struct Stat {
    mode_t mode = 0;
    gid_t group = 0;
};

Stat Stat_Of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_gid};
}

class Private_Store : public ::testing::Test {
protected:
    void SetUp() override { saved_umask_ = ::umask(022); }
    void TearDown() override { ::umask(saved_umask_); }

    hv::test::Settings_Scope settings;
    mode_t saved_umask_ = 0;
};

TEST_F(Private_Store, AMachineFileHoldingAPasswordIsReadableByOwnerAndGroupOnly) {
    struct Case {
        const char* key;
        const char* name;
    };
    for (const Case c : {Case{"SOFTWARE\\Hourvane\\Mail", "SmtpPassword"},
                         Case{"SOFTWARE\\Hourvane\\Database", "SQLServerPassword"},
                         Case{"SOFTWARE\\Hourvane\\Database", "AccessPassword"},
                         Case{"SOFTWARE\\ODBC\\ODBC.INI\\HourMill", "PWD"}}) {
        SCOPED_TRACE(c.name);
        ::unlink(settings.Machine_File().c_str());
        ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "SharedFolder", "/srv/hourvane"));
        EXPECT_EQ(Stat_Of(settings.Machine_File()).mode, 0644u);  // nothing secret yet
        ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, c.key, c.name, "s3cret"));
        EXPECT_EQ(Stat_Of(settings.Machine_File()).mode, 0640u);
        EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, c.key, c.name), "s3cret");
    }
}

TEST_F(Private_Store, TheInstallationsGroupIsKeptAcrossRewrites) {
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "SharedFolder", "/srv/hourvane"));
    const gid_t group = getegid() == 0 ? 100 : getegid();
    ASSERT_EQ(::chown(settings.Machine_File().c_str(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(settings.Machine_File().c_str(), 0664), 0);
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Mail", "SmtpPassword", "s3cret"));
    Stat st = Stat_Of(settings.Machine_File());
    EXPECT_EQ(st.mode, 0660u);
    EXPECT_EQ(st.group, group);
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Mail", "SmtpServer", "mail.example"));
    st = Stat_Of(settings.Machine_File());
    EXPECT_EQ(st.mode, 0660u);
    EXPECT_EQ(st.group, group);
}

TEST_F(Private_Store, AUserFileHoldingAPasswordIsTheUsersAlone) {
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\Hourvane", "Theme", "Light"));
    ASSERT_EQ(::chmod(settings.User_File().c_str(), 0644), 0);
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\Hourvane", "SmtpPassword", "s3cret"));
    EXPECT_EQ(Stat_Of(settings.User_File()).mode, 0600u);
}

TEST_F(Private_Store, NamesThatOnlyLookLikeAPasswordLeaveTheFileAlone) {
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Mail", "SmtpPasswordFile", "/etc/hourvane/smtp"));
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Mail", "SmtpPassword", ""));
    ASSERT_TRUE(Set_DWord(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Security", "PasswordOpsLimit", 3));
    EXPECT_EQ(Stat_Of(settings.Machine_File()).mode, 0644u);
}

}  // namespace

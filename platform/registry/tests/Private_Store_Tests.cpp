// Settings files that hold a password (the mail server's, the database
// logins): readable by their owner and group only.  The machine's file was
// written 0644, so every local user could read the passwords in it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registry/Registry.h"
#include "testkit/File_Mode.h"
#include "testkit/Settings_Scope.h"

namespace {

using namespace Registry;
using hv::test::Group_Of;
using hv::test::Mode_Of;

// Checks the permission bits and the group of the settings files after writes with and without a
// password. The tests write through the Registry functions, sometimes change mode or group by hand
// in between, and then look at the file itself.
class Private_Store : public ::testing::Test {
protected:
    // Declared before `settings`, so the mask is already set when that member is built. With 022 a
    // file created as 0666 comes out as 0644, whatever mask the test run inherited.
    hv::test::Umask_Scope umask_{022};
    hv::test::Settings_Scope settings;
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
        // The file was just unlinked, so this write creates it afresh; otherwise the 0640 left by
        // the previous case would fail the next check.
        ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "SharedFolder", "/srv/hourvane"));
        EXPECT_EQ(Mode_Of(settings.Machine_File()), 0644u);  // nothing secret yet
        ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, c.key, c.name, "s3cret"));
        EXPECT_EQ(Mode_Of(settings.Machine_File()), 0640u);
        EXPECT_EQ(Get_Value(HKEY_LOCAL_MACHINE, c.key, c.name), "s3cret");
    }
}

TEST_F(Private_Store, TheInstallationsGroupIsKeptAcrossRewrites) {
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane", "SharedFolder", "/srv/hourvane"));
    // Root may give the file to a group other than its own, which shows that the group is really
    // carried over; other users can count only on their own group.
    const gid_t group = getegid() == 0 ? 100 : getegid();
    // A user id of -1 leaves the owner unchanged.
    ASSERT_EQ(::chown(settings.Machine_File().c_str(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(settings.Machine_File().c_str(), 0664), 0);
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Mail", "SmtpPassword", "s3cret"));
    // Only the access of others goes: 0664 becomes 0660, and the group's write bit stays.
    EXPECT_EQ(Mode_Of(settings.Machine_File()), 0660u);
    EXPECT_EQ(Group_Of(settings.Machine_File()), group);
    // This value is no secret, but the password is still in the file, so the mode must not widen
    // again.
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Mail", "SmtpServer", "mail.example"));
    EXPECT_EQ(Mode_Of(settings.Machine_File()), 0660u);
    EXPECT_EQ(Group_Of(settings.Machine_File()), group);
}

TEST_F(Private_Store, AUserFileHoldingAPasswordIsTheUsersAlone) {
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\Hourvane", "Theme", "Light"));
    // Opened up by hand, so the 0600 below has to come from the next write.
    ASSERT_EQ(::chmod(settings.User_File().c_str(), 0644), 0);
    ASSERT_TRUE(Set_Value(HKEY_CURRENT_USER, "Software\\Hourvane", "SmtpPassword", "s3cret"));
    EXPECT_EQ(Mode_Of(settings.User_File()), 0600u);
}

TEST_F(Private_Store, NamesThatOnlyLookLikeAPasswordLeaveTheFileAlone) {
    // Three near misses: a longer name, a password with empty text, and a number whose name merely
    // starts with "Password".
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Mail", "SmtpPasswordFile", "/etc/hourvane/smtp"));
    ASSERT_TRUE(Set_Value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Mail", "SmtpPassword", ""));
    ASSERT_TRUE(Set_DWord(HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Security", "PasswordOpsLimit", 3));
    EXPECT_EQ(Mode_Of(settings.Machine_File()), 0644u);
}

}  // namespace

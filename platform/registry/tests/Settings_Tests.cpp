// VB's GetSetting family over the user's store, under the key VB used.
#include <gtest/gtest.h>

#include "registry/Registry.h"
#include "registry/Settings.h"
#include "testkit/Settings_Scope.h"
#include "vb/Error.h"

namespace {

// Tests the VB settings functions against the user's store, reading through the Registry functions
// where the place of a value matters. The fixture's `settings` member sets up the store, and the
// tests rely on starting without saved settings. They cover the round trip, defaults, deletion,
// listing order and the two error numbers, 5 and 75.
class VbSettings : public ::testing::Test {
protected:
    hv::test::Settings_Scope settings;
};

TEST_F(VbSettings, SavedSettingsLiveInTheUsersStoreUnderVbsKey) {
    vb::SaveSetting("Hourvane", "Settings", "MainLeft", "3000");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Settings", "MainLeft"), "3000");
    EXPECT_EQ(Registry::Get_Value(Registry::HKEY_CURRENT_USER,
                                  "Software\\VB and VBA Program Settings\\Hourvane\\Settings", "MainLeft"),
              "3000");
    // The machine's hive must stay untouched by a per-user setting.
    EXPECT_FALSE(Registry::Key_Exists(Registry::HKEY_LOCAL_MACHINE, "Software"));
}

TEST_F(VbSettings, MissingSettingsGiveTheDefaultWithoutCreatingAnything) {
    EXPECT_EQ(vb::GetSetting("Hourvane", "Logon", "UserName"), "");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Settings", "WindowState", "2"), "2");
    // Two reads have missed by now, and neither may have created even the root key.
    EXPECT_FALSE(Registry::Key_Exists(Registry::HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings"));
    // An empty stored text is a value, not a missing one.
    vb::SaveSetting("Hourvane", "Logon", "UserName", "");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Logon", "UserName", "fallback"), "");
}

TEST_F(VbSettings, DeleteSettingRemovesAKeyOrASection) {
    vb::SaveSetting("Hourvane", "Form_frmTimesheet", "Left", "10");
    vb::SaveSetting("Hourvane", "Form_frmTimesheet", "Top", "20");
    vb::SaveSetting("Hourvane", "Logon", "UserName", "ann");

    // Saved as "Left" and deleted as "left": the name matches without regard to case.
    vb::DeleteSetting("Hourvane", "Form_frmTimesheet", "left");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Form_frmTimesheet", "Left", "gone"), "gone");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Form_frmTimesheet", "Top"), "20");

    // Without a key name the whole section goes, including "Top", which the single delete had
    // left.
    vb::DeleteSetting("Hourvane", "Form_frmTimesheet");
    // A section that no longer exists lists as empty and raises nothing.
    EXPECT_TRUE(vb::GetAllSettings("Hourvane", "Form_frmTimesheet").empty());
    EXPECT_EQ(vb::GetSetting("Hourvane", "Logon", "UserName"), "ann");

    // Neither the section nor the key exists, and that is no error.
    EXPECT_NO_THROW(vb::DeleteSetting("Hourvane", "Nothing", "Here"));
}

TEST_F(VbSettings, GetAllSettingsListsASectionInOrder) {
    vb::SaveSetting("Hourvane", "Settings", "MainWidth", "8500");
    vb::SaveSetting("Hourvane", "Settings", "MainHeight", "8000");
    auto all = vb::GetAllSettings("Hourvane", "Settings");
    ASSERT_EQ(all.size(), 2u);
    // Width comes before height because it was saved first; sorting by name would swap them.
    EXPECT_EQ(all[0], (std::pair<std::string, std::string>{"MainWidth", "8500"}));
    EXPECT_EQ(all[1], (std::pair<std::string, std::string>{"MainHeight", "8000"}));
}

TEST_F(VbSettings, EmptyNamesAreAnInvalidCall) {
    // Runs a call and gives the number of the error it raises, or 0 when it raises none. Both
    // returns must have the same type for the lambda's result to be deduced, hence 0L.
    auto number_of = [](auto&& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return e.number;
        }
        return 0L;
    };
    EXPECT_EQ(number_of([] { vb::SaveSetting("", "S", "K", "v"); }), 5);
    EXPECT_EQ(number_of([] { vb::SaveSetting("A", "", "K", "v"); }), 5);
    EXPECT_EQ(number_of([] { vb::GetSetting("A", "S", ""); }), 5);
}

TEST_F(VbSettings, AStoreThatCannotBeWrittenRaises75) {
    ::setenv("XDG_CONFIG_HOME", "/dev/null", 1);
    try {
        // The user's store now lies below a device file, so its folder cannot be created and the
        // write fails.
        vb::SaveSetting("Hourvane", "Settings", "MainLeft", "1");
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 75);
    }
}

}  // namespace

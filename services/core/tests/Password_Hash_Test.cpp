// The password hash: case-blind verification, salted values that never hold
// the password, and the cost taken from the machine settings.
#include <gtest/gtest.h>

#include <sodium.h>

#include <cstdlib>

#include "registry/Registry.h"
#include "services/core/Password_Hash.h"
#include "testkit/Settings_Scope.h"

namespace {

class Password_Hash_Test : public ::testing::Test {
protected:
    void SetUp() override { Password_Hash::Override_Cost(Password_Hash::Minimum_Cost()); }
    void TearDown() override { Password_Hash::Clear_Cost_Override(); }
    hv::test::Settings_Scope settings_;
};

TEST_F(Password_Hash_Test, VerifiesWithoutRegardToCase) {
    const std::string stored = Password_Hash::Hash("Secret9");
    EXPECT_TRUE(Password_Hash::Verify("Secret9", stored));
    EXPECT_TRUE(Password_Hash::Verify("SECRET9", stored));
    EXPECT_TRUE(Password_Hash::Verify("secret9", stored));
    EXPECT_FALSE(Password_Hash::Verify("Secret8", stored));
    EXPECT_FALSE(Password_Hash::Verify("", stored));
}

TEST_F(Password_Hash_Test, LettersOfEveryScriptMatchWithoutRegardToCase) {
    const std::string stored = Password_Hash::Hash("Café-Straße");
    EXPECT_TRUE(Password_Hash::Verify("CAFÉ-STRASSE", stored));
    EXPECT_TRUE(Password_Hash::Verify("café-straße", stored));
    EXPECT_FALSE(Password_Hash::Verify("Cafe-Strasse", stored));  // an accent is no case
}

TEST_F(Password_Hash_Test, AHashTakenWithOnlyAsciiLettersUpperCasedStillVerifies) {
    // What Hash("café") stored before every script folded: the hash of "CAFé".
    char legacy[crypto_pwhash_STRBYTES];
    const std::string ascii_upper = "CAF\xC3\xA9";
    ASSERT_EQ(crypto_pwhash_str(legacy, ascii_upper.data(), ascii_upper.size(), crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    EXPECT_TRUE(Password_Hash::Verify("café", legacy));
    EXPECT_TRUE(Password_Hash::Verify("Café", legacy));
    EXPECT_FALSE(Password_Hash::Verify("CAFÉ", legacy));  // as it was: "É" never matched "é" there
    EXPECT_FALSE(Password_Hash::Verify("cafe", legacy));
}

TEST_F(Password_Hash_Test, StoredValueHoldsNoPasswordAndIsSalted) {
    const std::string a = Password_Hash::Hash("Tulip-2024");
    const std::string b = Password_Hash::Hash("Tulip-2024");
    EXPECT_NE(a, b);
    for (const std::string& s : {a, b}) {
        EXPECT_EQ(s.find("Tulip-2024"), std::string::npos);
        EXPECT_EQ(s.find("TULIP-2024"), std::string::npos);
        EXPECT_EQ(s.rfind("$argon2id$", 0), 0u) << s;
    }
}

TEST_F(Password_Hash_Test, EmptyOrForeignStoredValuesNeverVerify) {
    EXPECT_FALSE(Password_Hash::Verify("", ""));
    EXPECT_FALSE(Password_Hash::Verify("abc", ""));
    EXPECT_FALSE(Password_Hash::Verify("abc", "ABC"));  // a password kept in the clear
    EXPECT_FALSE(Password_Hash::Verify("abc", std::string(500, '$')));
}

TEST_F(Password_Hash_Test, CostComesFromTheMachineSettings) {
    Password_Hash::Clear_Cost_Override();
    Password_Hash::Cost cost = Password_Hash::Current_Cost();
    EXPECT_EQ(cost.ops_limit, crypto_pwhash_OPSLIMIT_INTERACTIVE);
    EXPECT_EQ(cost.mem_limit, crypto_pwhash_MEMLIMIT_INTERACTIVE);

    const char* key = "SOFTWARE\\Hourvane\\Security";
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, key, "PasswordOpsLimit", "3"));
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, key, "PasswordMemLimit", "1048576"));
    cost = Password_Hash::Current_Cost();
    EXPECT_EQ(cost.ops_limit, 3u);
    EXPECT_EQ(cost.mem_limit, 1048576u);
    // A hash made at that cost records it and still verifies.
    const std::string stored = Password_Hash::Hash("pw");
    EXPECT_NE(stored.find("m=1024,t=3"), std::string::npos) << stored;
    EXPECT_TRUE(Password_Hash::Verify("PW", stored));

    // Values below libsodium's floor are raised to it; nonsense is ignored.
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, key, "PasswordMemLimit", "10"));
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, key, "PasswordOpsLimit", "many"));
    cost = Password_Hash::Current_Cost();
    EXPECT_EQ(cost.mem_limit, crypto_pwhash_MEMLIMIT_MIN);
    EXPECT_EQ(cost.ops_limit, crypto_pwhash_OPSLIMIT_INTERACTIVE);
}

// The shipped library once took a cheap-hash switch from the environment:
// anyone who could set a variable could make new passwords cheap to crack.
TEST_F(Password_Hash_Test, NoEnvironmentVariableLowersTheCost) {
    Password_Hash::Clear_Cost_Override();
    setenv("HOURVANE_PWHASH_MIN", "1", 1);
    const Password_Hash::Cost cost = Password_Hash::Current_Cost();
    unsetenv("HOURVANE_PWHASH_MIN");
    EXPECT_EQ(cost.ops_limit, crypto_pwhash_OPSLIMIT_INTERACTIVE);
    EXPECT_EQ(cost.mem_limit, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

TEST_F(Password_Hash_Test, TheTestOverrideNeverGoesBelowLibsodiumsFloor) {
    Password_Hash::Override_Cost({0, 0});
    Password_Hash::Cost cost = Password_Hash::Current_Cost();
    EXPECT_EQ(cost.ops_limit, crypto_pwhash_OPSLIMIT_MIN);
    EXPECT_EQ(cost.mem_limit, crypto_pwhash_MEMLIMIT_MIN);
    const std::string stored = Password_Hash::Hash("pw");
    EXPECT_TRUE(Password_Hash::Verify("pw", stored));

    // The override wins over the machine setting until it is cleared.
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Security",
                                    "PasswordOpsLimit", "4"));
    EXPECT_EQ(Password_Hash::Current_Cost().ops_limit, crypto_pwhash_OPSLIMIT_MIN);
    Password_Hash::Clear_Cost_Override();
    EXPECT_EQ(Password_Hash::Current_Cost().ops_limit, 4u);
}

}  // namespace

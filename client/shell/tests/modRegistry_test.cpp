// The registry reader: texts, double words with three digits at least,
// binary values as hexadecimal, and "Not Found".
#include <gtest/gtest.h>

#include "modRegistry.h"
#include "testkit/Settings_Scope.h"

namespace {

// Stores one value of each kind under a single key while a Settings_Scope is held, then compares
// what modRegistry::Read_Registry_Value gives for each name with the expected text. The writes are
// asserted, so a failed write ends the test before any comparison.
TEST(ReadRegistryValue, GivesEachKindAsText) {
    hv::test::Settings_Scope settings;
    const std::string key = "SOFTWARE\\Quorlex PLC\\Hourvane";
    const auto hive = Registry::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(Registry::Set_Value(hive, key, "Text", "/srv/hourvane"));
    ASSERT_TRUE(Registry::Set_Value(hive, key, "Empty", ""));
    ASSERT_TRUE(Registry::Set_DWord(hive, key, "Zero", 0));
    ASSERT_TRUE(Registry::Set_DWord(hive, key, "Five", 5));
    ASSERT_TRUE(Registry::Set_DWord(hive, key, "Big", 70000));
    Registry::Value binary;
    binary.name = "Bytes";
    binary.type = Registry::Value_Type::Binary;
    // The length 2 is given so that the string holds exactly the bytes 0x0A and 0xFF, expected
    // back as "0AFF".
    binary.data = std::string("\x0A\xFF", 2);
    ASSERT_TRUE(Registry::Set_Typed_Value(hive, key, binary));

    const std::pair<const char*, const char*> cases[] = {
        {"Text", "/srv/hourvane"}, {"Empty", ""}, {"Zero", "000"}, {"Five", "005"},
        {"Big", "70000"},          {"Bytes", "0AFF"}, {"Missing", "Not Found"},
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(modRegistry::Read_Registry_Value(hive, key, name), text) << name;
    EXPECT_EQ(modRegistry::Read_Registry_Value(hive, "SOFTWARE\\None", "Text"), "Not Found");
}

}  // namespace

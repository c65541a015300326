// Letter case for every script.  The mapping is ICU's full case mapping in
// the root locale: "ß" upper-cases to "SS", so "Straße" and "STRASSE" are
// the same text without regard to case; Greek keeps its accents in upper
// case ("σοφία" gives "ΣΟΦΊΑ").
#include <gtest/gtest.h>

#include <string>

#include "vb/Collection.h"
#include "vb/Fold.h"
#include "vb/Strings.h"

namespace {

using namespace vb;

TEST(Fold, MapsEveryScriptByTheFullCaseMapping) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"abC1 _%\\", "ABC1 _%\\", "abc1 _%\\"},
        {"étude", "ÉTUDE", "étude"},
        {"ÉLAN", "ÉLAN", "élan"},
        {"Straße", "STRASSE", "straße"},  // full mapping: one letter becomes two
        {"σοφία", "ΣΟΦΊΑ", "σοφία"},
        {"ΣΟΦΊΑ", "ΣΟΦΊΑ", "σοφία"},
        {"Ωμέγα ωμέγα", "ΩΜΈΓΑ ΩΜΈΓΑ", "ωμέγα ωμέγα"},
        {"Зоя", "ЗОЯ", "зоя"},
        {"ﬁx", "FIX", "ﬁx"},
        {"", "", ""},
        // Bytes that are no UTF-8 pass through; ASCII around them still maps.
        {"a\xff" "b", "A\xff" "B", "a\xff" "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fold_Upper(c.text), c.upper) << c.text;
        EXPECT_EQ(UCase(c.text), c.upper) << c.text;
        EXPECT_EQ(Fold_Lower(c.text), c.lower) << c.text;
        EXPECT_EQ(LCase(c.text), c.lower) << c.text;
    }
}

TEST(Fold, ComparesByTheUpperCaseMappings) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"acme", "ACME", 0},
        {"étude", "ÉTUDE", 0},
        {"Élan", "ÉLAN", 0},
        {"élan", "ELAN", 1},  // an accent is no case
        {"Straße", "STRASSE", 0},
        {"strasse", "Straße", 0},
        {"σοφία", "ΣΟΦΊΑ", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"ab", "abß", -1},
        {"abß", "ABSSx", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"", "é", -1},
        // Upper-case order: "_" sorts after the letters.
        {"_", "a", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fold_Compare(c.a, c.b), c.result) << c.a << " / " << c.b;
        EXPECT_EQ(Fold_Compare(c.b, c.a), -c.result) << c.b << " / " << c.a;
        EXPECT_EQ(StrComp(c.a, c.b, vbTextCompare), c.result) << c.a << " / " << c.b;
        EXPECT_EQ(Fold_Equal(c.a, c.b), c.result == 0);
    }
    // The binary compare still counts case.
    EXPECT_EQ(StrComp("étude", "ÉTUDE"), 1);
}

TEST(Fold, CollectionKeysFoldTheSameWay) {
    Collection<int> items;
    items.Add(1, "Élan");
    EXPECT_EQ(items.Item("élan"), 1);
    EXPECT_EQ(items.Item("ÉLAN"), 1);
    items.Add(2, "Straße");
    EXPECT_EQ(items.Item("STRASSE"), 2);
    EXPECT_THROW(items.Add(3, "strasse"), Error);
}

}  // namespace

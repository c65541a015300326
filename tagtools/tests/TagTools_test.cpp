// TagTools against tables of cases: reading an item (the item-start rule),
// updating and adding items, and the replace with its wildcard pre-test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TagTools.h"
#include "vb/Error.h"
#include "vb/Like.h"
#include "vb/MsgBox.h"

namespace {

// An expected "" stands alike for a missing key, a key that does not start an item and an item
// with no value: Get_Text_Item returns the same empty string for all three.
struct Get_Case {
    const char* text;
    const char* key;
    const char* value;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the struct's own
// namespace; without it a failing case is printed as raw bytes.
void PrintTo(const Get_Case& c, std::ostream* os) { *os << '"' << c.text << "\" " << c.key; }

class Get_Text_Item : public testing::TestWithParam<Get_Case> {};

TEST_P(Get_Text_Item, ReadsTheValueOfTheItemTheKeyStarts) {
    const Get_Case& c = GetParam();
    EXPECT_EQ(TagTools().Get_Text_Item(c.text, c.key), c.value) << "text \"" << c.text << "\" key " << c.key;
}

// Offsets count from 0. In "A[1]xB[2]" the key is at 5 and the "]" at 3, so the character between
// them does not matter. In "A[1]B[2]" the key is at 4, with "]" at 3 and "1" at 2, and neither
// test holds. In "]A[1]" the key is at 1, too early for the two-place test. In " A]B[7]" the value
// would start at 5, but the first "]" is at 2.
INSTANTIATE_TEST_SUITE_P(
    Items, Get_Text_Item,
    testing::Values(Get_Case{"", "CLIENTID[", ""},                                   //
                    Get_Case{"CLIENTID[1]", "", ""},                                 //
                    Get_Case{"CLIENTID[12] PROJECTID[7]", "CLIENTID[", "12"},        // at the very start
                    Get_Case{"CLIENTID[12] PROJECTID[7]", "PROJECTID[", "7"},        //
                    Get_Case{" GROUPID[5] NODETYPE[GROUPNODE]", "NODETYPE[", "GROUPNODE"},
                    Get_Case{"RESOURCEGROUPID[3] GROUPID[9]", "GROUPID[", ""},       // first found inside a longer key
                    Get_Case{"GROUPID[9] RESOURCEGROUPID[3]", "GROUPID[", "9"},      //
                    Get_Case{"A[1]xB[2]", "B[", "2"},                                // "]" two places before the key
                    Get_Case{"A[1]B[2]", "B[", ""},                                  // "]" right before does not do
                    Get_Case{"A[1]   B[2]", "B[", "2"},                              // any run of blanks
                    Get_Case{"CLIENTID[12", "CLIENTID[", ""},                        // never closed
                    Get_Case{"CLIENTID[]", "CLIENTID[", ""},                         //
                    Get_Case{"clientid[5]", "CLIENTID[", ""},                        // keys are case-sensitive
                    Get_Case{" A[x y] B[2]", "A[", "x y"},                           // blanks inside a value stay
                    Get_Case{"]A[1]", "A[", ""},                                     // second place, no blank before
                    Get_Case{" A]B[7]", "A]B[", ""}));                               // a "]" inside the key

// The key stands at 40,001, past 32,767: reading has no position check, so a text that
// Update_Text_Item refuses can still be read.
TEST(Get_Text_Item, ReadsBeyondTheStoredTextsLimit) {
    const std::string text = std::string(40000, 'x') + " A[5]";
    EXPECT_EQ(TagTools().Get_Text_Item(text, "A["), "5");
}

struct Update_Case {
    const char* text;
    const char* key;
    const char* value;
    const char* result;
};

void PrintTo(const Update_Case& c, std::ostream* os) {
    *os << '"' << c.text << "\" " << c.key << " \"" << c.value << '"';
}

class Update_Text_Item : public testing::TestWithParam<Update_Case> {};

TEST_P(Update_Text_Item, SetsOrAppendsTheItem) {
    const Update_Case& c = GetParam();
    vb::MsgBox_Responder boxes;
    EXPECT_EQ(TagTools().Update_Text_Item(c.text, c.key, c.value), c.result);
    EXPECT_EQ(boxes.Count(), 0);
}

// For " A[1] B[2]" and "A[" the result is built as " A[" + "7" + "] " + " B[2]": the blank written
// and the one already there both stay, and each further update of that item adds another. In "
// A[12" no "]" is found, so the "12" is dropped with nothing put behind the new item.
INSTANTIATE_TEST_SUITE_P(
    Items, Update_Text_Item,
    testing::Values(Update_Case{" A[1] B[2]", "A[", " 7 ", " A[7]  B[2]"},            // trimmed; two blanks behind
                    Update_Case{" A[1] B[2]", "B[", "3", " A[1] B[3] "},               // trailing blank
                    Update_Case{" A[1]", "C[", "x", " A[1] C[x]"},                     // appended
                    Update_Case{" A[1]", "C[", " x ", " A[1] C[ x ]"},                 // appended untrimmed
                    Update_Case{"", "C[", "x", " C[x]"},                               //
                    Update_Case{" RESOURCEGROUPID[3]", "GROUPID[", "9", " RESOURCEGROUPID[9] "},  // no item-start test
                    Update_Case{" A[1]", "", "x", " A[1]"},                            // no key: unchanged
                    Update_Case{" A[1] B[2]", "A[", "", " A[]  B[2]"},                 //
                    Update_Case{" A[12", "A[", "7", " A[7] "}));                       // an open item is closed

// The absent key makes the item "X1]", which has no "[", so Add_Text_Item refuses it and its ""
// comes back in place of the old text.
TEST(Update_Text_Item, KeyWithoutBracketsThatIsAbsentGivesTheAddMessage) {
    vb::MsgBox_Responder boxes;
    EXPECT_EQ(TagTools().Update_Text_Item(" A[1]", "X", "1"), "");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().prompt, "Error in gfsaddtext");
}

TEST(Update_Text_Item, PositionPastTheStoredTextsLimitIsAnOverflow) {
    // After 32,760 characters and a blank, "B[" ends at position 32,768, one past the limit. "A["
    // ends at 32,763 and its "]" is at 32,765, so both position checks pass for it.
    const std::string text = std::string(32760, 'x') + " A[1] B[2]";
    try {
        TagTools().Update_Text_Item(text, "B[", "3");
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::vbErrOverflow);
    }
    // Short of the limit the same text updates.
    EXPECT_EQ(TagTools().Update_Text_Item(text, "A[", "3"), std::string(32760, 'x') + " A[3]  B[2]");
}

struct Add_Case {
    const char* text;
    const char* item;
    vb::Variant options;
    const char* result;
    // Tells the two kinds of "" result apart: a refused item shows a box, an empty one stays
    // silent.
    bool message;
};

void PrintTo(const Add_Case& c, std::ostream* os) { *os << '"' << c.text << "\" + \"" << c.item << '"'; }

class Add_Text_Item : public testing::TestWithParam<Add_Case> {};

TEST_P(Add_Text_Item, AppendsAWholeItem) {
    const Add_Case& c = GetParam();
    vb::MsgBox_Responder boxes;
    EXPECT_EQ(TagTools().Add_Text_Item(c.text, c.item, c.options), c.result);
    // An ASSERT and not an EXPECT, so that Last is read below only once a box is known to have
    // been shown.
    ASSERT_EQ(boxes.Count(), c.message ? 1 : 0);
    if (c.message) {
        EXPECT_EQ(boxes.Last().prompt, "Error in gfsaddtext");
        EXPECT_EQ(boxes.Last().buttons, vb::vbInformation | vb::vbOKOnly);
    }
}

// Only a value equal to 1, as a number or as numeric text, drops the old text; 2, Null and the
// default Variant append. The blank is put before the item either way, so even a new text starts
// with one.
INSTANTIATE_TEST_SUITE_P(
    Items, Add_Text_Item,
    testing::Values(Add_Case{" A[1]", "B[2]", vb::Variant(), " A[1] B[2]", false},
                    Add_Case{" A[1]", "B[2]", 1, " B[2]", false},      // 1 starts a new text
                    Add_Case{" A[1]", "B[2]", "1", " B[2]", false},    // as VB compares a text with 1
                    Add_Case{" A[1]", "B[2]", 2, " A[1] B[2]", false},
                    Add_Case{" A[1]", "B[2]", vb::Null, " A[1] B[2]", false},
                    Add_Case{" A[1]", "]B[", vb::Variant(), " A[1] ]B[", false},  // brackets in any order
                    Add_Case{" A[1]", "B2", vb::Variant(), "", true},
                    Add_Case{" A[1]", "B[2", vb::Variant(), "", true},
                    Add_Case{" A[1]", "", vb::Variant(), "", false}));

struct Replace_Case {
    const char* text;
    const char* old_value;
    const char* new_value;
    const char* result;
};

void PrintTo(const Replace_Case& c, std::ostream* os) {
    *os << '"' << c.text << "\" " << c.old_value << " -> " << c.new_value;
}

class Replace_String_With_String : public testing::TestWithParam<Replace_Case> {};

TEST_P(Replace_String_With_String, ReplacesEveryOccurrenceOnceThePatternMatches) {
    const Replace_Case& c = GetParam();
    EXPECT_EQ(TagTools().Replace_String_With_String(c.text, c.old_value, c.new_value), c.result);
}

// "a#b" is tested against "*#*", holds no digit and comes back unchanged; "a#1" passes because of
// its "1", and then the literal "#" is replaced while the "1" stays. "aaa" matches at 0 and the
// search goes on at 2, which leaves the last "a" alone.
INSTANTIATE_TEST_SUITE_P(
    Strings, Replace_String_With_String,
    testing::Values(Replace_Case{"a-b-c", "-", "+", "a+b+c"},      //
                    Replace_Case{"aaa", "aa", "b", "ba"},          // no overlap
                    Replace_Case{"ABC", "b", "x", "ABC"},          // case-sensitive
                    Replace_Case{"a#b", "#", "+", "a#b"},          // "#" stands for a digit in the pre-test
                    Replace_Case{"a#1", "#", "+", "a+1"},          //
                    Replace_Case{"a?b", "?", "!", "a!b"},          // "?" matches any one character
                    Replace_Case{"xay", "a", "aa", "xaay"},        // the new text holds the old: no rescan
                    Replace_Case{"abab", "ab", "abab", "abababab"},
                    Replace_Case{"abc", "", "x", "abc"},           // nothing to find
                    Replace_Case{"", "a", "x", ""}));

TEST(Replace_String_With_String, PatternTheMatcherRejectsGoesToTheCaller) {
    try {
        // The pattern becomes "*[*", whose bracket is never closed; Replace_String_With_String
        // catches nothing, so the matcher's error passes through it.
        TagTools().Replace_String_With_String("a[b", "[", "x");
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::vbErrInvalidPatternString);
    }
}

TEST(TagTools, ItemsBuiltUpFromAnEmptyTextReadBack) {
    const TagTools tags;
    vb::MsgBox_Responder boxes;
    std::string tag;
    tag = tags.Update_Text_Item(tag, "GROUPID[", "5");
    tag = tags.Update_Text_Item(tag, "NODETYPE[", "GROUPNODE");
    EXPECT_EQ(tag, " GROUPID[5] NODETYPE[GROUPNODE]");
    // Updating an item that is not the last leaves two blanks behind it; NODETYPE[ still starts an
    // item, as a blank is right before it, and so reads back below.
    tag = tags.Update_Text_Item(tag, "GROUPID[", "12");
    EXPECT_EQ(tag, " GROUPID[12]  NODETYPE[GROUPNODE]");
    EXPECT_EQ(tags.Get_Text_Item(tag, "GROUPID["), "12");
    EXPECT_EQ(tags.Get_Text_Item(tag, "NODETYPE["), "GROUPNODE");
    EXPECT_EQ(boxes.Count(), 0);
}

}  // namespace

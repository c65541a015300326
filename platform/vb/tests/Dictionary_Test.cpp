// Dictionary: insertion order, Keys and Items in step, Add's 457, Item that
// writes or creates, and the binary/text compare modes.
#include <gtest/gtest.h>

#include "Test_Util.h"
#include "vb/Dictionary.h"
#include "vb/Variant.h"

using vb::Dictionary;
using vb::Variant;

// A dictionary is filled, changed and read back through Keys and Items, whose positions must match
// after additions, removals and renames. Failing calls are wrapped for Error_Number, and the
// checks after them show what the dictionary still holds. The value type is a template argument,
// so both Variant and int are used.
TEST(Dictionary, InsertionOrderKeysAndItemsInStep) {
    Dictionary<Variant> d;
    d.Add("zeta", 1);
    d.Add("alpha", "two");
    d.Add("mid", 3.5);
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(d.Items()[1], Variant("two"));
    d.Remove("zeta");
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"alpha", "mid"}));
    EXPECT_EQ(d.Items()[0], Variant("two"));
    EXPECT_EQ(d.Item("mid"), Variant(3.5));
}

TEST(Dictionary, AddRaises457ItemWritesOrCreates) {
    Dictionary<Variant> d;
    d.Add("k", 1);
    EXPECT_EQ(Error_Number([&] { d.Add("k", 2); }), vb::vbErrDuplicateKey);
    // The refused Add must leave the first value in place.
    EXPECT_EQ(d.Item("k"), Variant(1));
    d.Item("k") = 5;    // replaces
    d.Item("new") = 6;  // creates at the end
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"k", "new"}));
    EXPECT_EQ(d.Items(), (std::vector<Variant>{5, 6}));
    EXPECT_TRUE(d.Item("absent").IsEmpty());  // reading a missing key adds it, as the scripting run time
    EXPECT_EQ(d.Count(), 3);
    // A const reference selects the const Item, which can't add a missing key and raises an error
    // instead. Find reports the same case with a null pointer.
    const Dictionary<Variant>& read_only = d;
    EXPECT_EQ(Error_Number([&] { read_only.Item("other"); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(read_only.Find("other"), nullptr);
}

TEST(Dictionary, RemoveAllAndMissingRemove) {
    Dictionary<int> d;
    d.Add("a", 1);
    EXPECT_EQ(Error_Number([&] { d.Remove("b"); }), vb::vbErrElementNotFound);
    d.RemoveAll();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.Exists("a"));
    d.Add("a", 2);  // usable again
    EXPECT_EQ(d.Item("a"), 2);
}

TEST(Dictionary, CompareModes) {
    Dictionary<int> binary;
    binary.Add("Key", 1);
    binary.Add("KEY", 2);  // a different key when binary
    EXPECT_EQ(binary.Count(), 2);
    EXPECT_FALSE(binary.Exists("key"));

    Dictionary<int> text(vb::vbTextCompare);
    text.Add("Key", 1);
    // With text compare "KEY" matches the stored "Key", so it counts as a duplicate.
    EXPECT_EQ(Error_Number([&] { text.Add("KEY", 2); }), vb::vbErrDuplicateKey);
    EXPECT_TRUE(text.Exists("kEy"));
    EXPECT_EQ(text.Keys().front(), "Key");  // the key as first added
    // The compare mode can't be changed once the dictionary holds a key.
    EXPECT_EQ(Error_Number([&] { text.Set_CompareMode(vb::vbBinaryCompare); }), vb::vbErrInvalidProcedureCall);
}

TEST(Dictionary, RenameKey) {
    Dictionary<int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    // The renamed key keeps its position and its item; a rename onto another existing key is
    // refused below.
    d.Set_Key("a", "c");
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(d.Item("c"), 1);
    EXPECT_EQ(Error_Number([&] { d.Set_Key("c", "b"); }), vb::vbErrDuplicateKey);
}

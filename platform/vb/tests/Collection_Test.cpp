// Collection: order, 1-based positions, keys without regard to case, the
// before/after placement and the errors 5, 9 and 457.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Test_Util.h"
#include "vb/Collection.h"

using vb::Collection;

namespace {

// Checks Collection's order, keys, placement, removal and errors against small literal lists. All
// tests but the shared-object one start from a fresh a, b, c collection, so changes in one do not
// reach another. Contents are copied into a vector to compare order in one step. Failing calls run
// in lambdas whose error number is compared, and the count is then checked to show that nothing
// was changed.
std::vector<std::string> Items(const Collection<std::string>& c) { return {c.begin(), c.end()}; }

Collection<std::string> Abc() {
    Collection<std::string> c;
    c.Add("a", "KA");
    c.Add("b", "KB");
    // Left without a key, so the tests also cover an item reachable by position alone.
    c.Add("c");
    return c;
}

}  // namespace

TEST(Collection, OrderedAndOneBased) {
    Collection<std::string> c = Abc();
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(1), "a");
    EXPECT_EQ(c.Item(3), "c");
    EXPECT_EQ(c(2), "b");
    EXPECT_EQ(Items(c), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Collection, KeysIgnoreCase) {
    Collection<std::string> c = Abc();
    EXPECT_EQ(c.Item("ka"), "a");
    EXPECT_EQ(c.Item("Kb"), "b");
    EXPECT_TRUE(c.Exists("kA"));
    EXPECT_TRUE(c.ItemExists("KB"));
    EXPECT_FALSE(c.Exists("KC"));
    // An empty key must find nothing, even though the third item was added without one.
    EXPECT_FALSE(c.Exists(""));
    EXPECT_EQ(c.Index_Of("kb"), 2);
    EXPECT_EQ(c.Key(1), "KA");
}

TEST(Collection, DuplicateKeyRaises457AndAddsNothing) {
    Collection<std::string> c = Abc();
    // The key differs from KA only in case, so this also shows that the clash test ignores case.
    EXPECT_EQ(Error_Number([&] { c.Add("x", "ka"); }), vb::vbErrDuplicateKey);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(Items(c), (std::vector<std::string>{"a", "b", "c"}));
    c.Add("d");  // items without keys never clash
    c.Add("e");
    EXPECT_EQ(c.Count(), 5);
}

TEST(Collection, MissingItems) {
    Collection<std::string> c = Abc();
    // An unknown key raises error 5 but a bad position raises 9; 0 and 4 lie just outside the
    // valid 1 to 3.
    EXPECT_EQ(Error_Number([&] { c.Item("nope"); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(Error_Number([&] { c.Remove("nope"); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(Error_Number([&] { c.Item(0); }), vb::vbErrSubscriptOutOfRange);
    EXPECT_EQ(Error_Number([&] { c.Item(4); }), vb::vbErrSubscriptOutOfRange);
    EXPECT_EQ(Error_Number([&] { c.Remove(4); }), vb::vbErrSubscriptOutOfRange);
    EXPECT_EQ(c.Count(), 3);
}

TEST(Collection, BeforeAndAfterByPositionOrKey) {
    // An empty position means that side is not given; a number is a 1-based position and a text is
    // a key.
    struct Case {
        const char* name;
        vb::Collection_Position before, after;
        std::vector<std::string> expected;
    } cases[] = {
        {"before 1", 1, {}, {"x", "a", "b", "c"}},
        {"before 3", 3, {}, {"a", "b", "x", "c"}},
        {"after 3", {}, 3, {"a", "b", "c", "x"}},
        {"after 1", {}, 1, {"a", "x", "b", "c"}},
        {"before key", "kb", {}, {"a", "x", "b", "c"}},
        {"after key", {}, "KA", {"a", "x", "b", "c"}},
    };
    for (const Case& k : cases) {
        // Rebuilt for each case, because the insertion shifts the items the next case counts on.
        Collection<std::string> c = Abc();
        c.Add("x", "KX", k.before, k.after);
        EXPECT_EQ(Items(c), k.expected) << k.name;
        // Keys still find their items after the shift.
        EXPECT_EQ(c.Item("KB"), "b") << k.name;
        EXPECT_EQ(c.Item("KX"), "x") << k.name;
    }
    Collection<std::string> c = Abc();
    // Naming both sides is an error even though each position is valid by itself.
    EXPECT_EQ(Error_Number([&] { c.Add("x", "", 1, 1); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(Error_Number([&] { c.Add("x", "", 5); }), vb::vbErrSubscriptOutOfRange);
    EXPECT_EQ(Error_Number([&] { c.Add("x", "", "nokey"); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(c.Count(), 3);
}

TEST(Collection, RemoveKeepsKeysInStep) {
    Collection<std::string> c = Abc();
    // Moves b from position 2 to 1, so a key lookup still using the old position would return c.
    c.Remove(1);
    EXPECT_EQ(c.Item("kb"), "b");
    EXPECT_FALSE(c.Exists("ka"));
    c.Add("a2", "ka");  // the key is free again
    // Now a middle item goes: b, c, a2 becomes c, a2, and KA must follow its item from position 3
    // to 2.
    c.Remove("KB");
    EXPECT_EQ(Items(c), (std::vector<std::string>{"c", "a2"}));
    EXPECT_EQ(c.Item("KA"), "a2");
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, HoldsSharedObjects) {
    struct Task {
        long id;
    };
    Collection<std::shared_ptr<Task>> tasks;
    tasks.Add(std::make_shared<Task>(Task{7}), "X7");
    // The change goes through the pointer Item returns; the loop sees 8 only if that pointer and
    // the stored one share the same Task.
    tasks.Item("x7")->id = 8;
    long sum = 0;
    for (const auto& t : tasks) sum += t->id;
    EXPECT_EQ(sum, 8);
}

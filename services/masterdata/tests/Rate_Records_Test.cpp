// The code, group and expense records and collections without a database:
// the code list keyed without regard to case, and the expense groups that
// share their category collection rather than copy it.
#include <gtest/gtest.h>

#include <functional>

#include "services/masterdata/clsResourceGroup.h"
#include "services/masterdata/colChargesGen.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "vb/Error.h"

namespace {

// Gives the number of the vb::Error that the call raises, or 0 when it returns normally, so a
// refusal can be checked in one expression. An exception of another type is not caught here and
// fails the test.
long Error_Number(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(Rate_Records, TheCodeListIsKeyedByCodeWithoutRegardToCase) {
    colChargesGen codes;
    auto ab = codes.Add("AB", "first", 12.5, crsNew);
    EXPECT_EQ(codes.Item("ab"), ab);
    EXPECT_EQ(codes.Item(1)->Value, 12.5);
    // "Ab" differs from the stored "AB" in case alone, so the key clashes. The refused Add leaves
    // the count at 1.
    EXPECT_EQ(Error_Number([&] { codes.Add("Ab", "", 0, crsNew); }), vb::vbErrDuplicateKey);
    EXPECT_EQ(codes.Count(), 1);
    codes.Remove("aB");
    EXPECT_EQ(codes.Count(), 0);
    EXPECT_NE(Error_Number([&] { codes.Item("AB"); }), 0);
}

TEST(Rate_Records, NewRecordsAreEmpty) {
    clsChargeGen code;
    EXPECT_EQ(code.State, 0);
    EXPECT_EQ(code.Value, 0);
    clsResourceGroup group;
    EXPECT_TRUE(group.GroupID.IsEmpty() && group.GroupName.IsEmpty());
    clsExpenseCategory category;
    EXPECT_FALSE(category.Updated);
    EXPECT_EQ(category.CategoryID, "");
    clsExpCategoryGrp expense_group;
    EXPECT_EQ(expense_group.colCategories, nullptr);
}

TEST(Rate_Records, AnExpenseGroupSharesItsCategoriesWithTheCaller) {
    colExpenseCatGroups groups;
    auto bare = groups.Add("1", "Bare", nullptr, "1");
    EXPECT_EQ(bare->colCategories, nullptr);

    auto categories = std::make_shared<colExpenseCategories>();
    auto travel = groups.Add("new", "Travel", categories);
    // The category goes in through the caller's pointer after the group was made. A group holding
    // its own copy would still have none, and the count of 1 below would fail.
    categories->Add("x", "Taxis", true, "1", "", "2.5", "1", "20", "new", "x");
    ASSERT_EQ(travel->colCategories->Count(), 1);
    const auto& taxis = travel->colCategories->Item("x");
    EXPECT_TRUE(taxis->Updated);
    EXPECT_EQ(taxis->UnitRate, "2.5");
    EXPECT_EQ(taxis->TaxRate, "20");
    EXPECT_EQ(taxis->GroupID, "new");
    // The group ID "2" is new, but the last argument is the key, and "1" already belongs to the
    // bare group. The clash is on the key, not on the ID.
    EXPECT_EQ(Error_Number([&] { groups.Add("2", "Again", nullptr, "1"); }), vb::vbErrDuplicateKey);
    EXPECT_EQ(groups.Count(), 2);
}

}  // namespace

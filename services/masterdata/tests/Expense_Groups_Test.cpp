// Expense category groups on both engines: the tree saved as a whole with
// new ids, only changed categories written, a refused name leaving nothing
// stored and the caller's objects as they were, and the reads of all or of
// the active groups and categories.
#include <gtest/gtest.h>

#include "Rates_Fixture.h"
#include "services/masterdata/colExpenseCatGroups.h"

namespace {

using rates_test::Long_Param;
using rates_test::Text_Param;

// Drives the saves, reads and look-ups of expense groups through Sm() and checks them against the
// tables with plain SQL. Rows that must exist beforehand go in through Cn(), past the save code,
// while trees to be saved are built in memory by Tree and Add_To. The tests keep the shared
// pointers they put into a tree, because a save writes new ids and defaults back into those same
// objects and a refused save must take them out again.
class Expense_Groups : public rates_test::Rates_Test {
protected:
    void Add_Expense_Group(long id, const std::string& name) {
        Cn().Execute("INSERT INTO tblExpenseGroups (GroupId, GroupName) VALUES (?, ?)",
                     {Long_Param(id), Text_Param(name)});
    }
    // Rate 2.5 and tax 17.5 differ from the 3.25 and 20 that Add_To uses, so a test can tell a row
    // the save has written from one it left alone.
    void Add_Category(long id, long group, const std::string& name, const std::string& active = "1") {
        Cn().Execute("INSERT INTO tblExpenseCategory (CategoryId, Name, NominalCodeId, UnitRate, IncludeTax, TaxRate,"
                     " Active, GroupId) VALUES (?, ?, 0, 2.5, '1', 17.5, ?, ?)",
                     {Long_Param(id), Text_Param(name), Text_Param(active), Long_Param(group)});
    }
    // A tree of one group with its categories, as the category window builds it.
    static std::shared_ptr<colExpenseCatGroups> Tree(const std::string& group_id, const std::string& group_name,
                                                     std::shared_ptr<colExpenseCategories> categories) {
        // The group shares the collection with the caller, so a category changed afterwards is
        // changed in the tree too. A null pointer gives a group without categories.
        auto tree = std::make_shared<colExpenseCatGroups>();
        tree->Add(group_id, group_name, categories);
        return tree;
    }
    // Hands back the object held by the list, so a test can read its id after the save. The
    // updated flag matters for ids that exist already: an unmarked category with a new id is still
    // inserted.
    static std::shared_ptr<clsExpenseCategory> Add_To(colExpenseCategories& list, const std::string& id,
                                                      const std::string& name, bool updated = false,
                                                      const std::string& nominal = "") {
        return list.Add(id, name, updated, "1", nominal, "3.25", "0", "20", "");
    }
    std::string message_;
};

TEST_P(Expense_Groups, ANewGroupAndItsCategoriesGetIdsFromOneAndABlankNominalCodeIsZero) {
    // Ids that are not numbers, such as new1, mark rows to insert. With both tables empty the
    // numbering starts at 1 and follows the order of the collection, so Travel becomes 1 and Meals
    // 2.
    auto categories = std::make_shared<colExpenseCategories>();
    auto travel = Add_To(*categories, "new1", "Travel");
    auto meals = Add_To(*categories, "new2", "Meals", false, "4");
    auto tree = Tree("new", "Costs", categories);
    // The save answers with a Variant, so the result is compared with a Variant holding the
    // boolean.
    ASSERT_EQ(Sm().ExpensesCatGroups_Save(tree, message_), vb::Variant(true));
    EXPECT_EQ(tree->Item(1)->GroupID, "1");
    EXPECT_EQ(travel->CategoryID, "1");
    EXPECT_EQ(meals->CategoryID, "2");
    // The default for a blank nominal code is written to the object as well as to the row, so both
    // agree after the save.
    EXPECT_EQ(travel->NominalCodeId, "0");
    EXPECT_EQ(Value("SELECT NominalCodeId FROM tblExpenseCategory WHERE CategoryId = 1"), "0");
    EXPECT_EQ(Value("SELECT NominalCodeId FROM tblExpenseCategory WHERE CategoryId = 2"), "4");
    EXPECT_EQ(Value("SELECT UnitRate FROM tblExpenseCategory WHERE CategoryId = 1"), "3.25");
    EXPECT_EQ(Value("SELECT GroupId FROM tblExpenseCategory WHERE CategoryId = 2"), "1");
    EXPECT_EQ(Value("SELECT GroupName FROM tblExpenseGroups"), "Costs");
}

TEST_P(Expense_Groups, OnlyChangedCategoriesAreWrittenAndAChangedOneMovesWithTheTree) {
    Add_Expense_Group(1, "One");
    Add_Expense_Group(2, "Two");
    Add_Category(1, 1, "Kept");
    Add_Category(2, 1, "Moved");
    auto categories = std::make_shared<colExpenseCategories>();
    // The new name is the probe: had the save written this unmarked category, row 1 would read
    // differently from Kept and would have moved to group 2 with the tree.
    Add_To(*categories, "1", "Renamed but not marked");
    // Category 2 is stored under group 1 but sits under group 2 in the tree. Being marked, its
    // GroupId goes from 1 to 2 and its tax rate from 17.5 to 20.
    Add_To(*categories, "2", "Moved", true);
    ASSERT_EQ(Sm().ExpensesCatGroups_Save(Tree("2", "Two renamed", categories), message_), vb::Variant(true));
    EXPECT_EQ(Value("SELECT Name FROM tblExpenseCategory WHERE CategoryId = 1"), "Kept");
    EXPECT_EQ(Value("SELECT GroupId FROM tblExpenseCategory WHERE CategoryId = 1"), "1");
    EXPECT_EQ(Value("SELECT GroupId FROM tblExpenseCategory WHERE CategoryId = 2"), "2");
    EXPECT_EQ(Value("SELECT TaxRate FROM tblExpenseCategory WHERE CategoryId = 2"), "20");
    // The group itself carries no changed mark here, yet its new name is stored.
    EXPECT_EQ(Value("SELECT GroupName FROM tblExpenseGroups WHERE GroupId = 2"), "Two renamed");
}

TEST_P(Expense_Groups, ARefusedCategoryNameStoresNothingAndGivesTheObjectsTheirIdsBack) {
    Add_Expense_Group(1, "One");
    Add_Category(1, 1, "Travel");
    auto fresh = std::make_shared<colExpenseCategories>();
    auto hotel = Add_To(*fresh, "", "Hotel");
    // The valid new group stands before the clashing one, so a save that kept the first group
    // after failing on the second would show up in the counts.
    auto tree = Tree("", "Fresh", fresh);
    auto clashing = std::make_shared<colExpenseCategories>();
    // The id x makes this a new category. Its name differs from the stored Travel only in
    // capitals, which is enough to clash within group 1.
    Add_To(*clashing, "x", "TRAVEL");
    tree->Add("1", "One", clashing);
    EXPECT_EQ(Sm().ExpensesCatGroups_Save(tree, message_), vb::Variant(false));
    // The message quotes the name as typed, in capitals, and not as it is stored.
    EXPECT_EQ(message_, "The category TRAVEL already exists for group One."
                        " Please type in a unique category name for this group!");
    EXPECT_EQ(Count("tblExpenseGroups"), 1);
    EXPECT_EQ(Count("tblExpenseCategory"), 1);
    EXPECT_EQ(tree->Item(1)->GroupID, "");
    EXPECT_EQ(hotel->CategoryID, "");
    // A successful save turns this blank into 0, so a refused one has to restore the nominal code
    // along with the ids.
    EXPECT_EQ(hotel->NominalCodeId, "");

    // Mended, the same objects save as new ones.
    clashing->Item(1)->CategoryName = "Taxis";
    ASSERT_EQ(Sm().ExpensesCatGroups_Save(tree, message_), vb::Variant(true));
    // Group 1 is taken by One, so the fresh group gets 2. The categories are then Travel, Hotel
    // and Taxis.
    EXPECT_EQ(tree->Item(1)->GroupID, "2");
    EXPECT_EQ(Count("tblExpenseCategory"), 3);
}

TEST_P(Expense_Groups, ARefusedGroupNameNamesTheGroup) {
    Add_Expense_Group(1, "One");
    // The leading blank and the small letter do not make the name different from One. The group
    // has no category collection at all, which the save must accept.
    auto tree = Tree("", " one", nullptr);
    EXPECT_EQ(Sm().ExpensesCatGroups_Save(tree, message_), vb::Variant(false));
    EXPECT_NE(message_.find(" one already exists"), std::string::npos);
    EXPECT_EQ(tree->Item(1)->GroupID, "");
    EXPECT_EQ(Count("tblExpenseGroups"), 1);
}

TEST_P(Expense_Groups, TheActiveTreeOmitsUnusedGroupsButKeepsTheEditedCategory) {
    Add_Expense_Group(1, "Used");
    Add_Expense_Group(2, "Retired");
    // A group without categories is part of the full tree but not of the active one.
    Add_Expense_Group(3, "Empty");
    Add_Category(1, 1, "Travel");
    Add_Category(2, 1, "Old travel", "0");
    Add_Category(3, 2, "Fax", "0");

    auto all = Sm().ExpensesCatGroups_Get(false);
    ASSERT_EQ(all->Count(), 3);
    // An empty group still has a collection, so callers can count it without a null check.
    EXPECT_EQ(all->Item("3")->colCategories->Count(), 0);
    auto used = all->Item("1")->colCategories;
    ASSERT_EQ(used->Count(), 2);
    EXPECT_EQ(used->Item(1)->CategoryName, "Old travel");  // by name
    // A text argument looks up by id and a number by position from 1. Category 1 stands second in
    // name order, so Item("1") and Item(1) give different categories here.
    const auto& travel = used->Item("1");
    EXPECT_EQ(travel->UnitRate, "2.5");
    EXPECT_EQ(travel->IncludeTax, "1");
    EXPECT_EQ(travel->GroupID, "1");
    EXPECT_FALSE(travel->Updated);

    auto active = Sm().ExpensesCatGroups_Get(true);
    // Retired has only an inactive category and Empty has none, so both drop out. Used stays, with
    // one of its two categories.
    ASSERT_EQ(active->Count(), 1);
    EXPECT_EQ(active->Item(1)->GroupName, "Used");
    EXPECT_EQ(active->Item(1)->colCategories->Count(), 1);

    // The second argument is the id of the category being edited. Fax is inactive, but it is kept
    // and brings its group Retired back with it, which makes two groups.
    auto editing = Sm().ExpensesCatGroups_Get(true, 3);
    ASSERT_EQ(editing->Count(), 2);
    EXPECT_EQ(editing->Item(2)->GroupID, "2");
    ASSERT_EQ(editing->Item(2)->colCategories->Count(), 1);
    EXPECT_EQ(editing->Item(2)->colCategories->Item(1)->CategoryName, "Fax");
}

TEST_P(Expense_Groups, TheLookupsGiveEmptyTextForUnknownIds) {
    Add_Expense_Group(1, "Used");
    Add_Category(1, 1, "Travel", "0");
    Cn().Execute("INSERT INTO tblNominalCodes (ID, Code, Description) VALUES (4, 'N400', 'Travel')");
    EXPECT_EQ(Sm().Get_ExpenseGroupName_From_GroupID(1), "Used");
    EXPECT_EQ(Sm().Get_ExpenseGroupName_From_GroupID(9), "");
    EXPECT_EQ(Sm().Get_ExpenseCategoryName_From_CategoryID(1), "Travel");
    EXPECT_EQ(Sm().Get_ExpenseCategoryName_From_CategoryID(9), "");
    EXPECT_EQ(Sm().Get_NominalCode_From_Id(4), "N400");
    EXPECT_EQ(Sm().Get_NominalCode_From_Id(5), "");
    // Group 1 exists but has only an inactive category, and group 2 does not exist. Both answer
    // false, and one active category is enough to turn the first to true.
    EXPECT_FALSE(Sm().ExpenseGroup_Is_Active(1));
    EXPECT_FALSE(Sm().ExpenseGroup_Is_Active(2));
    Add_Category(2, 1, "Taxis", "1");
    EXPECT_TRUE(Sm().ExpenseGroup_Is_Active(1));
}

// Runs each test above once for every engine in All_Engines. A TEST_P suite without this line has
// no tests to run.
INSTANTIATE_TEST_SUITE_P(Engines, Expense_Groups, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

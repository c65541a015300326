// The main window's expense commands, on both engines, the client logged on
// through HourMill: Add Expense Claim checks for an active category before
// anything else and opens the entry dialog for a new claim; View / Submit
// Expense Claims opens the claim list.
#include <gtest/gtest.h>

#include "Expenses_Windows.h"
#include "Main_Window_Fixture.h"
#include "modExpenses.h"

namespace {

using General::Long_Param;

// SetUp gives user 7 a resource, the permission for claims and access to both expense windows, but
// leaves the one category inactive, so the test can trigger the same menu item before and after a
// single UPDATE. The main window reaches the category check through a callback over its own
// session. Handlers on driver_ stand in for the user once a window opens, reading what the test
// needs and unloading it. TearDown removes the callback before the base fixture is taken down.
class ExpensesFromMainWindow : public shell_test::Main_Window_Test {
protected:
    void SetUp() override {
        Main_Window_Test::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it is tested here
        // before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Resource(3, "Ann Smith");
        Assign_Resource(7, 3);
        Cn().Execute("UPDATE tblResources SET ExpenseClaimsPermitted = '1'");
        Cn().Execute("UPDATE tblUsers SET LastLoggedInResourceId = 3 WHERE UserId = 7");
        Grant(7, "frmAddExpense", 2);
        Grant(7, "frmViewExpenses", 2);
        Cn().Execute("INSERT INTO tblExpenseGroups (GroupId, GroupName) VALUES (1, 'Travel')");
        // The row exists but Active is '0', so the first attempt shows that the check reads the
        // flag and does not merely look for a category.
        Cn().Execute("INSERT INTO tblExpenseCategory (CategoryId, Name, NominalCodeId, UnitRate, IncludeTax, TaxRate, "
                     "Active, GroupId) VALUES (10, 'Train', 0, 12.5, '0', 0, '0', 1)");
        Expenses_Windows::Register();
        frmMain::Expense_Categories_Check([this] { return modExpenses::Expense_Categories_Exist(main_->Session()); });
    }
    void TearDown() override {
        frmMain::Expense_Categories_Check({});
        Main_Window_Test::TearDown();
    }
};

TEST_P(ExpensesFromMainWindow, AddWithNoActiveCategorySaysSoAndOpensNothingThenOpensANewClaim) {
    ASSERT_TRUE(Start());
    // Starts as true, so the false expected below can only come from the handler having read the
    // property.
    bool edit_mode = true;
    driver_.On("frmAddExpense", [&](ui::Form& f) {
        edit_mode = f.property("EditMode").toBool();
        f.Unload();
    });
    boxes_.Clear();
    Item("mnuExpensesAdd").trigger();
    EXPECT_EQ(shell_test::Prompts(boxes_), std::vector<std::string>{modExpenses::kNo_Categories});
    EXPECT_FALSE(driver_.Shown().contains("frmAddExpense"));

    Cn().Execute("UPDATE tblExpenseCategory SET Active = '1'");
    boxes_.Clear();
    Item("mnuExpensesAdd").trigger();
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Last().prompt;
    EXPECT_TRUE(driver_.Shown().contains("frmAddExpense"));
    EXPECT_FALSE(edit_mode);

    driver_.On("frmViewExpenses", [](ui::Form& f) { f.Unload(); });
    main_->Toolbar_Click("ExpenseView");
    EXPECT_TRUE(driver_.Shown().contains("frmViewExpenses"));
    EXPECT_TRUE(errors_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ExpensesFromMainWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

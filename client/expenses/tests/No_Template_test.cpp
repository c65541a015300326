// Without Reports/ beside the program, Yes to the print question says the
// claim form cannot be found and opens nothing; the claim is still submitted.
#include <gtest/gtest.h>

#include "View_Fixture.h"
#include "modExpenses.h"
#include "services/expenses/Expense_Types.h"

namespace {

using expense_window_test::View_Test;

class ClaimFormMissing : public View_Test {};

TEST_P(ClaimFormMissing, YesToPrintSaysTheReportCannotBeFound) {
    Add_Claim({.id = 1});
    frmViewExpenses& w = Load();
    Select({1});
    boxes_.Queue(vb::vbYes);
    w.cmdSubmit().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{modExpenses::kPrint_Question, modExpenses::kReport_Missing}));
    EXPECT_EQ(modExpenses::Preview_Window(), nullptr);
    EXPECT_EQ(State(1), esSignoff1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ClaimFormMissing, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// The expense approval window on both engines: the notice goes to the next
// approver when there is one, else to the claimant; the budget totals take
// an approved claim's value once; the Date header sorts in time order with
// one order for the list; the totals follow the list; read only is private.
#include <gtest/gtest.h>

#include <QPushButton>

#include "Signoff_Fixture.h"
#include "frmApproveExpenses.h"
#include "services/expenses/Expense_Types.h"
#include "ui/ComboBox.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"

namespace {

using signoff_test::Signoff_Test;
using namespace signoff_test;

// Each test adds its claims with SQL before it opens the window, works the window's own controls,
// and then reads the tables and the mails. The stored result is thus checked apart from what the
// window displays.
class ApproveExpenses : public Signoff_Test {
protected:
    // The tests name only the fields they need, in the order declared here, as designated
    // initialisers require. With {.id = 1} the claim is Rita's, waits at level 1 and is worth
    // 12.50 without tax.
    struct Claim {
        long id;
        long resource = kRita;
        long state = 1;
        double value = 12.5;
        double tax = 0;
        vb::Date date = vb::DateSerial(2024, 3, 5);
    };
    // The value includes the tax, and CostEach and Amount hold what is left without it. A claim
    // with value 10.0 and tax 1.5 is stored with ExpenseValue 10.0, TaxAmount 1.5 and both net
    // columns 8.5.
    void Add_Claim(const Claim& c) {
        Cn().Execute(
            "INSERT INTO tblExpenses (ExpenseID, NominalCode, Quantity, ExpenseCategoryID, ExpenseGroupID, IncludeTax, "
            "TaxRate, CostEach, ClientId, ProjectId, PhaseId, TaskId, Description, ExpDate, StatusID, ExpenseValue, "
            "Amount, TaxAmount, ResourceID) VALUES (?, '4000', 1, 10, 1, '1', 17.5, ?, 1, 10, 100, 1000, 'Train fare', "
            "?, ?, ?, ?, ?, ?)",
            {Long_Param(c.id), Double_Param(c.value - c.tax), Date_Param(c.date), Long_Param(c.state),
             Double_Param(c.value), Double_Param(c.value - c.tax), Double_Param(c.tax), Long_Param(c.resource)});
    }
    long State(long claim) {
        return vb::CLng(vb::Variant(Value("SELECT StatusID FROM tblExpenses WHERE ExpenseID = ?", {Long_Param(claim)})));
    }
    frmApproveExpenses& Open_Window() { return Open<frmApproveExpenses>("frmApproveExpenses"); }
    // Reads the claim ids from the row keys in list order, counting rows from 1, so one string
    // checks both content and sorting. An empty list gives an empty string.
    static std::string Listed(frmApproveExpenses& w) {
        std::string text;
        ui::ListItems& items = w.lvwExpenses().ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            text += (text.empty() ? "" : " ") + modGeneral::Get_ExpenseID(items.Item(i).Key().toStdString());
        return text;
    }
    // A table or column name cannot be bound as a parameter, so both are joined into the
    // statement. Pass fixed names only, as the test does.
    double Total(const std::string& table, const std::string& column) {
        return vb::Val(Value("SELECT " + column + " FROM " + table));
    }
};

TEST_P(ApproveExpenses, ApprovingWithANextApproverTellsOnlyThatApprover) {
    Add_Claim({.id = 1});
    frmApproveExpenses& a = Open_Window();
    ASSERT_EQ(Listed(a), "1");
    const ui::ListItem& row = a.lvwExpenses().ListItems().Item(1);
    EXPECT_EQ(row.Text(), "05-Mar-24");
    // The column constants count the row's own text as column 1, while SubItems starts after it,
    // hence the one taken off each.
    EXPECT_EQ(row.SubItems(frmApproveExpenses::colGroup - 1), "Travel");
    EXPECT_EQ(row.SubItems(frmApproveExpenses::colCategory - 1), "Train");
    EXPECT_EQ(row.SubItems(frmApproveExpenses::colIncludeTax - 1), "Yes");
    Click(a.lvwExpenses(), 1);
    a.cmdApprove().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(State(1), esSignoff2);
    // The whole list of mails is compared, so a notice to Rita at this level would fail the test
    // as surely as a missing one to Bob.
    EXPECT_EQ(Mails(), (std::vector<std::string>{"bob@example.com | New expense for approval. | An expense for Rita "
                                                 "Rowe has been added to your list for approval."}));
}

TEST_P(ApproveExpenses, TheLastLevelTellsTheClaimantAndTheValueReachesTheFourTotalsOnce) {
    Cn().Execute("UPDATE tblSystemOptions SET IncludeExpenseInBudgetCalc = '1'");
    // The four tables start from zero, so the figures read at the end come from this claim alone.
    Cn().Execute("UPDATE tblClients SET TotalCharge = 0, TotalCost = 0");
    Cn().Execute("UPDATE tblProjects SET TotalCharge = 0, TotalCost = 0");
    Cn().Execute("UPDATE tblPhases SET TotalCharge = 0, TotalCost = 0");
    Cn().Execute("UPDATE tblTasks SET TotalCharge = 0, TotalCost = 0");
    Add_Claim({.id = 1, .state = 2, .value = 40.0});
    // The user changes before the window opens, because a claim in state 2 waits for Bob and not
    // for Amy.
    As(kBob);
    frmApproveExpenses& b = Open_Window();
    Click(b.lvwExpenses(), 1);
    b.cmdApprove().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(State(1), esApproved);
    // Charge and cost must both read 40.0 at each of the four levels. A claim counted twice would
    // give 80.0 and one left out 0.
    for (const char* table : {"tblClients", "tblProjects", "tblPhases", "tblTasks"}) {
        EXPECT_DOUBLE_EQ(Total(table, "TotalCharge"), 40.0) << table;
        EXPECT_DOUBLE_EQ(Total(table, "TotalCost"), 40.0) << table;
    }
    EXPECT_EQ(Mails(), (std::vector<std::string>{
                           "rita@example.com | Expense approved. | Your expense dated 05-Mar-24 was approved by bob."}));
}

TEST_P(ApproveExpenses, RejectingTwoClaimsTellsEachClaimantWithItsOwnDate) {
    Add_Claim({.id = 1, .date = vb::DateSerial(2024, 3, 4)});
    Add_Claim({.id = 2, .resource = kSam, .date = vb::DateSerial(2024, 3, 5)});
    frmApproveExpenses& a = Open_Window();
    Click(a.lvwExpenses(), 1);
    // The notes are typed while only the first claim is chosen. The second joins the selection
    // afterwards and gets none, which is why its mail says "none given".
    Type_Notes(a.txtRejectNotes(), "No receipt");
    Click(a.lvwExpenses(), 2, true);
    // The answer is queued before the click, since the question is asked while click() is still
    // running.
    boxes_.Queue(vb::vbYes);
    a.cmdReject().click();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Are you sure you want to reject these expenses?"}));
    EXPECT_EQ(State(1), esRejected);
    EXPECT_EQ(State(2), esRejected);
    EXPECT_EQ(Mails(), (std::vector<std::string>{
                           "rita@example.com | Your expense dated 04-Mar-24 was rejected. | The reasons for rejection "
                           "are No receipt, the expense was rejected by amy on the 06-Mar-24.",
                           "sam@example.com | Your expense dated 05-Mar-24 was rejected. | The reasons for rejection "
                           "are  - none given, the expense was rejected by amy on the 06-Mar-24."}));
}

TEST_P(ApproveExpenses, TheDateHeaderSortsInTimeOrderWithOneOrderForTheList) {
    // As text "01-Apr-24" sorts before "29-Feb-24".
    Add_Claim({.id = 1, .date = vb::DateSerial(2024, 2, 29)});
    Add_Claim({.id = 2, .date = vb::DateSerial(2024, 4, 1)});
    Add_Claim({.id = 3, .date = vb::DateSerial(2023, 12, 31)});
    frmApproveExpenses& a = Open_Window();
    // In time order 31 December 2023 comes first, then 29 February and 1 April 2024, so the ids
    // read 3 1 2. Sorted as text the same dates would give 2 1 3, which is what tells the two ways
    // of sorting apart here.
    EXPECT_EQ(Listed(a), "3 1 2");
    EXPECT_EQ(a.lvwExpenses().Column_Icon(1), "Ascending");
    emit a.lvwExpenses().ColumnClick(frmApproveExpenses::colDate);
    EXPECT_EQ(Listed(a), "2 1 3");
    EXPECT_EQ(a.lvwExpenses().Column_Icon(1), "Descending");
    emit a.lvwExpenses().ColumnClick(frmApproveExpenses::colDate);
    EXPECT_EQ(Listed(a), "3 1 2");
    // Another column goes on from the list's one order, and takes the image.
    emit a.lvwExpenses().ColumnClick(frmApproveExpenses::colSignOffLevel);
    EXPECT_EQ(a.lvwExpenses().Column_Icon(1), "");
    // The second click on Date left the list ascending, so the first click on this column turns it
    // to descending. An order kept for each column would have started afresh.
    EXPECT_EQ(a.lvwExpenses().Column_Icon(frmApproveExpenses::colSignOffLevel), "Descending");
}

TEST_P(ApproveExpenses, TheTotalsFollowTheListAndTheToDayIsIncluded) {
    Add_Claim({.id = 1, .value = 10.0, .tax = 1.5, .date = vb::DateSerial(2024, 3, 7)});   // the To day
    Add_Claim({.id = 2, .value = 5.25, .tax = 0.25, .date = vb::DateSerial(2024, 3, 1)});
    Add_Claim({.id = 3, .value = 99.0, .date = vb::DateSerial(2024, 1, 1)});                // before From
    frmApproveExpenses& a = Open_Window();
    // No date range applies yet, so the January claim counts too: 10.00 + 5.25 + 99.00 = 114.25,
    // with tax 1.50 + 0.25 = 1.75.
    EXPECT_EQ(a.txtTotalValue().Text(), "114.25");
    EXPECT_EQ(a.txtTotalTax().Text(), "1.75");
    // The second entry switches the date range on. The claim of 1 January drops out and the one
    // dated on the last day stays, leaving 10.00 + 5.25 = 15.25.
    a.cboDateFilter().ListIndex(1);
    EXPECT_EQ(Listed(a), "2 1");
    EXPECT_EQ(a.txtTotalValue().Text(), "15.25");
    // The other three levels are pressed before level 1 is released, so level 1 alone is left out.
    // The claims all wait at level 1, and the list becomes empty.
    for (const char* key : {"Signoff2", "Signoff3", "Signoff4"}) a.tlbToolbar().Value(key, true);
    a.tlbToolbar().Value("Signoff1", false);
    emit a.tlbToolbar().ButtonClick("Signoff1");
    EXPECT_EQ(Listed(a), "");
    EXPECT_EQ(a.txtTotalValue().Text(), "0.00");
    EXPECT_EQ(a.txtTotalTax().Text(), "0.00");
}

TEST_P(ApproveExpenses, AClaimApprovedElsewhereRefusesTheBatchAndKeepsTheNotes) {
    Add_Claim({.id = 1, .date = vb::DateSerial(2024, 3, 4)});
    Add_Claim({.id = 2, .date = vb::DateSerial(2024, 3, 5)});
    frmApproveExpenses& a = Open_Window();
    Click(a.lvwExpenses(), 2);
    Type_Notes(a.txtRejectNotes(), "Wrong project");
    Click(a.lvwExpenses(), 1, true);
    // The state changes in the table after the window has loaded its list, so the window still
    // shows claim 1 at level 1 when Reject is clicked.
    Elsewhere("UPDATE tblExpenses SET StatusID = 2 WHERE ExpenseID = 1");
    boxes_.Queue(vb::vbYes);
    a.cmdReject().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // The first prompt is the question and the second the refusal. Claim 2 could have been
    // rejected by itself, yet it stays at level 1 because the batch is taken whole or not at all.
    ASSERT_EQ(Prompts().size(), 2u);
    EXPECT_EQ(Prompts()[1], expense_errors::kStateChangedText);
    EXPECT_EQ(State(2), esSignoff1);
    EXPECT_TRUE(Mails().empty());
    ASSERT_EQ(Listed(a), "2");
    EXPECT_TRUE(a.lvwExpenses().ListItems().Item(1).Selected());
    // Claim 2 was in row 2 when its notes were typed and is in row 1 after the refresh. Finding
    // them here shows that notes belong to the claim and not to a row position.
    Click(a.lvwExpenses(), 1);
    EXPECT_EQ(a.txtRejectNotes().Text(), "Wrong project");
}

TEST_P(ApproveExpenses, ReadOnlyKeepsApproveAndRejectOffAndTheNotesBoxDisabled) {
    Add_Claim({.id = 1});
    // The right is granted before the window opens, and the row clicked later shows that even a
    // selection does not enable the two buttons.
    Grant(kAmy, "frmApproveExpenses", 1);
    frmApproveExpenses& a = Open_Window();
    EXPECT_EQ(a.Caption(), "Approve Expenses (Read Only)");
    EXPECT_FALSE(a.txtRejectNotes().isEnabled());
    Click(a.lvwExpenses(), 1);
    EXPECT_FALSE(a.cmdApprove().isEnabled());
    EXPECT_FALSE(a.cmdReject().isEnabled());
    EXPECT_EQ(a.findChild<QPushButton*>("cmdView"), nullptr);
}

TEST_P(ApproveExpenses, WithEMailOffTheNotesFrameHidesButTheWindowKeepsItsSize) {
    Add_Claim({.id = 1});
    // The height is measured with e-mail still on, and the option is changed before the second
    // window opens, so the two heights can be compared.
    const int full = Open_Window().height();
    options_->UseEmail = "0";
    frmApproveExpenses& a = Open_Window();
    EXPECT_TRUE(a.Notes_Frame().isHidden());
    EXPECT_EQ(a.height(), full);
    Click(a.lvwExpenses(), 1);
    a.cmdApprove().click();
    EXPECT_EQ(State(1), esSignoff2);
    EXPECT_TRUE(Mails().empty());
}

// A TEST_P body runs only through an instantiation like this one. It repeats each test above for
// every engine in the list and puts the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ApproveExpenses, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// The expense entry dialog on both engines: the category's defaults and the
// sums as the boxes show them, the stored claim, the timesheet presets set
// by name, and the mended faults — a save that fails or is refused keeps
// the dialog open with its edits, the closing question's Yes checks the
// resource, a resource whose claims are not permitted is refused, and a
// claim submitted elsewhere meanwhile is not reopened.
#include <gtest/gtest.h>

#include <QPushButton>

#include "Expense_Window_Fixture.h"
#include "Window_Catalog.h"
#include "Expenses_Windows.h"
#include "frmAddExpense.h"
#include "modExpenses.h"
#include "services/expenses/Expense_Types.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"

namespace {

using expense_window_test::Expense_Window_Test;
using expense_window_test::Long_Param;

class AddExpense : public Expense_Window_Test {
protected:
    void TearDown() override {
        if (window_ && window_->Loaded()) {
            window_->Updates(false);
            window_->Unload();
        }
        window_.reset();
        Window_Catalog::Clear();
        Expense_Window_Test::TearDown();
    }
    frmAddExpense& Open(bool edit_mode = false, std::shared_ptr<clsExpense> claim = {}) {
        window_ = std::make_unique<frmAddExpense>(client_);
        window_->EditMode(edit_mode);
        window_->ExpenseToEdit(std::move(claim));
        window_->Load();
        return *window_;
    }
    // Typing into a box and leaving it.
    static void Enter(ui::TextBox& box, const QString& text) {
        box.Text(text);
        emit box.LostFocus();
    }
    static std::string Shown(ui::TextBox& box) { return box.Text().toStdString(); }
    std::unique_ptr<frmAddExpense> window_;
};

TEST_P(AddExpense, SumsFollowTheBoxesAndTheClaimIsStoredAsOpenWithThePickersDate) {
    frmAddExpense& w = Open();
    EXPECT_EQ(w.Caption(), "Add Expense");
    EXPECT_EQ(Shown(w.txtResource()), "Ann Archer");
    EXPECT_EQ(w.imgcboCategory().Text(), "Train");
    EXPECT_EQ(Shown(w.txtNominalCode()), "4000");
    EXPECT_EQ(Shown(w.txtQuantity()), "1");
    EXPECT_EQ(Shown(w.txtEach()), "12.50");
    EXPECT_EQ(w.chkIncludeTax().Value(), 1);
    EXPECT_EQ(Shown(w.txtTaxRate()), "17.50");
    EXPECT_EQ(Shown(w.txtAmount()), "12.50");
    EXPECT_EQ(Shown(w.txtTotalValue()), "14.69");
    EXPECT_FALSE(w.Updates());
    // A new claim's date: from a year back to a day ahead.
    EXPECT_EQ(w.dtpDate().MaxDate(), vb::DateTime(2024, 3, 7, 10, 0, 0));
    EXPECT_EQ(w.dtpDate().MinDate(), vb::DateTime(2023, 3, 7, 10, 0, 0));

    Enter(w.txtEach(), "12.5");
    Enter(w.txtQuantity(), "3");
    EXPECT_EQ(Shown(w.txtEach()), "12.50");
    EXPECT_EQ(Shown(w.txtAmount()), "37.50");
    EXPECT_EQ(Shown(w.txtTaxAmount()), "6.56");
    EXPECT_EQ(Shown(w.txtTotalValue()), "44.06");
    w.txtDescription().Text("Return to Leeds");
    EXPECT_TRUE(w.Updates());

    w.cmdOK().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_FALSE(w.Updates());
    EXPECT_EQ(Rows("SELECT ExpenseID, StatusID, ResourceID, Quantity, CostEach, Amount, TaxRate, TaxAmount, ExpenseValue, "
                   "IncludeTax, NominalCode, Description, ExpenseGroupID, ExpenseCategoryID FROM tblExpenses"),
              "1/0/1/3/12.5/37.5/17.5/6.56/44.06/1/4000/Return to Leeds/1/10;");
    EXPECT_EQ(vb::CDate(vb::Variant(Value("SELECT ExpDate FROM tblExpenses"))), vb::DateSerial(2024, 3, 6));

    // Without tax the value is the amount.
    w.chkIncludeTax().Value(0);
    EXPECT_EQ(Shown(w.txtTaxRate()), "");
    EXPECT_EQ(Shown(w.txtTaxAmount()), "");
    EXPECT_EQ(Shown(w.txtTotalValue()), "37.50");
    // A second OK of the same dialog updates the claim it stored.
    w.cmdOK().click();
    EXPECT_EQ(Rows("SELECT ExpenseID, IncludeTax, ExpenseValue FROM tblExpenses"), "1/0/37.5;");
}

TEST_P(AddExpense, TaxRateIsHeldWithinNoughtAndAHundredAndAnEmptyQuantityBecomesNought) {
    frmAddExpense& w = Open();
    w.txtTaxRate().Text("150");
    EXPECT_EQ(Shown(w.txtTaxRate()), "100");
    Enter(w.txtQuantity(), "");
    EXPECT_EQ(Shown(w.txtQuantity()), "0");
    EXPECT_EQ(Shown(w.txtAmount()), "0.00");
}

TEST_P(AddExpense, TimesheetPresetsSetByNameFixTheDateAndTheHierarchy) {
    Expenses_Windows::Register();
    std::unique_ptr<ui::Form> form = Window_Catalog::Create("frmAddExpense", client_);
    ASSERT_TRUE(form);
    Window_Catalog::Set_Property(*form, "AddingForTimeSheetEntry", true);
    Window_Catalog::Set_Property(*form, "TimeSheetEntryDate", QDate(2024, 3, 4));
    Window_Catalog::Set_Property(*form, "PresetResourceId", 3);
    Window_Catalog::Set_Property(*form, "PresetClientId", 1);
    Window_Catalog::Set_Property(*form, "PresetProjectId", 10);
    Window_Catalog::Set_Property(*form, "PresetPhaseId", 100);
    Window_Catalog::Set_Property(*form, "PresetTaskId", 1000);
    Window_Catalog::Set_Property(*form, "EditMode", false);
    window_.reset(static_cast<frmAddExpense*>(form.release()));
    frmAddExpense& w = *window_;
    w.Load();
    // The entry's resource is the claim's, whoever the main window is on.
    EXPECT_EQ(Shown(w.txtResource()), "Cy Cole");
    EXPECT_EQ(vb::CDate(w.dtpDate().Value()), vb::DateSerial(2024, 3, 4));
    EXPECT_EQ(w.dtpDate().MinDate(), vb::DateSerial(2024, 3, 4));
    EXPECT_EQ(w.dtpDate().MaxDate(), vb::DateSerial(2024, 3, 4));
    EXPECT_FALSE(w.dtpDate().isEnabled());
    for (QPushButton* b : {&w.cmdSearchResource(), &w.cmdSearchClient(), &w.cmdProjectSearch(), &w.cmdPhaseSearch(),
                           &w.cmdTaskSearch()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w.imgcboGroup().isEnabled());
    EXPECT_EQ(Shown(w.txtClient()) + "/" + Shown(w.txtProject()) + "/" + Shown(w.txtPhase()) + "/" + Shown(w.txtTask()),
              "Acme/Alpha/Design/Build");
    w.cmdOK().click();
    EXPECT_EQ(Rows("SELECT ResourceID, ClientId, ProjectId, PhaseId, TaskId FROM tblExpenses"), "3/1/10/100/1000;");
}

// A save that fails must not close the dialog: the claim would be lost.
TEST_P(AddExpense, AFailedSaveKeepsTheDialogOpenWithItsEdits) {
    frmAddExpense& w = Open();
    w.txtDescription().Text("Taxi");
    w.txtQuantity().Text("3x");  // pasted text, no whole number
    w.cmdOK().click();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(".frmAddExpense.SaveExpense"), std::string::npos) << errors_[0];
    EXPECT_TRUE(w.Updates());
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(Shown(w.txtDescription()), "Taxi");
    EXPECT_EQ(Count("tblExpenses"), 0);

    // Closing asks; Yes tries the save again, which fails, so it stays open.
    boxes_.Queue(vb::vbYes);
    EXPECT_FALSE(w.Unload());
    EXPECT_TRUE(w.Loaded());
    w.txtQuantity().Text("3");
    boxes_.Queue(vb::vbYes);
    EXPECT_TRUE(w.Unload());
    EXPECT_EQ(Count("tblExpenses"), 1);
}

TEST_P(AddExpense, ClosingQuestionsYesChecksTheResourceFirst) {
    client_.Resource(0, nullptr);  // the main window on no resource
    frmAddExpense& w = Open();
    EXPECT_EQ(Shown(w.txtResource()), "");
    w.txtDescription().Text("Parking");
    boxes_.Queue(vb::vbYes);
    EXPECT_FALSE(w.Unload());
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Do you wish to save the changes you have made?",
                                                   "You must select a resource for the expense claim."}));
    EXPECT_EQ(Count("tblExpenses"), 0);
    // No closes without saving; a change of quantity alone asks nothing.
    boxes_.Queue(vb::vbNo);
    EXPECT_TRUE(w.Unload());
    frmAddExpense& again = Open();
    boxes_.Clear();
    Enter(again.txtQuantity(), "4");
    EXPECT_TRUE(again.Unload());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(AddExpense, AResourceWhoseClaimsAreNotPermittedIsRefusedAndTheClaimKeepsItsResource) {
    frmAddExpense& w = Open();
    long next = kBen;
    w.Finder([&] { return gobjSystemManager->Resource_Get(next); });
    w.cmdSearchResource().click();
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Expense claims are not permitted for this resource."});
    EXPECT_EQ(Shown(w.txtResource()), "Ann Archer");
    next = kCy;
    w.cmdSearchResource().click();
    EXPECT_EQ(Shown(w.txtResource()), "Cy Cole");
    w.cmdOK().click();
    EXPECT_EQ(Value("SELECT ResourceID FROM tblExpenses"), "3");
}

// The list offered an open claim for editing; meanwhile another desktop
// submitted it.  The update must not reopen it, and the dialog keeps the edits.
TEST_P(AddExpense, AnEditOfAClaimSubmittedElsewhereIsRefusedAndTheEditsStay) {
    Add_Claim({.id = 1});
    auto claim = std::make_shared<clsExpense>();
    claim->ExpenseID = 1;
    claim->ResourceID = kAnn;
    claim->GroupID = 1;
    claim->CategoryID = 10;
    claim->ExpDate = "05 Mar 2024 00:00:00";
    claim->Quantity = 1;
    claim->CostEach = 12.5f;
    claim->Amount = 12.5;
    claim->Value = 12.5;
    claim->IncludeTax = "No";
    frmAddExpense& w = Open(true, claim);
    EXPECT_EQ(w.chkIncludeTax().Value(), 0);
    EXPECT_EQ(Shown(w.txtTotalValue()), "12.50");
    w.txtDescription().Text("Changed here");
    Elsewhere("UPDATE tblExpenses SET StatusID = 1 WHERE ExpenseID = 1");
    w.cmdOK().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Prompts(), std::vector<std::string>{std::string(expense_errors::kStateChangedText)});
    EXPECT_EQ(boxes_.Last().buttons & vb::vbExclamation, vb::vbExclamation);
    EXPECT_TRUE(w.Loaded());
    EXPECT_TRUE(w.Updates());
    EXPECT_EQ(Shown(w.txtDescription()), "Changed here");
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(Value("SELECT Description FROM tblExpenses WHERE ExpenseID = 1"), "Train fare");
}

// Until the code search window comes, the nominal-code search says so and
// leaves the typed code alone.
TEST_P(AddExpense, TheNominalCodeSearchSaysItsWindowIsNotAvailableYet) {
    frmAddExpense& w = Open();
    w.txtNominalCode().Text("41");
    w.cmdNCSearch().click();
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             Window_Catalog::Not_Available_Text(QStringLiteral("Code Search")).toStdString()});
    EXPECT_EQ(Shown(w.txtNominalCode()), "41");
    long id = 5;
    std::string code = "41", description = "typed";
    EXPECT_FALSE(modExpenses::Find_Nominal_Code(client_, id, code, description));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(code + "/" + description, "41/typed");
}

INSTANTIATE_TEST_SUITE_P(Engines, AddExpense, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

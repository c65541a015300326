// The charge-code window on both engines: the picker's answer, the status
// counts, the new code's check that keeps the grid on its row, a
// description reaching every rate of its code, Refresh's question, and the
// two layouts.
#include <gtest/gtest.h>

#include "Billing_Window_Fixture.h"
#include "billing/clsBillingServices.h"
#include "billing/clsChargeCode.h"
#include "billing/colChargeCodes.h"
#include "billing/frmChargeCodes.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/FlexGrid.h"
#include "ui/TextBox.h"

namespace {

using billing_test::Control;
using billing_test::D;
using QX_Billing::clsBillingServices;
using QX_Billing::clsChargeCode;
using QX_Billing::frmChargeCodes;

// In the grid row 0 holds the heads, row 1 ADV, row 2 the January rate of STD and row 3 its June
// rate. The tests below address rows by these numbers.
class Charge_Codes : public billing_test::Billing_Window_Test {
protected:
    void SetUp() override {
        Billing_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Charge("ADV", D(2024, 1, 1), 90, "Advice");
        Add_Charge("STD", D(2024, 1, 1), 70, "Standard");
        Add_Charge("STD", D(2024, 6, 1), 80, "Standard");
        Log_On();
    }
    static ui::FlexGrid& Grid(QWidget& w) { return Control<ui::FlexGrid>(w, "vflxRates"); }
    // Picks through the entry point; the handler acts in the window.
    std::shared_ptr<clsChargeCode> Pick(std::function<void(ui::Form&)> steps) {
        // The steps are registered before the call because the call returns only after the window
        // has closed. The Boolean answer must agree with the pointer, so a caller may test either
        // one.
        driver_.On("frmChargeCodes", std::move(steps));
        std::shared_ptr<clsChargeCode> chosen;
        const bool picked = clsBillingServices().Charge_Code_Find(chosen);
        EXPECT_EQ(picked, chosen != nullptr);
        return chosen;
    }
};

TEST_P(Charge_Codes, ThePickerReturnsTheCurrentRowsRateOnOkAndNothingOtherwise) {
    auto chosen = Pick([](ui::Form& f) {
        EXPECT_EQ(Grid(f).Cols(), 3) << "the picker's layout";
        EXPECT_FALSE(Control<QPushButton>(f, "cmdApply").isVisible());
        // Row with a number tries to move and returns whether the move was accepted.
        ASSERT_TRUE(Grid(f).Row(3));
        Press_Button(f, "cmdOK");
    });
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Code, "STD");
    EXPECT_EQ(chosen->LiveDate, D(2024, 6, 1));

    EXPECT_EQ(Pick([](ui::Form& f) { Press_Button(f, "cmdCancel"); }), nullptr);
    EXPECT_EQ(Pick([](ui::Form& f) {
                  // No code matches this filter, so only the heads remain. OK then has no rate to
                  // hand over and gives the same answer as Cancel.
                  ui::test::Retype(Control<ui::TextBox>(f, "txtCodeFilter"), "NONE");
                  Press_Button(f, "cmdRefresh");
                  EXPECT_EQ(Grid(f).Rows(), 1);
                  Press_Button(f, "cmdOK");
              }),
              nullptr);
}

TEST_P(Charge_Codes, TheStatusCountsTheRowsShown) {
    frmChargeCodes w;
    w.Show_Modeless();
    EXPECT_EQ(Grid(w).Cols(), 6);
    EXPECT_EQ(Status(w), "3 charge codes loaded.");
    // The end is derived from the next rate of the same code: STD starts anew on 1 June 2024, so
    // its January rate ends on 31 May. The last rate has no successor and reads "Live".
    EXPECT_EQ(Grid(w).TextMatrix(2, 4), "31/05/2024") << "the earlier rate ends the day before the next";
    EXPECT_EQ(Grid(w).TextMatrix(3, 4), "Live");
    const struct {
        const char* filter;
        const char* status;
    } cases[] = {{"ADV", "1 charge code loaded."}, {"X*", "0 charge codes loaded."}, {"S*", "2 charge codes loaded."}};
    for (const auto& c : cases) {
        ui::test::Retype(Control<ui::TextBox>(w, "txtCodeFilter"), c.filter);
        Press_Button(w, "cmdRefresh");
        EXPECT_EQ(Status(w), c.status) << c.filter;
    }
    // The check box takes effect at once, without Refresh. The filter is still "S*" from the last
    // case, so the two STD rates shrink to the live one.
    Control<ui::CheckBox>(w, "chkLiveOnly").Value(ui::vbChecked);
    EXPECT_EQ(Status(w), "1 charge code loaded.") << "one row per code";
}

TEST_P(Charge_Codes, AnEmptyNewCodeIsRefusedAndTheGridStaysOnItsRow) {
    frmChargeCodes w;
    w.Show_Modeless();
    // The new code goes in at row 1 and pushes the others down, which makes five rows with the
    // heads. Row 3 is now the January rate of STD, so leaving for it later shows "STD".
    Press_Button(w, "cmdNewCode");
    EXPECT_EQ(Grid(w).Row(), 1);
    EXPECT_EQ(Grid(w).Rows(), 5);
    EXPECT_FALSE(Control<ui::TextBox>(w, "txtCode").Locked());
    EXPECT_TRUE(w.ChangesPending());
    // Leaving the row runs the check, and a refused move returns False with the row unchanged. The
    // code is checked before the description, so filling in the code brings the second message.
    EXPECT_FALSE(Grid(w).Row(3));
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "A charge code must be specified.");
    EXPECT_EQ(boxes_.Last().title, "Charge Codes");
    EXPECT_EQ(Grid(w).Row(), 1);
    // A second new code cannot be started while this one is unfinished.
    EXPECT_FALSE(Control<QPushButton>(w, "cmdNewCode").isEnabled());

    ui::test::Type(Control<ui::TextBox>(w, "txtCode"), "NEW1");
    EXPECT_FALSE(Grid(w).Row(3));
    EXPECT_EQ(boxes_.Last().prompt, "A charge code must have a description.");
    ui::test::Type(Control<ui::TextBox>(w, "txtDescription"), "Fresh");
    EXPECT_TRUE(Grid(w).Row(3));
    EXPECT_EQ(Control<ui::TextBox>(w, "txtCode").Text(), "STD");
    EXPECT_EQ(Grid(w).TextMatrix(1, 0), "NEW1");
    EXPECT_EQ(w.Rates().Item(1L)->Code, "NEW1");
}

TEST_P(Charge_Codes, ADescriptionEditReachesEveryRateOfTheCode) {
    frmChargeCodes w;
    w.Show_Modeless();
    ASSERT_TRUE(Grid(w).Row(3));  // STD's live rate
    ui::test::Retype(Control<ui::TextBox>(w, "txtDescription"), "Standard hour");
    for (long position : {2L, 3L}) EXPECT_EQ(w.Rates().Item(position)->Description, "Standard hour");
    // The January rate was not the current row, but the shared description changed it too, so it
    // has to carry the changed mark. Positions in Rates() count from 1 and match the grid's rows
    // here.
    EXPECT_EQ(w.Rates().Item(2L)->ChangedState, 1);
    EXPECT_EQ(w.Rates().Item(1L)->Description, "Advice");
    EXPECT_EQ(Grid(w).TextMatrix(2, 1), "Standard hour");
    EXPECT_EQ(Grid(w).TextMatrix(3, 1), "Standard hour");
}

TEST_P(Charge_Codes, RefreshWithPendingChangesAnsweredCancelKeepsThem) {
    frmChargeCodes w;
    w.Show_Modeless();
    ASSERT_TRUE(Grid(w).Row(3));
    // Each change of the text goes straight to the rate and the grid, before anything is saved.
    // That is why the question at Refresh has something to lose.
    ui::test::Retype(Control<ui::TextBox>(w, "txtValue"), "95.5");
    EXPECT_EQ(w.Rates().Item(3L)->Value, vb::CCur(vb::Variant(95.5)));
    EXPECT_EQ(Grid(w).TextMatrix(3, 2), "95.5");
    // The answer is queued before the press because the question is asked while the press is being
    // handled.
    boxes_.Queue(vb::vbCancel);
    Press_Button(w, "cmdRefresh");
    EXPECT_EQ(boxes_.Count(), 1);
    EXPECT_TRUE(w.ChangesPending());
    EXPECT_EQ(w.Rates().Item(3L)->Value, vb::CCur(vb::Variant(95.5)));

    // No drops the edit and loads the rates again, so the stored 80 replaces 95.5 and the pending
    // mark goes.
    boxes_.Queue(vb::vbNo);
    Press_Button(w, "cmdRefresh");
    EXPECT_FALSE(w.ChangesPending());
    EXPECT_EQ(w.Rates().Item(3L)->Value, vb::CCur(vb::Variant(80)));
}

TEST_P(Charge_Codes, PastedLettersInTheValueAreReportedAndTheRateKeepsItsValue) {
    frmChargeCodes w;
    w.Show_Modeless();
    ASSERT_TRUE(Grid(w).Row(3));
    auto& value = Control<ui::TextBox>(w, "txtValue");
    // Selecting first makes the insertion replace the old text, and insert() sends no key events,
    // so a filter on keys would not see it. The conversion then fails inside the change handler,
    // before the rate is touched.
    value.selectAll();
    value.insert("abc");
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_NE(boxes_.Last().prompt.find("frmChargeCodes txtValue_Change: 13 - "), std::string::npos);
    EXPECT_EQ(w.Rates().Item(3L)->Value, vb::CCur(vb::Variant(80)));
}

INSTANTIATE_TEST_SUITE_P(Engines, Charge_Codes, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// The tax-rate window on both engines: its status texts, the rate box as a
// percentage of the stored fraction, New Code, the live date's bounds and
// the end date it moves.
#include <gtest/gtest.h>

#include "Billing_Window_Fixture.h"
#include "billing/clsTaxRate.h"
#include "billing/colTaxRates.h"
#include "billing/frmTaxRateSetup.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"

namespace {

using billing_test::Control;
using billing_test::D;
using QX_Billing::frmTaxRateSetup;

// Works the tax-rate window over three stored rates: VAT from 4 January 2011 and from 1 January
// 2020, and ZERO. Choosing a grid row puts that rate in the boxes, and what is typed there goes
// into the Rates() collection and the grid, so the tests compare them. Row 0 holds the headings,
// which makes rows 1 to 3 the rates with ids 1 to 3. SetUp stores the rates and logs on before it
// shows window_; the live-date test needs a fixed today and opens a second window.
class Tax_Rates : public billing_test::Billing_Window_Test {
protected:
    void SetUp() override {
        Billing_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Tax(1, "VAT", D(2011, 1, 4), 0.175, "Standard");
        Add_Tax(2, "VAT", D(2020, 1, 1), 0.2, "Standard");
        Add_Tax(3, "ZERO", D(2011, 1, 1), 0, "Zero rated");
        Log_On();
        window_.Show_Modeless();
    }
    ui::FlexGrid& Grid() { return Control<ui::FlexGrid>(window_, "vflxRates"); }
    ui::TextBox& Box(const char* name) { return Control<ui::TextBox>(window_, name); }

    // Constructed with the fixture, so before SetUp stores a rate; the rows are there because
    // showing the window loads them.
    frmTaxRateSetup window_;
};

TEST_P(Tax_Rates, ReadyOnOpeningAndChangesPendingAfterAnEdit) {
    EXPECT_EQ(Status(window_), "Ready.");
    EXPECT_EQ(Grid().Rows(), 4);
    EXPECT_EQ(Grid().TextMatrix(1, 1), "17.5%");
    // A rate ends the day before the next one of its code begins, here 1 January 2020 less one
    // day; the last of a code has no end and reads "Active".
    EXPECT_EQ(Grid().TextMatrix(1, 4), "31/12/2019");
    EXPECT_EQ(Grid().TextMatrix(2, 4), "Active");
    ASSERT_TRUE(Grid().Row(2));
    ui::test::Retype(Box("txtDescription"), "Standard rate");
    EXPECT_EQ(Status(window_), "Changes pending.");
    EXPECT_EQ(window_.Rates().Item(vb::Variant(1L))->Description, "Standard") << "earlier rates keep theirs";
    Press_Button(window_, "cmdApply");
    EXPECT_FALSE(window_.ChangesPending());
    EXPECT_EQ(Status(window_), "Changes pending.") << "Apply leaves the text";
    Press_Button(window_, "cmdCancel");
    EXPECT_FALSE(window_.UserCanceled()) << "Apply already cleared it";
}

TEST_P(Tax_Rates, TheRateBoxShowsAndTakesAPercentage) {
    EXPECT_EQ(Box("txtRate").Text(), "") << "the refresh shows no row";
    ASSERT_TRUE(Grid().Row(3));
    ASSERT_TRUE(Grid().Row(1));
    EXPECT_EQ(Box("txtRate").Text(), "17.50");
    EXPECT_TRUE(Box("txtRate").Locked()) << "an earlier rate is read only";
    ASSERT_TRUE(Grid().Row(2));
    EXPECT_EQ(Box("txtRate").Text(), "20.00");
    // Typed text is divided by 100 for storage, so 17.5 becomes 0.175, and an empty box stores 0.
    // The grid's format drops zeros on both sides of the point but keeps the point, hence "20.%"
    // and ".%".
    const struct {
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {{"20", 0.2f, "20.%"}, {"17.5", 0.175f, "17.5%"}, {"", 0.0f, ".%"}};  // "#.##%" as VB has it
    for (const auto& c : cases) {
        ui::test::Retype(Box("txtRate"), c.typed);
        EXPECT_FLOAT_EQ(window_.Rates().Item(vb::Variant(2L))->Rate, c.stored) << c.typed;
        EXPECT_EQ(Grid().TextMatrix(2, 1), c.shown) << c.typed;
    }
    // The table's last case left the box empty and the rate 0, which is why the box now holds just
    // "x" and 0 is the rate to be kept.
    Box("txtRate").insert("x");  // no key filter: a letter is reported, the rate kept
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_NE(boxes_.Last().prompt.find("frmTaxRateSetup txtRate_Change: 13 - "), std::string::npos);
    EXPECT_FLOAT_EQ(window_.Rates().Item(vb::Variant(2L))->Rate, 0.0f);
}

TEST_P(Tax_Rates, NewCodeShowsNewSelectedOnItsRowAlsoWithActiveOnly) {
    Control<ui::CheckBox>(window_, "chkActiveOnly").Value(ui::vbChecked);
    EXPECT_EQ(Control<ui::Frame>(window_, "fraRates").Caption(), "Current Rates (Active Only)");
    EXPECT_EQ(Grid().Rows(), 3);
    Press_Button(window_, "cmdNewCode");
    EXPECT_EQ(Grid().Rows(), 4);
    EXPECT_EQ(Grid().Row(), 3) << "the new code is last";
    EXPECT_EQ(Box("txtCode").Text(), "NEW");
    EXPECT_EQ(Box("txtCode").SelText(), "NEW");
    EXPECT_FALSE(Box("txtCode").Locked());
    EXPECT_EQ(Grid().TextMatrix(3, 0), "NEW");
    EXPECT_EQ(Box("txtDescription").Text(), "New Tax Code");
    EXPECT_EQ(window_.Rates().Item(vb::Variant(4L))->Code, "NEW");
    EXPECT_FALSE(Control<QPushButton>(window_, "cmdNewCode").isEnabled());
    EXPECT_TRUE(window_.ChangesPending());
}

TEST_P(Tax_Rates, TheLiveDateOffersNothingPastAThousandDaysAndMovesTheEarlierEnd) {
    // Must come before the window is made and shown, since its bound counts from today: 1000 days
    // from 1 March 2024 is 26 November 2026, so 1 January 2027 below is refused.
    hv::test::Clock_Scope clock(vb::DateSerial(2024, 3, 1));
    frmTaxRateSetup w;
    w.Show_Modeless();
    auto& live = Control<ui::DTPicker>(w, "dtLiveDate");
    EXPECT_EQ(live.MaxDate(), vb::DateAdd("d", 1000, vb::DateSerial(2024, 3, 1)));
    auto& grid = Control<ui::FlexGrid>(w, "vflxRates");
    ASSERT_TRUE(grid.Row(2));
    // Moving the later VAT start to 1 February 2021 pulls the earlier rate's end from 31 December
    // 2019 to 31 January 2021, in the grid and in the collection, so the two still meet without a
    // gap.
    live.Value(vb::Variant(vb::DateSerial(2021, 2, 1)));
    EXPECT_EQ(grid.TextMatrix(2, 3), "01/02/2021");
    EXPECT_EQ(grid.TextMatrix(1, 4), "31/01/2021");
    EXPECT_EQ(w.Rates().Item(vb::Variant(1L))->LastDate, vb::DateSerial(2021, 1, 31));
    EXPECT_FALSE(w.ChangesPending()) << "a date choice leaves the mark";
    EXPECT_THROW(live.Value(vb::Variant(vb::DateSerial(2027, 1, 1))), vb::Error);
}

INSTANTIATE_TEST_SUITE_P(Engines, Tax_Rates, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

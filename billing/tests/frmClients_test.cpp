// The client billing window on both engines: the titles, the billing
// address reaching the record, the tax choice by code, the daily-rate day,
// Copy to Billing Details, the unsaved-changes question, a cancelled pick,
// the charge set-up it opens, a balance that is no number, and the
// invoice schedule's inputs.
#include <gtest/gtest.h>

#include "Billing_Window_Fixture.h"
#include "billing/clsClientBillingDetail.h"
#include "billing/clsTaxRate.h"
#include "billing/colTaxRates.h"
#include "billing/frmClients.h"
#include "billing/frmInvoiceSchedule.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"

namespace {

using billing_test::Control;
using billing_test::D;
using QX_Billing::frmClients;
namespace md = QX_Billing::mdHVBilling;

// The two clients are opposites: Acme has a charge code, a known tax code and a billing address,
// while Beta has no charge code and a tax code that no rate carries.
class Client_Window : public billing_test::Billing_Window_Test {
protected:
    void SetUp() override {
        Billing_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Charge("STD", D(2024, 1, 1), 80, "Standard rate");
        Add_Tax(1, "VAT", D(2024, 1, 1), 0.2, "Standard VAT");
        Add_Tax(2, "ZERO", D(2024, 1, 1), 0, "Zero rated");
        Add_Billed_Client({.id = 1, .name = "Acme", .address = "1 High Street\r\nLeeds", .postcode = "LS1 1AA",
                           .contact = "Ann Smith", .charge_code = "STD", .tax_code = "ZERO", .billing1 = "PO Box 7"});
        Add_Billed_Client({.id = 2, .name = "Beta", .address = "2 Low Road", .tax_code = "NONE"});
        Add_Project(10, 1, "Harbour Bridge");
        Log_On();
        // The window is a member and so exists before SetUp runs. Loading it waits until the rates
        // and clients are stored and the user is logged on.
        window_.Load();
        window_.show();
    }

    // Picks the client of that name through the pick list.
    void Pick(const QString& name) {
        // The name is captured by value because the handler is kept by the driver and runs later,
        // when the button opens the pick list.
        driver_.On("frmSelect", [name](ui::Form& f) {
            ui::test::Retype(Control<ui::TextBox>(f, "txtFilter"), name);
            Press_Button(f, "cmdRefresh");
            Press_Button(f, "cmdOK");
        });
        Press_Button(window_, "cmdSelectClient");
    }
    template <class T>
    T& W(const char* name) { return Control<T>(window_, name); }

    frmClients window_;
};

TEST_P(Client_Window, ItOpensWithNoClientThenShowsThePickedOne) {
    EXPECT_EQ(window_.Caption(), "Client Detail (No Client Selected)");
    EXPECT_FALSE(W<QPushButton>("cmdCharging").isEnabled());
    EXPECT_FALSE(W<QPushButton>("cmdCopyDetails").isEnabled());
    EXPECT_FALSE(W<QPushButton>("cmdFindChargeCode").isEnabled()) << "nothing to write to before a record";
    EXPECT_FALSE(W<ui::OptionButton>("optDailyRate").isEnabled());
    EXPECT_TRUE(W<ui::MultiLine_TextBox>("txtBillingAddress").Locked());
    EXPECT_EQ(W<ui::ComboBox>("cboSummaryLevel").ListCount(), 0);

    Pick("Acme");
    EXPECT_EQ(window_.Caption(), "Client Detail: Acme");
    EXPECT_EQ(window_.ClientID(), 1);
    EXPECT_EQ(W<ui::TextBox>("txtClientName").Text(), "Acme");
    // The box shows the postal code as the last line of the address although the record holds it
    // apart. Copying to the billing details has to take it off again.
    EXPECT_EQ(W<ui::MultiLine_TextBox>("txtClientAddress").Text(), "1 High Street\r\nLeeds\r\nLS1 1AA");
    EXPECT_EQ(W<ui::MultiLine_TextBox>("txtBillingAddress").Text(), "PO Box 7");
    EXPECT_EQ(W<ui::TextBox>("txtInititalBalance").Text(), "0.00");
    EXPECT_TRUE(W<ui::OptionButton>("optChargeCode").Value());
    EXPECT_EQ(W<ui::TextBox>("txtChargeCode").Text(), "STD");
    EXPECT_EQ(W<ui::TextBox>("txtChargeCodeDescription").Text(), "Standard rate");
    EXPECT_EQ(W<ui::TextBox>("txtChargeCodeValue").Text(), "80.00");
    EXPECT_EQ(W<ui::TextBox>("txtChargeCode").toolTip(), "Code: STD");
    EXPECT_TRUE(W<QPushButton>("cmdFindChargeCode").isEnabled());
    EXPECT_EQ(W<ui::ComboBox>("cboSummaryLevel").ListCount(), 4);
    EXPECT_FALSE(W<ui::MultiLine_TextBox>("txtBillingAddress").Locked());
    // Filling the boxes changes their text just as typing does. If that counted as an edit, the
    // next pick would ask about unsaved changes that nobody made.
    EXPECT_FALSE(window_.ChangesPending()) << "showing a client is no edit";
}

TEST_P(Client_Window, TheTaxEntryIsChosenByCodeTheLastMatchWinning) {
    // A second active rate under the code, as an edited list may hold.
    auto again = md::gcolTaxRates->New_Rate(vb::Variant(""));
    again->Code = "ZERO";
    again->Description = "Zero, again";
    Pick("Acme");
    auto& tax = W<ui::ComboBox>("cboTax");
    ASSERT_EQ(tax.ListCount(), 3);
    EXPECT_EQ(tax.Text(), "Zero, again");
    Pick("Beta");
    // Showing a second client must not append the rates again, which would make six entries, nor
    // leave Acme's choice selected.
    EXPECT_EQ(tax.ListCount(), 3) << "each active rate once";
    EXPECT_EQ(tax.ListIndex(), -1) << "no rate has the code NONE";
}

// A missing charge code is read as charging by the day. The day's hours then can be edited, and
// the search for a charge code is switched off because it would have nothing to fill.
TEST_P(Client_Window, AClientWithoutAChargeCodeIsShownByDailyRateAndADayOfNoMinutes) {
    Pick("Beta");
    EXPECT_TRUE(W<ui::OptionButton>("optDailyRate").Value());
    EXPECT_EQ(W<ui::TextBox>("txtDayHours").Text(), "00:00");
    EXPECT_FALSE(W<ui::TextBox>("txtDayHours").Locked());
    EXPECT_FALSE(W<QPushButton>("cmdFindChargeCode").isEnabled());
}

TEST_P(Client_Window, SixTypedLinesReachTheFiveAddressLines) {
    Pick("Acme");
    auto& address = W<ui::MultiLine_TextBox>("txtBillingAddress");
    ui::test::Retype(address, "");
    for (const char* line : {"Unit 4", "Mill Yard", "Kirkstall", "Leeds", "West Yorkshire", "England"}) {
        // Return comes between the lines, so the first one must go without it. "Unit 4" is the one
        // line that starts with U.
        if (*line != 'U') ui::test::Press(address, Qt::Key_Return);
        QTest::keyClicks(&address, line);
    }
    const auto& record = *window_.SelectedClient();
    EXPECT_EQ(record.BillingAddress1, "Unit 4");
    EXPECT_EQ(record.BillingAddress2, "Mill Yard");
    EXPECT_EQ(record.BillingAddress3, "Kirkstall");
    EXPECT_EQ(record.BillingAddress4, "Leeds");
    // Four lines go to the first four fields and the fifth takes whatever is left, with the break
    // still in it, so no typed line is lost.
    EXPECT_EQ(record.BillingAddress5, "West Yorkshire\r\nEngland");
    EXPECT_TRUE(window_.ChangesPending());
}

TEST_P(Client_Window, CopyToBillingDetailsTakesTheAddressWithoutThePostalCode) {
    Pick("Acme");
    Press_Button(window_, "cmdCopyDetails");
    // The client's box ends in "LS1 1AA". Cutting the code off leaves the break before it, hence
    // the trailing CR and LF; the code itself goes to its own box.
    EXPECT_EQ(W<ui::MultiLine_TextBox>("txtBillingAddress").Text(), "1 High Street\r\nLeeds\r\n");
    EXPECT_EQ(W<ui::TextBox>("txtBillingPostcode").Text(), "LS1 1AA");
    EXPECT_EQ(W<ui::TextBox>("txtBillingContact").Text(), "Ann Smith");
    EXPECT_EQ(window_.SelectedClient()->BillingAddress1, "1 High Street");
    EXPECT_EQ(window_.SelectedClient()->BillingAddress2, "Leeds");

    // Pick presses the select button itself, so the answer to the unsaved-changes question has to
    // be waiting before it.
    boxes_.Queue(vb::vbNo);  // the copy is an edit: the next pick asks
    Pick("Beta");  // no postal code: the whole address
    Press_Button(window_, "cmdCopyDetails");
    EXPECT_EQ(W<ui::MultiLine_TextBox>("txtBillingAddress").Text(), "2 Low Road\r\n");
}

TEST_P(Client_Window, AnEditEnablesApplyAndANewPickAsksCancelKeepingTheClient) {
    Pick("Acme");
    QTest::keyClicks(&W<ui::MultiLine_TextBox>("txtBillingAddress"), " 9");
    EXPECT_TRUE(window_.ChangesPending());
    // Apply leaves the pending mark in place, so the question below still appears after it.
    Press_Button(window_, "cmdApply");  // no action of its own
    EXPECT_TRUE(window_.ChangesPending());
    boxes_.Queue(vb::vbCancel);
    // The earlier pick opened frmSelect, so the record of shown windows is emptied before the
    // press whose effect is checked.
    driver_.Clear();
    Press_Button(window_, "cmdSelectClient");
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().title, "Client Detail: Acme");
    EXPECT_NE(boxes_.Last().prompt.find("There are unsaved changes"), std::string::npos);
    EXPECT_TRUE(driver_.Shown().isEmpty()) << "no pick list after Cancel";
    EXPECT_EQ(window_.ClientID(), 1);
    // One line without a break is the fifth line, as the address split has it.
    EXPECT_EQ(window_.SelectedClient()->BillingAddress5, W<ui::MultiLine_TextBox>("txtBillingAddress").Text().trimmed().toStdString());

    // Yes goes on to the pick list just as No does, and the newly shown client starts without a
    // pending mark.
    boxes_.Queue(vb::vbYes);  // Yes only clears the mark, then picks
    Pick("Beta");
    EXPECT_EQ(window_.ClientID(), 2);
    EXPECT_FALSE(window_.ChangesPending());
}

TEST_P(Client_Window, ACancelledPickKeepsTheClientAndTheChargeSetUpOpensForIt) {
    Pick("Acme");
    driver_.On("frmSelect", [](ui::Form& f) { Press_Button(f, "cmdCancel"); });
    Press_Button(window_, "cmdSelectClient");
    EXPECT_EQ(window_.ClientID(), 1);
    EXPECT_EQ(window_.Caption(), "Client Detail: Acme");
    // The texts are read while the window is open and checked after it has closed. Capturing by
    // reference is fine here because the press returns only after the handler has run.
    QString setup_caption;
    QString project;
    driver_.On("frmChargeSetup", [&](ui::Form& f) {
        setup_caption = f.Caption();
        project = Control<ui::ComboBox>(f, "cboProject").List(0);
        Press_Button(f, "Cancel");
    });
    Press_Button(window_, "cmdCharging");
    EXPECT_EQ(setup_caption, "Charge Setup - Acme");
    EXPECT_EQ(project, "Harbour Bridge");
}

TEST_P(Client_Window, ABalanceThatIsNoNumberIsReportedAndTheRecordKeepsItsValue) {
    Pick("Acme");
    auto& balance = W<ui::TextBox>("txtInititalBalance");
    ui::test::Retype(balance, "12.5");
    EXPECT_EQ(window_.SelectedClient()->InitialBalance, vb::CCur(vb::Variant(12.5)));
    // The conversion fails as a whole, so the record keeps the last good amount, 12.5, while the
    // box goes on showing "12x". The two differ until the text is a number again.
    balance.selectAll();
    balance.insert("12x");  // as pasted: the key filter sees nothing
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().title, "Application Error");
    EXPECT_NE(boxes_.Last().prompt.find("frmClients txtInititalBalance_Change: 13 - "), std::string::npos)
        << boxes_.Last().prompt;
    EXPECT_EQ(window_.SelectedClient()->InitialBalance, vb::CCur(vb::Variant(12.5)));
    // The letter is dropped before it reaches the text, so no change handler runs and "12x" stays
    // as it was.
    ui::test::Type(balance, "a");  // swallowed by the key filter
    EXPECT_EQ(balance.Text(), "12x");
}

TEST_P(Client_Window, OkAndCancelCloseWithoutAQuestion) {
    // The edit makes the test meaningful: with a change pending, a new pick would ask, but these
    // two buttons must not.
    Pick("Acme");
    QTest::keyClicks(&W<ui::MultiLine_TextBox>("txtBillingAddress"), "!");
    for (const char* button : {"cmdOK", "cmdCancel"}) {
        // The first button hides the window, so it is shown again before the second is tried;
        // otherwise isHidden() would be true without Cancel doing anything.
        window_.show();
        Press_Button(window_, button);
        EXPECT_TRUE(window_.isHidden()) << button;
    }
    EXPECT_EQ(boxes_.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Client_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// The invoice schedule's options lock and unlock their inputs.
TEST(Invoice_Schedule, EachOptionUnlocksItsOwnInputs) {
    QX_Billing::frmInvoiceSchedule w;
    w.show();
    auto& balance = Control<ui::TextBox>(w, "txtBalance");
    auto& period = Control<ui::ComboBox>(w, "cboPeriodType");
    auto& day = Control<ui::TextBox>(w, "txtDay");
    for (const char* option : {"optPeriod", "optBalance", "optEndProject", "optEndPhase", "optEndTask"})
        EXPECT_FALSE(Control<ui::OptionButton>(w, option).Value()) << "none chosen at first";
    const struct {
        const char* option;
        bool balance_locked, period_enabled;
    } cases[] = {{"optBalance", false, false}, {"optEndTask", true, false}, {"optPeriod", true, true}};
    // The cases share one window and their order matters. optEndTask must lock the balance that
    // optBalance has just unlocked, and optPeriod comes last so that the period list is enabled
    // for the steps after the loop.
    for (const auto& c : cases) {
        ui::test::Click(Control<ui::OptionButton>(w, c.option));
        EXPECT_EQ(balance.Locked(), c.balance_locked) << c.option;
        EXPECT_EQ(period.isEnabled(), c.period_enabled) << c.option;
    }
    // The day is tied to the period type and not to the option alone: "End of Month" needs no day
    // and keeps it locked, while "On Day" opens it.
    period.ListIndex(0);  // "End of Month"
    EXPECT_TRUE(day.Locked());
    period.Text("On Day");
    EXPECT_FALSE(day.Locked());
    EXPECT_EQ(w.Caption(), "Invoice Schedule Setup");
}

}  // namespace

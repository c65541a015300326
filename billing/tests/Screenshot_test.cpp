// The client billing window showing a client, the charge-code window and
// the tax-rate window on realistic rows.  With HV_SCREENSHOTS naming a
// folder they are saved there as billing-client.png, billing-charge-codes.png
// and billing-tax-rates.png (docs/screenshots/ in the project).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>

#include "Billing_Window_Fixture.h"
#include "billing/frmChargeCodes.h"
#include "billing/frmClients.h"
#include "billing/frmTaxRateSetup.h"
#include "ui/FlexGrid.h"
#include "ui/TextBox.h"

namespace {

using billing_test::Control;
using billing_test::D;

// Fills the tables with enough rows to make the pictures look like real use, then logs on; the
// test reads its row counts from these numbers.
class Billing_Pictures : public billing_test::Billing_Window_Test {
protected:
    void SetUp() override {
        Billing_Window_Test::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be checked here before any row is added.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Charge("ADV", D(2023, 4, 1), 110, "Advisory work");
        Add_Charge("ADV", D(2024, 4, 1), 120, "Advisory work");
        Add_Charge("JNR", D(2024, 1, 1), 55, "Junior staff");
        Add_Charge("SNR", D(2022, 1, 1), 85, "Senior staff");
        Add_Charge("SNR", D(2023, 1, 1), 90, "Senior staff");
        Add_Charge("SNR", D(2024, 1, 1), 95, "Senior staff");
        Add_Charge("TRV", D(2024, 1, 1), 35, "Travel time", 0);
        Add_Tax(1, "EXM", D(2011, 1, 1), 0, "Exempt");
        Add_Tax(2, "RED", D(2011, 1, 1), 0.05, "Reduced rate");
        Add_Tax(3, "VAT", D(2008, 12, 1), 0.15, "Standard rate");
        Add_Tax(4, "VAT", D(2010, 1, 1), 0.175, "Standard rate");
        Add_Tax(5, "VAT", D(2011, 1, 4), 0.2, "Standard rate");
        Add_Billed_Client({.id = 1, .name = "Harbour Authority", .address = "Harbour Office\r\nQuay Street\r\nWhitby",
                           .postcode = "YO21 1DH", .contact = "Margaret Hale", .charge_code = "SNR",
                           .tax_code = "VAT", .billing1 = "Accounts Payable", .billing2 = "Harbour Office"});
        // Comes last, so all the rows above are in the database before the logon runs.
        Log_On();
    }
    static void Save(QWidget& w, const char* name) {
        // With the variable unset or empty nothing is written, and the test still checks the
        // windows. When it is set, a picture that can't be saved fails the test but doesn't end
        // it.
        if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder) {
            // Lets pending layout and painting finish, so the grab shows the window as it now
            // stands.
            QCoreApplication::processEvents();
            EXPECT_TRUE(w.grab().save(QString::fromUtf8(folder) + "/" + name));
        }
    }
};

TEST_P(Billing_Pictures, TheClientTheChargeCodesAndTheTaxRates) {
    // Each engine would write the same three file names, so only the "file" run goes on and the
    // others can't overwrite its pictures.
    if (GetParam() != "file") GTEST_SKIP() << "one set of pictures";
    QX_Billing::frmClients clients;
    clients.Show_Modeless();
    // Set before the button is pressed, since the selection window opens inside that press. SetUp
    // adds a single client, so OK with no further picking can only bring back Harbour Authority.
    driver_.On("frmSelect", [](ui::Form& f) { Press_Button(f, "cmdOK"); });
    Press_Button(clients, "cmdSelectClient");
    EXPECT_EQ(clients.Caption(), "Client Detail: Harbour Authority");
    // The client was added without these two values; they are typed into the window for the
    // picture and nothing here saves them.
    Control<ui::TextBox>(clients, "txtBillingContact").Text("Accounts team");
    Control<ui::TextBox>(clients, "txtBillingEmail").Text("accounts@harbour.example");
    Save(clients, "billing-client.png");

    QX_Billing::frmChargeCodes codes;
    codes.Show_Modeless();
    // One row more than the seven charges added in SetUp: each dated rate has its own row, even
    // where the code repeats.
    EXPECT_EQ(Control<ui::FlexGrid>(codes, "vflxRates").Rows(), 8);
    // Row must accept the selection before the picture is taken; a refusal ends the test here.
    ASSERT_TRUE(Control<ui::FlexGrid>(codes, "vflxRates").Row(6));
    Save(codes, "billing-charge-codes.png");

    QX_Billing::frmTaxRateSetup taxes;
    taxes.Show_Modeless();
    ASSERT_TRUE(Control<ui::FlexGrid>(taxes, "vflxRates").Row(5));
    Save(taxes, "billing-tax-rates.png");
}

INSTANTIATE_TEST_SUITE_P(Engines, Billing_Pictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

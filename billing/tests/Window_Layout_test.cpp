// Every billing window at its designed size, on both engines, with a client,
// charge codes and tax rates in its lists: the layout check must find no cut
// text, no overlapping controls, nothing outside its parent, no literal "&"
// and no heading wider than its column.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "Billing_Window_Fixture.h"
#include "billing/frmAdjustmentDetail.h"
#include "billing/frmChargeCodes.h"
#include "billing/frmChargeDetail.h"
#include "billing/frmChargeSetup.h"
#include "billing/frmClients.h"
#include "billing/frmEntryChoice.h"
#include "billing/frmInvoiceDetail.h"
#include "billing/frmInvoiceSchedule.h"
#include "billing/frmInvoices.h"
#include "billing/frmLogin.h"
#include "billing/frmQuickView.h"
#include "billing/frmSelect.h"
#include "billing/frmTaxRateSetup.h"
#include "billing/frmWorking.h"
#include "ui/Form.h"
#include "ui/tests/Layout_Check.h"

namespace {

using billing_test::D;
using namespace QX_Billing;

// Supplies rows for the windows that list data, because an empty list would give the layout check
// no text to measure.
class Billing_Layout : public billing_test::Billing_Window_Test {
protected:
    void SetUp() override {
        Billing_Window_Test::SetUp();
        // Stops here when the base set-up skipped or failed, as there may then be no database to
        // add rows to.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Charge("ADV", D(2023, 4, 1), 110, "Advisory work");
        Add_Charge("ADV", D(2024, 4, 1), 120, "Advisory work");
        Add_Charge("SNR", D(2024, 1, 1), 95, "Senior staff");
        Add_Tax(1, "VAT", D(2010, 1, 1), 0.175, "Standard rate");
        Add_Tax(2, "VAT", D(2011, 1, 4), 0.2, "Standard rate");
        Add_Billed_Client({.id = 1, .name = "Harbour Authority", .address = "Harbour Office\r\nQuay Street",
                           .postcode = "YO21 1DH", .contact = "Margaret Hale", .charge_code = "SNR",
                           .tax_code = "VAT"});
        Add_Project(10, 1, "Quay Repairs");
        Log_On();
    }

    // Returns one indented line for each fault, or an empty text when the layout is good. The wait
    // for the window lasts at most a second and its result is ignored, so a window slow to appear
    // is still measured.
    static std::string Faults(ui::Form& window) {
        window.Show_Modeless();
        (void)QTest::qWaitForWindowExposed(&window, 1000);
        // Runs the outstanding layout and paint events first; otherwise the check could measure
        // controls before they reach their final places.
        QCoreApplication::processEvents();
        std::string all;
        for (const std::string& fault : ui::test::Layout_Faults(window)) all += "\n  " + fault;
        // Taken off the screen before returning, so it can't cover or disturb the next window.
        window.hide();
        return all;
    }
};

TEST_P(Billing_Layout, EveryWindowShowsItsWholeTextAtItsDesignedSize) {
    // Each entry holds a function, not a window, so nothing is built until the loop reaches it,
    // after the logon in SetUp. The name serves only to say which window failed.
    const struct {
        const char* name;
        std::function<std::unique_ptr<ui::Form>()> open;
    } windows[] = {
        {"frmLogin", [] { return std::make_unique<frmLogin>(); }},
        {"frmEntryChoice", [] { return std::make_unique<frmEntryChoice>(); }},
        {"frmClients", [] { return std::make_unique<frmClients>(); }},
        {"frmSelect", [] { return std::make_unique<frmSelect>(); }},
        {"frmChargeCodes", [] { return std::make_unique<frmChargeCodes>(); }},
        {"frmTaxRateSetup", [] { return std::make_unique<frmTaxRateSetup>(); }},
        {"frmChargeSetup",
         []() -> std::unique_ptr<ui::Form> {
             // This window is given a client before it is shown: Load runs first, then Setup with
             // the number and name of the client added in SetUp.
             auto w = std::make_unique<frmChargeSetup>();
             w->Load();
             std::int32_t id = 1;
             std::string name = "Harbour Authority";
             w->Setup(id, name);
             return w;
         }},
        {"frmChargeDetail", [] { return std::make_unique<frmChargeDetail>(); }},
        {"frmInvoiceSchedule", [] { return std::make_unique<frmInvoiceSchedule>(); }},
        {"frmInvoices", [] { return std::make_unique<frmInvoices>(); }},
        {"frmInvoiceDetail", [] { return std::make_unique<frmInvoiceDetail>(); }},
        {"frmAdjustmentDetail", [] { return std::make_unique<frmAdjustmentDetail>(); }},
        {"frmQuickView", [] { return std::make_unique<frmQuickView>(); }},
        {"frmWorking", [] { return std::make_unique<frmWorking>(); }},
    };
    // The window lives for one turn of the loop. A fault is recorded without stopping, so a single
    // run reports every faulty window, each name followed by its list of faults.
    for (const auto& w : windows) {
        std::unique_ptr<ui::Form> window = w.open();
        const std::string faults = Faults(*window);
        EXPECT_TRUE(faults.empty()) << w.name << faults;
    }
}

// Goes through the whole list of windows once per engine, since the rows they show are read from
// that engine's database.
INSTANTIATE_TEST_SUITE_P(Engines, Billing_Layout, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Every window of the billing host at its designed size, on both engines,
// over a few clients, charge codes and tax rates: the layout check must
// find no cut text, no overlapping controls, nothing outside its parent,
// no literal "&" and no heading wider than its column.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
#include "ui/tests/Layout_Check.h"

namespace {

using billing_test::D;

// Windows whose faults are still being mended: their faults are printed
// and the case is skipped.  Each window leaves this list as it is mended;
// the list is empty when every window fits.
const std::set<std::string> kPending_Mends = {
};

// Overlaps the windows' own designs make on purpose.
const std::vector<ui::test::Deliberate_Overlap> kDeliberate_Overlaps = {
};

template <class W>
std::unique_ptr<ui::Form> Make() {
    return std::make_unique<W>();
}

const std::vector<std::pair<std::string, std::function<std::unique_ptr<ui::Form>()>>>& Windows() {
    using namespace QX_Billing;
    static const std::vector<std::pair<std::string, std::function<std::unique_ptr<ui::Form>()>>> windows = {
        {"frmAdjustmentDetail", Make<frmAdjustmentDetail>}, {"frmChargeCodes", Make<frmChargeCodes>},
        {"frmChargeDetail", Make<frmChargeDetail>},         {"frmChargeSetup", Make<frmChargeSetup>},
        {"frmClients", Make<frmClients>},                   {"frmEntryChoice", Make<frmEntryChoice>},
        {"frmInvoiceDetail", Make<frmInvoiceDetail>},       {"frmInvoiceSchedule", Make<frmInvoiceSchedule>},
        {"frmInvoices", Make<frmInvoices>},                 {"frmLogin", Make<frmLogin>},
        {"frmQuickView", Make<frmQuickView>},               {"frmSelect", Make<frmSelect>},
        {"frmTaxRateSetup", Make<frmTaxRateSetup>},         {"frmWorking", Make<frmWorking>},
    };
    return windows;
}

// "<window> <engine>" for every window and engine.
std::vector<std::string> Cases() {
    std::vector<std::string> names;
    for (const auto& [name, make] : Windows()) names.push_back(name);
    return hv::test::Cases_On_Every_Engine(names);
}

class Billing_Layout : public billing_test::Billing_Window_Test {
protected:
    std::string Engine_Param() const override { return hv::test::Case_Engine(GetParam()); }
    std::string Window_Name() const { return hv::test::Case_Name(GetParam()); }

    void SetUp() override {
        Billing_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Charge("ADV", D(2024, 4, 1), 120, "Advisory work");
        Add_Charge("SNR", D(2023, 1, 1), 90, "Senior staff");
        Add_Charge("SNR", D(2024, 1, 1), 95, "Senior staff");
        Add_Tax(1, "EXM", D(2011, 1, 1), 0, "Exempt");
        Add_Tax(2, "VAT", D(2011, 1, 4), 0.2, "Standard rate");
        Add_Billed_Client({.id = 1, .name = "Harbour Authority", .address = "Harbour Office\r\nQuay Street\r\nWhitby",
                           .postcode = "YO21 1DH", .contact = "Margaret Hale", .charge_code = "SNR",
                           .tax_code = "VAT", .billing1 = "Accounts Payable", .billing2 = "Harbour Office"});
        Add_Billed_Client({.id = 2, .name = "Acme Holdings", .charge_code = "ADV", .tax_code = "EXM"});
        Log_On();
    }
};

TEST_P(Billing_Layout, EveryTextFitsAtTheDesignedSize) {
    std::unique_ptr<ui::Form> window;
    for (const auto& [name, make] : Windows())
        if (name == Window_Name()) window = make();
    ASSERT_TRUE(window);
    window->Show_Modeless();
    if (!window->isVisible()) GTEST_SKIP() << Window_Name() << " closed itself on opening";
    ui::test::Expect_Window_Fits(*window, Window_Name(), kPending_Mends.count(Window_Name()) != 0, kDeliberate_Overlaps,
                                 "billing-");
}

INSTANTIATE_TEST_SUITE_P(Windows, Billing_Layout, ::testing::ValuesIn(Cases()),
                         hv::test::Case_Test_Name);

}  // namespace

// The billing windows' fixture: the billing database of Billing_Db_Test
// with a few clients, charge codes and tax rates, the module's shared
// objects loaded as after a logon, and a modal driver acting as the user.
#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include <string>

#include "Billing_Fixture.h"
#include "billing/mdHVBilling.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "ui/StatusBar.h"
#include "ui/tests/Window_Test_Kit.h"

namespace billing_test {

using ui::test::Control;

class Billing_Window_Test : public Billing_Db_Test {
protected:
    // The shared objects, read from what the test has seeded, and a user.
    void Log_On() {
        QX_Billing::mdHVBilling::glngUserID = 1;
        QX_Billing::mdHVBilling::gLoad_Globals();
    }

    // A client with its address, contact and billing row.
    struct Client {
        long id;
        std::string name;
        std::string address = "";
        std::string postcode = "";
        std::string contact = "";
        std::string charge_code = "";
        std::string tax_code = "";
        std::string billing1 = "";
        std::string billing2 = "";
    };
    void Add_Billed_Client(const Client& c) {
        Insert("tblClients", {{"ClientID", c.id}, {"ClientName", c.name}, {"Active", "1"},
                              {"ClientAddress", c.address}, {"PostCode", c.postcode}, {"ContactName", c.contact},
                              {"ContactEmail", c.contact.empty() ? "" : "office@example.com"},
                              {"ContactTelNo", c.contact.empty() ? "" : "0113 496 0000"}});
        Insert("tblClientBilling", {{"ClientID", c.id}, {"BillingAddress1", c.billing1},
                                    {"BillingAddress2", c.billing2}, {"ChargeCode", c.charge_code},
                                    {"TaxCode", c.tax_code}, {"CurrencySymbol", "£"}});
    }

    static void Press_Button(QWidget& window, const char* name) { Control<QAbstractButton>(window, name).click(); }
    static std::string Status(QWidget& window) {
        return Control<ui::StatusBar>(window, "stbStatus").Panel_Text(1).toStdString();
    }

    ui::Modal_Driver driver_;
};

}  // namespace billing_test

// hvbilling's work.  The entry points trap nothing, so an error of a
// window reaches here and is reported as the module reports its own; the
// program then ends normally.
#include "billing/Billing_Host.h"

#include <iostream>

#include "billing/Billing_Controls.h"
#include "billing/clsBillingServices.h"
#include "billing/frmEntryChoice.h"

namespace QX_Billing::Billing_Host {

int Run(const QStringList& arguments) {
    std::string entry = arguments.isEmpty() ? std::string() : arguments.front().toStdString();
    if (arguments.size() > 1 || (!entry.empty() && entry != "clients" && entry != "charge-codes" && entry != "tax-rates")) {
        std::cerr << "usage: hvbilling [clients | charge-codes | tax-rates]" << std::endl;
        return kUsage;
    }
    clsBillingServices services;
    if (!services.Logon()) return kNo_Logon;
    if (entry.empty()) {
        frmEntryChoice choice;
        choice.Show_Modal();
        entry = choice.Choice();
        choice.Unload();
        if (entry.empty()) return kOK;
    }
    controls::Trap("hvbilling", entry.c_str(), [&] {
        if (entry == "clients") services.Client_Maintenace();
        else if (entry == "charge-codes") services.Charge_Code_Maintenace();
        else services.Tax_Rate_Maintenace();
    });
    return kOK;
}

}  // namespace QX_Billing::Billing_Host

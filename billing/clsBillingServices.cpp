// clsBillingServices: logon and hand-over.  Errors are reported through
// HandleError and turn into False; the window entry points trap nothing.
#include "billing/clsBillingServices.h"

#include <exception>

#include "billing/clsChargeCode.h"
#include "billing/frmChargeCodes.h"
#include "billing/frmClients.h"
#include "billing/frmLogin.h"
#include "billing/frmTaxRateSetup.h"
#include "billing/mdHVBilling.h"
#include "billing/modGen.h"
#include "vb/Error.h"

namespace QX_Billing {

namespace {

constexpr const char* kObject_Name = "clsBillingServices";

bool Logged_On() { return mdHVBilling::glngUserID != 0; }

// Reports whatever the call raised under the member's name.
void Report(const char* procedure) {
    try {
        throw;
    } catch (const vb::Error& e) {
        modGen::HandleError(kObject_Name, procedure, e.number, e.description);
    } catch (const std::exception& e) {
        modGen::HandleError(kObject_Name, procedure, vb::vbErrInvalidProcedureCall, e.what());
    }
}

}  // namespace

bool clsBillingServices::Logon() {
    std::unique_ptr<frmLogin> login;
    try {
        mdHVBilling::gCreateDBConnection();
        login = std::make_unique<frmLogin>();
        login->Show_Modal();
        const bool logged_on = login->Canceled() ? false : login->LoggedOn();
        login->Unload();
        login.reset();
        if (logged_on) mdHVBilling::gLoad_Globals();
        return logged_on;
    } catch (...) {
        if (login) login->Unload();
        Report("Logon");
        return false;
    }
}

bool clsBillingServices::Initialise(std::int32_t& plngUserID, std::shared_ptr<ado::Connection>& pobjADOCon) {
    try {
        mdHVBilling::gobjADOCon = pobjADOCon;
        mdHVBilling::gintDatabaseKind = pobjADOCon ? mdHVBilling::Database_Kind_Of(*pobjADOCon) : 2;
        mdHVBilling::glngUserID = plngUserID;
        mdHVBilling::gLoad_Globals();
        return true;
    } catch (...) {
        Report("Initialise");
        return false;
    }
}

// The window entry points act only while a user is logged on, and trap
// nothing: an error reaches the host as the call's error.
namespace {

template <class Window>
void Show_And_Unload(Window& window) {
    window.Show_Modal();
    window.Unload();
}

}  // namespace

bool clsBillingServices::Client_Maintenace(std::int32_t* /*plngClientID*/) {
    if (!Logged_On()) return false;
    frmClients window;
    Show_And_Unload(window);
    return false;
}

bool clsBillingServices::Charge_Code_Maintenace() {
    if (!Logged_On()) return false;
    frmChargeCodes window;
    Show_And_Unload(window);
    return false;
}

bool clsBillingServices::Charge_Code_Find(std::shared_ptr<clsChargeCode>& chosen) {
    if (!Logged_On()) return false;
    chosen.reset();
    frmChargeCodes window;
    window.AllowMaintenace(false);
    window.Show_Modal();
    chosen = window.SelectedChargeCode();
    window.Unload();
    return chosen != nullptr;
}

bool clsBillingServices::Tax_Rate_Maintenace() {
    if (!Logged_On()) return false;
    frmTaxRateSetup window;
    Show_And_Unload(window);
    return false;
}

}  // namespace QX_Billing

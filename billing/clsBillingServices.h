// clsBillingServices: the billing module's published entry class.  A host
// logs the user on (the module's own logon window) or hands over its
// connection and user id, then opens the module's windows through the
// entry points.  Every instance works on the one module state.
#pragma once

#include <cstdint>
#include <memory>

#include "ado/Connection.h"

namespace QX_Billing {

class clsChargeCode;

class clsBillingServices {
public:
    // Opens the module's connection, shows the logon window and, after a
    // successful logon, loads the shared objects.  True when a user logged on.
    bool Logon();
    // Takes over the host's connection (of any engine) and user id and
    // loads the shared objects.
    bool Initialise(std::int32_t& plngUserID, std::shared_ptr<ado::Connection>& pobjADOCon);
    // The window entry points, spelt as published.  They act only while a
    // user is logged on: each shows its window modally and unloads it.  The
    // maintenance ones always return False; Charge_Code_Find is True with
    // the picked rate.
    bool Client_Maintenace(std::int32_t* plngClientID = nullptr);
    bool Charge_Code_Maintenace();
    bool Charge_Code_Find(std::shared_ptr<clsChargeCode>& chosen);
    bool Tax_Rate_Maintenace();
};

}  // namespace QX_Billing

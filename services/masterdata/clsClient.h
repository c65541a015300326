// clsClient: one row of tblClients as it travels between the services and
// the client's windows.  Plain properties in the order of the class's
// interface; each returns exactly what was last stored.
#pragma once

#include <cstdint>
#include <string>

#include "vb/Variant.h"

class clsClient {
public:
    std::string StandardChargeCode;
    std::string StandardCostCode;
    std::string OvertimeChargeCode;
    std::string OvertimeCostCode;
    std::string Active;
    std::string ContactEmail;
    std::string ContactTelNo;
    std::string ContactName;
    std::string Email;
    std::string FaxNo;
    std::string TelNo;
    std::string Postcode;
    std::string Address;
    // Empty until the client is stored; the reads give the id's decimal text.
    vb::Variant Id;
    std::string ClientName;
    std::int32_t BudgetTime = 0;  // minutes
    double BudgetCharge = 0;
    double BudgetCost = 0;
    std::string BudgetStopIndicator;  // "Warn", "Stop" or "Future"
    std::string Budget_StopDate;
};

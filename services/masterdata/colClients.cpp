// colClients: Add builds a clsClient from its arguments, converting the
// budget time text before anything is added.
#include "services/masterdata/colClients.h"

#include "vb/Convert.h"

// Turns one client's values into a new clsClient and hands it to the list. The single conversion,
// budget time from text to number, runs before the list is touched, so a failure there leaves the
// list as it was. The other values are stored as given.
std::shared_ptr<clsClient> colClients::Add(
    const std::string& BudgetStopIndicator, double BudgetCost, double BudgetCharge, const std::string& BudgetTime,
    const std::string& ClientName, const vb::Variant& Id, const std::string& Address, const std::string& Postcode,
    const std::string& TelNo, const std::string& FaxNo, const std::string& Email, const std::string& ContactName,
    const std::string& ContactTelNo, const std::string& ContactEmail, const std::string& Active,
    const std::string& OvertimeCostCode, const std::string& OvertimeChargeCode, const std::string& StandardCostCode,
    const std::string& StandardChargeCode, const std::string& Budget_StopDate, std::string_view sKey) {
    auto client = std::make_shared<clsClient>();
    // "90" is stored as the number 90, whereas colPhases, colProjects and colTasks keep this value
    // as text.
    client->BudgetTime = vb::CLng(vb::Variant(BudgetTime));
    client->BudgetStopIndicator = BudgetStopIndicator;
    client->BudgetCost = BudgetCost;
    client->BudgetCharge = BudgetCharge;
    client->ClientName = ClientName;
    // Id does not become the key: a client with Id 12 can be looked up by "12" only if the caller
    // also passes "12" as sKey.
    client->Id = Id;
    client->Address = Address;
    client->Postcode = Postcode;
    client->TelNo = TelNo;
    client->FaxNo = FaxNo;
    client->Email = Email;
    client->ContactName = ContactName;
    client->ContactTelNo = ContactTelNo;
    client->ContactEmail = ContactEmail;
    client->Active = Active;
    client->OvertimeCostCode = OvertimeCostCode;
    client->OvertimeChargeCode = OvertimeChargeCode;
    client->StandardCostCode = StandardCostCode;
    client->StandardChargeCode = StandardChargeCode;
    client->Budget_StopDate = Budget_StopDate;
    return Append(std::move(client), sKey);
}

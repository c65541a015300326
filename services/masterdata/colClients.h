// colClients: an ordered keyed list of clsClient, as the client searches
// fill it (keyed by the client id's text).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsClient.h"
#include "vb/Variant.h"

class colClients : public Record_List<clsClient> {
public:
    // BudgetTime is the minutes as text, turned into a long: a text that is
    // no number raises the type mismatch and nothing is added.
    std::shared_ptr<clsClient> Add(const std::string& BudgetStopIndicator, double BudgetCost, double BudgetCharge,
                                   const std::string& BudgetTime, const std::string& ClientName,
                                   const vb::Variant& Id, const std::string& Address, const std::string& Postcode,
                                   const std::string& TelNo, const std::string& FaxNo, const std::string& Email,
                                   const std::string& ContactName, const std::string& ContactTelNo,
                                   const std::string& ContactEmail, const std::string& Active,
                                   const std::string& OvertimeCostCode, const std::string& OvertimeChargeCode,
                                   const std::string& StandardCostCode, const std::string& StandardChargeCode,
                                   const std::string& Budget_StopDate, std::string_view sKey = {});
};

// clsClientBillingDetail: the billing details of one client, as the data
// services read them and the client billing window shows and edits them.
// Plain properties in the order of the class's interface; nothing here
// touches the database.
#pragma once

#include <cstdint>
#include <string>

#include "vb/Variant.h"

namespace QX_Billing {

class clsClientBillingDetail {
public:
    std::string ClientPostalCode;
    std::int16_t DefaultChargeMethod = 0;
    bool DefaultBillExpense = false;
    float DayHours = 0;  // minutes of the client's billing day
    vb::Currency DefaultDailyRate{};
    std::string DefaultChargeCode;
    std::string BillingContactEmail;
    std::string BillingContactFax;
    std::string BillingContactTelephone;
    std::string BillingContactName;
    std::string ClientContactEmail;
    std::string ClientContactTelephone;
    std::string ClientContactName;
    std::string ClientContact;
    std::string ClientAddress;  // lines joined by CR LF
    std::string CurrencySymbol;
    std::int32_t InvoiceSchedule = 0;
    std::string TaxCode;
    std::string SummaryLevelCode;
    std::string ChargeMethodCode;
    vb::Currency InitialBalance{};
    std::string BillingPostalCode;
    std::string BillingAddress5;
    std::string BillingAddress4;
    std::string BillingAddress3;
    std::string BillingAddress2;
    std::string BillingAddress1;
    std::int32_t ClientID = 0;
};

}  // namespace QX_Billing

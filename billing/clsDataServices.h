// clsDataServices: the billing module's read queries, on the module's
// connection.  Answers come back as clsResults (or a billing record, or a
// text); a failure is reported through HandleError and the member returns
// what it has.  No state of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "billing/clsClientBillingDetail.h"
#include "billing/clsResults.h"

namespace QX_Billing {

class clsDataServices {
public:
    // The client's billing row from qryClientBillingDetail; nothing after
    // an error, a client without a row included.
    std::shared_ptr<clsClientBillingDetail> Customers_Get_Billing_Details(std::int32_t plngClientID);
    // The dated charges of the client's standard charge code (Code,
    // Description, Charge), newest first.
    std::shared_ptr<clsResults> Customers_Get_Charge_Code(std::int32_t plngClient);
    // Every column of the projects (or clients) whose name is like the
    // filter ("*" the wildcard, case ignored; empty: all), by name.
    std::shared_ptr<clsResults> Projects_Get_Sample(const std::string& pstrFilter);
    std::shared_ptr<clsResults> Customers_Get_Sample(const std::string& pstrFilter);
    // ClientID and ClientName of the clients like the filter, by name.
    std::shared_ptr<clsResults> Customers_Names_Get(const std::string& pstrFilter);
    // ProjectId and ProjectName of the client's active projects, by name;
    // nothing when the query fails.
    std::shared_ptr<clsResults> Projects_Get_By_ClientID(std::int32_t plngClientID);
    // The project's StandardCostCode; empty for no project or no code.
    std::string Projects_Get_Charge_Code(std::int32_t plngProjectID);
};

}  // namespace QX_Billing

// What a database the billing module opens holds: the services' whole
// schema, which describes the billing tables (charge codes and tax codes
// with one row per dated rate, the clients' billing details and the stored
// query that reads them) beside the client's.
#pragma once

#include "database/Schema.h"

namespace QX_Billing {

hvdb::Schema Billing_Schema();

}  // namespace QX_Billing

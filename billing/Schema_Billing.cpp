// The billing tables are described with the services' schema
// (services/Schema_Billing.cpp), so a first-run database has them.
#include "billing/Schema_Billing.h"

#include "services/Schema.h"

namespace QX_Billing {

hvdb::Schema Billing_Schema() { return QX_Schema(); }

}  // namespace QX_Billing

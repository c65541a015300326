// The tables the billing module reads and that belong to it: charge codes
// and tax codes with one row per dated rate, and the clients' billing
// details with the stored query that reads them.
#pragma once

#include "database/Schema.h"

namespace QX_Billing {

void Describe_Billing_Tables(hvdb::Schema& schema);

// The services' whole schema with the billing tables added: what a
// database the billing module opens holds.
hvdb::Schema Billing_Schema();

}  // namespace QX_Billing

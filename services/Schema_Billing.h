// The billing module's tables, part of the shared schema: every database
// the first run makes holds them, since the module reads them from the
// same database as the client.
#pragma once

#include "database/Schema.h"

void Describe_Billing_Tables(hvdb::Schema& schema);

// The tables of the expense services, described once as data: the claim
// lines and the nominal codes.
#pragma once

#include "database/Schema.h"

void Describe_Expense_Tables(hvdb::Schema& schema);

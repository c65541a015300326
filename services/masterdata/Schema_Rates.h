// The rate and list tables of the master data as data: charge and cost
// codes with their overrides, expense groups and categories, the last
// timesheet per user and resource, and the stored queries of the previous
// tasks, previous weeks and favourites.
#pragma once

#include "database/Schema.h"

void Describe_Rate_Tables(hvdb::Schema& schema);
void Describe_List_Tables(hvdb::Schema& schema);
// Stand-ins for tables of subsystems not built yet that these services read
// (nominal codes, favourites, instant-report profiles and field catalogue);
// each is added only when its owner has not described it.
void Describe_Masterdata_Borrowed_Tables(hvdb::Schema& schema);

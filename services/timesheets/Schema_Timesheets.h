// The tables of the timesheet services, described once as data: the week
// headers with their edit lock and sign-off columns, the week's entries,
// task completions, the timesheet print's work table and the parallel
// tables of the timesheet object model.
#pragma once

#include "database/Schema.h"

void Describe_Timesheet_Tables(hvdb::Schema& schema);

// Tables of subsystems not built yet, described only as far as the
// timesheet services read them (tblExpenses); skipped once their owner
// describes them, so this runs after every owner.
void Describe_Timesheet_Borrowed_Tables(hvdb::Schema& schema);

// The tables of the timesheet services, described once as data: the week
// headers with their edit lock and sign-off columns, the week's entries,
// task completions, the timesheet print's work table and the parallel
// tables of the timesheet object model.
#pragma once

#include "database/Schema.h"

void Describe_Timesheet_Tables(hvdb::Schema& schema);

// tblExpenses as far as the timesheet services read it, for a build
// narrowed (HV_SERVICES) to leave the expense services out; skipped when
// they describe it, so this runs after every owner.
void Describe_Timesheet_Borrowed_Tables(hvdb::Schema& schema);

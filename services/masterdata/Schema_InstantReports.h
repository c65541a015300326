// The instant reports' tables as data: the report profiles, the fields of
// each report in report order, and the field catalogue with its rows.
// Described with the master data services, which list the saved reports.
#pragma once

#include "database/Schema.h"

// Call after the tables the catalogue lists (the hierarchy, resources,
// expense categories, timesheets and expenses) are described: the custom
// field rows are added for the UDF columns those tables have.
void Describe_InstantReport_Tables(hvdb::Schema& schema);

// The fixed instant reports every database carries, as seed rows of the
// profile and report-field tables (called by the above).
void Describe_Fixed_Reports(hvdb::Schema& schema);

// The table the search service owns: tblSearchData, each resource's last
// search text and auto-search switch per kind of search window.
#pragma once

#include "database/Schema.h"

void Describe_Search_Tables(hvdb::Schema& schema);

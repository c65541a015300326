// The resource tables as data: tblResources and tblResourceGroups, with
// their names unique on the trimmed, upper-cased value.
#pragma once

#include "database/Schema.h"

void Describe_Resource_Tables(hvdb::Schema& schema);

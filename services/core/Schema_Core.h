// The tables of the core business services, described once as data, and
// the default system options row that both the schema and SystemOptions_Get
// insert.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "database/Schema.h"
#include "vb/Variant.h"

// tblUsers, tblSystemKeys, tblExportProfiles, tblSystemOptions, with seeds
// (the options row and the DBVERSION key).
void Describe_Core_Tables(hvdb::Schema& schema);


// Column and value of the default options row, in insertion order.
const std::vector<std::pair<std::string, vb::Variant>>& Default_System_Options_Row();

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
// (the options row, the DBVERSION key, the export profiles and the key
// that records them).
void Describe_Core_Tables(hvdb::Schema& schema);

// The export profiles a database carries, as seed rows.
void Describe_Export_Profiles(hvdb::Schema& schema);

// The system key that records which set of default rows (export profiles,
// fixed instant reports) a database was given; a database without it has
// none.  The launcher's patch adds the set to such a database once.
inline constexpr const char* kDefault_Rows_Key = "DEFAULTROWS";
inline constexpr const char* kDefault_Rows_Level = "1";


// Column and value of the default options row, in insertion order.
const std::vector<std::pair<std::string, vb::Variant>>& Default_System_Options_Row();

// The tables of the administration half of the core services: the user's
// resources and groups, form and report permissions, data permissions,
// working-time settings and the audit configuration and trail, with the
// seed rows the client needs (its permission keys, the audit actions).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "database/Schema.h"
#include "vb/Variant.h"

void Describe_Admin_Tables(hvdb::Schema& schema);

// The system default working-time row, in insertion order; the schema
// seeds it and Default_TimeSettings_Get puts it back when the table is empty.
const std::vector<std::pair<std::string, vb::Variant>>& Default_Time_Setting_Row();

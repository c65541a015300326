// The whole schema of the business-services library: every subsystem's
// tables, seed rows and stored queries, in one description that
// hvdb::Create_Database renders for the file database and the server.
#pragma once

#include "database/Schema.h"

hvdb::Schema QX_Schema();

// The tables of the project hierarchy (clients, projects, phases, tasks),
// described once as data for hvdb::Create_Database.
#pragma once

#include "database/Schema.h"

// tblClients, tblProjects, tblPhases, tblTasks with their unique name keys.
void Describe_Hierarchy_Tables(hvdb::Schema& schema);

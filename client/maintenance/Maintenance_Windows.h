// The project hierarchy maintenance windows' registration with the window
// catalogue: the client, project and clone windows.
#pragma once

namespace Maintenance_Windows {

void Register();

}  // namespace Maintenance_Windows

// The project hierarchy maintenance windows' registration with the window
// catalogue: the client, project, phase and task windows and the clone
// dialog.
#pragma once

namespace Maintenance_Windows {

void Register();

}  // namespace Maintenance_Windows

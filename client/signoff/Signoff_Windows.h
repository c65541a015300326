// The sign-off windows' registration with the window catalogue.
#pragma once

namespace Signoff_Windows {

void Register();

}  // namespace Signoff_Windows

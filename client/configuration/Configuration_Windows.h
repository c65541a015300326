// The configuration windows' registration with the window catalogue.
#pragma once

namespace Configuration_Windows {

void Register();

}  // namespace Configuration_Windows

// The report windows' registration with the window catalogue.
#pragma once

namespace Reports_Windows {

void Register();

}  // namespace Reports_Windows

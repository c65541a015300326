// The resource windows' registration with the window catalogue.
#pragma once

namespace Resources_Windows {

void Register();

}  // namespace Resources_Windows

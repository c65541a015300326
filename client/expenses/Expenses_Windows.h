// The expense windows' registration with the window catalogue.
#pragma once

namespace Expenses_Windows {

void Register();

}  // namespace Expenses_Windows

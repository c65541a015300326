// The instant-report windows' registration with the window catalogue.
#pragma once

namespace InstantReports_Windows {

void Register();

}  // namespace InstantReports_Windows

// Every client library's windows in the catalogue, so the main window's
// menus can open them by name.  The program and the layout check over
// every window register the same set.
#pragma once

#include "Audit_Windows.h"
#include "Configuration_Windows.h"
#include "Expenses_Windows.h"
#include "InstantReports_Windows.h"
#include "Maintenance_Windows.h"
#include "Reports_Windows.h"
#include "Resources_Windows.h"
#include "Signoff_Windows.h"
#include "Timesheet_Windows.h"

inline void Register_Client_Windows() {
    Audit_Windows::Register();
    Timesheet_Windows::Register();
    Reports_Windows::Register();
    InstantReports_Windows::Register();
    Expenses_Windows::Register();
    Resources_Windows::Register();
    Maintenance_Windows::Register();
    Configuration_Windows::Register();
    Signoff_Windows::Register();
}

// The host program hvbilling, as the billing module assumes one: it
// creates the entry class, logs on with the module's own logon, then opens
// the window its command line names ("clients", "charge-codes",
// "tax-rates"), asking which when none is named.  The program ends when
// the window closes.
#pragma once

#include <QStringList>

namespace QX_Billing::Billing_Host {

inline constexpr int kOK = 0;
inline constexpr int kNo_Logon = 1;  // a failed or cancelled logon
inline constexpr int kUsage = 2;     // an unknown window named

// The program after its application object: the arguments without the
// program's name.  Returns the exit status.
int Run(const QStringList& arguments);

}  // namespace QX_Billing::Billing_Host

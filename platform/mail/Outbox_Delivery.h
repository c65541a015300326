// Delivering the outbox: the message files written while no SMTP server was
// set go to the server once one is.  Each file is claimed (renamed) before
// it is sent, so two desktops or two runs never send one message twice; a
// message the server does not take goes back into the outbox for the next
// run, its reason appended to the outbox's "delivery.log".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Mail_Settings.h"

namespace mail {

struct Outbox_Report {
    int sent = 0;
    int waiting = 0;                    // still in the outbox afterwards
    std::vector<std::string> failures;  // one reason per message kept
};

// The messages waiting in an outbox folder.
int Outbox_Waiting(const std::filesystem::path& outbox);

// Sends every message of `settings.outbox` through the settings' SMTP
// server, oldest first, with the recipients of its To, Cc and Bcc headers
// (the Bcc header taken out of the text).  With the outbox as transport it
// sends nothing and only counts.  Raises nothing: a message that fails is
// kept and its reason reported.
Outbox_Report Deliver_Outbox(const Mail_Settings& settings);

}  // namespace mail

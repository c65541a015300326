// Delivering the outbox: the message files written while no SMTP server was
// set go to the server once one is.  Each file is claimed (renamed) before
// it is sent, so two desktops or two runs never send one message twice; a
// message the server does not take goes back into the outbox for the next
// run, its reason appended to the outbox's "delivery.log".
//
// A claim names the time it was made ("<message>.eml.<yyyymmddThhmmssZ>
// .sending").  A desktop that ends while it holds one (killed, crashed,
// switched off) can neither send the message nor return it, so the next
// run of any desktop takes back a claim older than `kStale_Claim` and the
// message goes once after all.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Mail_Settings.h"

namespace mail {

// A live desktop holds a claim for one message only while it reads it and
// hands it to the server, which the longest Timeout setting bounds at an
// hour.  Twice that leaves room for a slow disk and for the clocks of the
// desktops sharing an outbox folder disagreeing by some minutes, and a
// notice left by a desktop that ended still goes the same morning.
inline constexpr std::chrono::seconds kStale_Claim = std::chrono::hours(2);
static_assert(kStale_Claim >= 2 * std::chrono::seconds(kLongest_Smtp_Timeout_Seconds));

struct Outbox_Report {
    int sent = 0;
    int taken_back = 0;                 // stale claims returned to the outbox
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

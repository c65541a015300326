// Delivering the outbox: the message files written while no SMTP server was
// set go to the server once one is.  Each file is claimed (renamed) before
// it is sent, so two desktops or two runs never send one message twice; a
// message the server does not take goes back into the outbox for the next
// run, its reason appended to the outbox's "delivery.log".
//
// A sender locks the message file (flock) before it renames it and keeps
// the lock until the claim has gone, sent or returned; the claim's name
// says so ("<message>.eml.<yyyymmddThhmmssZ>.held.sending").  A desktop
// that ends while it holds one (killed, crashed, switched off) loses the
// lock with its process, so the next run of any desktop finds the claim
// unheld and takes it back, whatever its time and whatever the clocks of
// the desktops say; a claim that is held is never taken.  Claims made
// without a lock (by an earlier release, which only names the time, or on
// a file system that gives no lock) can be told apart from a live sender's
// only by their age: those are taken back once older than `kStale_Claim`.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Mail_Settings.h"

namespace mail {

// A claim made without a lock is taken back by its age alone.  A live
// desktop holds a claim for one message only while it reads it and hands
// it to the server, which the longest Timeout setting bounds at an
// hour.  Twice that leaves room for a slow disk and for the clocks of the
// desktops sharing an outbox folder disagreeing by some minutes, and a
// notice left by a desktop that ended still goes the same morning.
inline constexpr std::chrono::seconds kStale_Claim = std::chrono::hours(2);
static_assert(kStale_Claim >= 2 * std::chrono::seconds(kLongest_Smtp_Timeout_Seconds));

struct Outbox_Report {
    int sent = 0;
    int taken_back = 0;                 // abandoned claims returned to the outbox
    int waiting = 0;                    // still in the outbox afterwards
    std::vector<std::string> failures;  // one reason per message kept
};

// The messages waiting in an outbox folder.
int Outbox_Waiting(const std::filesystem::path& outbox);

// Sends every message of `settings.outbox` through the settings' SMTP
// server, oldest first, with the recipients of its To, Cc and Bcc headers
// (the Bcc header taken out of the text).  With the outbox as transport it
// sends nothing and only counts.  Raises nothing: a message that fails is
// kept and its reason reported.  `clock` is the desktop's wall clock, read
// for the claims' names and the age of a claim made without a lock (tests
// set two runs' clocks apart with it).
using Outbox_Clock = std::function<std::chrono::system_clock::time_point()>;
Outbox_Report Deliver_Outbox(const Mail_Settings& settings,
                             const Outbox_Clock& clock = std::chrono::system_clock::now);

}  // namespace mail

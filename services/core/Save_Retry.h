// The save retries.  The permission, working-time and audit-trail saves run
// their whole transaction again, after a short random pause that grows with
// each retry, while the provider reports the one failure that a busy or
// locked database gives.  Saves whose inputs are all in memory (a week, a
// batch of approvals) run again when the server picks their transaction as
// the loser of a deadlock or a serialization failure.  Two test seams stand
// in for the provider's failure and for the pause, so a test can show the
// rules without a locked database and without waiting.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ado/Connection.h"

namespace Save_Retry {

struct Policy {
    long retry_on;        // the provider's error number that earns another attempt
    int max_retries;      // retries after the first attempt
    bool with_message;    // give the "unable to save" message when giving up
};

// 0x80004005 six times, then the message: the permission and resource
// working-time saves.
extern const Policy kBusy;
// 0x80040E14 eleven times, then False without a message: the audit trail.
extern const Policy kKeyClash;

inline constexpr std::string_view kGiveUpMessage =
    "The system has been unable to save your changes, please try again later.";

// Runs `attempt` in a transaction of its own and commits.  When an attempt
// fails, the transaction is rolled back and the provider's first error
// decides: the policy's number goes round again (retry k pausing for
// k x Random_Pause_Length()); once the retries are spent the result is
// False (with the message in r_strError_Message when the policy gives one);
// anything else is raised on unchanged.  `member` names the save for the
// fault seam.
bool Run(ado::Connection& connection, std::string_view member, const Policy& policy,
         std::string* r_strError_Message, const std::function<void()>& attempt);

// ---- conflicts between transactions ----------------------------------------

// True when the connection's last failure is the server's word that this
// transaction lost to another: a serialization failure (SQLSTATE 40001) or
// a deadlock (40P01).  The file database, whose write transactions take
// the write lock when they begin, never reports either.
bool Is_Conflict(const ado::Connection& connection);

inline constexpr int kConflictRetries = 5;

// Runs `attempt` as one whole transaction and commits.  On a conflict the
// transaction is rolled back and `attempt` runs again from the start, at
// most kConflictRetries more times, after a short random pause growing with
// each retry; any other failure, or a conflict after the last retry, is
// raised on unchanged.  Inside a transaction the caller began, a conflict
// is raised on at once: only the rollback of the whole outer transaction
// frees what the other side waits for.  For saves whose inputs are all in
// memory, so that running them again does the same.
void Whole_Transaction(ado::Connection& connection, std::string_view member, const std::function<void()>& attempt);

// ---- test seams ----------------------------------------------------------

// Called after each attempt's statements, before its commit, with the
// save's name and the attempt's number (1 for the first).  A result other
// than 0 fails the attempt as if the provider had reported that number.
using Fault_Hook = std::function<long(std::string_view member, int attempt)>;
void Set_Fault_Hook(Fault_Hook hook);

// Replaces the pause before retry k; `length` is k times the random length
// (in General::Pause's counts).
using Pause_Hook = std::function<void(int retry, long length)>;
void Set_Pause_Hook(Pause_Hook hook);

// Installs both for one test and takes them away again.
class Test_Scope {
public:
    Test_Scope(Fault_Hook fault, Pause_Hook pause);
    ~Test_Scope();
    Test_Scope(const Test_Scope&) = delete;
    Test_Scope& operator=(const Test_Scope&) = delete;
};

}  // namespace Save_Retry

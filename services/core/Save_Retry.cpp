// The save retries.  The provider's error is read before the rollback,
// which clears the connection's error list.
#include "services/core/Save_Retry.h"

#include <optional>

#include "ado/DataType.h"
#include "ado/Error_Sources.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Random.h"

namespace Save_Retry {

const Policy kBusy{ado::adErrUnspecified, 6, true};
const Policy kKeyClash{ado::adErrUniqueKey, 11, false};

namespace {

thread_local Fault_Hook t_fault;
thread_local Pause_Hook t_pause;

void Pause_For(int retry, long length) {
    if (t_pause)
        t_pause(retry, length);
    else
        General::Pause(length);
}

void Pause_Before(int retry) { Pause_For(retry, static_cast<long>(retry) * General::Random_Pause_Length()); }

// 10 to 50 ms times the retry's number: long enough for the winner to
// commit, short enough that nobody notices.
void Pause_Before_Conflict_Retry(int retry) {
    Pause_For(retry, static_cast<long>(retry) * vb::CLng(vb::Variant(vb::Rnd() * 400.0 + 100.0)));
}

// The fault seam's failure, as the provider would raise it.
[[noreturn]] void Raise_Simulated(long number) {
    vb::Raise(number, ado::sources::kOdbcProvider, "Simulated provider failure");
}

}  // namespace

bool Run(ado::Connection& connection, std::string_view member, const Policy& policy,
         std::string* r_strError_Message, const std::function<void()>& attempt) {
    int retries = 0;
    for (int attempt_number = 1;; ++attempt_number) {
        long simulated = 0;
        std::optional<General::Transaction> transaction;
        try {
            // A database busy at the start counts like one busy later on.
            transaction.emplace(connection);
            attempt();
            if (t_fault) simulated = t_fault(member, attempt_number);
            if (simulated != 0) Raise_Simulated(simulated);
            transaction->Commit();
            return true;
        } catch (...) {
            long provider = simulated;
            if (provider == 0 && !connection.Errors().empty()) provider = connection.Errors().front().Number;
            if (transaction) {
                try {
                    transaction->Rollback();
                } catch (...) {
                    // The failure that brought us here is the one that counts.
                }
            }
            if (provider == policy.retry_on && retries < policy.max_retries) {
                ++retries;
                Pause_Before(retries);
                continue;
            }
            if (retries >= policy.max_retries) {
                if (policy.with_message && r_strError_Message) *r_strError_Message = kGiveUpMessage;
                return false;
            }
            throw;
        }
    }
}

bool Is_Conflict(const ado::Connection& connection) {
    for (const ado::ErrorRecord& error : connection.Errors())
        if (error.SQLState == "40001" || error.SQLState == "40P01") return true;
    return false;
}

void Whole_Transaction(ado::Connection& connection, std::string_view member, const std::function<void()>& attempt) {
    const bool outermost = connection.TransactionLevel() == 0;
    for (int attempt_number = 1;; ++attempt_number) {
        std::optional<General::Transaction> transaction;
        try {
            transaction.emplace(connection);
            attempt();
            if (t_fault)
                if (const long simulated = t_fault(member, attempt_number); simulated != 0) Raise_Simulated(simulated);
            transaction->Commit();
            return;
        } catch (...) {
            const bool conflict = Is_Conflict(connection);
            if (transaction) {
                try {
                    transaction->Rollback();
                } catch (...) {
                    // The failure that brought us here is the one that counts.
                }
            }
            if (!conflict || !outermost || attempt_number > kConflictRetries) throw;
            Pause_Before_Conflict_Retry(attempt_number);
        }
    }
}

void Set_Fault_Hook(Fault_Hook hook) { t_fault = std::move(hook); }
void Set_Pause_Hook(Pause_Hook hook) { t_pause = std::move(hook); }

Test_Scope::Test_Scope(Fault_Hook fault, Pause_Hook pause) {
    Set_Fault_Hook(std::move(fault));
    Set_Pause_Hook(std::move(pause));
}

Test_Scope::~Test_Scope() {
    Set_Fault_Hook({});
    Set_Pause_Hook({});
}

}  // namespace Save_Retry

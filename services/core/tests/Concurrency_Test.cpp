// Desktops meeting in the database: the whole-transaction retry of saves
// that lose a deadlock or a serialization failure on the server, and the
// one default options row that several first readers of an empty options
// table leave behind.  Every case runs on both engines; the file database
// serialises write transactions, so there the crossing desktops simply
// take turns.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/testing/Services_Fixture.h"

namespace {

using General::Long_Param;

// Waits until `count` desktops have arrived or `patience` has passed.
class Meeting_Point {
public:
    Meeting_Point(int count, std::chrono::milliseconds patience) : count_(count), patience_(patience) {}
    // True when everybody arrived in time.
    bool Arrive_And_Wait() {
        ++arrived_;
        const auto until = std::chrono::steady_clock::now() + patience_;
        while (arrived_ < count_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return arrived_ >= count_;
    }

private:
    const int count_;
    const std::chrono::milliseconds patience_;
    std::atomic<int> arrived_{0};
};

class Desktops_Meeting : public services_test::Services_Test {
protected:
    void SetUp() override {
        Services_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Client(1, "North");
        Add_Client(2, "South");
    }
    void Add_Minutes(ado::Connection& cn, long client, long minutes) {
        cn.Execute("UPDATE tblClients SET TotalTime = TotalTime + ? WHERE ClientID = ?",
                   {Long_Param(minutes), Long_Param(client)});
    }
    long Minutes(long client) {
        return vb::CLng(vb::Variant(Value("SELECT TotalTime FROM tblClients WHERE ClientID = ?", {Long_Param(client)})));
    }

    struct Desk_Result {
        int attempts = 0;
        long error = 0;  // the number that reached the caller, 0 for none
    };

    // Two desktops take the two rows in opposite orders, each holding its
    // first row until the other has its own: on the server a certain
    // deadlock.  With `nested`, each runs inside a transaction of its own.
    std::array<Desk_Result, 2> Cross(bool nested, bool& met) {
        const int kind = Kind();
        std::array<Desk_Result, 2> results;
        // On the server both desktops always arrive, however slowly a busy
        // machine starts the second one.  On the file database the second
        // cannot arrive while the first holds the write lock: the first goes
        // on alone after half a second, well within the second's wait for
        // the lock.
        Meeting_Point meeting(2, File_Database() ? std::chrono::milliseconds(500) : std::chrono::minutes(1));
        std::atomic<bool> everybody_met{true};
        auto desk = [&](int n, std::shared_ptr<ado::Connection> cn) {
            General::Use_Connection(cn, kind);
            const long first = n == 0 ? 1 : 2, second = n == 0 ? 2 : 1;
            try {
                if (nested) cn->BeginTrans();
                Save_Retry::Whole_Transaction(*cn, "Cross", [&] {
                    ++results[static_cast<size_t>(n)].attempts;
                    Add_Minutes(*cn, first, 10);
                    if (results[static_cast<size_t>(n)].attempts == 1 && !meeting.Arrive_And_Wait())
                        everybody_met = false;
                    Add_Minutes(*cn, second, 1);
                });
                if (nested) cn->CommitTrans();
            } catch (const vb::Error& e) {
                results[static_cast<size_t>(n)].error = e.number;
                if (nested && cn->TransactionLevel() > 0) cn->RollbackTrans();
            }
            General::Drop_Connection();
        };
        std::thread a(desk, 0, Db().New_Connection()), b(desk, 1, Db().New_Connection());
        a.join();
        b.join();
        met = everybody_met;
        return results;
    }
};

TEST_P(Desktops_Meeting, TheLoserOfADeadlockRunsItsWholeTransactionAgain) {
    Save_Retry::Test_Scope seams({}, [](int, long) {});
    bool met = false;
    const auto results = Cross(/*nested=*/false, met);
    EXPECT_EQ(results[0].error, 0);
    EXPECT_EQ(results[1].error, 0);
    // Each desktop's changes landed once, the retried one's included.
    EXPECT_EQ(Minutes(1), 11);
    EXPECT_EQ(Minutes(2), 11);
    if (File_Database()) {
        EXPECT_FALSE(met) << "the file database lets one writer in at a time";
        EXPECT_EQ(results[0].attempts + results[1].attempts, 2);
    } else {
        ASSERT_TRUE(met);
        EXPECT_EQ(results[0].attempts + results[1].attempts, 3) << "one deadlock, one retry";
    }
}

TEST_P(Desktops_Meeting, InsideTheCallersTransactionTheConflictIsRaisedOn) {
    Save_Retry::Test_Scope seams({}, [](int, long) {});
    bool met = false;
    const auto results = Cross(/*nested=*/true, met);
    if (File_Database()) {
        EXPECT_EQ(results[0].error, 0);
        EXPECT_EQ(results[1].error, 0);
        EXPECT_EQ(Minutes(1), 11);
        return;
    }
    ASSERT_TRUE(met);
    // Exactly one lost, once, and only the winner's changes stand.
    EXPECT_EQ((results[0].error != 0) + (results[1].error != 0), 1);
    EXPECT_EQ(results[0].error + results[1].error, ado::adErrUnspecified);
    EXPECT_EQ(results[0].attempts + results[1].attempts, 2);
    EXPECT_EQ(Minutes(1) + Minutes(2), 11);
}

TEST_P(Desktops_Meeting, RetriesAreBoundedAndOtherFailuresAreNotRetried) {
    struct Case {
        const char* name;
        bool server_conflict;  // a serialization failure from the server, else a plain provider failure
        int expected_attempts;
    };
    const Case cases[] = {
        {"a failure that is no conflict", false, 1},
        {"a conflict every time", true, 1 + Save_Retry::kConflictRetries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.server_conflict && File_Database()) continue;  // the file database has no such failure
        int attempts = 0;
        std::vector<int> pauses;
        Save_Retry::Test_Scope seams(
            [&](std::string_view, int) -> long {
                if (!c.server_conflict) return ado::adErrUnspecified;
                Cn().Execute("DO $$BEGIN RAISE EXCEPTION 'could not serialize access' USING ERRCODE = '40001'; END$$");
                return 0;
            },
            [&](int retry, long) { pauses.push_back(retry); });
        const vb::Error e = Error_Of([&] {
            Save_Retry::Whole_Transaction(Cn(), "Bounded", [&] {
                ++attempts;
                Add_Minutes(Cn(), 1, 5);
            });
        });
        EXPECT_EQ(e.number, ado::adErrUnspecified);
        EXPECT_EQ(attempts, c.expected_attempts);
        EXPECT_EQ(pauses.size(), static_cast<size_t>(c.expected_attempts - 1));
        EXPECT_EQ(Minutes(1), 0) << "every attempt rolled back";
        EXPECT_EQ(Cn().TransactionLevel(), 0);
    }
}

TEST_P(Desktops_Meeting, EightFirstReadersOfTheOptionsLeaveOneRow) {
    const int kind = Kind();
    constexpr int kDesktops = 8;
    std::vector<std::shared_ptr<ado::Connection>> connections;
    for (int i = 0; i < kDesktops; ++i) connections.push_back(Db().New_Connection());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Cn().Execute("DELETE FROM tblSystemOptions");
        std::latch start(kDesktops);
        std::atomic<int> failures{0}, defaults{0};
        std::vector<std::thread> desktops;
        for (int i = 0; i < kDesktops; ++i)
            desktops.emplace_back([&, i] {
                General::Use_Connection(connections[static_cast<size_t>(i)], kind);
                start.arrive_and_wait();
                try {
                    const auto options = clsSystemManager().SystemOptions_Get();
                    if (vb::Text(options->StopIndicator) == "Stop" && options->AutoAddPermissions) ++defaults;
                } catch (const vb::Error&) {
                    ++failures;
                }
                General::Drop_Connection();
            });
        for (auto& t : desktops) t.join();
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(defaults, kDesktops);
        EXPECT_EQ(Count("tblSystemOptions"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Desktops_Meeting, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

// Two desktops of one process (the launcher's, or a window's worker
// thread beside the user's) open their connections through a data source
// at the same moment, while a third thread lists the data sources: every
// open works, and none tears the ODBC settings another is reading.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "ado/Connection.h"
#include "ado/ConnectionString.h"
#include "odbcconfig/DataSources.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

class Connecting_Threads : public hv::test::Database_Test {};

// The test database as a user data source of the engine's own driver.
odbcconfig::DataSource Data_Source_Of(const hv::test::Test_Database& db) {
    odbcconfig::DataSource source;
    source.name = "HVThreads";
    source.user_scope = true;
    if (db.Kind() == 2) {
        source.driver = "SQLite3";
        source.database = db.File().string();
        return source;
    }
    source.driver = "PostgreSQL Unicode";
    const ado::ConnectionString given(db.Connection_String());
    for (const auto& [key, value] : given.Pairs()) {
        if (key == "Driver") continue;
        source.attributes[key == "Server" ? "Servername" : key] = value;
    }
    return source;
}

TEST_P(Connecting_Threads, ConnectionsOpenedAtOnceAllWork) {
    hv::test::Odbc_Config_Scope odbc;
    std::string error;
    ASSERT_TRUE(odbcconfig::Write_Data_Source(Data_Source_Of(Db()), true, &error)) << error;

    constexpr int kDesks = 4;
    constexpr int kRounds = 12;
    std::atomic<int> opened{0};
    std::atomic<int> rounds{0};  // the desks' rounds done, failed or not
    std::atomic<bool> reading{true};
    std::vector<std::string> failures(kDesks + 1);
    std::latch start(kDesks + 1);
    std::vector<std::thread> threads;
    for (int d = 0; d < kDesks; ++d) {
        threads.emplace_back([&, d] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds && failures[d].empty(); ++round) {
                try {
                    ado::Connection cn;
                    cn.Open("DSN=HVThreads");
                    if (vb::CLng(cn.Execute("SELECT 1 + 1")[0]) == 2) ++opened;
                    cn.Close();
                } catch (const vb::Error& e) {
                    failures[d] = e.description;
                }
                ++rounds;
                rounds.notify_all();
            }
        });
    }
    threads.emplace_back([&] {
        start.arrive_and_wait();
        for (;;) {
            // The count before the flag: the last round's count comes after
            // the flag went down, so a reader that saw it stops here.
            const int seen = rounds;
            if (!reading) break;
            if (!odbcconfig::Find_Data_Source("hvthreads") || odbcconfig::List_Data_Sources().empty() ||
                odbcconfig::Driver_Family("PostgreSQL Unicode") != "postgresql")
                failures[kDesks] = "the data source was read wrong";
            // One reading a round: the readings overlap the opens, but a
            // loop that took the settings' lock again at once could keep
            // the desks from it for as long as the machine is busy.
            rounds.wait(seen);
        }
    });
    for (int d = 0; d < kDesks; ++d) threads[static_cast<size_t>(d)].join();
    reading = false;
    ++rounds;
    rounds.notify_all();
    threads.back().join();

    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
    EXPECT_EQ(opened, kDesks * kRounds);
}

INSTANTIATE_TEST_SUITE_P(Engines, Connecting_Threads, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

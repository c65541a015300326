// A connection leaves none of the ODBC driver's own log files behind: the
// PostgreSQL driver writes psqlodbc_<program>_<user><pid>.log (its
// communication log) and mylog_<program>_<user><pid>.log (its debug log)
// into the temporary folder when its logs are on, and a round of tests
// and benchmarks left thousands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "testkit/Database_Fixture.h"

namespace {

namespace fs = std::filesystem;

// This process's driver logs in the folders the driver writes to.
std::vector<std::string> Driver_Logs() {
    const std::string tail = std::to_string(::getpid()) + ".log";
    std::vector<std::string> found;
    for (const fs::path& folder : {fs::path("/tmp"), fs::temp_directory_path()}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            const bool driver_log = name.rfind("psqlodbc_", 0) == 0 || name.rfind("mylog_", 0) == 0;
            if (driver_log && name.size() > tail.size() && name.ends_with(tail)) found.push_back(entry.path());
        }
    }
    return found;
}

class Driver_Log : public hv::test::Database_Test {};

TEST_P(Driver_Log, ConnectionsLeaveNoLogFile) {
    ASSERT_TRUE(Driver_Logs().empty());
    for (int round = 0; round < 2; ++round) {
        auto cn = Db().New_Connection();
        cn->Execute("CREATE TABLE tblLogged (ID INTEGER)");
        cn->Execute("INSERT INTO tblLogged (ID) VALUES (1)");
        EXPECT_FALSE(cn->Execute("SELECT ID FROM tblLogged").EOF_());
        cn->Execute("DROP TABLE tblLogged");
        cn->Close();
    }
    EXPECT_EQ(Driver_Logs(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Engines, Driver_Log, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

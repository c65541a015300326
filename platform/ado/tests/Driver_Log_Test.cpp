// A connection leaves none of the ODBC driver's own log files behind: the
// PostgreSQL driver writes psqlodbc_<program>_<user><pid>.log (its
// communication log) and mylog_<program>_<user><pid>.log (its debug log)
// into the temporary folder when its logs are on, and a round of tests
// and benchmarks left thousands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "ado/Connection.h"
#include "testkit/Database_Fixture.h"

namespace {

namespace fs = std::filesystem;

// This process's driver logs in the folders the driver writes to, with
// their sizes.  A file of an earlier process that had the same number may
// be there already: only a new file, or one that grew, is this process's.
std::map<std::string, std::uintmax_t> Driver_Logs() {
    const std::string tail = std::to_string(::getpid()) + ".log";
    std::map<std::string, std::uintmax_t> found;
    for (const fs::path& folder : {fs::path("/tmp"), fs::temp_directory_path()}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            const bool driver_log = name.rfind("psqlodbc_", 0) == 0 || name.rfind("mylog_", 0) == 0;
            // "..._root4321.log" is not process 321's.
            if (!driver_log || name.size() <= tail.size() || !name.ends_with(tail)) continue;
            if (std::isdigit(static_cast<unsigned char>(name[name.size() - tail.size() - 1]))) continue;
            found[entry.path().string()] = entry.file_size(ec);
        }
    }
    return found;
}

class Driver_Log : public hv::test::Database_Test {};

TEST_P(Driver_Log, ConnectionsLeaveNoLogFile) {
    const auto before = Driver_Logs();
    for (int round = 0; round < 2; ++round) {
        auto cn = Db().New_Connection();
        cn->Execute("CREATE TABLE tblLogged (ID INTEGER)");
        cn->Execute("INSERT INTO tblLogged (ID) VALUES (1)");
        EXPECT_FALSE(cn->Execute("SELECT ID FROM tblLogged").EOF_());
        cn->Execute("DROP TABLE tblLogged");
        cn->Close();
    }
    EXPECT_EQ(Driver_Logs(), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, Driver_Log, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

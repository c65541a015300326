// dsnsetup as installed programs run it: the command line split at the
// first "|", refusals that write nothing, repeat runs, the user's file, and
// isql opening what it wrote.
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "odbcconfig/DataSources.h"
#include "sys/Program.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Temp_Folder.h"

namespace {

// A file that cannot be opened reads as "" and raises nothing.
std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DsnSetup : public ::testing::Test {
protected:
    // Any outcome other than an exit becomes -1, which Form_Load never returns, so it cannot pass
    // for the 0 of a successful run.
    int Run(const std::vector<std::string>& arguments) {
        const auto result = sys::Run_Program(HV_DSNSETUP, arguments, 10000);
        return result.outcome == sys::Run_Result::Outcome::Exited ? result.exit_code : -1;
    }
    hv::test::Odbc_Config_Scope odbc_;
    hv::test::Temp_Folder folder_{"hv-dsn"};
};

TEST_F(DsnSetup, SplitsAtTheFirstBar) {
    const struct {
        std::vector<std::string> arguments;
        std::string database;
    } cases[] = {
        {{"HourMill|/d/a|b.db"}, "/d/a|b.db"},
        {{"HourMill|/d/my", "files/b.db"}, "/d/my files/b.db"},
        {{"HourMill|"}, ""},
    };
    // The rows share one configuration and one name, so each run has to replace the Database value
    // left by the row before; the last one leaves it empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        ASSERT_EQ(Run(c.arguments), 0);
        // The file itself: this process's odbcinst keeps what it read before.
        const std::string written = Read(odbc_.Machine_File());
        EXPECT_NE(written.find("[HourMill]"), std::string::npos) << written;
        EXPECT_NE(written.find("SQLite3"), std::string::npos) << written;
        EXPECT_NE(written.find("Database"), std::string::npos) << written;
        const auto at = written.find("Database");
        const auto value = written.substr(at, written.find('\n', at) - at);
        // Compared by its end, so that the whole path up to the line's end counts, with or without
        // a blank behind the "=".
        EXPECT_TRUE(value.ends_with("=" + c.database) || value.ends_with("= " + c.database)) << value;
    }
    // None of Jet's own values.
    for (const char* jet : {"DriverId", "FIL", "SafeTransactions", "UID", "DBQ"})
        EXPECT_EQ(Read(odbc_.Machine_File()).find(jet), std::string::npos) << jet;
}

TEST_F(DsnSetup, WithoutANameWritesNothingAndFails) {
    // No bar, a bar at the very start and no arguments at all: each ends in Form_Load's refusal
    // before a data source is filled in.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"HourMill"},
                                                      std::vector<std::string>{"|/d/b.db"},
                                                      std::vector<std::string>{}}) {
        EXPECT_NE(Run(arguments), 0);
        EXPECT_TRUE(odbcconfig::List_Data_Sources().empty());
    }
}

TEST_F(DsnSetup, KeepsOtherValuesRepeatsAlikeAndWritesTheUsersFileWhenAsked) {
    odbcconfig::DataSource existing;
    existing.name = "HourMill";
    existing.driver = "SQLite3";
    existing.database = "/old.db";
    // Form_Load sets no Timeout, so this value must outlive both runs, while the path is replaced.
    existing.attributes["Timeout"] = "9000";
    ASSERT_TRUE(odbcconfig::Write_Data_Source(existing));
    ASSERT_EQ(Run({"HourMill|/d/b.db"}), 0);
    const std::string once = Read(odbc_.Machine_File());
    ASSERT_EQ(Run({"HourMill|/d/b.db"}), 0);
    // The files are compared whole: a repeat may add no second section and no second value.
    EXPECT_EQ(Read(odbc_.Machine_File()), once);
    EXPECT_NE(once.find("9000"), std::string::npos) << once;

    ASSERT_EQ(Run({"--user", "Mine|/d/mine.db"}), 0);
    EXPECT_NE(Read(odbc_.User_File()).find("/d/mine.db"), std::string::npos);
    EXPECT_EQ(Read(odbc_.Machine_File()).find("Mine"), std::string::npos);
}

TEST_F(DsnSetup, IsqlOpensTheDataSourceItWrote) {
    const std::string database = folder_.File("hv.db").string();
    ASSERT_EQ(Run({"HVTest|" + database}), 0);
    // isql is the last command of the pipe, so pclose gives its status, and its errors join the
    // output shown on a failure. The statement itself holds no "42", so an echo of it would not
    // satisfy the search below.
    const std::string command = "echo 'SELECT 41+1;' | isql -b HVTest 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("42"), std::string::npos) << output;
}

}  // namespace

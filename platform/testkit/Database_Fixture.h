// The database fixture every database test uses: a fresh, empty database
// per test on each engine, the file database (a new SQLite file) and
// PostgreSQL (a new schema on the server that $HOURVANE_TEST_PG names).
//
//   class TimesheetStore : public hv::test::Database_Test {
//   public:
//       TimesheetStore() : Database_Test(/*with_schema=*/true) {}
//   };
//   TEST_P(TimesheetStore, SavesAWeek) {
//       auto cn = Connection();            // Kind() is 2 or 1
//       cn->Execute("INSERT INTO ...", {...});
//   }
//   INSTANTIATE_TEST_SUITE_P(Engines, TimesheetStore, hv::test::All_Engines(), hv::test::Engine_Test_Name);
//
// Without $HOURVANE_TEST_PG the "pg" cases are skipped, saying why; with
// $HOURVANE_REQUIRE_PG=1 (as ./hv test sets) they fail instead.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Temp_Folder.h"
#include "ado/Connection.h"
#include "odbcconfig/DataSources.h"

namespace hv::test {

// "file" and "pg".
const std::vector<std::string>& Database_Engines();
inline auto All_Engines() { return ::testing::ValuesIn(Database_Engines()); }
std::string Engine_Test_Name(const ::testing::TestParamInfo<std::string>& info);

// A test over several named things (windows, say) on every engine: its
// cases "<name> <engine>", and the two halves of one case.
std::vector<std::string> Cases_On_Every_Engine(const std::vector<std::string>& names);
std::string Case_Name(const std::string& test_case);
std::string Case_Engine(const std::string& test_case);
// The case as a test name: "<name>_<engine>".
std::string Case_Test_Name(const ::testing::TestParamInfo<std::string>& info);

// The database kind of an engine: 2 file, 1 pg.
int Engine_Kind(std::string_view engine);
// Why an engine cannot run here ("" when it can).
std::string Engine_Unavailable(std::string_view engine);
// True when a missing PostgreSQL must fail the tests rather than skip them.
bool Pg_Required();

// Creates the system's schema on an empty database.  The database layer
// installs it (hvdb::Create_Schema); until then a fixture asked for the
// schema fails saying so.
using Schema_Creator = std::function<void(ado::Connection&, int kind)>;
void Set_Schema_Creator(Schema_Creator creator);
bool Has_Schema_Creator();

class Test_Database {
public:
    // Throws std::runtime_error when the engine is unavailable or the
    // database cannot be made.
    explicit Test_Database(std::string_view engine, bool with_schema = false);
    ~Test_Database();  // closes every connection handed out, then drops the database
    Test_Database(const Test_Database&) = delete;
    Test_Database& operator=(const Test_Database&) = delete;

    const std::string& Engine() const { return engine_; }
    int Kind() const { return kind_; }

    // The ADO connection string of this database, for another connection
    // or a child process (which inherits the environment).
    const std::string& Connection_String() const { return connection_string_; }

    // The first connection, opened on first use and shared.
    std::shared_ptr<ado::Connection> Connection();
    // A further connection of its own, open (for tests of two desktops).
    std::shared_ptr<ado::Connection> New_Connection();

    // A data source entry that opens this database (through the SQLite
    // driver, or PostgreSQL Unicode with the schema first on the search
    // path and the login in it), for a test to write under `name`.
    odbcconfig::DataSource Data_Source(const std::string& name, bool user_scope) const;

    // The database file (file engine) or the schema's name (pg engine).
    std::filesystem::path File() const { return file_; }
    const std::string& Schema() const { return schema_; }

private:
    std::string engine_;
    int kind_ = 2;
    std::string connection_string_;
    std::unique_ptr<Temp_Folder> folder_;
    std::filesystem::path file_;
    std::string schema_;
    std::unique_ptr<ado::Connection> admin_;  // pg: creates and drops the schema
    // Threads of one test (desktops working at once) open connections side
    // by side.
    std::mutex handed_out_mutex_;
    std::vector<std::shared_ptr<ado::Connection>> handed_out_;
};

// A test fixture parameterised by engine: SetUp makes the database (or
// skips / fails when the engine is unavailable).  A derived SetUp calls
// Database_Test::SetUp() first and returns when IsSkipped() or a failure.
class Database_Test : public ::testing::TestWithParam<std::string> {
protected:
    explicit Database_Test(bool with_schema = false) : with_schema_(with_schema) {}
    void SetUp() override;
    void TearDown() override;

    // The engine this case runs on: the parameter itself, or what a fixture
    // with a wider parameter (an engine and a window) takes from it.
    virtual std::string Engine_Param() const { return GetParam(); }

    Test_Database& Db() { return *db_; }
    std::shared_ptr<ado::Connection> Connection() { return db_->Connection(); }
    int Kind() const { return db_->Kind(); }

private:
    bool with_schema_;
    std::unique_ptr<Test_Database> db_;
};

}  // namespace hv::test

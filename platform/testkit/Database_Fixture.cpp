// The two-engine database fixture.  A file database is a new SQLite file in
// its own temporary folder; a PostgreSQL database is a new schema, reached
// through a connection string whose psqlODBC ConnSettings put it first on
// the search path, so every connection (and a child process) lands in it.
#include "Database_Fixture.h"

#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "ado/ConnectionString.h"
#include "vb/Error.h"

namespace hv::test {
namespace {

// An unset variable and an empty one give the same answer. The null check is needed because a
// string must not be built from a null pointer.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Being local to the function, the creator is built on first use, so it can be installed even
// while another source file's globals are being initialised.
Schema_Creator& Creator() {
    static Schema_Creator creator;
    return creator;
}

std::string Describe(const vb::Error& e) {
    return e.description + " (" + std::to_string(e.number) + ", " + e.source + ")";
}

bool Same_Key(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

void Create_Empty_File(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a handle even when opening failed, so it is closed before the result is
    // looked at. Closing a null handle does nothing.
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot create the test database file " + file.string());
}

}  // namespace

const std::vector<std::string>& Database_Engines() {
    static const std::vector<std::string> engines{"file", "pg"};
    return engines;
}

std::string Engine_Test_Name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// The names Week and Staff give "Week file", "Week pg", "Staff file" and "Staff pg". A name must
// hold no blank, because the two functions below split a case at its first one.
std::vector<std::string> Cases_On_Every_Engine(const std::vector<std::string>& names) {
    std::vector<std::string> cases;
    for (const std::string& name : names)
        for (const std::string& engine : Database_Engines()) cases.push_back(name + " " + engine);
    return cases;
}

std::string Case_Name(const std::string& test_case) { return test_case.substr(0, test_case.find(' ')); }

std::string Case_Engine(const std::string& test_case) { return test_case.substr(test_case.find(' ') + 1); }

// Test names may not contain blanks, so "Week pg" becomes Week_pg.
std::string Case_Test_Name(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// Anything but "pg" gives 2, even an unknown engine. The Test_Database constructor refuses such a
// name right after this value is set.
int Engine_Kind(std::string_view engine) { return engine == "pg" ? 1 : 2; }

bool Pg_Required() { return Env("HOURVANE_REQUIRE_PG") == "1"; }

// For PostgreSQL this looks only at whether the setting is there. A server that does not answer
// shows up later, when the connection is opened.
std::string Engine_Unavailable(std::string_view engine) {
    if (engine == "file") return {};
    if (engine == "pg") {
        if (Env("HOURVANE_TEST_PG").empty())
            return "HOURVANE_TEST_PG is not set, so there is no PostgreSQL server to test on "
                   "(./hv test starts one)";
        return {};
    }
    return "unknown database engine '" + std::string(engine) + "'";
}

void Set_Schema_Creator(Schema_Creator creator) { Creator() = std::move(creator); }
bool Has_Schema_Creator() { return static_cast<bool>(Creator()); }

Test_Database::Test_Database(std::string_view engine, bool with_schema) : engine_(engine), kind_(Engine_Kind(engine)) {
    if (std::string why = Engine_Unavailable(engine); !why.empty()) throw std::runtime_error(why);
    // Checked before anything is created, so a missing creator leaves no file or schema behind.
    if (with_schema && !Has_Schema_Creator())
        throw std::runtime_error("a test asked for the schema but no schema creator is installed "
                                 "(hv::test::Set_Schema_Creator, from the database layer)");
    try {
        if (engine_ == "file") {
            folder_ = std::make_unique<Temp_Folder>("hv-db");
            file_ = folder_->File("hourvane.db");
            Create_Empty_File(file_);
            connection_string_ = "Provider=HVFile;Data Source=" + file_.string();
        } else {
            static std::atomic<int> counter{0};
            // The process id keeps test programs running side by side apart, and the counter keeps
            // databases within one program apart: process 4711 makes hvt_4711_1, then hvt_4711_2.
            schema_ = "hvt_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
            std::string server = Env("HOURVANE_TEST_PG");
            // ConnSettings is appended below, so the server's string must end in a semicolon, or
            // the two settings would run together.
            if (!server.empty() && server.back() != ';') server += ';';
            admin_ = std::make_unique<ado::Connection>();
            admin_->Open(server);
            // A schema left by an earlier process of the same id goes first.
            admin_->Execute("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
            admin_->Execute("CREATE SCHEMA " + schema_);
            connection_string_ = server + "ConnSettings=SET search_path TO " + schema_ + ";";
        }
        if (with_schema) {
            // This opens the shared connection, so the schema is made on the same one that the
            // test later gets from Connection.
            auto cn = Connection();
            Creator()(*cn, kind_);
        }
    } catch (const vb::Error& e) {
        throw std::runtime_error("cannot make the " + engine_ + " test database: " + Describe(e));
    }
}

Test_Database::~Test_Database() {
    // The connections are closed before the schema is dropped, since a transaction still open on
    // one could hold locks that make the DROP wait. Each has its own try, so one failure neither
    // skips the others nor escapes the destructor.
    for (auto& cn : handed_out_) {
        try {
            if (cn->State() == ado::adStateOpen) cn->Close();
        } catch (...) {
            // a connection the test broke on purpose
        }
    }
    handed_out_.clear();
    if (admin_) {
        try {
            admin_->Execute("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
            admin_->Close();
        } catch (...) {
            // the server went away; its cluster is temporary
        }
    }
}

odbcconfig::DataSource Test_Database::Data_Source(const std::string& name, bool user_scope) const {
    odbcconfig::DataSource source;
    source.name = name;
    source.user_scope = user_scope;
    if (engine_ == "file") {
        source.driver = "SQLite3";
        source.database = file_.string();
        return source;
    }
    const ado::ConnectionString pairs(connection_string_);
    // The connection string is taken apart again: Driver goes to its own field and the rest become
    // attributes. Server=h;Port=5433 gives Servername=h and Port=5433, and ConnSettings comes
    // along with the search path.
    for (const auto& [key, value] : pairs.Pairs()) {
        if (Same_Key(key, "Driver"))
            source.driver = value;
        else
            // The driver reads the server of a data source as Servername.
            source.attributes[Same_Key(key, "Server") ? "Servername" : key] = value;
    }
    return source;
}

std::shared_ptr<ado::Connection> Test_Database::Connection() {
    {
        // The lock ends with this block because New_Connection takes the same mutex, which a
        // thread may not lock twice.
        const std::lock_guard<std::mutex> lock(handed_out_mutex_);
        if (!handed_out_.empty()) return handed_out_.front();
    }
    return New_Connection();
}

std::shared_ptr<ado::Connection> Test_Database::New_Connection() {
    auto cn = std::make_shared<ado::Connection>();
    cn->CursorLocation = ado::adUseClient;
    try {
        cn->Open(connection_string_);
    } catch (const vb::Error& e) {
        throw std::runtime_error("cannot open the " + engine_ + " test database: " + Describe(e));
    }
    // Only the list is guarded, so threads can open their connections at the same time. New ones
    // go to the end, which keeps the shared one at the front.
    const std::lock_guard<std::mutex> lock(handed_out_mutex_);
    handed_out_.push_back(cn);
    return cn;
}

void Database_Test::SetUp() {
    // Asked here and not in the constructor, where a derived class's override would not yet be
    // reached.
    const std::string engine = Engine_Param();
    if (std::string why = Engine_Unavailable(engine); !why.empty()) {
        // Both macros return from SetUp, so db_ stays null after a skip or a failure and Db,
        // Connection and Kind must not be used. Only a missing PostgreSQL may be skipped; an
        // unknown engine is a failure in any case.
        if (engine == "pg" && !Pg_Required()) GTEST_SKIP() << why;
        FAIL() << why << (engine == "pg" ? " and HOURVANE_REQUIRE_PG=1" : "");
    }
    try {
        db_ = std::make_unique<Test_Database>(engine, with_schema_);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
}

// Also runs after a skip or a failed SetUp, when db_ is null and the reset does nothing.
void Database_Test::TearDown() { db_.reset(); }

}  // namespace hv::test

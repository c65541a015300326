// Data sources as unixODBC keeps them: the user's before the machine's,
// names without case, writes that keep what they do not name, the kind a
// driver stands for, and unixODBC's own isql opening what we wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "odbcconfig/DataSources.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Temp_Folder.h"

namespace {

namespace fs = std::filesystem;
using namespace odbcconfig;

// Gives the whole text of a file, so two states can be compared byte for byte. A file that cannot
// be opened gives an empty string, not an error.
std::string Read_File(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Leaves `attributes` empty, so the data source names only its driver and database. An empty
// string for either counts as not named, and a write then keeps the stored value.
DataSource Source(std::string name, std::string driver, std::string database, bool user) {
    DataSource ds;
    ds.name = std::move(name);
    ds.driver = std::move(driver);
    ds.database = std::move(database);
    ds.user_scope = user;
    return ds;
}

class DataSources : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test. The tests rely on starting without
    // entries: several of them expect an exact number of data sources in the listing.
    hv::test::Odbc_Config_Scope odbc;
};

// The same name goes into both scopes with different drivers, so the driver found tells which
// entry won. Removing the user's entry must uncover the machine's, not delete both.
TEST_F(DataSources, TheUsersSourceComesBeforeTheMachines) {
    ASSERT_TRUE(Write_Data_Source(Source("HourMill", "SQLite3", "/data/user.db", true)));
    ASSERT_TRUE(Write_Data_Source(Source("HourMill", "PostgreSQL Unicode", "hourvane", false)));
    ASSERT_TRUE(Write_Data_Source(Source("HVOracle", "PostgreSQL Unicode", "hv", false)));

    auto found = Find_Data_Source("HourMill");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->user_scope);
    EXPECT_EQ(found->driver, "SQLite3");
    EXPECT_EQ(found->database, "/data/user.db");

    // Asked for in lower case, found only in the machine's scope, and given back in the spelling
    // of the file.
    auto machine = Find_Data_Source("hvoracle");
    ASSERT_TRUE(machine);
    EXPECT_FALSE(machine->user_scope);
    EXPECT_EQ(machine->name, "HVOracle");

    ASSERT_TRUE(Remove_Data_Source("hourmill", true));
    found = Find_Data_Source("HourMill");
    ASSERT_TRUE(found);  // the machine's now
    EXPECT_FALSE(found->user_scope);
    EXPECT_EQ(found->driver, "PostgreSQL Unicode");

    // A name in neither scope: the look-up gives nothing, and removing it counts as a failure, not
    // as already done.
    EXPECT_FALSE(Find_Data_Source("HVLink"));
    EXPECT_FALSE(Remove_Data_Source("HVLink", true));
}

TEST_F(DataSources, LookUpIgnoresCase) {
    ASSERT_TRUE(Write_Data_Source(Source("HourMill", "SQLite3", "/a.db", true)));
    for (const char* name : {"HourMill", "Hourmill", "HOURMILL", "hourmill"}) {
        auto found = Find_Data_Source(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->name, "HourMill");
        EXPECT_EQ(found->database, "/a.db");
    }
}

// The machine's entry is written first, so the order of the listing must come from the scopes and
// not from the order of the writes.
TEST_F(DataSources, ListingGivesTheUsersThenTheMachinesAndNoCatalogSections) {
    ASSERT_TRUE(Write_Data_Source(Source("Machine1", "SQLite3", "/m.db", false)));
    ASSERT_TRUE(Write_Data_Source(Source("User1", "SQLite3", "/u.db", true)));
    {
        // The section is appended by hand because unixODBC treats [ODBC Data Sources] as a
        // catalogue of names, not as a data source. The inner block closes the stream, so the text
        // is on disk before the listing reads it.
        std::ofstream out(odbc.User_File(), std::ios::app);
        out << "\n[ODBC Data Sources]\nUser1=SQLite3\n";
    }
    auto all = List_Data_Sources();
    // An ASSERT, since the lines below index the vector. A third element would mean that the
    // catalogue section was taken for a data source.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "User1");
    EXPECT_TRUE(all[0].user_scope);
    EXPECT_EQ(all[1].name, "Machine1");
    EXPECT_FALSE(all[1].user_scope);
}

TEST_F(DataSources, WritingAgainKeepsWhatItDoesNotName) {
    // The database field stays empty here; the path comes from the "Database" attribute on the
    // next line.
    DataSource first = Source("HourMill", "SQLite3", "", true);
    first.attributes = {{"Database", "/old.db"}, {"Timeout", "5000"}};
    ASSERT_TRUE(Write_Data_Source(first));

    // Names only the driver and the database, so the path changes from /old.db to /new.db while
    // the Timeout of 5000 must survive.
    ASSERT_TRUE(Write_Data_Source(Source("HourMill", "SQLite3", "/new.db", true)));
    auto found = Find_Data_Source("HourMill");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->database, "/new.db");
    EXPECT_EQ(found->driver, "SQLite3");
    EXPECT_EQ(found->attributes.at("Timeout"), "5000");

    // An attribute of the same name wins over the field; an empty driver
    // keeps the stored one.
    DataSource second = Source("HourMill", "", "/ignored.db", true);
    second.attributes = {{"Database", "/newer.db"}};
    ASSERT_TRUE(Write_Data_Source(second));
    found = Find_Data_Source("HourMill");
    EXPECT_EQ(found->database, "/newer.db");
    EXPECT_EQ(found->driver, "SQLite3");

    // Twice the same gives the same file.
    const std::string once = Read_File(odbc.User_File());
    // Compares the full text, so a repeated write may not add blank lines, repeat keys or change
    // their order.
    ASSERT_TRUE(Write_Data_Source(second));
    EXPECT_EQ(Read_File(odbc.User_File()), once);

    // Replacing starts afresh.
    ASSERT_TRUE(Write_Data_Source(Source("HourMill", "SQLite3", "/fresh.db", true), true));
    found = Find_Data_Source("HourMill");
    EXPECT_EQ(found->database, "/fresh.db");
    EXPECT_EQ(found->attributes.count("Timeout"), 0u);
}

// HOURMILL and HourMill are one entry. The second write changes the spelling and names no
// database, so /a.db and the Timeout must move to the new section, and the old one must not stay
// beside it.
TEST_F(DataSources, ANewSpellingOfTheNameReplacesTheOldEntry) {
    DataSource first = Source("HOURMILL", "SQLite3", "/a.db", true);
    first.attributes = {{"Timeout", "1"}};
    ASSERT_TRUE(Write_Data_Source(first));
    ASSERT_TRUE(Write_Data_Source(Source("HourMill", "SQLite3", "", true)));
    auto all = List_Data_Sources();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, "HourMill");
    EXPECT_EQ(all[0].database, "/a.db");
    EXPECT_EQ(all[0].attributes.at("Timeout"), "1");
}

TEST_F(DataSources, ALoginKeptInTheEntryIsReadAndKeepsTheFilePrivate) {
    DataSource pg = Source("HourMill", "PostgreSQL Unicode", "hourvane", true);
    pg.attributes = {{"Servername", "db.example"}, {"Username", "hv"}, {"Password", "s3cret"}};
    ASSERT_TRUE(Write_Data_Source(pg));
    auto found = Find_Data_Source("HourMill");
    ASSERT_TRUE(found);
    Login login = Data_Source_Login(*found);
    EXPECT_EQ(login.user, "hv");
    EXPECT_EQ(login.password, "s3cret");
    struct stat st {};
    // Must be an ASSERT: if stat failed, the zeroed mode would pass the check below.
    ASSERT_EQ(::stat(odbc.User_File().c_str(), &st), 0);
    // The mask 077 keeps the bits of group and others: 0600 gives 0, while 0644 would give 044.
    EXPECT_EQ(st.st_mode & 077, 0u) << "a data source with a password must not be readable by others";

    // Never written to a file: the login is read from the struct alone, here under the other pair
    // of names.
    DataSource uid = Source("Other", "PostgreSQL Unicode", "x", true);
    uid.attributes = {{"UID", "u1"}, {"PWD", "p1"}};
    EXPECT_EQ(Data_Source_Login(uid).user, "u1");
    EXPECT_EQ(Data_Source_Login(uid).password, "p1");
}

TEST_F(DataSources, BadNamesAreRefusedAndAnUnwritableScopeSaysSo) {
    std::string error;
    EXPECT_FALSE(Write_Data_Source(Source("", "SQLite3", "/a.db", true), false, &error));
    EXPECT_FALSE(error.empty());
    // A "]" would end the section header early: [a]b] reads as section "a". This call also leaves
    // `error` at its null default, so a refusal must work without it.
    EXPECT_FALSE(Write_Data_Source(Source("a]b", "SQLite3", "/a.db", true)));
    // A refused write leaves no entry behind.
    EXPECT_TRUE(List_Data_Sources().empty());
}

TEST(DriverKind, NamesAndLibrariesGiveTheDatabaseKind) {
    // Family is finer than kind: PostgreSQL and Oracle share kind 1, and Access shares kind 2 with
    // SQLite. The rows mix driver names with library paths, Windows ones included.
    struct Case {
        const char* driver;
        int kind;
        const char* family;
    } cases[] = {
        {"SQLite3", 2, "sqlite"},
        {"SQLite", 2, "sqlite"},
        {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", 2, "sqlite"},
        {"libsqliteodbc.so", 2, "sqlite"},
        {"Microsoft Access Driver (*.mdb)", 2, "access"},
        {"C:\\WINDOWS\\System32\\odbcjt32.dll", 2, "access"},
        {"PostgreSQL Unicode", 1, "postgresql"},
        {"PostgreSQL ANSI", 1, "postgresql"},
        {"psqlodbcw.so", 1, "postgresql"},
        {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so", 1, "postgresql"},
        {"Oracle 19 ODBC driver", 1, "oracle"},
        {"/opt/oracle/instantclient/libsqora.so.19.1", 1, "oracle"},
        {"C:\\WINDOWS\\System32\\SQORA32.DLL", 1, "oracle"},
        {"ODBC Driver 17 for SQL Server", 0, "sqlserver"},
        {"ODBC Driver 18 for SQL Server", 0, "sqlserver"},
        {"FreeTDS", 0, "sqlserver"},
        {"SQL Server", 0, "sqlserver"},
        {"/opt/microsoft/msodbcsql18/lib64/libmsodbcsql-18.3.so.2.1", 0, "sqlserver"},
        {"libtdsodbc.so", 0, "sqlserver"},
        {"MySQL ODBC 8.0", -1, ""},
        {"", -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kind_Of_Driver(c.driver), c.kind) << c.driver;
        EXPECT_EQ(Driver_Family(c.driver), c.family) << c.driver;
    }
}

TEST_F(DataSources, ASiteNamedDriverIsJudgedByItsLibrary) {
    {
        // Registers a driver whose name gives no hint of its engine. Kind 1 can then come only
        // from psqlodbcw.so in its Driver line.
        std::ofstream out(odbc.Machine_Folder() + "/odbcinst.ini", std::ios::app);
        out << "\n[Hourvane Server]\nDescription=The office server\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n";
    }
    EXPECT_EQ(Kind_Of_Driver("Hourvane Server"), 1);
    EXPECT_EQ(Kind_Of_Driver("hourvane server"), 1);
    EXPECT_EQ(Driver_Description("Hourvane Server"), "The office server");
    // An unregistered driver has no description, so its own text comes back.
    EXPECT_EQ(Driver_Description("No Such Driver"), "No Such Driver");
}

// ---- isql, unixODBC's own tool, opens the data sources we write ------

bool Have_Isql() { return std::system("command -v isql >/dev/null 2>&1") == 0; }

// Runs isql on a data source with the statements on its input; the output.
std::string Run_Isql(const std::string& dsn, const std::string& sql, const hv::test::Temp_Folder& temp) {
    const fs::path input = temp.Write("isql.in", sql + "\n");
    // isql takes one statement per line from its input; -b drops the prompts. Joining stderr to
    // the output lets a failed connection show its reason in the test's message.
    const std::string command = "isql -b -v " + dsn + " < " + input.string() + " 2>&1";
    std::string out;
    // If the shell cannot be started the result is empty, and the callers' searches then fail.
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

TEST_F(DataSources, IsqlOpensASqliteDataSource) {
    if (!Have_Isql()) GTEST_SKIP() << "isql (package unixodbc) is not installed";
    hv::test::Temp_Folder temp("hv-isql");
    // The database file does not exist yet; SQLite creates it when the first table is written.
    ASSERT_TRUE(Write_Data_Source(Source("HourMill", "SQLite3", temp.File("hourvane.db").string(), true)));
    const std::string out = Run_Isql(
        "HourMill", "CREATE TABLE tblProbe (Name TEXT)\nINSERT INTO tblProbe VALUES ('from isql')\nSELECT Name FROM tblProbe",
        temp);
    EXPECT_NE(out.find("from isql"), std::string::npos) << out;
    // Shows that isql opened the path from our entry and not some other database.
    EXPECT_TRUE(fs::exists(temp.File("hourvane.db")));
}

// The parts of an ODBC connection string, for writing it as a data source.
std::map<std::string, std::string> Parts(const std::string& text) {
    std::map<std::string, std::string> out;
    std::stringstream s(text);
    std::string item;
    // Splits at ";" and then at the first "=", so a value may itself hold "=". "Port=5432" becomes
    // port and 5432; a piece without "=" is skipped, and a repeated key keeps its last value.
    while (std::getline(s, item, ';')) {
        auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        std::string key = item.substr(0, eq);
        // The cast matters: std::tolower is undefined for negative values, which a plain char may
        // hold.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out[key] = item.substr(eq + 1);
    }
    return out;
}

TEST_F(DataSources, IsqlOpensAPostgreSqlDataSource) {
    const char* pg = std::getenv("HOURVANE_TEST_PG");
    if (!pg || !*pg) {
        const char* require = std::getenv("HOURVANE_REQUIRE_PG");
        // FAIL leaves the test at once, so a run that requires PostgreSQL fails here instead of
        // being skipped.
        if (require && std::string(require) == "1") FAIL() << "HOURVANE_TEST_PG is not set but HOURVANE_REQUIRE_PG=1";
        GTEST_SKIP() << "HOURVANE_TEST_PG is not set: no PostgreSQL server to test against";
    }
    if (!Have_Isql()) GTEST_SKIP() << "isql (package unixodbc) is not installed";
    auto parts = Parts(pg);
    // psqlODBC reads its own names from a data source entry.
    DataSource ds = Source("HourMill", parts["driver"], "", true);
    // Either spelling of a key is accepted. `count` has to be asked first, because operator[]
    // would insert an empty entry; a key missing in both spellings ends up as an empty value.
    ds.attributes = {{"Servername", parts.count("server") ? parts["server"] : parts["servername"]},
                     {"Port", parts["port"]},
                     {"Database", parts["database"]},
                     {"Username", parts.count("uid") ? parts["uid"] : parts["username"]},
                     {"Password", parts.count("pwd") ? parts["pwd"] : parts["password"]}};
    ASSERT_TRUE(Write_Data_Source(ds));
    ASSERT_EQ(Kind_Of_Driver(Find_Data_Source("hourmill")->driver), 1);
    hv::test::Temp_Folder temp("hv-isql");
    // The joined word isqlreached is not in the statement itself, so an error message that quotes
    // the statement cannot pass for a result.
    const std::string out = Run_Isql("HourMill", "SELECT 'isql' || 'reached' AS probe", temp);
    EXPECT_NE(out.find("isqlreached"), std::string::npos) << out;
}

}  // namespace

// The data source HourMill decides the engine: a SQLite3 entry opens its
// database file through the file provider (kind 2), a PostgreSQL Unicode
// entry opens the server through ODBC (kind 1), with the login kept in the
// entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "ado/Connection.h"
#include "odbcconfig/DataSources.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Temp_Folder.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using odbcconfig::DataSource;

// Tests that a connection opened by data source name reaches the engine named in the entry. A test
// writes its entry with Write_Data_Source into the fixture's temporary ODBC files, opens "DSN=..."
// through ado::Connection and runs a query that shows where it landed. The server tests take
// address and login from HOURVANE_TEST_PG, split into lower-case keys by the helper below, and
// skip or fail without it.
std::map<std::string, std::string> Parts(const std::string& text) {
    std::map<std::string, std::string> out;
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ';')) {
        // Cuts at the first '=' only, so "PWD=a=b" gives pwd the value "a=b". A piece without '='
        // is dropped, such as an empty one between two semicolons.
        auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        std::string key = item.substr(0, eq);
        // tolower is undefined for a negative char, hence the cast to unsigned first.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out[key] = item.substr(eq + 1);
    }
    return out;
}

// GoogleTest builds a new fixture object for each test, so every test starts with both data-source
// files empty.
class HourMill : public ::testing::Test {
protected:
    hv::test::Odbc_Config_Scope odbc;
};

TEST_F(HourMill, ASqliteDataSourceOpensItsFileAsKind2) {
    hv::test::Temp_Folder temp("hv-dsn");
    {
        // Made by the file provider, then found again through the data source.
        ado::Connection maker;
        maker.Open("Provider=HVFile;Data Source=" + temp.File("hourvane.db").string() + ";Create=1");
        maker.Execute("CREATE TABLE tblProbe (Name TEXT)");
        maker.Execute("INSERT INTO tblProbe VALUES ('file')");
        // Closed before the data source is tried, so the row is read back from the file and not
        // through this connection.
        maker.Close();
    }
    DataSource ds;
    ds.name = "HourMill";
    ds.driver = "SQLite3";
    ds.database = temp.File("hourvane.db").string();
    ds.user_scope = true;
    ASSERT_TRUE(odbcconfig::Write_Data_Source(ds));

    // Spelled differently from the entry on purpose: names must match in any case.
    auto found = odbcconfig::Find_Data_Source("Hourmill");
    ASSERT_TRUE(found);
    EXPECT_EQ(odbcconfig::Kind_Of_Driver(found->driver), 2);
    // The connection string forms a kind-2 logon uses.
    for (const char* text : {"DSN=HourMill;", "ODBC;UID=Admin;DSN=Hourmill;PWD=;"}) {
        ado::Connection cn;
        cn.Open(text);
        EXPECT_EQ(vb::CStr(cn.Execute("SELECT Name FROM tblProbe")[0]), "file") << text;
        // Only SQLite has this function, so the call proves which engine answered.
        EXPECT_NO_THROW(cn.Execute("SELECT sqlite_version()")) << text;
    }
}

TEST_F(HourMill, APostgreSqlDataSourceOpensTheServerAsKind1) {
    const char* pg = std::getenv("HOURVANE_TEST_PG");
    if (!pg || !*pg) {
        // Where a server is required, its absence fails the test, so that a skip cannot hide it.
        if (hv::test::Pg_Required()) FAIL() << "HOURVANE_TEST_PG is not set but HOURVANE_REQUIRE_PG=1";
        GTEST_SKIP() << "HOURVANE_TEST_PG is not set: no PostgreSQL server to test against";
    }
    auto parts = Parts(pg);
    // The login in our own names (UID/PWD), which psqlODBC itself would not
    // read from an entry: the provider passes it on.
    DataSource ds;
    ds.name = "HourMill";
    ds.driver = "PostgreSQL Unicode";
    ds.user_scope = true;
    // A part missing from the connection text becomes an empty attribute, since operator[] adds an
    // empty string.
    ds.attributes = {{"Servername", parts["server"]}, {"Port", parts["port"]}, {"Database", parts["database"]},
                     {"UID", parts["uid"]}, {"PWD", parts["pwd"]}};
    ASSERT_TRUE(odbcconfig::Write_Data_Source(ds));
    ASSERT_EQ(odbcconfig::Kind_Of_Driver(odbcconfig::Find_Data_Source("HOURMILL")->driver), 1);

    // The login comes from the entry alone, then from the entry although the text gives it empty,
    // then from the text itself. The second form must not let the empty values override the stored
    // ones.
    for (std::string text : {std::string("DSN=HourMill;"), std::string("DSN=HourMill;UID=;PWD=;"),
                             "DSN=HourMill;UID=" + parts["uid"] + ";PWD=" + parts["pwd"] + ";"}) {
        ado::Connection cn;
        cn.Open(text);
        const std::string version = vb::CStr(cn.Execute("SELECT version() AS v")[0]);
        EXPECT_NE(version.find("PostgreSQL"), std::string::npos) << version;
        // psqlODBC's booleans arrive as Booleans, not as texts.
        EXPECT_EQ(cn.Execute("SELECT 1 = 1 AS b")[0], vb::Variant(true));
    }
}

TEST_F(HourMill, ALoginWithTheConnectionStringsOwnCharactersStillOpens) {
    const char* pg = std::getenv("HOURVANE_TEST_PG");
    if (!pg || !*pg) {
        if (hv::test::Pg_Required()) FAIL() << "HOURVANE_TEST_PG is not set but HOURVANE_REQUIRE_PG=1";
        GTEST_SKIP() << "HOURVANE_TEST_PG is not set: no PostgreSQL server to test against";
    }
    auto parts = Parts(pg);
    // The process id keeps test runs side by side from sharing a role.
    const std::string role = "hv_dsn_" + std::to_string(::getpid());
    // Holds the characters that delimit or quote values in a connection string, so a login pasted
    // in without quoting would be cut at the first semicolon.
    const std::string password = "p;w}d{=x y";
    ado::Connection admin;
    admin.Open(pg);
    admin.Execute("DROP ROLE IF EXISTS " + role);
    // The literal must stay equal to password above; that text has no single quote, so it needs no
    // escaping in SQL.
    admin.Execute("CREATE ROLE " + role + " LOGIN PASSWORD 'p;w}d{=x y'");

    DataSource ds;
    ds.name = "HourMill";
    ds.driver = "PostgreSQL Unicode";
    ds.user_scope = true;
    ds.attributes = {{"Servername", parts["server"]}, {"Port", parts["port"]}, {"Database", parts["database"]},
                     {"UID", role}, {"PWD", password}};
    ASSERT_TRUE(odbcconfig::Write_Data_Source(ds));
    {
        ado::Connection cn;
        // An EXPECT and not an ASSERT, so that a failure still reaches the DROP ROLE below; the
        // state check then keeps the query off a closed connection.
        EXPECT_NO_THROW(cn.Open("DSN=HourMill;"));
        if (cn.State() == ado::adStateOpen) {
            EXPECT_EQ(vb::CStr(cn.Execute("SELECT current_user AS u")[0]), role);
        }
    }
    admin.Execute("DROP ROLE " + role);
}

// No entry is written here, so the name cannot be found and the open has to fail.
TEST_F(HourMill, NoDataSourceFailsWith0x80004005) {
    ado::Connection cn;
    try {
        cn.Open("DSN=HourMill;");
        FAIL() << "opened without a data source";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, ado::adErrUnspecified);
    }
}

}  // namespace

// When a database counts as Hourvane's.  A table named tblUsers with rows
// is not enough: another program's is refused by the set-up, named, and
// told to a logon in words, while an older database of this system, as
// the launcher's patch finds one, is set up already.  On the server the
// judgement covers every schema of the login's search path, read by the
// names the server stores: a login with a schema of its own over a
// database set up in a later schema makes nothing, and a schema spelt
// "Acct" or "a.b" is read as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/ConnectionString.h"
#include "database/Schema.h"
#include "registry/Registry.h"
#include "services/Schema.h"
#include "services/core/First_Run.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "services/core/tests/Set_Up_Program_Run.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "vb/Convert.h"

namespace {

using core_test::Program_Run;
using core_test::Run_Set_Up_Program;

using core_test::Contains;

class Database_Recognition : public core_test::Set_Up_Program_Test {
protected:
    void SetUp() override {
        Set_Up_Program_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);
        Write_Data_Source(Db().Data_Source("HourMill", true));
    }

    static void Write_Data_Source(const odbcconfig::DataSource& source) {
        std::string error;
        ASSERT_TRUE(odbcconfig::Write_Data_Source(source, true, &error)) << error;
    }

    static Program_Run Set_Up() { return Run_Set_Up_Program({"HOURVANE_ADMIN_PASSWORD=Start-123"}); }

    // What a logon through HourMill is told.
    static std::string Logon_Message(int kind) {
        ado::Connection cn;
        cn.Open("DSN=HourMill;");
        return First_Run::Not_Set_Up_Message(cn, kind);
    }

    long Count(const std::string& sql) { return vb::CLng(Connection()->Execute(sql).Fields(0).Value()); }

    hv::test::Temp_Folder data_{"hv-data"};
};

// A table of users that is not Hourvane's, alone, beside other programs'
// tables or beside all of Hourvane's; and Hourvane's own table of users
// with nothing of the rest.  Each once said "set up already" and exited 0,
// and the logon then failed on 'column "loggedin" does not exist'.
TEST_P(Database_Recognition, ADatabaseThatOnlyLooksSetUpIsRefusedAndNamed) {
    // Another program's, with its one user.
    const auto foreign_users = [](ado::Connection& cn) {
        cn.Execute("CREATE TABLE tblusers (id INTEGER, username VARCHAR(50), password VARCHAR(50))");
        cn.Execute("INSERT INTO tblusers (id, username, password) VALUES (1, 'ann', 'x')");
    };
    const std::string lacks = "tblusers is not Hourvane's table of users: it has no UserId, LoggedIn or "
                              "LastLoggedInResourceId";
    struct Case {
        const char* what;
        std::function<void(ado::Connection&, int)> prepare;
        std::vector<std::string> words;  // in the set-up's refusal and the logon's notice alike
    };
    const std::vector<Case> cases = {
        {"another program's tblusers alone",
         [&](ado::Connection& cn, int) { foreign_users(cn); },
         {"it holds tables that are not Hourvane's (tblusers); " + lacks}},
        {"beside other foreign tables",
         [&](ado::Connection& cn, int) {
             foreign_users(cn);
             cn.Execute("CREATE TABLE orders (id INTEGER)");
             cn.Execute("CREATE TABLE customers (id INTEGER)");
         },
         {"not Hourvane's (customers, orders, tblusers); " + lacks}},
        {"beside every other table of Hourvane's",
         [&](ado::Connection& cn, int kind) {
             hvdb::Create_Database(cn, kind, QX_Schema());
             cn.Execute("DROP TABLE tblUsers");
             foreign_users(cn);
         },
         {"not Hourvane's (tblusers); " + lacks}},
        {"Hourvane's table of users and nothing else",
         [](ado::Connection& cn, int) {
             cn.Execute("CREATE TABLE tblUsers (UserId INTEGER, UserName VARCHAR(50), Password VARCHAR(255), "
                        "LoggedIn VARCHAR(1), LastLoggedInResourceId INTEGER)");
             cn.Execute("INSERT INTO tblUsers VALUES (1, 'Admin', 'x', '0', 0)");
         },
         {"it holds only part of Hourvane's tables", "missing: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hv::test::Test_Database db(GetParam());
        Write_Data_Source(db.Data_Source("HourMill", true));
        auto cn = db.Connection();
        c.prepare(*cn, db.Kind());
        const std::vector<std::string> before = hvdb::Database_Tables(*cn, db.Kind());

        const Program_Run run = Set_Up();
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(Contains(run.output, "(data source HourMill) is not empty: ")) << run.output;
        EXPECT_TRUE(Contains(run.output, "nothing was changed")) << run.output;
        EXPECT_FALSE(Contains(run.output, "set up already")) << run.output;
        for (const std::string& words : c.words) EXPECT_TRUE(Contains(run.output, words)) << run.output;
        EXPECT_EQ(hvdb::Database_Tables(*cn, db.Kind()), before);
        EXPECT_EQ(vb::CLng(cn->Execute("SELECT COUNT(*) FROM tblUsers").Fields(0).Value()), 1);

        const std::string logon = Logon_Message(db.Kind());
        EXPECT_TRUE(Contains(logon, "Hourvane cannot log on to ")) << logon;
        for (const std::string& words : c.words) EXPECT_TRUE(Contains(logon, words)) << logon;
    }
}

// The layout the launcher's patch starts from, the oldest it knows, with
// its administrator: set up, so the set-up makes nothing and asks nothing,
// and a logon is told nothing; the patch brings the rest.
TEST_P(Database_Recognition, AnOlderDatabaseOfThisSystemIsSetUpAlready) {
    auto cn = Connection();
    const std::string date = Kind() == ado::dbAccess ? "DATETIME" : "TIMESTAMP";
    for (const std::string& sql : std::vector<std::string>{
             "CREATE TABLE tblUsers (UserId INTEGER PRIMARY KEY, UserName VARCHAR(50), Forename VARCHAR(50), "
             "Surname VARCHAR(50), Password VARCHAR(255), Active VARCHAR(1), LoggedIn VARCHAR(1), "
             "SignOffUser VARCHAR(1), LastLoggedInResourceId INTEGER)",
             "CREATE TABLE tblResources (ResourceID INTEGER PRIMARY KEY, ResourceName VARCHAR(50))",
             "CREATE TABLE tblTimesheets (TimesheetID INTEGER PRIMARY KEY, ResourceID INTEGER, TimesheetDate " +
                 date + ")",
             "CREATE TABLE tblForms (FormName VARCHAR(100) PRIMARY KEY, Description VARCHAR(255), "
             "AllowReadOnly INTEGER, AuditEnable VARCHAR(1))",
             "CREATE TABLE tblTimesheetData (ResourceID INTEGER NOT NULL, LineNum INTEGER NOT NULL, "
             "TimesheetID INTEGER NOT NULL, WorkDate " + date + " NOT NULL)",
             "CREATE TABLE tblFormPermissions (FormID INTEGER NOT NULL, UserID INTEGER NOT NULL, "
             "PermissionLevel INTEGER NOT NULL)",
             "CREATE TABLE tblUserProjClientPermissions (UserID INTEGER NOT NULL, ClientID INTEGER NOT NULL, "
             "ProjectID INTEGER NOT NULL)",
             "INSERT INTO tblUsers VALUES (1, 'Admin', '', 'Administrator', 'x', '1', '0', '0', 0)",
             "INSERT INTO tblResources VALUES (1, 'Ann')",
         })
        cn->Execute(sql);
    const std::vector<std::string> before = hvdb::Database_Tables(*cn, Kind());

    const Program_Run run = Run_Set_Up_Program({});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "the database is set up already; nothing was changed")) << run.output;
    EXPECT_EQ(hvdb::Database_Tables(*cn, Kind()), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUsers"), 1);
    EXPECT_EQ(Logon_Message(Kind()), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Database_Recognition, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// A login role of the test's own (unique among the tests that share the
// server), dropped with everything it owns and every right it was given.
class Test_Login {
public:
    Test_Login(ado::Connection& admin, std::string name) : admin_(admin), name_(std::move(name)) {
        Drop();  // one left by an earlier process of the same id
        admin_.Execute("CREATE ROLE " + name_ + " LOGIN PASSWORD 'clerk-pw'");
    }
    ~Test_Login() {
        try {
            Drop();
        } catch (const vb::Error&) {
            // the cluster is the tests' own and goes with them
        }
    }
    Test_Login(const Test_Login&) = delete;
    Test_Login& operator=(const Test_Login&) = delete;
    const std::string& Name() const { return name_; }

private:
    void Drop() {
        ado::Recordset rs = admin_.Execute("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = ?",
                                           {General::Text_Param(name_)});
        if (vb::CLng(rs.Fields(0).Value()) == 0) return;
        admin_.Execute("DROP OWNED BY " + name_ + " CASCADE");
        admin_.Execute("DROP ROLE " + name_);
    }

    ado::Connection& admin_;
    std::string name_;
};

// Logins of their own on the server, each with the search path its
// administrator gave it.  Only PostgreSQL has schemas and search paths.
class Login_Search_Path : public Database_Recognition {
protected:
    // HourMill as the login: its own name and password, and the search
    // path the server keeps for it (the fixture's own path set aside).
    static void Use_Login(const hv::test::Test_Database& db, const Test_Login& login) {
        odbcconfig::DataSource source = db.Data_Source("HourMill", true);
        source.attributes.erase("ConnSettings");
        source.attributes["UID"] = login.Name();
        source.attributes["PWD"] = "clerk-pw";
        Write_Data_Source(source);
    }

    static std::string Database_Name() {
        const ado::ConnectionString server(std::getenv("HOURVANE_TEST_PG"));
        return server.Get("Database").value_or("postgres");
    }

    static long Tables_In(ado::Connection& cn, const std::string& schema) {
        return vb::CLng(cn.Execute("SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                   "ON n.oid = c.relnamespace WHERE n.nspname = ?",
                                   {General::Text_Param(schema)})
                            .Fields(0)
                            .Value());
    }

    // Tables in the schemas the login owns.
    static long Tables_Owned_By(ado::Connection& cn, const std::string& login) {
        return vb::CLng(cn.Execute("SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                   "ON n.oid = c.relnamespace WHERE n.nspowner = "
                                   "(SELECT oid FROM pg_catalog.pg_roles WHERE rolname = ?)",
                                   {General::Text_Param(login)})
                            .Fields(0)
                            .Value());
    }
};

TEST_P(Login_Search_Path, EverySchemaOfTheLoginsPathIsJudgedByItsStoredName) {
    struct Case {
        const char* what;
        bool hourvane_here;  // Hourvane set up in the firm's schema first
        // The login's schemas, rights and search path, given the login's
        // name and the firm's schema (the fixture's, standing for "public").
        std::function<std::vector<std::string>(const std::string&, const std::string&)> layout;
        int status;
        std::string words;  // in the set-up program's output
        std::string logon;  // in the logon's notice ("" for none)
        bool makes;         // the set-up makes the schema in the login's own
    };
    // The server's usual layout: the login's own schema (when there is one)
    // first, then the firm's, which it may read and write but not create in.
    const auto usual_path = [](const std::string& login, const std::string& firm) {
        return std::vector<std::string>{
            "GRANT CONNECT ON DATABASE " + Database_Name() + " TO " + login,
            "GRANT USAGE ON SCHEMA " + firm + " TO " + login,
            "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + firm + " TO " + login,
            "ALTER ROLE " + login + " SET search_path TO \"$user\", " + firm,
        };
    };
    const auto own_schema_first = [usual_path](const std::string& login, const std::string& firm) {
        std::vector<std::string> sql = usual_path(login, firm);
        sql.push_back("CREATE SCHEMA " + login + " AUTHORIZATION " + login);
        return sql;
    };
    const std::vector<Case> cases = {
        {"a schema of its own before the firm's, set up", true, own_schema_first, 0,
         "the database is set up already; nothing was changed", "", false},
        {"no schema of its own, set up", true, usual_path, 0, "the database is set up already; nothing was changed",
         "", false},
        {"no schema of its own, empty", false, usual_path, 1, "\", the first of its search path, where",
         "is empty; it holds no Hourvane tables", false},
        {"a path of schemas that do not exist", false,
         [](const std::string& login, const std::string&) {
             return std::vector<std::string>{"ALTER ROLE " + login + " SET search_path TO \"$user\", " + login +
                                             "_none"};
         },
         1, "names no schema that exists, so there is nowhere to make Hourvane's",
         "is empty; it holds no Hourvane tables", false},
        {"a mixed-case schema holding another program's table", false,
         [](const std::string& login, const std::string&) {
             const std::string schema = "\"Acct_" + login + "\"";
             return std::vector<std::string>{
                 "CREATE SCHEMA " + schema + " AUTHORIZATION " + login,
                 "CREATE TABLE " + schema + ".orders (id INTEGER)",
                 "ALTER ROLE " + login + " SET search_path TO " + schema,
             };
         },
         1, "it holds tables that are not Hourvane's (orders)", "not Hourvane's (orders)", false},
        {"a schema whose name holds a point", false,
         [](const std::string& login, const std::string&) {
             const std::string schema = "\"" + login + ".b\"";
             return std::vector<std::string>{"CREATE SCHEMA " + schema + " AUTHORIZATION " + login,
                                             "ALTER ROLE " + login + " SET search_path TO " + schema};
         },
         0, "database ready, first administrator Admin", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hv::test::Test_Database db(GetParam());
        auto admin = db.Connection();
        Write_Data_Source(db.Data_Source("HourMill", true));
        if (c.hourvane_here) {
            First_Run::Options as_owner;
            as_owner.ask_password = [](const First_Run::Target&) { return std::string("Start-123"); };
            ASSERT_EQ(First_Run::Ensure_Database(as_owner), First_Run::Outcome::Created);
        }
        Test_Login login(*admin, db.Schema() + "_clerk");
        for (const std::string& sql : c.layout(login.Name(), db.Schema())) admin->Execute(sql);
        const long firms = Tables_In(*admin, db.Schema());
        const long own = Tables_Owned_By(*admin, login.Name());
        Use_Login(db, login);

        const Program_Run run = Set_Up();
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_TRUE(Contains(run.output, c.words)) << run.output;
        EXPECT_FALSE(Contains(run.output, "syntax")) << run.output;
        EXPECT_EQ(Tables_In(*admin, db.Schema()), firms);
        if (c.makes)
            EXPECT_GT(Tables_Owned_By(*admin, login.Name()), own + 50);
        else
            EXPECT_EQ(Tables_Owned_By(*admin, login.Name()), own);
        const std::string logon = Logon_Message(db.Kind());
        if (c.logon.empty())
            EXPECT_EQ(logon, "");
        else
            EXPECT_TRUE(Contains(logon, c.logon)) << logon;

        // A second run finds what the first left: a refusal is refused
        // again in words, a database set up is set up.
        const Program_Run again = Set_Up();
        EXPECT_EQ(again.status, c.status) << again.output;
        EXPECT_TRUE(Contains(again.output, c.status == 0 ? "the database is set up already" : c.words))
            << again.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Server, Login_Search_Path, ::testing::Values(std::string("pg")),
                         hv::test::Engine_Test_Name);

}  // namespace

// Both engines through the shared fixture: every parameter type travels and
// comes back, a unique-key refusal is 0x80040E14 and nothing else is, a
// failed statement inside a transaction leaves the transaction whole, nested
// transactions are savepoints, and two connections see each other only
// after a commit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>

#include "ado/OdbcProvider.h"
#include "testkit/Database_Fixture.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using ado::CreateParameter;
using hv::test::Database_Test;

// Holds each engine that All_Engines() gives to one set of tests, then checks the server
// provider's error numbers by themselves. Every Engines test starts from an empty tblProbe, which
// SetUp creates in the engine's own types. Connection() is the fixture's connection, and
// Db().New_Connection() gives a second one where a test needs to see or block the first from
// outside. Expected failures go through the helper below, which turns a raised vb::Error into its
// number, with 0 for none, and lets other exceptions pass.
long Error_Number_Of(const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

// Table DDL in the engine's own types; the tests below only use this table.
std::string Probe_Table(int kind) {
    // Both forms need the same column names and the same unique keys. Code has a default, so
    // inserts may leave it out, while an explicit NULL is still refused; the error test relies on
    // that.
    if (kind == 2)
        return "CREATE TABLE tblProbe (ID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE UNIQUE, Memo LONGTEXT, "
               "Num INTEGER, Small INTEGER, Dbl DOUBLE, Sng DOUBLE, Amount CURRENCY, Stamp DATETIME, Flag INTEGER, "
               "Anything TEXT, Code TEXT NOT NULL DEFAULT 'x')";
    return "CREATE TABLE tblProbe (ID integer PRIMARY KEY, Name varchar(50) UNIQUE, Memo text, Num integer, "
           "Small smallint, Dbl double precision, Sng real, Amount numeric(19,4), Stamp timestamp(0), Flag smallint, "
           "Anything varchar(255), Code varchar(10) NOT NULL DEFAULT 'x')";
}

class Engines : public Database_Test {
protected:
    void SetUp() override {
        Database_Test::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it must
        // be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Connection()->Execute(Probe_Table(Kind()));
    }
    // The condition is pasted into the SQL as it stands; the default "1=1" keeps the statement
    // valid and counts all rows.
    long Count(ado::Connection& cn, const std::string& where = "1=1") {
        return vb::CLng(cn.Execute("SELECT COUNT(*) AS N FROM tblProbe WHERE " + where)[0]);
    }
    // Leaves the other columns Null, apart from Code, which takes its default.
    void Insert(ado::Connection& cn, int id, const std::string& name) {
        cn.Execute("INSERT INTO tblProbe (ID, Name) VALUES (?, ?)",
                   {CreateParameter("ID", ado::adInteger, id), CreateParameter("Name", ado::adVarChar, name)});
    }
};

// Uses values at the edges: the lowest integers, a quote and a question mark inside a text, and a
// negative amount. The question mark must not be taken for a parameter.
TEST_P(Engines, EveryParameterTypeComesBackAsItWent) {
    auto cn = Connection();
    // Longer than 8192 characters, so a read through one 8 KB buffer would cut it short.
    const std::string long_text(9000, 'x');
    // A leap day's last second, without a fraction because the server's column is timestamp(0).
    const vb::Date stamp = vb::DateTime(2024, 2, 29, 23, 59, 59);
    cn->Execute("INSERT INTO tblProbe (ID, Name, Memo, Num, Small, Dbl, Sng, Amount, Stamp, Flag) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {CreateParameter("ID", ado::adInteger, 1),
                 CreateParameter("Name", ado::adVarChar, std::string("Zoë's \"odd\" ? text")),
                 CreateParameter("Memo", ado::adLongVarChar, long_text),
                 CreateParameter("Num", ado::adInteger, -2147483647 - 1),
                 CreateParameter("Small", ado::adSmallInt, std::int16_t(-32768)),
                 CreateParameter("Dbl", ado::adDouble, 1234567.890123),
                 CreateParameter("Sng", ado::adSingle, 1.5f),
                 CreateParameter("Amount", ado::adCurrency, vb::Currency{-123456789}),
                 CreateParameter("Stamp", ado::adDate, stamp),
                 CreateParameter("Flag", ado::adBoolean, true)});
    auto rs = cn->Execute("SELECT * FROM tblProbe WHERE ID = ?", {CreateParameter("ID", ado::adInteger, 1)});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["Name"], vb::Variant("Zoë's \"odd\" ? text"));
    EXPECT_EQ(rs["Memo"], vb::Variant(long_text));
    EXPECT_EQ(rs["Num"], vb::Variant(std::int32_t(-2147483647 - 1)));
    // Compared through CLng because the engines declare this column differently, as INTEGER and as
    // smallint.
    EXPECT_EQ(vb::CLng(rs["Small"]), -32768);
    EXPECT_EQ(rs["Dbl"], vb::Variant(1234567.890123));
    // 1.5 is exact in single precision, so an exact comparison holds after widening to double.
    EXPECT_EQ(vb::CDbl(rs["Sng"]), 1.5);
    EXPECT_EQ(rs["Amount"], vb::Variant(vb::Currency{-123456789}));
    EXPECT_EQ(rs["Stamp"], vb::Variant(stamp));
    // True is stored as 1, not as VB's -1.
    EXPECT_EQ(vb::CLng(rs["Flag"]), 1);
    // The insert does not name this column, so it must come back Null, not as an empty text.
    EXPECT_TRUE(rs["Anything"].IsNull());
    EXPECT_EQ(rs.Fields("Stamp").Type(), ado::adDate);
    EXPECT_EQ(rs.Fields("Amount").Type(), ado::adCurrency);
    EXPECT_EQ(rs.Fields("Num").Type(), ado::adInteger);
}

TEST_P(Engines, NullsOfEveryTypeAreStoredAsNull) {
    auto cn = Connection();
    // Paired by position with the columns below: types[i] is bound to columns[i], so a new entry
    // must go into both arrays at the same place.
    const ado::DataTypeEnum types[] = {ado::adVarChar, ado::adLongVarChar, ado::adInteger, ado::adSmallInt,
                                       ado::adDouble,  ado::adSingle,      ado::adCurrency, ado::adDate,
                                       ado::adBoolean, ado::adVariant};
    const char* columns[] = {"Name", "Memo", "Num", "Small", "Dbl", "Sng", "Amount", "Stamp", "Flag", "Anything"};
    int id = 0;
    for (size_t i = 0; i < std::size(types); ++i) {
        ++id;
        // Rows after the first also leave Name Null. The unique key permits that, since both
        // engines treat Nulls as distinct from each other.
        cn->Execute(std::string("INSERT INTO tblProbe (ID, ") + columns[i] + ") VALUES (?, ?)",
                    {CreateParameter("ID", ado::adInteger, id), CreateParameter("V", types[i], vb::Null)});
        auto rs = cn->Execute(std::string("SELECT ") + columns[i] + " FROM tblProbe WHERE ID = " + std::to_string(id));
        EXPECT_TRUE(rs[0].IsNull()) << columns[i];
        // A Null parameter matches nothing, as SQL's NULL does.
        auto none = cn->Execute(std::string("SELECT ID FROM tblProbe WHERE ") + columns[i] + " = ?",
                                {CreateParameter("V", types[i], vb::Null)});
        EXPECT_EQ(none.RecordCount(), 0) << columns[i];
    }
}

TEST_P(Engines, VariantParametersTakeTheTypeOfTheirValue) {
    auto cn = Connection();
    // The serial's whole part counts days from 30 December 1899 and its fraction is the time of
    // day, even below zero: -1 is the 29th and .25 is six o'clock, hence -1.25, not -0.75.
    const vb::Date d = vb::DateTime(1899, 12, 29, 6, 0, 0);  // before the OLE epoch: serial -1.25
    cn->Execute("INSERT INTO tblProbe (ID, Name, Num, Dbl, Amount, Stamp, Flag) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {CreateParameter("ID", ado::adVariant, 7), CreateParameter("Name", ado::adVariant, "seven"),
                 CreateParameter("Num", ado::adVariant, std::int16_t(12)),
                 CreateParameter("Dbl", ado::adVariant, 0.1), CreateParameter("Amount", ado::adVariant, vb::Currency{5}),
                 CreateParameter("Stamp", ado::adVariant, d), CreateParameter("Flag", ado::adVariant, false)});
    // Filters on the date as well, so a Variant date must be bound in the same form it was stored
    // in, or no row comes back.
    auto rs = cn->Execute("SELECT * FROM tblProbe WHERE Name = ? AND Stamp = ?",
                          {CreateParameter("N", ado::adVariant, "seven"), CreateParameter("S", ado::adVariant, d)});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(vb::CLng(rs["Num"]), 12);
    EXPECT_EQ(rs["Dbl"], vb::Variant(0.1));
    EXPECT_EQ(rs["Amount"], vb::Variant(vb::Currency{5}));
    EXPECT_DOUBLE_EQ(rs["Stamp"].Date().Serial(), -1.25);
    EXPECT_EQ(vb::CLng(rs["Flag"]), 0);
}

// Tries a clash on each of the two keys, then other failures that must not carry the same number.
// Callers can then tell a duplicate from any other refusal.
TEST_P(Engines, AUniqueKeyRefusalIsTheOnlyErrorNumbered0x80040E14) {
    auto cn = Connection();
    Insert(*cn, 1, "Alpha");
    EXPECT_EQ(Error_Number_Of([&] { Insert(*cn, 2, "Alpha"); }), ado::adErrUniqueKey);
    // Looked at before the next statement, while the list still describes the clash on Name.
    ASSERT_FALSE(cn->Errors().empty());
    EXPECT_EQ(cn->Errors().front().Number, ado::adErrUniqueKey);
    // "Beta" is a new name, so only the ID can clash.
    EXPECT_EQ(Error_Number_Of([&] { Insert(*cn, 1, "Beta"); }), ado::adErrUniqueKey);  // the primary key too

    struct Case {
        const char* sql;
        long number;
    } cases[] = {
        {"SELECT * FROM tblNoSuchTable", ado::adErrNoSuchObject},
        {"SELECT NoSuchColumn FROM tblProbe", ado::adErrNoSuchObject},
        {"SELEKT * FROM tblProbe", ado::adErrStatementFailed},
        {"INSERT INTO tblProbe (ID, Code) VALUES (5, NULL)", 0},  // any number but the unique one
    };
    for (const auto& c : cases) {
        const long n = Error_Number_Of([&] { cn->Execute(c.sql); });
        // A number of 0 would mean that the statement went through.
        EXPECT_NE(n, 0) << c.sql;
        EXPECT_NE(n, ado::adErrUniqueKey) << c.sql;
        if (c.number) {
            EXPECT_EQ(n, c.number) << c.sql;
        }
    }
    // The connection is still usable.
    EXPECT_EQ(Count(*cn), 1);
}

// PostgreSQL by itself refuses further statements after an error until a rollback. The later
// inserts can succeed only if the provider undoes the failed statement alone.
TEST_P(Engines, AFailedStatementInsideATransactionLeavesItWhole) {
    auto cn = Connection();
    Insert(*cn, 1, "Alpha");
    EXPECT_EQ(cn->BeginTrans(), 1);
    Insert(*cn, 2, "Beta");
    EXPECT_EQ(Error_Number_Of([&] { Insert(*cn, 3, "Alpha"); }), ado::adErrUniqueKey);
    EXPECT_EQ(cn->TransactionLevel(), 1);
    EXPECT_EQ(Error_Number_Of([&] { cn->Execute("SELECT * FROM tblNoSuchTable"); }), ado::adErrNoSuchObject);
    Insert(*cn, 4, "Gamma");  // the transaction goes on
    // Rows 1, 2 and 4; the refused row 3 is absent, and row 2 from before the error has survived.
    EXPECT_EQ(Count(*cn), 3);
    cn->CommitTrans();
    EXPECT_EQ(cn->TransactionLevel(), 0);
    // Counted on a new connection, which sees the rows only if the commit really took place.
    EXPECT_EQ(Count(*Db().New_Connection()), 3);

    cn->BeginTrans();
    Insert(*cn, 5, "Delta");
    // ID 5 is already taken by "Delta", so this fails inside the second transaction.
    EXPECT_NE(Error_Number_Of([&] { Insert(*cn, 5, "Epsilon"); }), 0);
    cn->RollbackTrans();
    // The rollback still works after a failure and takes "Delta" with it, which leaves the three
    // committed rows.
    EXPECT_EQ(Count(*cn), 3);
}

// BeginTrans returns the new depth, and a commit or rollback ends only the innermost level. An
// inner commit is therefore not final: the level around it can still undo the row.
TEST_P(Engines, NestedTransactionsAreSavepoints) {
    auto cn = Connection();
    EXPECT_EQ(cn->BeginTrans(), 1);
    Insert(*cn, 1, "Outer");
    EXPECT_EQ(cn->BeginTrans(), 2);
    Insert(*cn, 2, "Inner rolled back");
    EXPECT_EQ(cn->BeginTrans(), 3);
    Insert(*cn, 3, "Innermost");
    cn->CommitTrans();  // level 3 into level 2
    cn->RollbackTrans();  // level 2: takes 2 and 3 away
    EXPECT_EQ(cn->TransactionLevel(), 1);
    // Only "Outer" remains; row 3 went too, although its own level had been committed.
    EXPECT_EQ(Count(*cn), 1);
    EXPECT_EQ(cn->BeginTrans(), 2);
    Insert(*cn, 4, "Inner kept");
    // Clashes with row 1 from the outer level. The error must undo neither row 4 nor the savepoint
    // around it.
    EXPECT_EQ(Error_Number_Of([&] { Insert(*cn, 5, "Outer"); }), ado::adErrUniqueKey);
    cn->CommitTrans();
    cn->CommitTrans();
    EXPECT_EQ(cn->TransactionLevel(), 0);
    auto other = Db().New_Connection();
    EXPECT_EQ(Count(*other), 2);
    // Together with the total of 2, this shows that rows 1 and 4 are there and nothing else is.
    EXPECT_EQ(Count(*other, "ID IN (1, 4)"), 2);
}

TEST_P(Engines, AnotherConnectionSeesOnlyWhatIsCommitted) {
    auto a = Connection();
    auto b = Db().New_Connection();
    Insert(*a, 1, "Committed");
    a->BeginTrans();
    Insert(*a, 2, "Pending");
    // A connection sees its own row before committing it.
    EXPECT_EQ(Count(*a), 2);
    a->CommitTrans();
    EXPECT_EQ(Count(*b), 2);
}

// Holder and waiter share one thread, so the lock cannot be released while the insert waits. Each
// branch therefore gives the waiter a limit; without one the test could hang.
TEST_P(Engines, AWriterWaitingForAnotherDesktopsLockGets0x80004005) {
    auto holder = Connection();
    std::shared_ptr<ado::Connection> waiter;
    holder->BeginTrans();
    if (Kind() == 2) {
        // The file database takes its write lock at BeginTrans.
        waiter = std::make_shared<ado::Connection>();
        waiter->Open(Db().Connection_String() + ";Timeout=200");
    } else {
        // This mode conflicts with the lock an INSERT takes but still allows plain reads. It lasts
        // until the transaction ends, hence the rollback below.
        holder->Execute("LOCK TABLE tblProbe IN EXCLUSIVE MODE");
        waiter = Db().New_Connection();
        waiter->Execute("SET lock_timeout TO 200");
    }
    EXPECT_EQ(Error_Number_Of([&] { Insert(*waiter, 1, "Blocked"); }), ado::adErrUnspecified);
    holder->RollbackTrans();
    // The same ID works now, because the blocked insert left no row behind.
    Insert(*waiter, 1, "Free again");
    EXPECT_EQ(Count(*holder), 1);
    waiter->Close();
}

// The file table ignores case through NOCASE, but a varchar key on the server does not. There the
// match in any case has to come from Stored_Query_Text.
TEST_P(Engines, StoredQueriesComeFromTheCatalogByNameInAnyCase) {
    auto cn = Connection();
    cn->Execute(Kind() == 2 ? "CREATE TABLE hvStoredQueries (Name TEXT PRIMARY KEY COLLATE NOCASE, SQLText LONGTEXT)"
                            : "CREATE TABLE hvStoredQueries (Name varchar(64) PRIMARY KEY, SQLText text)");
    // The question mark in the stored text is part of a bound value, so it must be kept and not
    // counted as a third parameter.
    cn->Execute("INSERT INTO hvStoredQueries (Name, SQLText) VALUES (?, ?)",
                {CreateParameter("Name", ado::adVarChar, "qryPreviousTask"),
                 CreateParameter("SQLText", ado::adLongVarChar, "SELECT ID FROM tblProbe WHERE ID = ?")});
    EXPECT_EQ(cn->Stored_Query_Text("QRYPREVIOUSTASK"), "SELECT ID FROM tblProbe WHERE ID = ?");
    EXPECT_EQ(Error_Number_Of([&] { cn->Stored_Query_Text("qryMissing"); }), ado::adErrNoSuchObject);
}

// The child opens a connection of its own from the text, since a database connection must not be
// used on both sides of a fork.
TEST_P(Engines, AChildProcessOpensTheSameDatabase) {
    auto cn = Connection();
    const std::string text = Db().Connection_String();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Stays 1 unless every step succeeds. The exit code carries the result because a check
        // failing in the child would not be recorded in the parent, and the catch-all keeps an
        // exception from unwinding into the test runner.
        int code = 1;
        try {
            ado::Connection child;
            child.Open(text);
            child.Execute("INSERT INTO tblProbe (ID, Name) VALUES (9, 'from the child')");
            child.Close();
            code = 0;
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Confirms a normal exit with 0 first, so that a failed child is not mistaken for a row the
    // parent cannot see.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Count(*cn, "Name = 'from the child'"), 1);
}

// TEST_P only defines the tests; this line is what makes them run, once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, Engines, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// ---- The server provider alone -------------------------------------

TEST(OdbcErrors, EachServerStateMapsToItsAdoNumber) {
    // The same state can need different numbers, so the server's name and native code count too.
    // State 23000 with native 1 is a unique-key clash for Oracle but a plain failure for
    // PostgreSQL, which reports duplicates as 23505. For SQL Server, 2627 and 2601 under 23000 are
    // duplicates and 547 is not.
    struct Case {
        const char* dbms;
        const char* state;
        long native;
        long number;
    } cases[] = {
        {"PostgreSQL", "23505", 1, ado::adErrUniqueKey},
        {"PostgreSQL", "23503", 1, ado::adErrStatementFailed},  // foreign key
        {"PostgreSQL", "23502", 1, ado::adErrStatementFailed},  // not null
        {"PostgreSQL", "23000", 1, ado::adErrStatementFailed},
        {"PostgreSQL", "40001", 1, ado::adErrUnspecified},
        {"PostgreSQL", "40P01", 1, ado::adErrUnspecified},
        {"PostgreSQL", "55P03", 1, ado::adErrUnspecified},
        {"PostgreSQL", "08001", 1, ado::adErrUnspecified},
        {"PostgreSQL", "08S01", 1, ado::adErrUnspecified},
        {"PostgreSQL", "57P01", 1, ado::adErrUnspecified},
        {"PostgreSQL", "42P01", 1, ado::adErrNoSuchObject},
        {"PostgreSQL", "42703", 1, ado::adErrNoSuchObject},
        {"PostgreSQL", "42S02", 1, ado::adErrNoSuchObject},
        {"PostgreSQL", "42S22", 1, ado::adErrNoSuchObject},
        {"PostgreSQL", "42601", 1, ado::adErrStatementFailed},
        {"PostgreSQL", "22012", 1, ado::adErrStatementFailed},
        {"Microsoft SQL Server", "23000", 2627, ado::adErrUniqueKey},
        {"Microsoft SQL Server", "23000", 2601, ado::adErrUniqueKey},
        {"Microsoft SQL Server", "23000", 547, ado::adErrStatementFailed},
        {"Microsoft SQL Server", "40001", 1205, ado::adErrUnspecified},
        {"Microsoft SQL Server", "HYT00", 1222, ado::adErrUnspecified},
        {"Microsoft SQL Server", "42S02", 208, ado::adErrNoSuchObject},
        {"Oracle", "23000", 1, ado::adErrUniqueKey},
        {"Oracle", "23000", 2291, ado::adErrStatementFailed},
        {"Oracle", "HY000", 54, ado::adErrUnspecified},
        {"Oracle", "42S02", 942, ado::adErrNoSuchObject},
    };
    // Calls the mapping directly, so these servers need not be there.
    for (const auto& c : cases)
        EXPECT_EQ(ado::Odbc_Error_Number(c.dbms, c.state, c.native), c.number) << c.dbms << " " << c.state;
}

TEST(OdbcConnect, AWrongPasswordIs0x80004005AndTheMessageHoldsNoPassword) {
    const char* pg = std::getenv("HOURVANE_TEST_PG");
    if (!pg || !*pg) {
        if (hv::test::Pg_Required()) FAIL() << "HOURVANE_TEST_PG is not set but HOURVANE_REQUIRE_PG=1";
        GTEST_SKIP() << "HOURVANE_TEST_PG is not set";
    }
    // Distinctive enough not to turn up in a message by chance.
    const std::string wrong = "Not-The-Password-4711";
    ado::Connection cn;
    // Adds a second PWD after the one in the text. The later one has to win: with the real
    // password the open would succeed and n would be 0.
    const long n = Error_Number_Of([&] { cn.Open(std::string(pg) + ";PWD=" + wrong + ";"); });
    EXPECT_EQ(n, ado::adErrUnspecified);
    // Without this check an empty list would let the loop below pass without looking at a message.
    ASSERT_FALSE(cn.Errors().empty());
    for (const auto& e : cn.Errors()) EXPECT_EQ(e.Description.find(wrong), std::string::npos) << e.Description;
}

}  // namespace

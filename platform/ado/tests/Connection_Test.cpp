// The ADO objects against a real database, on both engines: transactions
// and savepoints, the error numbers callers rely on, ids taken by several
// desktops at once, bound values, stored queries and the snapshot rows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "ado/Command.h"
#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "ado/Error_Sources.h"
#include "ado/SqlText.h"
#include "testkit/Database_Fixture.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using ado::CreateParameter;
using ado::Parameter;

// The tests run once per engine on the connection cn_, through which SetUp creates tblItems,
// hvStoredQueries and tblIds. A test changes rows with Insert or its own SQL and reads the outcome
// back with Count, Snapshot or a query, while Error_Of turns a raised vb::Error into a number to
// compare. Kind() equal to 2 chooses the file engine's column types, otherwise PostgreSQL's are
// used. Rows, transaction level and the Errors list carry over from one statement to the next, so
// the steps inside a test can't be reordered freely. The date below is a midnight, which the
// equality and range checks rely on.
const vb::Date kMonday = vb::DateTime(2003, 3, 10, 0, 0, 0);

// The tables are created without IF NOT EXISTS, so a test needs a database that doesn't hold them
// yet. Tests share nothing through this class but the code: cn_ is set again in SetUp for each
// one.
class Ado_Database : public hv::test::Database_Test {
protected:
    void SetUp() override {
        Database_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the code would go on to create tables in a database that was never made
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        cn_ = Connection();
        const bool file = Kind() == 2;
        // Names compare without regard to case on both engines: NOCASE on
        // the file, a unique key on the upper-cased name on PostgreSQL.
        cn_->Execute(std::string("CREATE TABLE tblItems (ItemID INTEGER PRIMARY KEY, ItemName ") +
                     (file ? "TEXT NOT NULL COLLATE NOCASE" : "VARCHAR(100) NOT NULL") + ", Amount " +
                     (file ? "REAL" : "DOUBLE PRECISION") + ", Created " + (file ? "DATETIME" : "TIMESTAMP") +
                     ", Notes " + (file ? "TEXT" : "VARCHAR(255)") + ")");
        // The file's index takes NOCASE from its column and needs no expression. A plain index on
        // PostgreSQL would accept "Alpha" beside "ALPHA", and the duplicate name checks would see
        // no error.
        cn_->Execute(file ? "CREATE UNIQUE INDEX ux_items_name ON tblItems (ItemName)"
                          : "CREATE UNIQUE INDEX ux_items_name ON tblItems (UPPER(ItemName))");
        cn_->Execute(std::string("CREATE TABLE hvStoredQueries (Name ") +
                     (file ? "TEXT PRIMARY KEY COLLATE NOCASE" : "VARCHAR(64) PRIMARY KEY") + ", SQLText " +
                     (file ? "TEXT" : "VARCHAR(4000)") + ")");
        // The primary key makes a second use of an id fail at its INSERT, which is how the test
        // with several processes notices a collision.
        cn_->Execute("CREATE TABLE tblIds (ID INTEGER PRIMARY KEY, Owner INTEGER)");
    }

    // Values are matched to the markers by position, so the list must keep the column order. Notes
    // is left null. A repeated id, or a name differing only in case, raises vb::Error.
    void Insert(long id, std::string_view name, double amount, vb::Date created) {
        cn_->Execute("INSERT INTO tblItems (ItemID, ItemName, Amount, Created) VALUES (?, ?, ?, ?)",
                     {CreateParameter("ID", ado::adInteger, vb::Variant(id)),
                      CreateParameter("Name", ado::adVarChar, vb::Variant(name)),
                      CreateParameter("Amount", ado::adDouble, vb::Variant(amount)),
                      CreateParameter("Created", ado::adDate, vb::Variant(created))});
    }

    // The table name is joined into the SQL because a name can't be bound as a value; pass only
    // names written in the tests.
    long Count(std::string_view table = "tblItems") {
        ado::Recordset rs = cn_->Execute("SELECT COUNT(*) FROM " + std::string(table));
        return vb::CLng(rs[0]);
    }

    // "id:name:amount" of every item, in id order.
    std::vector<std::string> Snapshot() {
        std::vector<std::string> rows;
        // Without ORDER BY the row order is not promised, and two snapshots of the same rows could
        // differ. A whole amount is written without decimals, so item 1 "Outer" with 1.0 gives
        // "1:Outer:1".
        ado::Recordset rs = cn_->Execute("SELECT ItemID, ItemName, Amount FROM tblItems ORDER BY ItemID");
        for (; !rs.EOF_(); rs.MoveNext())
            rows.push_back(vb::CStr(rs[0]) + ":" + vb::CStr(rs[1]) + ":" + vb::CStr(rs[2]));
        return rows;
    }

    // The error number a call raises (0 when it raises none).
    static long Error_Of(const std::function<void()>& f) {
        // Only vb::Error is turned into a number. Any other exception leaves this function and
        // fails the test instead of passing for an expected refusal.
        try {
            f();
        } catch (const vb::Error& e) {
            return e.number;
        }
        return 0;
    }

    std::shared_ptr<ado::Connection> cn_;
};

TEST_P(Ado_Database, RolledBackInsertsLeaveNothing) {
    // BeginTrans returns the nesting level it opened, 1 for the outermost.
    EXPECT_EQ(cn_->BeginTrans(), 1);
    for (long i = 1; i <= 5; ++i) Insert(i, "Item " + std::to_string(i), i * 1.5, kMonday);
    EXPECT_EQ(Count(), 5);
    cn_->RollbackTrans();
    EXPECT_EQ(cn_->TransactionLevel(), 0);
    EXPECT_EQ(Count(), 0);
}

// One row is stored first, and each case then breaks one rule only. Id 2 with "ALPHA" can be
// refused only by the name index, id 1 with "Beta" only by the primary key. The null case also
// breaks a constraint, yet must give the general statement error, since callers take the duplicate
// number to mean a key already in use.
TEST_P(Ado_Database, OnlyAUniqueKeyRefusalGivesTheDuplicateNumber) {
    Insert(1, "Alpha", 1, kMonday);
    struct Case {
        const char* what;
        std::function<void()> call;
        long number;
    };
    const Case cases[] = {
        {"same name in other case", [&] { Insert(2, "ALPHA", 2, kMonday); }, ado::adErrUniqueKey},
        {"same primary key", [&] { Insert(1, "Beta", 2, kMonday); }, ado::adErrUniqueKey},
        {"syntax error", [&] { cn_->Execute("SELEC ItemID FROM tblItems"); }, ado::adErrStatementFailed},
        {"missing table", [&] { cn_->Execute("SELECT * FROM tblNowhere"); }, ado::adErrNoSuchObject},
        {"missing column", [&] { cn_->Execute("SELECT Nowhere FROM tblItems"); }, ado::adErrNoSuchObject},
        {"null into a NOT NULL column",
         [&] { cn_->Execute("INSERT INTO tblItems (ItemID, ItemName) VALUES (9, NULL)"); }, ado::adErrStatementFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Error_Of would give the number alone; the catch here keeps the whole error, so its
        // description and source can be compared with the first entry of Errors.
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number, c.number) << e.description;
            // Stops the test before front() is called on an empty list, which would be undefined
            // behaviour.
            ASSERT_FALSE(cn_->Errors().empty());
            EXPECT_EQ(cn_->Errors().front().Number, c.number);
            EXPECT_EQ(cn_->Errors().front().Description, e.description);
            EXPECT_EQ(cn_->Errors().front().Source, e.source);
            // The source names this system's provider for the engine, never another vendor's.
            EXPECT_EQ(e.source, GetParam() == std::string("file") ? ado::sources::kFileProvider
                                                                 : ado::sources::kOdbcProvider);
            EXPECT_FALSE(cn_->Errors().front().SQLState.empty());
        }
    }
    // The connection is still usable and the next success clears Errors.
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(cn_->Errors().empty());
}

TEST_P(Ado_Database, NestedBeginTransIsASavepoint) {
    cn_->BeginTrans();
    Insert(1, "Outer", 1, kMonday);
    EXPECT_EQ(cn_->BeginTrans(), 2);
    Insert(2, "Inner", 2, kMonday);
    cn_->RollbackTrans();  // the inner level only
    EXPECT_EQ(cn_->TransactionLevel(), 1);
    // Level 2 is opened again after its rollback, so the first inner level must have ended
    // completely while the outer one, with row 1, stayed open.
    EXPECT_EQ(cn_->BeginTrans(), 2);
    Insert(3, "Inner kept", 3, kMonday);
    cn_->CommitTrans();
    cn_->CommitTrans();
    // Row 2 went with the inner rollback. Row 3 needed both commits: the first ends level 2, the
    // second ends the outer transaction and makes the rows permanent.
    EXPECT_EQ(Snapshot(), (std::vector<std::string>{"1:Outer:1", "3:Inner kept:3"}));

    // An outer rollback takes the committed inner level with it.
    cn_->BeginTrans();
    cn_->BeginTrans();
    Insert(4, "Gone", 4, kMonday);
    cn_->CommitTrans();
    cn_->RollbackTrans();
    // Rows 1 and 3 from the first half remain; row 4 was committed only into the outer level,
    // which was then undone.
    EXPECT_EQ(Count(), 2);
}

TEST_P(Ado_Database, RollbackAfterAFailedStatementRestoresEveryRow) {
    for (long i = 1; i <= 4; ++i) Insert(i, "Item " + std::to_string(i), static_cast<double>(i), kMonday);
    const auto before = Snapshot();
    cn_->BeginTrans();
    cn_->Execute("UPDATE tblItems SET Amount = Amount * 10");
    cn_->Execute("DELETE FROM tblItems WHERE ItemID = 2");
    // Id 5 is free, so the refusal comes from the name: "item 1" equals "Item 1" without regard to
    // case. PostgreSQL by itself rejects further statements in a transaction after an error, so
    // the checks that follow hold only if the connection undoes the failed statement alone.
    EXPECT_EQ(Error_Of([&] { Insert(5, "item 1", 5, kMonday); }), ado::adErrUniqueKey);
    // The failed statement left the transaction usable.
    EXPECT_EQ(Count(), 3);
    Insert(6, "Item 6", 6, kMonday);
    cn_->RollbackTrans();
    // Covers the update, the delete and the later insert together: amounts are back to 1 to 4, row
    // 2 exists again and row 6 is gone.
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(Ado_Database, TransactionCallsOutOfTurnAreRefused) {
    EXPECT_EQ(Error_Of([&] { cn_->CommitTrans(); }), ado::adErrNoTransaction);
    EXPECT_EQ(Error_Of([&] { cn_->RollbackTrans(); }), ado::adErrNoTransaction);
    // Two calls were refused but one entry is left, because a failing call replaces the entries of
    // the call before it.
    ASSERT_EQ(cn_->Errors().size(), 1u);
    EXPECT_EQ(cn_->Errors().front().Number, ado::adErrNoTransaction);
}

// Four desktops (processes) take 200 ids each by MAX+1 under the dialect's
// lock, each id in its own transaction; no id may be taken twice.
TEST_P(Ado_Database, MaxPlusOneIdsNeverCollideBetweenProcesses) {
    constexpr int kProcesses = 4;
    constexpr int kIds = 200;
    // Taken before the fork, so each child has its own copy and opens its own connection. A
    // database connection carried over a fork would be used by two processes at once.
    const std::string connection_string = Db().Connection_String();
    const ado::Dialect dialect(Kind());
    std::vector<pid_t> children;
    for (int p = 1; p <= kProcesses; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            try {
                ado::Connection cn;
                cn.Open(connection_string);
                for (int i = 0; i < kIds; ++i) {
                    // The read, the insert and the commit form one unit. PostgreSQL's lock lasts
                    // until the transaction ends, so another process reads MAX only after this id
                    // is committed and visible.
                    cn.BeginTrans();
                    ado::Recordset rs = cn.Execute(dialect.Max_Id_Select("tblIds", "ID"));
                    // MAX over an empty table is null, so the first id taken is 0 + 1 = 1.
                    const long id = (rs[0].IsNull() ? 0 : vb::CLng(rs[0])) + 1;
                    cn.Execute("INSERT INTO tblIds (ID, Owner) VALUES (?, ?)",
                               {CreateParameter("ID", ado::adInteger, vb::Variant(id)),
                                CreateParameter("Owner", ado::adInteger, vb::Variant(p))});
                    cn.CommitTrans();
                }
                cn.Close();
            } catch (const vb::Error& e) {
                fprintf(stderr, "process %d: %ld %s\n", p, e.number, e.description.c_str());
                status = 1;
            }
            // Ends the child without running the exit handlers and destructors it inherited, which
            // would otherwise act on the parent's connection and the test runner's state. The
            // status is the only result the parent sees.
            _exit(status);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first; a
        // child killed by a signal counts as failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process failed to take its ids";
    }
    ado::Recordset rs = cn_->Execute("SELECT COUNT(*), MAX(ID), COUNT(DISTINCT Owner) FROM tblIds");
    // 4 processes times 200 ids is 800 rows. With a highest id of 800 as well, the unique ids are
    // exactly 1 to 800, with no gap and no repeat.
    EXPECT_EQ(vb::CLng(rs[0]), kProcesses * kIds);
    EXPECT_EQ(vb::CLng(rs[1]), kProcesses * kIds);
    EXPECT_EQ(vb::CLng(rs[2]), kProcesses);
}

TEST_P(Ado_Database, DateLiteralOfTheKindAndABoundDateFindTheSameRow) {
    Insert(1, "Monday", 1, kMonday);
    Insert(2, "Monday noon", 2, vb::DateTime(2003, 3, 10, 12, 0, 0));
    Insert(3, "Tuesday", 3, vb::DateAdd("d", 1, kMonday));
    const ado::Dialect dialect(Kind());
    ado::Recordset by_literal =
        cn_->Execute("SELECT ItemID FROM tblItems WHERE Created = " + dialect.Date_Literal(kMonday));
    ado::SqlText bound("SELECT ItemID FROM tblItems WHERE Created = ");
    bound.Date(kMonday);
    ado::Recordset by_parameter = cn_->Execute(bound);
    // Equality compares the time as well as the day, so "Monday noon" is not found and only row 1
    // matches in either form.
    ASSERT_EQ(by_literal.RecordCount(), 1);
    ASSERT_EQ(by_parameter.RecordCount(), 1);
    EXPECT_EQ(by_literal[0], vb::Variant(1));
    EXPECT_EQ(by_parameter[0], vb::Variant(1));

    // A range of the day: on or after its midnight, before the next.
    ado::SqlText range("SELECT COUNT(*) FROM tblItems WHERE Created >= ");
    // Date returns the same SqlText, so the text after it is added to range itself and the second
    // date's marker follows in order.
    range.Date(kMonday) << " AND Created < ";
    range.Date(vb::DateAdd("d", 1, kMonday));
    // Midnight and noon of the 10th count; Tuesday's midnight equals the upper bound and is left
    // out.
    EXPECT_EQ(vb::CLng(cn_->Execute(range)[0]), 2);
}

TEST_P(Ado_Database, StoredQueryRunsWithTwoPositionalParameters) {
    Insert(1, "One", 1, kMonday);
    Insert(2, "Two", 2, kMonday);
    Insert(3, "Three", 3, vb::DateAdd("d", 7, kMonday));
    Insert(4, "Four", 4, kMonday);
    cn_->Execute("INSERT INTO hvStoredQueries (Name, SQLText) VALUES (?, ?)",
                 {CreateParameter("Name", ado::adVarChar, vb::Variant("qryPreviousItems")),
                  CreateParameter("Text", ado::adVarChar,
                                  vb::Variant("SELECT ItemID, ItemName FROM tblItems WHERE ItemID >= ? AND Created < ? "
                                              "ORDER BY ItemID"))});
    ado::Command cmd;
    cmd.ActiveConnection = cn_;
    cmd.CommandText = "qryPreviousItems";
    cmd.CommandType = ado::adCmdStoredProc;
    // The stored text has only "?" markers, so the order of the Append calls decides which value
    // goes where; the names are not part of the text. Ids from 2 on, created before 11 March,
    // leave "Two" and "Four", as "Three" is dated the 17th.
    cmd.Append(cmd.CreateParameter("ResID", ado::adInteger, ado::adParamInput, 0, vb::Variant(2)));
    cmd.Append(cmd.CreateParameter("FromDate", ado::adDate, ado::adParamInput, 0, vb::Variant(vb::DateAdd("d", 1, kMonday))));
    ado::Recordset rs = cmd.Execute();
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs["ItemName"], vb::Variant("Two"));
    rs.MoveNext();
    EXPECT_EQ(rs["ItemName"], vb::Variant("Four"));

    // The plain call form, Jet's "name" followed by its arguments, and a
    // name in another case.
    rs = cn_->Execute("QRYPREVIOUSITEMS 3, #03/18/2003#");
    // From id 3 on and before 18 March, both "Three" (the 17th) and "Four" (the 10th) qualify.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs["ItemID"], vb::Variant(3));

    cmd.CommandType = ado::adCmdTable;
    cmd.CommandText = "tblItems";
    // The command is used again, and the two values left from the stored query would have no
    // markers in a plain read of the table.
    cmd.Parameters.clear();
    EXPECT_EQ(cmd.Execute().RecordCount(), 4);

    cmd.CommandType = ado::adCmdStoredProc;
    cmd.CommandText = "qryNotThere";
    EXPECT_EQ(Error_Of([&] { cmd.Execute(); }), ado::adErrNoSuchObject);
}

TEST_P(Ado_Database, AStoredQueryChangedThroughTheConnectionOrRolledBackIsReadAnew) {
    Insert(1, "One", 1, kMonday);
    Insert(2, "Two", 2, kMonday);
    // Both statements take the text first and the name second, so one parameter list serves the
    // insert and the update.
    const auto store = [&](const char* verb, const char* text) {
        cn_->Execute(std::string(verb) == "INSERT" ? "INSERT INTO hvStoredQueries (SQLText, Name) VALUES (?, ?)"
                                                   : "UPDATE hvStoredQueries SET SQLText = ? WHERE Name = ?",
                     {CreateParameter("Text", ado::adVarChar, vb::Variant(text)),
                      CreateParameter("Name", ado::adVarChar, vb::Variant("qryItem"))});
    };
    const auto item = [&] { return vb::CStr(cn_->Execute("qryItem")[0]); };
    store("INSERT", "SELECT ItemName FROM tblItems WHERE ItemID = 1");
    EXPECT_EQ(item(), "One");
    EXPECT_EQ(item(), "One");  // read from the catalog once
    store("UPDATE", "SELECT ItemName FROM tblItems WHERE ItemID = 2");
    EXPECT_EQ(item(), "Two");

    // A change that is rolled back leaves the text that was stored.
    cn_->BeginTrans();
    store("UPDATE", "SELECT ItemName FROM tblItems WHERE ItemID = 1");
    // Inside the transaction the new text must already be used, so the query runs as changed
    // before it is undone.
    EXPECT_EQ(item(), "One");
    cn_->RollbackTrans();
    // A text remembered during the transaction would still give "One" here; the rollback has to
    // drop it too.
    EXPECT_EQ(item(), "Two");
}

TEST_P(Ado_Database, RecordsetStaysReadableAfterLaterStatements) {
    for (long i = 1; i <= 3; ++i) Insert(i, "Item " + std::to_string(i), static_cast<double>(i), kMonday);
    ado::Recordset first = cn_->Execute("SELECT ItemID, ItemName FROM tblItems ORDER BY ItemID");
    // The cursor is moved to item 2 before that row is renamed and item 3 is deleted, so reads
    // both at and after the current row are tested against the changes.
    first.MoveNext();
    cn_->Execute("DELETE FROM tblItems WHERE ItemID = 3");
    cn_->Execute("UPDATE tblItems SET ItemName = 'Changed' WHERE ItemID = 2");
    ado::Recordset second = cn_->Execute("SELECT ItemName FROM tblItems ORDER BY ItemID DESC");
    Insert(9, "Later", 9, kMonday);
    EXPECT_EQ(first["ItemName"], vb::Variant("Item 2"));
    first.MoveNext();
    EXPECT_EQ(first["ItemName"], vb::Variant("Item 3"));
    EXPECT_EQ(first.RecordCount(), 3);
    // Taken after the delete and before "Later" is inserted, so it holds items 2 and 1, the
    // renamed one first because of DESC.
    EXPECT_EQ(second.RecordCount(), 2);
    EXPECT_EQ(second[0], vb::Variant("Changed"));

    ado::Recordset opened;
    opened.Open("SELECT ItemName FROM tblItems ORDER BY ItemID", *cn_);
    EXPECT_EQ(opened.RecordCount(), 3);
}

TEST_P(Ado_Database, BoundTextIsStoredAndFoundAsText) {
    // Each name holds something that SQL text would read as syntax: quotes, a statement end,
    // wildcards, a backslash or a "?". Bound as values they must neither end the statement nor
    // count as markers.
    const std::vector<std::string> names = {"O'Neil", "x'; DROP TABLE tblItems; --", "100%", "a_b", "\"quoted\"",
                                            "back\\slash", "semi; colon ?"};
    long id = 0;
    for (const std::string& name : names) Insert(++id, name, 0, kMonday);
    for (const std::string& name : names) {
        ado::SqlText find("SELECT ItemName FROM tblItems WHERE ItemName = ");
        find.Text(name);
        ado::Recordset rs = cn_->Execute(find);
        ASSERT_EQ(rs.RecordCount(), 1) << name;
        EXPECT_EQ(rs[0], vb::Variant(name));
    }
    // "%" and "_" bound as a whole value match only themselves.
    ado::SqlText like("SELECT COUNT(*) FROM tblItems WHERE ItemName = ");
    like.Text("%");
    EXPECT_EQ(vb::CLng(cn_->Execute(like)[0]), 0);
    // All seven rows are still there, so the name containing DROP TABLE was stored as plain text
    // and not run.
    EXPECT_EQ(Count(), static_cast<long>(names.size()));
}

TEST_P(Ado_Database, ValuesComeBackAsTheirTypes) {
    const bool file = Kind() == 2;
    cn_->Execute(std::string("CREATE TABLE tblTyped (ID INTEGER PRIMARY KEY, T ") + (file ? "TEXT" : "VARCHAR(50)") +
                 ", L INTEGER, D " + (file ? "REAL" : "DOUBLE PRECISION") + ", S REAL, C " +
                 (file ? "CURRENCY" : "NUMERIC(19,4)") + ", W " + (file ? "DATETIME" : "TIMESTAMP") +
                 ", B INTEGER)");
    const vb::Date when = vb::DateTime(2003, 3, 10, 13, 45, 30);
    // The values 2.5 and 1.25 are exact in binary, so they survive the round trip unchanged.
    // Currency holds ten-thousandths: 123456 stands for 12.3456.
    std::vector<Parameter> params = {
        CreateParameter("ID", ado::adInteger, vb::Variant(1)),
        CreateParameter("T", ado::adVarChar, vb::Variant("text")),
        CreateParameter("L", ado::adInteger, vb::Variant("42")),  // converted to its type
        CreateParameter("D", ado::adDouble, vb::Variant(2.5)),
        CreateParameter("S", ado::adSingle, vb::Variant(1.25f)),
        CreateParameter("C", ado::adCurrency, vb::Variant(vb::Currency{123456})),
        CreateParameter("W", ado::adDate, vb::Variant(when)),
        CreateParameter("B", ado::adBoolean, vb::Variant(true)),
    };
    cn_->Execute("INSERT INTO tblTyped (ID, T, L, D, S, C, W, B) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", params);
    std::vector<Parameter> nulls = {CreateParameter("ID", ado::adInteger, vb::Variant(2))};
    // Each null is bound with its column's own type, so the binding of null is tested for every
    // type used above and not only for one.
    for (ado::DataTypeEnum t : {ado::adVarChar, ado::adInteger, ado::adDouble, ado::adSingle, ado::adCurrency,
                                ado::adDate, ado::adBoolean})
        nulls.push_back(CreateParameter("", t, vb::Variant(vb::Null)));
    cn_->Execute("INSERT INTO tblTyped (ID, T, L, D, S, C, W, B) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", nulls);

    // SQLite gives no declared type for an expression, so Latest can't be recognised as a date
    // from its column alone. MAX skips the null in row 2.
    ado::Recordset rs = cn_->Execute("SELECT T, L, D, S, C, W, B, MAX(W) OVER () AS Latest FROM tblTyped ORDER BY ID");
    EXPECT_EQ(rs["T"], vb::Variant("text"));
    EXPECT_EQ(vb::CLng(rs["L"]), 42);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["D"]), 2.5);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["S"]), 1.25);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["C"]), 12.3456);
    ASSERT_TRUE(rs["W"].IsDate());
    EXPECT_EQ(rs["W"].Date(), when);
    EXPECT_EQ(rs.Fields("W").Type(), ado::adDate);
    EXPECT_TRUE(vb::CBool(rs["B"]));
    ASSERT_TRUE(rs["Latest"].IsDate()) << "an expression over a date column reads as a date";
    EXPECT_EQ(rs["Latest"].Date(), when);
    rs.MoveNext();
    for (const char* column : {"T", "L", "D", "S", "C", "W", "B"}) EXPECT_TRUE(rs[column].IsNull()) << column;
}

TEST_P(Ado_Database, FieldNamesIgnoreCaseAndGetRowsIsColumnFirst) {
    Insert(1, "One", 1.5, kMonday);
    Insert(2, "Two", 2.5, kMonday);
    ado::Recordset rs = cn_->Execute("SELECT ItemID, ItemName, Amount FROM tblItems ORDER BY ItemID");
    EXPECT_EQ(rs["itemname"], vb::Variant("One"));
    EXPECT_EQ(rs["ITEMID"], vb::Variant(1));
    EXPECT_EQ(Error_Of([&] { rs.Fields("Nothing"); }), ado::adErrItemNotFound);
    vb::Array2D rows = rs.GetRows();
    EXPECT_EQ(rows.Columns(), 3);
    EXPECT_EQ(rows.Rows(), 2);
    // The first index is the column and the second the row, both from 0: (1, 1) is ItemName of the
    // second row, and (2, 0) is Amount of the first.
    EXPECT_EQ(rows(1, 1), vb::Variant("Two"));
    EXPECT_DOUBLE_EQ(vb::CDbl(rows(2, 0)), 1.5);
    EXPECT_TRUE(rs.EOF_());
}

TEST_P(Ado_Database, TwoStatementsInOneTextRunInOrder) {
    Insert(1, "One", 1, kMonday);
    Insert(2, "Two", 2, kMonday);
    long affected = 0;
    // One list serves both statements: 10 goes to the marker in the UPDATE and 2 to the one in the
    // SELECT. The count stays that of the UPDATE, 2 rows, and the sum is (1 + 10) + (2 + 10) = 23.
    ado::Recordset rs = cn_->Execute("UPDATE tblItems SET Amount = Amount + ?; SELECT SUM(Amount) FROM tblItems WHERE ItemID <= ?",
                                     {CreateParameter("Add", ado::adDouble, vb::Variant(10.0)),
                                      CreateParameter("Max", ado::adInteger, vb::Variant(2))},
                                     &affected);
    EXPECT_EQ(affected, 2);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs[0]), 23.0);

    // The kind's locked MAX+1 read, as the saves send it.
    const ado::Dialect dialect(Kind());
    // The lock is held until the transaction ends, so the read has to stand inside one to keep the
    // number for the insert that would follow. The highest id is 2, which gives 3.
    cn_->BeginTrans();
    rs = cn_->Execute(dialect.Lock_Select("tblItems", "MAX(ItemID) + 1"));
    EXPECT_EQ(vb::CLng(rs[0]), 3);
    cn_->CommitTrans();

    // A statement without rows returns a closed recordset.
    rs = cn_->Execute("DELETE FROM tblItems WHERE ItemID = 1", &affected);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(affected, 1);
    // Splitting at the semicolon leaves only blanks, which is refused as having no command text.
    EXPECT_EQ(Error_Of([&] { cn_->Execute(" ; "); }), ado::adErrNoCommandText);
}

TEST_P(Ado_Database, ClosedConnectionRefusesWork) {
    cn_->Close();
    EXPECT_EQ(cn_->State(), ado::adStateClosed);
    EXPECT_EQ(Error_Of([&] { cn_->Execute("SELECT 1"); }), ado::adErrObjectClosed);
    // Closing twice is an error and not silently accepted, so callers have to check State before
    // they close.
    EXPECT_EQ(Error_Of([&] { cn_->Close(); }), ado::adErrObjectClosed);
    cn_->Open(Db().Connection_String());
    EXPECT_EQ(Error_Of([&] { cn_->Open(Db().Connection_String()); }), ado::adErrObjectOpen);
    // The refused second Open left the first connection working, and the empty table is still
    // found after the reconnect.
    EXPECT_EQ(Count(), 0);
}

// The TEST_P bodies above run only through this line, once for each engine in the list; the last
// argument forms the engine part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Ado_Database, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

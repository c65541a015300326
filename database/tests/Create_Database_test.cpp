// Creating a database from a schema description, on the file database and
// on PostgreSQL: keys that ignore case (and blanks, for trimmed keys),
// defaults, seed rows as parameters, stored queries, and a failure that
// leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>

#include "testkit/Database_Fixture.h"
#include "ado/Command.h"
#include "ado/Connection.h"
#include "ado/DataType.h"
#include "database/Keys.h"
#include "database/Schema.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace {

using hvdb::ColumnType;

// Most tests here create this description and count on its single seed row, so a fresh database
// holds exactly one user. That row fills every column, so defaults only show on rows a test
// inserts itself, leaving columns out. UserName is unique without regard to case. Code is unique
// after trimming as well.
hvdb::Schema Users_Schema() {
    hvdb::Schema schema;
    // Currency counts ten-thousandths, so 125000 is 12.5. Code and Notes have no default and read
    // as Null when an insert omits them.
    schema.Add_Table({.name = "tblUsers",
                      .columns = {{.name = "UserID", .type = ColumnType::Long, .not_null = true},
                                  {.name = "UserName", .type = ColumnType::Text, .size = 50, .not_null = true,
                                   .nocase = true},
                                  {.name = "Code", .type = ColumnType::Text, .size = 10, .nocase = true},
                                  {.name = "Active", .type = ColumnType::Text, .size = 1, .default_value = "1"},
                                  {.name = "Rate", .type = ColumnType::Currency,
                                   .default_value = vb::Currency{125000}},
                                  {.name = "Started", .type = ColumnType::DateTime,
                                   .default_value = vb::DateTime(2020, 1, 31, 8, 30, 0)},
                                  {.name = "Notes", .type = ColumnType::Memo}},
                      .primary_key = {"UserID"},
                      .indexes = {{.name = "ixUsersName", .columns = {"UserName"}, .unique = true},
                                  {.name = "ixUsersCode", .columns = {"Code"}, .unique = true, .trimmed_upper = true}}});
    // The quote and semicolon in the name come through intact only when the value travels as a
    // parameter, not as SQL text. Active, Rate and Started differ from their column defaults, so a
    // default taking the place of a seeded value would show.
    schema.Add_Seed({.table = "tblUsers",
                     .values = {{"UserID", 1},
                                {"UserName", "O'Brien; DROP TABLE tblUsers"},
                                {"Code", "BOB"},
                                {"Active", "0"},
                                {"Rate", vb::Currency{33300}},
                                {"Started", vb::DateTime(2021, 6, 15, 17, 45, 10)},
                                {"Notes", "first"}}});
    // The two texts differ so that a test can tell which one was stored for the kind.
    schema.Add_Query({.name = "qryUserByName",
                      .file_sql = "SELECT UserID FROM tblUsers WHERE UserName = ?",
                      .server_sql = "SELECT UserID FROM tblUsers WHERE UPPER(UserName) = UPPER(?)"});
    // With no server_sql, the server kinds must fall back to this text.
    schema.Add_Query({.name = "qryUserCount", .file_sql = "SELECT COUNT(*) AS N FROM tblUsers"});
    return schema;
}

// Gives the number of the vb::Error that f raises, or 0 when f returns normally. Another exception
// type is not caught and fails the test, so a check for "not 0" still demands a vb::Error.
long Error_Number(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

class Create_Database : public hv::test::Database_Test {};

// Reads everything back through the connection: the seed row column by column, then the text of
// both stored queries, then one query run by its name.
TEST_P(Create_Database, CreatesTablesSeedsAndStoredQueries) {
    auto cn = Connection();
    hvdb::Create_Database(*cn, Kind(), Users_Schema());

    ado::Recordset rs = cn->Execute("SELECT UserID, UserName, Code, Active, Rate, Started, Notes FROM tblUsers");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(vb::CLng(rs["UserID"]), 1);
    EXPECT_EQ(vb::CStr(rs["UserName"]), "O'Brien; DROP TABLE tblUsers");
    EXPECT_EQ(vb::CStr(rs["Active"]), "0");
    // 33300 ten-thousandths is 3.33. The comparison has no tolerance, so the value must come back
    // as exactly the double that the literal 3.33 gives.
    EXPECT_EQ(vb::CDbl(rs["Rate"]), 3.33);
    EXPECT_EQ(vb::CDate(rs["Started"]), vb::DateTime(2021, 6, 15, 17, 45, 10));
    EXPECT_EQ(vb::CStr(rs["Notes"]), "first");

    // The kind's own text of each stored query, found by name in any case.
    EXPECT_EQ(cn->Stored_Query_Text("QRYUSERBYNAME"),
              Kind() == 2 ? "SELECT UserID FROM tblUsers WHERE UserName = ?"
                          : "SELECT UserID FROM tblUsers WHERE UPPER(UserName) = UPPER(?)");
    EXPECT_EQ(cn->Stored_Query_Text("qryUserCount"), "SELECT COUNT(*) AS N FROM tblUsers");

    // The parameter differs from the seeded name only in case. The file database finds the row
    // through the column's case-blind collation, the servers through UPPER on both sides, so both
    // texts must give user 1.
    ado::Command cmd;
    cmd.ActiveConnection = cn;
    cmd.CommandText = "qryUserByName";
    cmd.CommandType = ado::adCmdStoredProc;
    cmd.Append(ado::CreateParameter("Name", ado::adVarWChar, "o'brien; drop table TBLUSERS"));
    ado::Recordset found = cmd.Execute();
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(vb::CLng(found["UserID"]), 1);
}

TEST_P(Create_Database, DefaultsApplyToColumnsLeftOut) {
    auto cn = Connection();
    hvdb::Create_Database(*cn, Kind(), Users_Schema());
    // Only the two NOT NULL columns are given. The rest must come from the DEFAULT clauses, or be
    // Null where there is none.
    cn->Execute("INSERT INTO tblUsers (UserID, UserName) VALUES (?, ?)",
                {ado::CreateParameter("UserID", ado::adInteger, 2),
                 ado::CreateParameter("UserName", ado::adVarWChar, "Carol")});

    ado::Recordset rs = cn->Execute("SELECT Active, Rate, Started, Code FROM tblUsers WHERE UserID = 2");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(vb::CStr(rs["Active"]), "1");
    EXPECT_EQ(vb::CDbl(rs["Rate"]), 12.5);
    EXPECT_EQ(vb::CDate(rs["Started"]), vb::DateTime(2020, 1, 31, 8, 30, 0));
    EXPECT_TRUE(rs["Code"].IsNull());
}

// One row that must clash with the seed row, by its name or by its code. The code is a Variant so
// that it can be Null.
struct Refused_Insert {
    const char* what;
    const char* name;
    vb::Variant code;
};

// Each refused row breaks exactly one unique index, so a failure points to the rule that is
// missing.
TEST_P(Create_Database, KeysIgnoreCaseAndTrimmedKeysIgnoreBlanks) {
    auto cn = Connection();
    hvdb::Create_Database(*cn, Kind(), Users_Schema());
    const char* insert = "INSERT INTO tblUsers (UserID, UserName, Code) VALUES (?, ?, ?)";
    auto params = [](int id, const char* name, const vb::Variant& code) {
        return std::vector<ado::Parameter>{ado::CreateParameter("UserID", ado::adInteger, id),
                                           ado::CreateParameter("UserName", ado::adVarWChar, name),
                                           ado::CreateParameter("Code", ado::adVarWChar, code)};
    };

    // The first row clashes on the name alone, since its code is Null. The other two have fresh
    // names, but " bob" and " Bob  " both trim and upper-case to the seeded "BOB".
    const Refused_Insert refused[] = {
        {"name differing only in case", "O'BRIEN; drop table tblusers", vb::Null},
        {"code with a leading blank", "Dave", " bob"},
        {"code with blanks and another case", "Erin", " Bob  "},
    };
    // Incremented before use, so the attempts carry ids 11, 12 and 13. None equals the seeded id
    // 1, which rules out the primary key as the cause of a refusal.
    int id = 10;
    for (const Refused_Insert& r : refused)
        EXPECT_EQ(Error_Number([&] { cn->Execute(insert, params(++id, r.name, r.code)); }), ado::adErrUniqueKey)
            << r.what;

    // Other names and codes still go in, and the refusals left nothing.
    cn->Execute(insert, params(20, "Frank", "BOBBY"));
    cn->Execute(insert, params(21, "Gina", vb::Null));
    // Three rows are the seed, Frank and Gina. "BOBBY" is a different key from "BOB", and a
    // refused insert that left its row would raise the count.
    ado::Recordset rs = cn->Execute("SELECT COUNT(*) AS N FROM tblUsers");
    EXPECT_EQ(vb::CLng(rs["N"]), 3);
}

// The second seed row clashes with the first on the case-blind name, so creation fails late, after
// the tables and one row have been made. This is what puts the rollback to the test.
TEST_P(Create_Database, FailingSeedLeavesNothingBehind) {
    auto cn = Connection();
    hvdb::Schema bad = Users_Schema();
    bad.Add_Seed({.table = "tblUsers", .values = {{"UserID", 2}, {"UserName", "o'brien; drop table tblusers"}}});
    EXPECT_EQ(Error_Number([&] { hvdb::Create_Database(*cn, Kind(), bad); }), ado::adErrUniqueKey);
    // Level 0 means the failed creation closed its own transaction, so the connection can be used
    // for the second attempt below.
    EXPECT_EQ(cn->TransactionLevel(), 0);

    // Neither the catalog nor the table is there...
    EXPECT_NE(Error_Number([&] { cn->Execute("SELECT COUNT(*) FROM hvStoredQueries"); }), 0);
    EXPECT_NE(Error_Number([&] { cn->Execute("SELECT COUNT(*) FROM tblUsers"); }), 0);
    // ...so the sound description creates on the same database.
    hvdb::Create_Database(*cn, Kind(), Users_Schema());
    // One row shows that the first attempt's seed did not survive beside the new one.
    EXPECT_EQ(vb::CLng(cn->Execute("SELECT COUNT(*) AS N FROM tblUsers")["N"]), 1);
}

TEST_P(Create_Database, FaultyDescriptionTouchesNothing) {
    auto cn = Connection();
    hvdb::Schema bad = Users_Schema();
    // Add_Seed stores the row without checking it, so the unknown column comes to light only
    // inside Create_Database. It must be reported as error 5.
    bad.Add_Seed({.table = "tblUsers", .values = {{"UserID", 3}, {"NoSuchColumn", "x"}}});
    EXPECT_EQ(Error_Number([&] { hvdb::Create_Database(*cn, Kind(), bad); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(cn->TransactionLevel(), 0);
    EXPECT_NE(Error_Number([&] { cn->Execute("SELECT COUNT(*) FROM hvStoredQueries"); }), 0);
}

TEST_P(Create_Database, TextLongerThanItsColumnIsRefusedOnBothEngines) {
    auto cn = Connection();
    hvdb::Create_Database(*cn, Kind(), Users_Schema());
    EXPECT_NE(Error_Number([&] {
                  // Active holds one character and "10" has two. SQLite refuses it through the
                  // CHECK on the length, PostgreSQL through varchar(1). The test asks only that
                  // some error is raised, not a particular number.
                  cn->Execute("INSERT INTO tblUsers (UserID, UserName, Active) VALUES (?, ?, ?)",
                              {ado::CreateParameter("UserID", ado::adInteger, 5),
                               ado::CreateParameter("UserName", ado::adVarWChar, "Hal"),
                               ado::CreateParameter("Active", ado::adVarWChar, "10")});
              }),
              0);
    EXPECT_EQ(vb::CLng(cn->Execute("SELECT COUNT(*) AS N FROM tblUsers")["N"]), 1);
}

// "User" is reserved on PostgreSQL and "Values" on SQLite. Both are quoted on both engines, so the
// one SELECT below works unchanged everywhere, and the seed's INSERT has to quote them too.
TEST_P(Create_Database, ReservedNamesAreQuotedAndStillUsable) {
    hvdb::Schema schema;
    schema.Add_Table({.name = "tblNotes",
                      .columns = {{.name = "NoteID", .type = ColumnType::Long},
                                  {.name = "User", .type = ColumnType::Text, .size = 20},
                                  {.name = "Values", .type = ColumnType::Text, .size = 20}},
                      .primary_key = {"NoteID"}});
    schema.Add_Seed({.table = "tblNotes", .values = {{"NoteID", 1}, {"User", "u"}, {"Values", "v"}}});
    auto cn = Connection();
    hvdb::Create_Database(*cn, Kind(), schema);
    ado::Recordset rs = cn->Execute("SELECT \"User\", \"Values\" FROM tblNotes");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(vb::CStr(rs[0]), "u");
    EXPECT_EQ(vb::CStr(rs[1]), "v");
}

// A server built without ICU lacks the collation of the case-blind
// columns: looking for one that no server has stands in for it.  The
// server says why before any statement runs; the file database brings its
// own collation and looks for none.
TEST_P(Create_Database, AServerWithoutTheCaseBlindCollationIsToldWhyAndNothingIsMade) {
    auto cn = Connection();
    const std::string missing = "und-x-icu-missing";
    // The file database is given the same missing name and must still create everything, because
    // it does not look the name up.
    if (Kind() == 2) {
        hvdb::Create_Database(*cn, Kind(), Users_Schema(), missing);
        EXPECT_EQ(vb::CLng(cn->Execute("SELECT COUNT(*) AS N FROM tblUsers")["N"]), 1);
        return;
    }
    // The default collation must be found first. Otherwise the refusal below could come from the
    // server itself and not from the made-up name.
    EXPECT_NO_THROW(hvdb::Require_Server_Collation(*cn)) << "the test server has ICU";
    std::string told;
    // Caught by hand because the wording matters here, not just the number. If nothing is raised,
    // told stays empty and the comparison fails.
    try {
        hvdb::Create_Database(*cn, Kind(), Users_Schema(), missing);
    } catch (const vb::Error& e) {
        told = e.description;
    }
    EXPECT_EQ(told,
              "This PostgreSQL server has no ICU collations (it was built without ICU support). Hourvane compares "
              "names and codes without regard to case through ICU's collation \"und-x-icu-missing\": use a "
              "PostgreSQL server built with ICU, as the Debian and PostgreSQL.org packages are.");
    // No open transaction, catalog or table may remain after the refusal.
    EXPECT_EQ(cn->TransactionLevel(), 0);
    EXPECT_NE(Error_Number([&] { cn->Execute("SELECT COUNT(*) FROM hvStoredQueries"); }), 0);
    EXPECT_NE(Error_Number([&] { cn->Execute("SELECT COUNT(*) FROM tblUsers"); }), 0);
    // A name is looked up as a value, never as SQL.
    EXPECT_EQ(Error_Number([&] { hvdb::Require_Server_Collation(*cn, "x' OR collname <> '"); }), ado::adErrUnspecified);
}

// Runs every TEST_P above once for each engine that All_Engines gives.
INSTANTIATE_TEST_SUITE_P(Engines, Create_Database, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

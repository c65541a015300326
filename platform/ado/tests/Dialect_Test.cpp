// The SQL text that the dialect builds for each database kind.
#include <gtest/gtest.h>

#include "ado/Dialect.h"
#include "ado/SqlText.h"

namespace {

using ado::Dialect;

// Expected SQL is compared with the dialect's output character by character, without opening a
// database, so even a changed space shows. Most checks are tables of cases run in a loop, with
// SCOPED_TRACE or a message naming the case that failed. This struct carries one kind's text for
// each form, and the first test feeds the same names and date to every kind. The later tests cover
// locks, matching without case, dates, the pairing of markers with values, type names, savepoints
// and the type chosen for a value.
struct Kind_Case {
    int kind;
    std::string upper;
    std::string max_id;
    std::string locked_select;
    std::string date_literal;
    std::string date_value;
    std::string limited;
    std::string quoted;
};

TEST(Dialect, BuildsEachKindsForms) {
    const vb::Date d = vb::DateTime(2003, 3, 10, 0, 0, 0);
    // Kind 0 is SQL Server, 1 PostgreSQL and 2 the file database. The order of the fields follows
    // Kind_Case, so a form added there needs its text in each row here.
    const Kind_Case cases[] = {
        {0, "UPPER(ClientName)", "SELECT MAX(ClientID) FROM tblClients (TABLOCKX)",
         "SELECT MAX(LineNum) + 1 FROM tblTimesheetData (TABLOCKX) WHERE TimesheetID = ?", "'2003 03 10 00:00:00'",
         "WorkDate < ?", "SELECT TOP 1 TimesheetID FROM tblTimesheets ORDER BY TimesheetID DESC", "\"Active\""},
        // PostgreSQL's new-id lock: the system's class and the table's key.
        {1, "UPPER(ClientName)",
         "SELECT FROM pg_advisory_xact_lock(1213614404, 10303839); SELECT MAX(ClientID) FROM tblClients",
         "SELECT FROM pg_advisory_xact_lock(1213614404, -1226512537); SELECT MAX(LineNum) + 1 FROM "
         "tblTimesheetData WHERE TimesheetID = ?",
         "'2003 03 10 00:00:00'", "WorkDate < ?",
         "SELECT TimesheetID FROM tblTimesheets ORDER BY TimesheetID DESC FETCH FIRST 1 ROWS ONLY", "Active"},
        {2, "UCASE(ClientName)", "SELECT MAX(ClientID) FROM tblClients",
         "SELECT MAX(LineNum) + 1 FROM tblTimesheetData WHERE TimesheetID = ?", "#03/10/03 12:00:00 AM#",
         "WorkDate < DateValue(?)", "SELECT TOP 1 TimesheetID FROM tblTimesheets ORDER BY TimesheetID DESC",
         "\"Active\""},
    };
    for (const Kind_Case& c : cases) {
        const Dialect dialect(c.kind);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(dialect.Upper("ClientName"), c.upper);
        EXPECT_EQ(dialect.Max_Id_Select("tblClients", "ClientID"), c.max_id);
        EXPECT_EQ(dialect.Lock_Select("tblTimesheetData", "MAX(LineNum) + 1", "WHERE TimesheetID = ?"),
                  c.locked_select);
        EXPECT_EQ(dialect.Date_Literal(d), c.date_literal);
        // The marker goes through Date_Value so that a kind can wrap it: kinds 0 and 1 leave "?"
        // as it is, the file database gets DateValue(?).
        EXPECT_EQ("WorkDate < " + dialect.Date_Value(Dialect::Date_Marker()), c.date_value);
        // A caller writes Top and Limit both, and each kind fills in one of them. The pieces bring
        // their own spaces: Top(1) gives "TOP 1 " and Limit(1) gives " FETCH FIRST 1 ROWS ONLY",
        // so none are added here.
        EXPECT_EQ("SELECT " + dialect.Top(1) + "TimesheetID FROM tblTimesheets ORDER BY TimesheetID DESC" +
                      dialect.Limit(1),
                  c.limited);
        // PostgreSQL folds unquoted names to lower case, so a quoted "Active" would no longer
        // match the column; kind 1 therefore leaves the name bare.
        EXPECT_EQ(dialect.Quoted_Name("Active"), c.quoted);
    }
}

// The new-id lock per engine: Oracle and SQL Server keep their table
// locks, PostgreSQL takes a lock the server's own upkeep never takes.  The
// keys are pinned: desktops of two versions sharing a server must agree.
TEST(Dialect, EachServerTakesItsOwnNewIdLock) {
    // Kind 1 serves both PostgreSQL and Oracle, so the kind alone can't choose the lock and the
    // engine is given beside it.
    struct Case {
        int kind;
        ado::Engine engine;
        std::string lock, write_lock, max_id;
    };
    // The lock for a new id and the lock for writing differ on PostgreSQL but are the same
    // statement on Oracle. SQL Server locks through the TABLOCKX hint inside the SELECT itself.
    const Case cases[] = {
        {1, ado::Engine::PostgreSQL, "SELECT FROM pg_advisory_xact_lock(1213614404, -679475819)",
         "LOCK TABLE tblTasks IN EXCLUSIVE MODE",
         "SELECT FROM pg_advisory_xact_lock(1213614404, -679475819); SELECT MAX(TaskID) FROM tblTasks"},
        {1, ado::Engine::Oracle, "LOCK TABLE tblTasks IN EXCLUSIVE MODE", "LOCK TABLE tblTasks IN EXCLUSIVE MODE",
         "LOCK TABLE tblTasks IN EXCLUSIVE MODE; SELECT MAX(TaskID) FROM tblTasks"},
        {0, ado::Engine::SqlServer, "", "", "SELECT MAX(TaskID) FROM tblTasks (TABLOCKX)"},
        {2, ado::Engine::File, "", "", "SELECT MAX(TaskID) FROM tblTasks"},
    };
    for (const Case& c : cases) {
        const Dialect dialect(c.kind, c.engine);
        SCOPED_TRACE(c.lock);
        EXPECT_EQ(dialect.Lock_Statement("tblTasks"), c.lock);
        EXPECT_EQ(dialect.Write_Lock_Statement("tblTasks"), c.write_lock);
        EXPECT_EQ(dialect.Max_Id_Select("tblTasks", "TaskID"), c.max_id);
    }
    // The server folds an unquoted name: one table, one key.
    EXPECT_EQ(Dialect::New_Id_Lock_Key("TBLCLIENTS"), Dialect::New_Id_Lock_Key("tblClients"));
}

TEST(Dialect, KindsOutsideTheThreeTakeSqlServersForms) {
    // A kind above or below the range 0 to 2 falls back to kind 0, so a bad setting still gives a
    // usable dialect.
    EXPECT_EQ(Dialect(3).Kind(), 0);
    EXPECT_EQ(Dialect(-1).Upper_Function(), "UPPER");
}

TEST(Dialect, CaseBlindLikeUpperCasesBothSidesAndKeepsTheBackslashPlain) {
    const ado::SqlText file = Dialect(2).Like_Ignoring_Case("c.ClientName", "é%");
    EXPECT_EQ(file.Sql(), "UCASE(c.ClientName) LIKE ? ESCAPE '\\'");
    ASSERT_EQ(file.Parameters().size(), 1u);
    // The value is upper-cased in the program and the column by the database, so both sides of
    // LIKE meet in capitals. The "%" stays a wildcard.
    EXPECT_EQ(file.Parameters()[0].Value.String(), "É%");
    EXPECT_EQ(Dialect(1).Like_Ignoring_Case("Code", "a").Sql(), "UPPER(Code) LIKE ? ESCAPE '\\'");
    const ado::SqlText equal = Dialect(2).Equal_Ignoring_Case("Code", "straße");
    EXPECT_EQ(equal.Sql(), "UCASE(Code) = ?");
    ASSERT_EQ(equal.Parameters().size(), 1u);
    // One letter can become two: "ß" turns into "SS", so the bound text may be longer than what
    // was typed.
    EXPECT_EQ(equal.Parameters()[0].Value.String(), "STRASSE");
    EXPECT_EQ(Dialect::Case_Blind_Pattern("étude%"), "ÉTUDE%");
    EXPECT_EQ(Dialect::Case_Blind_Pattern("straße_"), "STRASSE_");
    // With ESCAPE '\' a single backslash would take the next character as plain text. It is
    // therefore doubled: c:\t% becomes C:\\T%.
    EXPECT_EQ(Dialect::Case_Blind_Pattern("c:\\t%"), "C:\\\\T%");
    // A "begins with" escapes the typed text's own wildcards.
    const ado::SqlText begins = Dialect(1).Begins_With_Ignoring_Case("Code", "5_%\\a");
    EXPECT_EQ(begins.Sql(), "UPPER(Code) LIKE ? ESCAPE '\\'");
    ASSERT_EQ(begins.Parameters().size(), 1u);
    // The typed 5_%\a becomes 5\_\%\\A and then gets its own "%". Only that last one is a
    // wildcard, so the search finds codes that begin with exactly these characters.
    EXPECT_EQ(begins.Parameters()[0].Value.String(), "5\\_\\%\\\\A%");
    EXPECT_EQ(Dialect(2).Case_Blind_Collation(), "UNICODE_NOCASE");
    EXPECT_EQ(Dialect(1).Case_Blind_Collation(), "\"und-x-icu\"");
}

TEST(Dialect, FormatsDatesInBothTextForms) {
    // The cases sit at the edges of the 12 hour clock: hour 0 is written as 12 AM, hour 12 as 12
    // PM and hour 23 as 11 PM. The second form also shortens the year to two digits, 1999 to 99.
    const struct {
        vb::Date d;
        const char* sql;
        const char* access;
    } cases[] = {
        {vb::DateTime(2003, 3, 10, 0, 0, 0), "2003 03 10 00:00:00", "03/10/03 12:00:00 AM"},
        {vb::DateTime(2003, 3, 10, 12, 0, 5), "2003 03 10 12:00:05", "03/10/03 12:00:05 PM"},
        {vb::DateTime(1999, 12, 31, 23, 59, 59), "1999 12 31 23:59:59", "12/31/99 11:59:59 PM"},
        {vb::DateTime(2010, 1, 2, 1, 2, 3), "2010 01 02 01:02:03", "01/02/10 01:02:03 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Dialect::Format_Date_SQL(c.d), c.sql);
        EXPECT_EQ(Dialect::Format_Date_Access(c.d), c.access);
    }
}

TEST(SqlText, KeepsValuesOutOfTheText) {
    ado::SqlText sql("SELECT * FROM tblClients WHERE ClientName = ");
    // Text and Date each add a marker with its value and return the same object, so the plain SQL
    // after them lands behind the right "?".
    sql.Text("x'; DROP TABLE tblClients; --") << " AND Created < ";
    sql.Date(vb::DateSerial(2003, 3, 10)) << " AND ClientID = ";
    sql.Long(7);
    EXPECT_EQ(sql.Sql(), "SELECT * FROM tblClients WHERE ClientName = ? AND Created < ? AND ClientID = ?");
    ASSERT_EQ(sql.Parameters().size(), 3u);
    EXPECT_EQ(sql.Parameters()[0].Type, ado::adVarChar);
    EXPECT_EQ(sql.Parameters()[1].Type, ado::adDate);
    // Date rounds to a whole second, which leaves a midnight unchanged, so the value can be
    // compared directly.
    EXPECT_EQ(sql.Parameters()[1].Value, vb::Variant(vb::DateSerial(2003, 3, 10)));
    EXPECT_EQ(sql.Parameters()[2].Value, vb::Variant(7));
}

}  // namespace

namespace {

// The file database reads every type name the schema declares back as the
// type it was declared as: the renderer and the provider share one table.
TEST(Dialect_Types, TheFileDatabaseReadsBackEveryTypeItsColumnsAreDeclaredWith) {
    using ado::Stored_Type;
    // Each type is turned into its declared name and read back. Two types sharing a name would
    // fail here, because one name can't give both back.
    for (Stored_Type t : {Stored_Type::Long, Stored_Type::Double, Stored_Type::Currency, Stored_Type::Text,
                          Stored_Type::Memo, Stored_Type::DateTime, Stored_Type::Boolean}) {
        const std::string name = ado::Dialect(ado::dbAccess).Type_Name(t, 50);
        EXPECT_EQ(ado::Dialect::File_Type_Of_Declared(name), t) << name;
    }
    EXPECT_EQ(ado::Dialect(ado::dbOracle).Type_Name(Stored_Type::Text, 50), "varchar(50)");
    EXPECT_EQ(ado::Dialect(ado::dbOracle).Type_Name(Stored_Type::Text), "text");
    EXPECT_EQ(ado::Dialect(ado::dbOracle).Type_Name(Stored_Type::DateTime), "timestamp(0)");
    // Names of tables made by other SQL.
    const struct {
        // Reading a declared type ignores case and a length in brackets, so varchar(20) is Text
        // and BIT is Boolean. A name it doesn't know, such as BLOB, gives Any and not an error.
        const char* declared;
        Stored_Type type;
    } others[] = {{"varchar(20)", Stored_Type::Text}, {"BIT", Stored_Type::Boolean}, {"money", Stored_Type::Currency},
                  {"DOUBLE PRECISION", Stored_Type::Double}, {"bigint", Stored_Type::Long},
                  {"TIMESTAMP", Stored_Type::DateTime}, {"", Stored_Type::Any}, {"BLOB", Stored_Type::Any}};
    for (const auto& o : others) EXPECT_EQ(ado::Dialect::File_Type_Of_Declared(o.declared), o.type) << o.declared;
}

}  // namespace

namespace {

// A nested level's statements for each engine, from the one table the
// providers use.
TEST(Dialect_Savepoints, EachEngineGetsItsOwnForms) {
    using ado::Engine;
    // The level number becomes part of the name, so level 2 uses hv_sp_2. Undo is a list to be run
    // in order: on the file database and PostgreSQL, rolling back to a savepoint leaves it in
    // place, and the RELEASE after it removes it.
    const struct {
        Engine engine;
        const char* save;
        const char* release;
        std::vector<std::string> undo;
    } cases[] = {
        {Engine::File, "SAVEPOINT hv_sp_2", "RELEASE SAVEPOINT hv_sp_2",
         {"ROLLBACK TO SAVEPOINT hv_sp_2", "RELEASE SAVEPOINT hv_sp_2"}},
        {Engine::PostgreSQL, "SAVEPOINT hv_sp_2", "RELEASE SAVEPOINT hv_sp_2",
         {"ROLLBACK TO SAVEPOINT hv_sp_2", "RELEASE SAVEPOINT hv_sp_2"}},
        {Engine::SqlServer, "SAVE TRANSACTION hv_sp_2", "", {"ROLLBACK TRANSACTION hv_sp_2"}},
        {Engine::Oracle, "SAVEPOINT hv_sp_2", "", {"ROLLBACK TO SAVEPOINT hv_sp_2"}},
    };
    for (const auto& c : cases) {
        const ado::Savepoint_Statements forms = ado::Savepoint_Forms(c.engine, 2);
        EXPECT_EQ(forms.save, c.save);
        EXPECT_EQ(forms.release, c.release);
        EXPECT_EQ(forms.undo, c.undo);
    }
    EXPECT_EQ(ado::Engine_Of_Server("PostgreSQL"), Engine::PostgreSQL);
    EXPECT_EQ(ado::Engine_Of_Server("Microsoft SQL Server"), Engine::SqlServer);
    EXPECT_EQ(ado::Engine_Of_Server("ORACLE"), Engine::Oracle);
    // A server name that isn't recognised gives Other. That holds for "SQLite" too, so this
    // function doesn't lead to Engine::File from that name.
    EXPECT_EQ(ado::Engine_Of_Server("SQLite"), Engine::Other);
}

// One mapping from a value to its type, for binding and for untyped columns.
TEST(Type_Of_Value, OneMappingForBothProviders) {
    // The cast is needed because a plain 1 is an int; the 16 bit value must keep its own type and
    // not widen to adInteger. Likewise 1.5f stays single where 1.5 is double.
    EXPECT_EQ(ado::Type_Of_Value(vb::Variant(static_cast<std::int16_t>(1))), ado::adSmallInt);
    EXPECT_EQ(ado::Type_Of_Value(vb::Variant(1L)), ado::adInteger);
    EXPECT_EQ(ado::Type_Of_Value(vb::Variant(1.5)), ado::adDouble);
    EXPECT_EQ(ado::Type_Of_Value(vb::Variant(1.5f)), ado::adSingle);
    EXPECT_EQ(ado::Type_Of_Value(vb::Variant("x")), ado::adVarChar);
    EXPECT_EQ(ado::Type_Of_Value(vb::Variant(vb::DateSerial(2003, 3, 10))), ado::adDate);
    EXPECT_EQ(ado::Type_Of_Value(vb::Variant(true)), ado::adBoolean);
    // Null carries no type to derive one from, so it maps to adVariant.
    EXPECT_EQ(ado::Type_Of_Value(vb::Variant(vb::Null)), ado::adVariant);
}

}  // namespace

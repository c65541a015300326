// The DDL text rendered for SQLite (kind 2) and PostgreSQL (kinds 0 and 1):
// types, case-blind keys, defaults as literals, quoting of reserved names,
// and descriptions that do not hold together.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "database/Keys.h"
#include "database/Schema.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace {

using hvdb::Column;
using hvdb::ColumnType;
using hvdb::Index;
using hvdb::Table;

// Goes through Add_Table, so its name check applies here too: a table named like the stored-query
// catalog would raise instead of rendering.
hvdb::Schema One_Table(Table table) {
    hvdb::Schema schema;
    schema.Add_Table(std::move(table));
    return schema;
}

// The statements after the stored-query catalog's own.
std::vector<std::string> Table_DDL(const Table& table, int kind) {
    // Renders an empty schema to learn how many statements the catalog takes, 1 for SQLite and 2
    // for PostgreSQL, and drops that many from the front. Element 0 of the result is then the
    // table's own CREATE TABLE on either engine, with its indexes after it.
    std::vector<std::string> all = hvdb::Render_DDL(One_Table(table), kind);
    const std::size_t catalog = hvdb::Render_DDL(hvdb::Schema(), kind).size();
    return {all.begin() + static_cast<std::ptrdiff_t>(catalog), all.end()};
}

// Gives the number of the vb::Error that f raises, or 0 when f returns. Other exceptions pass
// through and fail the test.
long Error_Number(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

// On SQLite the column's collation makes the primary key itself case-blind, so one statement is
// enough. On PostgreSQL that key still tells "a" from "A", so a second, unique index on the
// upper-cased name is needed. The other tests rely on these counts when they index into the
// statements.
TEST(Render_DDL, CatalogComesFirstWithACaseBlindKey) {
    const auto lite = hvdb::Render_DDL(hvdb::Schema(), 2);
    ASSERT_EQ(lite.size(), 1u);
    EXPECT_EQ(lite[0],
              "CREATE TABLE hvStoredQueries (Name TEXT COLLATE UNICODE_NOCASE NOT NULL, SQLText LONGTEXT, PRIMARY KEY "
              "(Name))");

    const auto pg = hvdb::Render_DDL(hvdb::Schema(), 1);
    ASSERT_EQ(pg.size(), 2u);
    EXPECT_EQ(pg[0], "CREATE TABLE hvStoredQueries (Name text COLLATE \"und-x-icu\" NOT NULL, SQLText text, PRIMARY KEY "
                     "(Name))");
    EXPECT_EQ(pg[1], "CREATE UNIQUE INDEX hvStoredQueries_pk_upper ON hvStoredQueries (UPPER(Name))");
}

// The expected texts are only the column's definition. The test puts the CREATE TABLE and the
// parentheses around them.
struct Column_Case {
    const char* what;
    Column column;
    const char* sqlite;
    const char* postgres;
};

// GoogleTest finds this overload by the argument's type and prints the label in a failure instead
// of the raw bytes of the struct.
void PrintTo(const Column_Case& c, std::ostream* os) { *os << c.what; }

class Column_Types : public testing::TestWithParam<Column_Case> {};

TEST_P(Column_Types, RenderOnBothEngines) {
    const Column_Case& c = GetParam();
    // No key and no index, so exactly one statement must come out. Comparing the whole list also
    // catches an extra one, such as an index made for a case-blind column that is in no key.
    const Table table{.name = "tblT", .columns = {c.column}};
    EXPECT_EQ(Table_DDL(table, 2), std::vector<std::string>{std::string("CREATE TABLE tblT (") + c.sqlite + ")"});
    EXPECT_EQ(Table_DDL(table, 1), std::vector<std::string>{std::string("CREATE TABLE tblT (") + c.postgres + ")"});
    // SQL Server sites use the server's rendering too.
    EXPECT_EQ(Table_DDL(table, 0), Table_DDL(table, 1));
}

// SQLite does not hold a TEXT column to a length, so a sized column gets a CHECK there, while
// PostgreSQL has varchar(n). A size of 0 gives neither. The case with every option pins the order
// of the clauses: collation, NOT NULL, then CHECK.
INSTANTIATE_TEST_SUITE_P(
    Mapping, Column_Types,
    testing::Values(
        Column_Case{"long", {.name = "UserID", .type = ColumnType::Long, .not_null = true},
                    "UserID INTEGER NOT NULL", "UserID integer NOT NULL"},
        Column_Case{"double", {.name = "Rate", .type = ColumnType::Double}, "Rate REAL", "Rate double precision"},
        Column_Case{"currency", {.name = "Amount", .type = ColumnType::Currency}, "Amount CURRENCY",
                    "Amount numeric(19,4)"},
        Column_Case{"sized text", {.name = "Code", .type = ColumnType::Text, .size = 10},
                    "Code TEXT CHECK (length(Code) <= 10)", "Code varchar(10)"},
        Column_Case{"unbounded text", {.name = "Code", .type = ColumnType::Text}, "Code TEXT", "Code text"},
        Column_Case{"case-blind text",
                    {.name = "UserName", .type = ColumnType::Text, .size = 50, .not_null = true, .nocase = true},
                    "UserName TEXT COLLATE UNICODE_NOCASE NOT NULL CHECK (length(UserName) <= 50)",
                    "UserName varchar(50) COLLATE \"und-x-icu\" NOT NULL"},
        Column_Case{"memo", {.name = "Notes", .type = ColumnType::Memo}, "Notes LONGTEXT", "Notes text"},
        Column_Case{"date", {.name = "Started", .type = ColumnType::DateTime}, "Started DATETIME",
                    "Started timestamp(0)"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "case-blind text" becomes
        // case_blind_text.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

// One default value for a column of the given type, with the literal expected after DEFAULT on
// both engines.
struct Default_Case {
    const char* what;
    ColumnType type;
    vb::Variant value;
    const char* literal;
};

void PrintTo(const Default_Case& c, std::ostream* os) { *os << c.what; }

class Defaults : public testing::TestWithParam<Default_Case> {};

// The literal must be the same for kinds 1 and 2, so a case has one expected text and no engine of
// its own.
TEST_P(Defaults, RenderAsLiterals) {
    const Default_Case& c = GetParam();
    const Table table{.name = "tblT", .columns = {{.name = "C", .type = c.type, .default_value = c.value}}};
    for (int kind : {1, 2}) {
        const std::string ddl = Table_DDL(table, kind).at(0);
        // The closing parenthesis pins the end of the literal, as the column is the last thing in
        // the statement. Without it, an expected "2" would also match "2.0000".
        EXPECT_NE(ddl.find(std::string(" DEFAULT ") + c.literal + ")"), std::string::npos) << ddl;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Literals, Defaults,
    testing::Values(Default_Case{"text", ColumnType::Memo, "it's", "'it''s'"},
                    Default_Case{"empty_text", ColumnType::Memo, "", "''"},
                    Default_Case{"number_into_text", ColumnType::Memo, 0, "'0'"},
                    Default_Case{"long", ColumnType::Long, 42, "42"},
                    Default_Case{"negative_long", ColumnType::Long, -7, "-7"},
                    Default_Case{"true_is_minus_one", ColumnType::Long, true, "-1"},
                    Default_Case{"whole_double_into_long", ColumnType::Long, 3.0, "3"},
                    Default_Case{"double_uses_a_point", ColumnType::Double, 2.5, "2.5"},
                    Default_Case{"currency_exact", ColumnType::Currency, vb::Currency{123400}, "12.34"},
                    Default_Case{"negative_currency", ColumnType::Currency, vb::Currency{-5}, "-0.0005"},
                    Default_Case{"whole_currency", ColumnType::Currency, vb::Currency{20000}, "2"},
                    Default_Case{"date", ColumnType::DateTime, vb::DateTime(2024, 3, 1, 8, 30, 0),
                                 "'2024-03-01 08:30:00'"},
                    Default_Case{"date_text", ColumnType::DateTime, "2024-03-01", "'2024-03-01 00:00:00'"},
                    Default_Case{"null", ColumnType::Long, vb::Null, "NULL"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Render_DDL, DefaultThatDoesNotFitItsColumnIsRefused) {
    // Text is not converted for a number column, even when it reads as a number, and 1.5 is
    // refused for a Long where 3.0 is taken as 3. A Boolean does not fit a text column, although a
    // number does. Each column gets a table of its own, so one refusal cannot hide another.
    const std::vector<Column> bad = {
        {.name = "C", .type = ColumnType::Long, .default_value = "1"},
        {.name = "C", .type = ColumnType::Long, .default_value = 1.5},
        {.name = "C", .type = ColumnType::Text, .default_value = true},
        {.name = "C", .type = ColumnType::DateTime, .default_value = "not a date"},
        {.name = "C", .type = ColumnType::Double, .default_value = "2.5"},
    };
    for (const Column& column : bad)
        EXPECT_EQ(Error_Number([&] { hvdb::Render_DDL(One_Table({.name = "tblT", .columns = {column}}), 2); }),
                  vb::vbErrTypeMismatch);
}

// Each list holds the one statement expected for the index, and the test reads only its first
// element.
struct Index_Case {
    const char* what;
    Index index;
    std::vector<std::string> sqlite;
    std::vector<std::string> postgres;
};

void PrintTo(const Index_Case& c, std::ostream* os) { *os << c.what; }

class Indexes : public testing::TestWithParam<Index_Case> {};

TEST_P(Indexes, RenderOnBothEngines) {
    const Index_Case& c = GetParam();
    // The same table serves every case, with the index swapped in. Its primary key is a Long, so
    // PostgreSQL adds no upper-cased index for it, and the index under test is always the second
    // statement.
    const Table table{.name = "tblUsers",
                      .columns = {{.name = "UserID", .type = ColumnType::Long, .not_null = true},
                                  {.name = "UserName", .type = ColumnType::Text, .nocase = true},
                                  {.name = "Dept", .type = ColumnType::Long}},
                      .primary_key = {"UserID"},
                      .indexes = {c.index}};
    // Pairs each kind with a pointer to its expected list, so the lists are not copied.
    for (auto [kind, expected] : {std::pair{2, &c.sqlite}, std::pair{1, &c.postgres}}) {
        std::vector<std::string> ddl = Table_DDL(table, kind);
        ASSERT_EQ(ddl.size(), 2u);
        EXPECT_EQ(ddl[1], expected->at(0)) << "kind " << kind;
    }
}

// On PostgreSQL a case-blind column is keyed as UPPER(column), except in an ordered index, which
// keeps the plain column so that it can serve a sort. A trimmed key names its collation inside
// UPPER, because that decides how letters are upper-cased. The unnamed case asks for "dept", and
// both the made-up name tblUsers_Dept_idx and the key use the column's own spelling.
INSTANTIATE_TEST_SUITE_P(
    Keys, Indexes,
    testing::Values(
        Index_Case{"unique_case_blind",
                   {.name = "ixUserName", .columns = {"UserName"}, .unique = true},
                   {"CREATE UNIQUE INDEX ixUserName ON tblUsers (UserName)"},
                   {"CREATE UNIQUE INDEX ixUserName ON tblUsers (UPPER(UserName))"}},
        Index_Case{"trimmed_upper",
                   {.name = "ixUserName", .columns = {"UserName"}, .unique = true, .trimmed_upper = true},
                   {"CREATE UNIQUE INDEX ixUserName ON tblUsers (TRIM(UserName) COLLATE UNICODE_NOCASE)"},
                   {"CREATE UNIQUE INDEX ixUserName ON tblUsers (UPPER(TRIM(UserName) COLLATE \"und-x-icu\"))"}},
        Index_Case{"trimmed_within_parent",
                   {.name = "ixDeptName", .columns = {"Dept", "UserName"}, .unique = true, .trimmed_upper = true},
                   {"CREATE UNIQUE INDEX ixDeptName ON tblUsers (Dept, TRIM(UserName) COLLATE UNICODE_NOCASE)"},
                   {"CREATE UNIQUE INDEX ixDeptName ON tblUsers (Dept, UPPER(TRIM(UserName) COLLATE \"und-x-icu\"))"}},
        Index_Case{"plain_two_columns",
                   {.name = "ixDept", .columns = {"Dept", "UserName"}},
                   {"CREATE INDEX ixDept ON tblUsers (Dept, UserName)"},
                   {"CREATE INDEX ixDept ON tblUsers (Dept, UPPER(UserName))"}},
        Index_Case{"sort_order",
                   {.name = "ixUserOrder", .columns = {"UserName"}, .ordered = true},
                   {"CREATE INDEX ixUserOrder ON tblUsers (UserName)"},
                   {"CREATE INDEX ixUserOrder ON tblUsers (UserName)"}},
        Index_Case{"unnamed",
                   {.columns = {"dept"}},
                   {"CREATE INDEX tblUsers_Dept_idx ON tblUsers (Dept)"},
                   {"CREATE INDEX tblUsers_Dept_idx ON tblUsers (Dept)"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Only Code is case-blind, so the second index upper-cases that part and keeps Year as it is, in
// the key's order. ("ab", 2024) and ("AB", 2024) then clash, while the same code in another year
// does not. SQLite needs no second index, as its collation already covers the key.
TEST(Render_DDL, CompositeKeyWithACaseBlindColumnGetsAnUpperCasedTwinOnTheServer) {
    const Table table{.name = "tblRates",
                      .columns = {{.name = "Code", .type = ColumnType::Text, .size = 8, .nocase = true},
                                  {.name = "Year", .type = ColumnType::Long}},
                      .primary_key = {"Code", "Year"}};
    EXPECT_EQ(Table_DDL(table, 1), (std::vector<std::string>{
                                       "CREATE TABLE tblRates (Code varchar(8) COLLATE \"und-x-icu\", Year integer, PRIMARY KEY (Code, "
                                       "Year))",
                                       "CREATE UNIQUE INDEX tblRates_pk_upper ON tblRates (UPPER(Code), Year)"}));
    EXPECT_EQ(Table_DDL(table, 2).size(), 1u);
}

// The keys as stored rows group under them, every text part with its
// collation written out: the same rows as the rendered keys hold, even
// on columns still under an older collation.
TEST(Key_Rules, SpellOutEachKeyPartsCollationOnBothEngines) {
    // Covers each source of a rule: a primary key with a case-blind part, a trimmed index on a
    // column that is not case-blind itself, an ordered index, and an unnamed index on plain text.
    const Table table{
        .name = "tblRates",
        .columns = {{.name = "Code", .type = ColumnType::Text, .size = 8, .nocase = true},
                    {.name = "Year", .type = ColumnType::Long},
                    {.name = "Label", .type = ColumnType::Text, .size = 20}},
        .primary_key = {"Code", "Year"},
        .indexes = {{.name = "ixLabel", .columns = {"Year", "Label"}, .unique = true, .trimmed_upper = true},
                    {.name = "ixSorted", .columns = {"Code"}, .ordered = true},
                    {.columns = {"Label"}, .unique = true}}};
    // The expected fields of a Key_Rule. parts and collations run side by side, and a part that is
    // not text has an empty collation.
    struct Rule {
        std::string name;
        bool unique;
        std::vector<std::string> parts, collations;
    };
    // The empty name stands for the primary key, which comes first. Label is not case-blind, yet
    // the trimmed index compares it so. In the unnamed index it is compared byte by byte, as
    // BINARY.
    const std::vector<Rule> sqlite = {
        {"", true, {"Code COLLATE UNICODE_NOCASE", "Year"}, {"UNICODE_NOCASE", ""}},
        {"ixLabel", true, {"Year", "TRIM(Label) COLLATE UNICODE_NOCASE"}, {"", "UNICODE_NOCASE"}},
        {"ixSorted", false, {"Code COLLATE UNICODE_NOCASE"}, {"UNICODE_NOCASE"}},
        {"tblRates_Label_idx", true, {"Label COLLATE BINARY"}, {"BINARY"}},
    };
    // One rule more than on SQLite: the upper-cased index beside the primary key. The key's own
    // part stays a bare "Code", with its collation given only in the second list. Plain text falls
    // under the database's "default" collation.
    const std::vector<Rule> postgres = {
        {"", true, {"Code", "Year"}, {"\"und-x-icu\"", ""}},
        {"tblRates_pk_upper", true, {"UPPER(Code COLLATE \"und-x-icu\")", "Year"}, {"\"und-x-icu\"", ""}},
        {"ixLabel", true, {"Year", "UPPER(TRIM(Label) COLLATE \"und-x-icu\")"}, {"", "\"und-x-icu\""}},
        {"ixSorted", false, {"Code COLLATE \"und-x-icu\""}, {"\"und-x-icu\""}},
        {"tblRates_Label_idx", true, {"Label COLLATE \"default\""}, {"\"default\""}},
    };
    for (const auto& [kind, expected] : {std::pair{2, sqlite}, std::pair{1, postgres}}) {
        SCOPED_TRACE(kind);
        const std::vector<hvdb::Key_Rule> rules = hvdb::Key_Rules(table, kind);
        // Must stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(rules.size(), expected.size());
        for (std::size_t i = 0; i < rules.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(rules[i].name, expected[i].name);
            EXPECT_EQ(rules[i].unique, expected[i].unique);
            EXPECT_EQ(rules[i].parts, expected[i].parts);
            EXPECT_EQ(rules[i].collations, expected[i].collations);
        }
    }
    // Each named rule is an index the DDL makes.
    for (const int kind : {1, 2}) {
        const std::vector<std::string> ddl = Table_DDL(table, kind);
        for (const hvdb::Key_Rule& rule : hvdb::Key_Rules(table, kind)) {
            // The primary key has no index statement to look for, because it is a clause of CREATE
            // TABLE.
            if (rule.name.empty()) continue;
            // The text searched for fits both CREATE INDEX and CREATE UNIQUE INDEX, and the " ON "
            // after the name keeps a longer name from matching.
            EXPECT_TRUE(std::ranges::any_of(ddl, [&](const std::string& s) {
                return s.find("INDEX " + rule.name + " ON ") != std::string::npos;
            })) << rule.name;
        }
    }
}

TEST(Render_DDL, NamesReservedOnEitherEngineAreQuotedOnBoth) {
    hvdb::Schema schema;
    schema.Add_Table({.name = "tblUsers",
                      .columns = {{.name = "UserID", .type = ColumnType::Long},
                                  {.name = "User", .type = ColumnType::Text},     // reserved on PostgreSQL
                                  {.name = "Values", .type = ColumnType::Text}},  // reserved on SQLite
                      .primary_key = {"UserID"},
                      .indexes = {{.name = "ixUser", .columns = {"User"}}}});
    schema.Add_Table({.name = "Order", .columns = {{.name = "OrderID", .type = ColumnType::Long}}});

    // The names come in the schema's order, a column with its table in front and a table alone.
    // OrderID is absent although its table is quoted, as each name is judged by itself.
    EXPECT_EQ(hvdb::Quoted_Names(schema), (std::vector<std::string>{"tblUsers.User", "tblUsers.Values", "Order"}));

    // Elements 0 and 1 are the catalog's two statements, so the schema's own begin at 2. On SQLite
    // the catalog takes one and they begin at 1.
    const auto pg = hvdb::Render_DDL(schema, 1);
    EXPECT_EQ(pg[2], "CREATE TABLE tblUsers (UserID integer, \"User\" text, \"Values\" text, PRIMARY KEY (UserID))");
    EXPECT_EQ(pg[3], "CREATE INDEX ixUser ON tblUsers (\"User\")");
    EXPECT_EQ(pg[4], "CREATE TABLE \"Order\" (OrderID integer)");
    const auto lite = hvdb::Render_DDL(schema, 2);
    EXPECT_EQ(lite[1],
              "CREATE TABLE tblUsers (UserID INTEGER, \"User\" TEXT, \"Values\" TEXT, PRIMARY KEY (UserID))");

    // Is_Reserved_Word answers for one engine only: "user" counts for PostgreSQL but not for
    // SQLite, "Values" the other way round. The DDL above quotes a name when either engine
    // reserves it.
    EXPECT_TRUE(hvdb::Is_Reserved_Word("user", 0));
    EXPECT_FALSE(hvdb::Is_Reserved_Word("user", 2));
    EXPECT_TRUE(hvdb::Is_Reserved_Word("Values", 2));
    EXPECT_FALSE(hvdb::Is_Reserved_Word("Values", 1));
    EXPECT_EQ(hvdb::Identifier("UserName"), "UserName");
    // A blank makes the name unfit to stand bare, and each quote inside it is doubled.
    EXPECT_EQ(hvdb::Identifier("Odd \"Name\""), "\"Odd \"\"Name\"\"\"");
}

TEST(Render_DDL, DescriptionsThatDoNotHoldTogetherAreRefused) {
    const Column id{.name = "ID", .type = ColumnType::Long};
    const Column name{.name = "Name", .type = ColumnType::Text};
    // In order: no columns, two columns that differ only in case, a key and then an index on an
    // unknown column, an index without columns, a trimmed index without a text column, and an
    // index that is both trimmed and ordered.
    const std::vector<Table> bad = {
        {.name = "tblT", .columns = {}},
        {.name = "tblT", .columns = {id, {.name = "id", .type = ColumnType::Text}}},
        {.name = "tblT", .columns = {id}, .primary_key = {"Nope"}},
        {.name = "tblT", .columns = {id}, .indexes = {{.name = "ix", .columns = {"Nope"}}}},
        {.name = "tblT", .columns = {id}, .indexes = {{.name = "ix", .columns = {}}}},
        {.name = "tblT",
         .columns = {id, name},
         .indexes = {{.name = "ix", .columns = {"ID"}, .trimmed_upper = true}}},
        {.name = "tblT",
         .columns = {id, name},
         .indexes = {{.name = "ix", .columns = {"Name"}, .trimmed_upper = true, .ordered = true}}},
    };
    // Add_Table looks only at the table's name and lets all of these in, so the refusal comes from
    // rendering.
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(Error_Number([&] { hvdb::Render_DDL(One_Table(bad[i]), 1); }), vb::vbErrInvalidProcedureCall)
            << "case " << i;
    // Kinds run from 0 to 2, and any other is refused even for an empty schema.
    EXPECT_EQ(Error_Number([] { hvdb::Render_DDL(hvdb::Schema(), 3); }), vb::vbErrInvalidProcedureCall);
}

TEST(Schema, TablesAndQueriesAreNamedOnceInAnyCase) {
    hvdb::Schema schema;
    schema.Add_Table({.name = "tblUsers", .columns = {{.name = "UserID"}}});
    EXPECT_EQ(Error_Number([&] { schema.Add_Table({.name = "TBLUSERS", .columns = {{.name = "X"}}}); }),
              vb::vbErrDuplicateKey);
    // The catalog's name is taken from the start, in any case, although the catalog is not in the
    // schema's own list of tables.
    EXPECT_EQ(Error_Number([&] { schema.Add_Table({.name = "hvstoredqueries", .columns = {{.name = "X"}}}); }),
              vb::vbErrDuplicateKey);
    schema.Add_Query({.name = "qryA", .file_sql = "SELECT 1"});
    EXPECT_EQ(Error_Number([&] { schema.Add_Query({.name = "QRYA", .file_sql = "SELECT 2"}); }),
              vb::vbErrDuplicateKey);
    // The lookup ignores case but gives back the spelling the table was added with. The pointer
    // leads into the schema's list, which a later Add_Table may move, so it should be used at once
    // and not kept.
    ASSERT_NE(schema.Find_Table("TblUsers"), nullptr);
    EXPECT_EQ(schema.Find_Table("TblUsers")->name, "tblUsers");
    EXPECT_EQ(schema.Find_Table("tblNone"), nullptr);
}

}  // namespace

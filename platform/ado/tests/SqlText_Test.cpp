// The statement builder: each marker stands where its value was written,
// and SQL text that brings a marker of its own is refused.
#include <gtest/gtest.h>

#include "ado/SqlText.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using ado::CreateParameter;
using ado::SqlText;
using ado::Values;

ado::Parameter Long(long v) { return CreateParameter({}, ado::adInteger, vb::Variant(v)); }
ado::Parameter Text(std::string_view v) { return CreateParameter({}, ado::adVarChar, vb::Variant(v)); }

std::vector<std::string> Texts_Of(const SqlText& sql) {
    std::vector<std::string> out;
    for (const ado::Parameter& p : sql.Parameters()) out.push_back(vb::CStr(p.Value));
    return out;
}

TEST(SqlText, EachMarkerStandsWhereItsValueWasWritten) {
    struct Case {
        SqlText sql;
        const char* text;
        std::vector<std::string> values;
    };
    SqlText condition("D.ResourceID = ", Long(7), " AND D.WorkDate >= ", Text("a"));
    SqlText appended("SELECT 1 FROM t");
    appended << " WHERE a = " << Long(1) << " AND b = " << Long(2);
    const Case cases[] = {
        {SqlText("SELECT 1 FROM t"), "SELECT 1 FROM t", {}},
        {SqlText("UPDATE t SET a = ", Long(1), ", b = ", Text("x"), " WHERE id = ", Long(3)),
         "UPDATE t SET a = ?, b = ? WHERE id = ?", {"1", "x", "3"}},
        {SqlText("INSERT INTO t (a, b, c) VALUES (", Values{Long(1), Text("two"), Long(3)}, ")"),
         "INSERT INTO t (a, b, c) VALUES (?, ?, ?)", {"1", "two", "3"}},
        {SqlText("SELECT x FROM t WHERE ", Values{Long(9)}, " = x"), "SELECT x FROM t WHERE ? = x", {"9"}},
        {SqlText("SELECT x FROM t WHERE x IN (", Values(std::vector<ado::Parameter>{}), ")"),
         "SELECT x FROM t WHERE x IN ()", {}},
        {SqlText("SELECT ", Long(5), " FROM t WHERE ", condition, " ORDER BY 1"),
         "SELECT ? FROM t WHERE D.ResourceID = ? AND D.WorkDate >= ? ORDER BY 1", {"5", "7", "a"}},
        {appended, "SELECT 1 FROM t WHERE a = ? AND b = ?", {"1", "2"}},
        // A question mark inside a literal, a quoted name or a comment is no marker.
        {SqlText("SELECT 'why?', \"a?\" /* ? */ FROM t WHERE a = ", Long(1), " -- ?\n"),
         "SELECT 'why?', \"a?\" /* ? */ FROM t WHERE a = ? -- ?\n", {"1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sql.Sql(), c.text);
        EXPECT_EQ(Texts_Of(c.sql), c.values) << c.text;
    }
    // Appending a fragment leaves the fragment as it was.
    EXPECT_EQ(condition.Parameters().size(), 2u);
}

TEST(SqlText, RowsKeepEachValueBesideItsColumn) {
    const std::vector<ado::Column_Value> row = {{"A", Long(1)}, {"B", Text("two")}};
    const SqlText insert = ado::Insert_Into("t", row);
    EXPECT_EQ(insert.Sql(), "INSERT INTO t (A, B) VALUES (?, ?)");
    EXPECT_EQ(Texts_Of(insert), (std::vector<std::string>{"1", "two"}));
    const SqlText update(ado::Update_Set("t", row), " WHERE Id = ", Long(3));
    EXPECT_EQ(update.Sql(), "UPDATE t SET A = ?, B = ? WHERE Id = ?");
    EXPECT_EQ(Texts_Of(update), (std::vector<std::string>{"1", "two", "3"}));
}

TEST(SqlText, SqlTextWithAMarkerOfItsOwnIsRefused) {
    for (const char* piece : {"SELECT 1 FROM t WHERE a = ?", "?", "UPDATE t SET a = 'x' WHERE b = ?"}) {
        try {
            SqlText sql(piece);
            ADD_FAILURE() << piece;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number, vb::vbErrInvalidProcedureCall) << piece;
            EXPECT_NE(e.description.find(piece), std::string::npos) << e.description;
        }
    }
    SqlText sql("SELECT 1 FROM t WHERE a = ", Long(1));
    EXPECT_THROW(sql << " AND b = ?", vb::Error);
    // Nothing of the refused piece was added.
    EXPECT_EQ(sql.Sql(), "SELECT 1 FROM t WHERE a = ?");
    EXPECT_EQ(sql.Parameters().size(), 1u);
}

}  // namespace

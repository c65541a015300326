// The Jet forms of kind 2's SQL as the file database runs them.
#include <gtest/gtest.h>

#include "ado/JetSql.h"
#include "ado/Provider.h"

namespace {

// The comparison is exact to the blank: cutting out TOP 1 leaves the spaces on both its sides,
// hence the doubled space in the expected text.
TEST(Jet_Rewrite, TurnsJetFormsIntoSqlite) {
    struct Case {
        const char* jet;
        const char* sqlite;
    };
    // Dates are read month first, so 03/10/03 is 10 March 2003, and a # inside quotes or brackets
    // is left alone. TOP n becomes a LIMIT at the end of its own SELECT, before a closing
    // parenthesis or semicolon. A literal plus 1 is worked out at once, DateValue(...)+7 becomes a
    // DateAdd call, and - 2 * 3 stays as written, since taking the 2 alone would multiply the date
    // by 3.
    const Case cases[] = {
        {"SELECT * FROM t WHERE d >= #03/10/03 12:00:00 AM# AND d < #03/17/03 12:00:00 AM#",
         "SELECT * FROM t WHERE d >= '2003-03-10 00:00:00' AND d < '2003-03-17 00:00:00'"},
        {"UPDATE tblResources SET First_Timesheet=#03/10/2003# WHERE ResourceID=4",
         "UPDATE tblResources SET First_Timesheet='2003-03-10 00:00:00' WHERE ResourceID=4"},
        {"SELECT '#03/10/03#' AS t", "SELECT '#03/10/03#' AS t"},
        {"SELECT [a#b#c] FROM t", "SELECT [a#b#c] FROM t"},
        {"SELECT TOP 1 ID FROM t ORDER BY ID DESC", "SELECT  ID FROM t ORDER BY ID DESC LIMIT 1"},
        {"SELECT DISTINCT TOP 5 a FROM t;", "SELECT DISTINCT  a FROM t LIMIT 5;"},
        {"SELECT x FROM t WHERE id IN (SELECT TOP 2 id FROM u ORDER BY id) ORDER BY x",
         "SELECT x FROM t WHERE id IN (SELECT  id FROM u ORDER BY id LIMIT 2) ORDER BY x"},
        {"SELECT DISTINCTROW a FROM t", "SELECT DISTINCT a FROM t"},
        {"SELECT * FROM t WHERE WorkDate < DateValue('10/03/2003')+7 ",
         "SELECT * FROM t WHERE WorkDate < DateAdd('d', 7, DateValue('10/03/2003')) "},
        {"SELECT * FROM t WHERE d < #03/10/2003# + 1", "SELECT * FROM t WHERE d < '2003-03-11 00:00:00'"},
        {"SELECT * FROM t WHERE d < DateValue(?) - 2 * 3", "SELECT * FROM t WHERE d < DateValue(?) - 2 * 3"},
        {"SELECT a FROM t WHERE n LIKE 'x%'", "SELECT a FROM t WHERE n LIKE 'x%'"},
    };
    for (const Case& c : cases) {
        const ado::jet::Rewritten r = ado::jet::Rewrite(c.jet);
        EXPECT_EQ(r.sql, c.sqlite) << c.jet;
        // No case here has an INTO, so a table name would mean a false match.
        EXPECT_TRUE(r.into_table.empty()) << c.jet;
    }
}

TEST(Jet_Rewrite, SplitsOffTheTableOfASelectInto) {
    ado::jet::Rewritten r =
        ado::jet::Rewrite("SELECT SUM(T.TIMEINMINS) AS TOTALMINS, T.CLIENTID INTO TBL_QR_TIME_DATA FROM tblTimesheetData T GROUP BY T.CLIENTID");
    EXPECT_EQ(r.into_table, "TBL_QR_TIME_DATA");
    EXPECT_EQ(r.sql, "SELECT SUM(T.TIMEINMINS) AS TOTALMINS, T.CLIENTID  FROM tblTimesheetData T GROUP BY T.CLIENTID");

    r = ado::jet::Rewrite("SELECT * INTO [tblTempPhase] FROM tblPhases WHERE ProjectID = 3");
    // The brackets stay part of the name.
    EXPECT_EQ(r.into_table, "[tblTempPhase]");

    // INTO inside a sub-select or an INSERT is no SELECT ... INTO.
    EXPECT_TRUE(ado::jet::Rewrite("INSERT INTO t SELECT * FROM u").into_table.empty());
    EXPECT_TRUE(ado::jet::Rewrite("SELECT a FROM t").into_table.empty());
}

TEST(Jet_Rewrite, RefusesADateLiteralThatIsNoDate) {
    try {
        // February has no 30th: the text has a date's shape but names no day.
        ado::jet::Rewrite("SELECT * FROM t WHERE d = #02/30/2003#");
        FAIL() << "no error";
    } catch (const ado::ProviderFailure& f) {
        // ASSERT stops the test here, because the next line indexes the first error.
        ASSERT_EQ(f.errors.size(), 1u);
        EXPECT_EQ(f.errors[0].number, ado::adErrStatementFailed);
    }
}

}  // namespace

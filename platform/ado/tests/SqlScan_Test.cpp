// The statement splitter, the stored-query call reader and the Jet date
// reader: the text forms the services send.
#include <gtest/gtest.h>

#include "ado/SqlScan.h"
#include "vb/Date.h"
#include "vb/Locale.h"

namespace {

using ado::sql::Parse_Stored_Call;
using ado::sql::Read_Iso_Date;
using ado::sql::Split_Statements;

TEST(Split_Statements, SplitsOutsideLiteralsNamesAndComments) {
    struct Case {
        const char* sql;
        std::vector<std::string> statements;
        std::vector<int> markers;
    };
    const Case cases[] = {
        {"LOCK TABLE t IN EXCLUSIVE MODE; SELECT MAX(ID) FROM t", {"LOCK TABLE t IN EXCLUSIVE MODE", "SELECT MAX(ID) FROM t"}, {0, 0}},
        {"SELECT 'a; b' FROM t WHERE x = ?", {"SELECT 'a; b' FROM t WHERE x = ?"}, {1}},
        {"SELECT \"a;b\", [c;d] FROM t; ", {"SELECT \"a;b\", [c;d] FROM t"}, {0}},
        {"SELECT 1; -- done; really\n", {"SELECT 1"}, {0}},
        {"UPDATE t SET a = ? WHERE b = '?'; SELECT * FROM t WHERE c = ? AND d = ?",
         {"UPDATE t SET a = ? WHERE b = '?'", "SELECT * FROM t WHERE c = ? AND d = ?"}, {1, 2}},
        {"SELECT 'it''s; fine' /* ; */ FROM t", {"SELECT 'it''s; fine' /* ; */ FROM t"}, {0}},
        {";;  ; ", {}, {}},
        {"CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE u SET n = n + 1; DELETE FROM v; END; SELECT 1",
         {"CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE u SET n = n + 1; DELETE FROM v; END", "SELECT 1"}, {0, 0}},
    };
    for (const Case& c : cases) {
        const auto got = Split_Statements(c.sql);
        ASSERT_EQ(got.size(), c.statements.size()) << c.sql;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.statements[i]) << c.sql;
            EXPECT_EQ(got[i].markers, c.markers[i]) << c.sql;
        }
    }
}

TEST(Parse_Stored_Call, ReadsTheCallFormsWithTheirArguments) {
    auto call = Parse_Stored_Call("qry_Timesheet_Opt_0#03/10/2003#,5");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, "qry_Timesheet_Opt_0");
    ASSERT_EQ(call->arguments.size(), 2u);
    EXPECT_EQ(call->arguments[0].value, vb::Variant(vb::DateSerial(2003, 3, 10)));
    EXPECT_EQ(call->arguments[1].value, vb::Variant(5));

    call = Parse_Stored_Call("EXEC qryPreviousTask ?, 'O''Neil', -2.5, NULL");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, "qryPreviousTask");
    ASSERT_EQ(call->arguments.size(), 4u);
    EXPECT_TRUE(call->arguments[0].marker);
    EXPECT_EQ(call->arguments[1].value, vb::Variant("O'Neil"));
    EXPECT_EQ(call->arguments[2].value, vb::Variant(-2.5));
    EXPECT_TRUE(call->arguments[3].value.IsNull());

    call = Parse_Stored_Call("{call qryFavouriteTasks(?)}");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, "qryFavouriteTasks");
    ASSERT_EQ(call->arguments.size(), 1u);

    call = Parse_Stored_Call("  qryPreviousTimesheets  ");
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->arguments.empty());
}

TEST(Parse_Stored_Call, LeavesOrdinaryStatementsAlone) {
    for (const char* sql : {"SELECT * FROM t", "select 1", "UPDATE t SET a = 1", "LOCK TABLE t IN EXCLUSIVE MODE",
                            "WITH x AS (SELECT 1) SELECT * FROM x", "(SELECT 1)", "qryX 5,", "qryX a b",
                            "PRAGMA journal_mode", "qryX #not a date#"}) {
        EXPECT_FALSE(Parse_Stored_Call(sql)) << sql;
    }
}

// The text between a Jet literal's # signs, read by the run time's one date
// reader in Jet's order.
bool Read_Jet_Date(std::string_view text, vb::Date& out) {
    return vb::Try_Parse_Date(text, out, vb::Date_Order::Month_First);
}

TEST(Read_Jet_Date, ReadsMonthBeforeDayAsJetDoes) {
    struct Case {
        const char* text;
        vb::Date expected;
    };
    const Case cases[] = {
        {"03/10/03 12:00:00 AM", vb::DateTime(2003, 3, 10, 0, 0, 0)},
        {"03/10/03 12:30:15 PM", vb::DateTime(2003, 3, 10, 12, 30, 15)},
        {"03/10/2003 01:05:00 PM", vb::DateTime(2003, 3, 10, 13, 5, 0)},
        {"12/31/99", vb::DateSerial(1999, 12, 31)},
        {"1/2/29", vb::DateSerial(2029, 1, 2)},
        {"1/2/30", vb::DateSerial(1930, 1, 2)},
        {"04/01/2003", vb::DateSerial(2003, 4, 1)},
        {"2003-03-10 14:00:00", vb::DateTime(2003, 3, 10, 14, 0, 0)},
        {"13/01/2003", vb::DateSerial(2003, 1, 13)},  // no month 13: Jet reads day first
        {"10 Mar 2003", vb::DateSerial(2003, 3, 10)},
        {"March 10, 2003", vb::DateSerial(2003, 3, 10)},
        {"02/29/2004", vb::DateSerial(2004, 2, 29)},
        {"18:30", vb::TimeSerial(18, 30, 0)},
    };
    for (const Case& c : cases) {
        vb::Date d;
        ASSERT_TRUE(Read_Jet_Date(c.text, d)) << c.text;
        EXPECT_EQ(d, c.expected) << c.text << " read as " << vb::To_Iso_Text(d);
    }
    for (const char* bad : {"", "02/30/2003", "13/13/2003", "abc", "03/10/03 13:00 PM", "03/10/03 25:00", "1/2/3/4"}) {
        vb::Date d;
        EXPECT_FALSE(Read_Jet_Date(bad, d)) << bad;
    }
}

// One reader, two orders: the client's locale for what users type, Jet's
// for literals, which do not change with the locale.
TEST(Read_Jet_Date, TheOrderIsJetsWhateverTheLocale) {
    vb::Locale_Scope uk(vb::English_United_Kingdom());
    vb::Date d;
    ASSERT_TRUE(vb::Try_Parse_Date("03/10/03", d));
    EXPECT_EQ(d, vb::DateSerial(2003, 10, 3));
    ASSERT_TRUE(Read_Jet_Date("03/10/03", d));
    EXPECT_EQ(d, vb::DateSerial(2003, 3, 10));
    // Jet's "A" and "P" stand for AM and PM in a literal only.
    ASSERT_TRUE(Read_Jet_Date("03/10/03 1:05 P", d));
    EXPECT_EQ(d, vb::DateTime(2003, 3, 10, 13, 5, 0));
    EXPECT_FALSE(vb::Try_Parse_Date("03/10/03 1:05 P", d));
}

TEST(Read_Iso_Date, ReadsOnlyTheStoredForm) {
    vb::Date d;
    EXPECT_TRUE(Read_Iso_Date("2003-03-10 13:05:09", d));
    EXPECT_EQ(d, vb::DateTime(2003, 3, 10, 13, 5, 9));
    EXPECT_FALSE(Read_Iso_Date("2003-03-10", d));
    EXPECT_TRUE(Read_Iso_Date("2003-03-10", d, true));
    EXPECT_EQ(d, vb::DateSerial(2003, 3, 10));
    for (const char* bad : {"2003-02-30 00:00:00", "2003 03 10 00:00:00", "2003-03-10T00:00:00", "ABC-03-10 00:00:00",
                            "2003-03-10 24:00:00"})
        EXPECT_FALSE(Read_Iso_Date(bad, d)) << bad;
}

}  // namespace

// Reading results on both engines: the forward-only Reader against the
// Recordset's snapshot, texts longer than a fetch buffer, statements the
// providers keep prepared (run again while a reader holds them, with other
// parameter types, over a table made anew), and the first-row reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "testkit/Database_Fixture.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using ado::CreateParameter;

const vb::Date kMonday = vb::DateTime(2003, 3, 10, 9, 30, 0);

long Error_Of(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

class Reading : public hv::test::Database_Test {
protected:
    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cn_ = Connection();
        file_ = Kind() == 2;
        cn_->Execute(std::string("CREATE TABLE tblRows (RowID INTEGER PRIMARY KEY, Name ") +
                     (file_ ? "TEXT" : "VARCHAR(100)") + ", Amount " + (file_ ? "REAL" : "DOUBLE PRECISION") +
                     ", Created " + (file_ ? "DATETIME" : "TIMESTAMP") + ", Notes " + (file_ ? "LONGTEXT" : "TEXT") +
                     ")");
        for (long i = 1; i <= 5; ++i) {
            cn_->Execute("INSERT INTO tblRows (RowID, Name, Amount, Created, Notes) VALUES (?, ?, ?, ?, ?)",
                         {CreateParameter("", ado::adInteger, vb::Variant(i)),
                          CreateParameter("", ado::adVarChar, i == 3 ? vb::Variant(vb::Null) : vb::Variant("Row " + std::to_string(i))),
                          CreateParameter("", ado::adDouble, vb::Variant(i * 1.5)),
                          CreateParameter("", ado::adDate, vb::Variant(vb::DateAdd("d", static_cast<double>(i), kMonday))),
                          CreateParameter("", ado::adLongVarChar, vb::Variant(std::string(static_cast<size_t>(i) * 3000, 'n')))});
        }
    }

    // Every row as "id|name|amount|date|notes length", read through a Recordset.
    std::vector<std::string> Through_Recordset(const std::string& sql) {
        std::vector<std::string> rows;
        for (ado::Recordset rs = cn_->Execute(sql); !rs.EOF_(); rs.MoveNext())
            rows.push_back(vb::CStr(rs[0]) + "|" + std::string(rs.Text(1)) + "|" + vb::CStr(rs["amount"]) + "|" +
                           vb::To_Iso_Text(rs[3].Date()) + "|" + std::to_string(rs.Text("NOTES").size()));
        return rows;
    }
    std::vector<std::string> Through_Reader(const std::string& sql) {
        std::vector<std::string> rows;
        for (ado::Reader r = cn_->Read(sql); r.Read();)
            rows.push_back(vb::CStr(r[0]) + "|" + std::string(r.Text(1)) + "|" + vb::CStr(r["amount"]) + "|" +
                           vb::To_Iso_Text(r[3].Date()) + "|" + std::to_string(r.Text("NOTES").size()));
        return rows;
    }

    std::shared_ptr<ado::Connection> cn_;
    bool file_ = true;
};

TEST_P(Reading, TheReaderGivesWhatTheRecordsetGives) {
    const std::string sql = "SELECT RowID, Name, Amount, Created, Notes FROM tblRows ORDER BY RowID";
    const std::vector<std::string> expected = Through_Recordset(sql);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0], "1|Row 1|1.5|2003-03-11 09:30:00|3000");
    EXPECT_EQ(expected[2], "3||4.5|2003-03-13 09:30:00|9000");  // a Null name reads as ""
    EXPECT_EQ(Through_Reader(sql), expected);
    // Several statements, and no rows at all, read the same way.
    EXPECT_EQ(Through_Reader("UPDATE tblRows SET Amount = Amount; " + sql), expected);
    EXPECT_TRUE(Through_Reader("SELECT RowID, Name, Amount, Created, Notes FROM tblRows WHERE RowID > 9").empty());
}

TEST_P(Reading, TheReaderRefusesWhatARecordsetRefuses) {
    ado::Reader r = cn_->Read("SELECT RowID, Name, Amount FROM tblRows WHERE RowID <= 2 ORDER BY RowID");
    EXPECT_EQ(r.FieldCount(), 3);
    EXPECT_EQ(r.Field_Index("NAME"), 1);
    EXPECT_EQ(r.Field_Index(r.Name(1)), 1);
    EXPECT_EQ(Error_Of([&] { (void)r[0]; }), ado::adErrNoCurrentRecord);  // before the first Read
    ASSERT_TRUE(r.Read());
    EXPECT_TRUE(r[0] == vb::Variant(1));
    EXPECT_EQ(Error_Of([&] { (void)r["Nowhere"]; }), ado::adErrItemNotFound);
    EXPECT_EQ(Error_Of([&] { (void)r[3]; }), ado::adErrItemNotFound);
    EXPECT_EQ(Error_Of([&] { (void)r.Text(2); }), vb::vbErrTypeMismatch);  // a number is no text
    // A field's Variant stays while the row does, beside the others.
    const vb::Variant& id = r[0];
    const vb::Variant& name = r["NAME"];
    EXPECT_EQ(vb::CStr(id) + " " + name.String(), "1 Row 1");
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(vb::CStr(r[0]) + " " + r[1].String(), "2 Row 2");
    EXPECT_FALSE(r.Read());
    EXPECT_FALSE(r.Read());
    EXPECT_EQ(Error_Of([&] { (void)r[0]; }), ado::adErrNoCurrentRecord);
    // A statement that returns no rows has run, and reads none.
    ado::Reader update = cn_->Read("UPDATE tblRows SET Amount = 0 WHERE RowID = 5");
    EXPECT_EQ(update.FieldCount(), 0);
    EXPECT_FALSE(update.Read());
    EXPECT_EQ(vb::CDbl(cn_->Execute("SELECT Amount FROM tblRows WHERE RowID = 5")[0]), 0.0);
}

// Past the first rows the file database's reader takes rows a few at a
// time: a long reading gives every row once, in order, and a reading that
// fails part way gives the rows before the failure and then the failure.
TEST_P(Reading, ALongReadingGivesEveryRowOnceAndAFailureAfterTheRowsBeforeIt) {
    cn_->BeginTrans();
    for (long i = 6; i <= 300; ++i)
        cn_->Execute("INSERT INTO tblRows (RowID, Name, Amount, Created, Notes) VALUES (?, ?, ?, ?, ?)",
                     {CreateParameter("", ado::adInteger, vb::Variant(i)),
                      CreateParameter("", ado::adVarChar, vb::Variant("Row " + std::to_string(i))),
                      CreateParameter("", ado::adDouble, vb::Variant(i * 0.25)),
                      CreateParameter("", ado::adDate, vb::Variant(vb::DateAdd("h", static_cast<double>(i), kMonday))),
                      CreateParameter("", ado::adLongVarChar, vb::Variant(std::string(static_cast<size_t>(i % 7), 'n')))});
    cn_->CommitTrans();
    const std::string sql = "SELECT RowID, Name, Amount, Created, Notes FROM tblRows ORDER BY RowID";
    const std::vector<std::string> expected = Through_Recordset(sql);
    ASSERT_EQ(expected.size(), 300u);
    EXPECT_EQ(Through_Reader(sql), expected);

    // A reading left after a few rows, then the same text read again whole.
    {
        ado::Reader r = cn_->Read(sql);
        for (int i = 0; i < 7; ++i) ASSERT_TRUE(r.Read());
        EXPECT_EQ(vb::CStr(r[0]), "7");
    }
    EXPECT_EQ(Through_Reader(sql), expected);

    const std::string failing =
        file_ ? "SELECT RowID, abs(CASE WHEN RowID = 40 THEN -9223372036854775807 - 1 ELSE 1 END) FROM tblRows ORDER BY RowID"
              : "SELECT RowID, CAST(CASE WHEN RowID = 40 THEN 'x' ELSE '1' END AS INTEGER) FROM tblRows ORDER BY RowID";
    std::vector<long> read;
    long error = 0;
    try {
        for (ado::Reader r = cn_->Read(failing); r.Read();) read.push_back(vb::CLng(r[0]));
    } catch (const vb::Error& e) {
        error = e.number;
    }
    EXPECT_NE(error, 0);
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], static_cast<long>(i + 1));
    // The engine reads the server's result whole before the first row.
    if (file_) {
        EXPECT_EQ(read.size(), 39u);
    }
    // The connection goes on reading.
    EXPECT_EQ(Through_Reader(sql), expected);
}

// The typed reads give what VB's conversions of the field's Variant give,
// value or error, for every field of every row (numbers, texts that are
// and are not numbers, Null, dates).
TEST_P(Reading, TypedReadsConvertAsTheVariantConversionsDo) {
    cn_->Execute("UPDATE tblRows SET Notes = '12' WHERE RowID = 2");
    cn_->Execute("UPDATE tblRows SET Notes = NULL WHERE RowID = 4");
    // An outcome: the value as text, or the error's number.
    auto outcome = [](const std::function<std::string()>& f) {
        try {
            return f();
        } catch (const vb::Error& e) {
            return "error " + std::to_string(e.number);
        }
    };
    auto date_text = [](vb::Date d) { return vb::To_Iso_Text(d); };
    auto currency_text = [](vb::Currency c) { return std::to_string(c.scaled); };
    long compared = 0;
    for (ado::Reader r = cn_->Read("SELECT RowID, Name, Amount, Created, Notes, RowID * 2.25 AS Scaled FROM tblRows ORDER BY RowID");
         r.Read();) {
        for (int i = 0; i < r.FieldCount(); ++i) {
            SCOPED_TRACE(vb::CStr(r[0]) + ":" + r.Name(i));
            const vb::Variant& v = r[i];
            EXPECT_EQ(outcome([&] { return std::to_string(r.Long(i)); }), outcome([&] { return std::to_string(vb::CLng(v)); }));
            EXPECT_EQ(outcome([&] { return vb::Number_To_Text(r.Double(i)); }), outcome([&] { return vb::Number_To_Text(vb::CDbl(v)); }));
            EXPECT_EQ(outcome([&] { return date_text(r.Date(i)); }), outcome([&] { return date_text(vb::CDate(v)); }));
            EXPECT_EQ(outcome([&] { return currency_text(r.Currency(i)); }), outcome([&] { return currency_text(vb::CCur(v)); }));
            EXPECT_EQ(outcome([&] { return std::to_string(r.Boolean(i)); }), outcome([&] { return std::to_string(vb::CBool(v)); }));
            EXPECT_EQ(r.Value_Type(i), v.Type());
            vb::Variant into("an earlier text");
            r.Value_Into(i, into);
            EXPECT_TRUE(into == v);
            ++compared;
        }
        // The fields by name, and the plain cases spelled out.
        const long id = r.Long("ROWID");
        EXPECT_EQ(r.Double("Amount"), id * 1.5);
        EXPECT_EQ(r.Long("Amount"), vb::CLng(vb::Variant(id * 1.5)));  // half to even
        EXPECT_EQ(date_text(r.Date("Created")), date_text(vb::DateAdd("d", static_cast<double>(id), kMonday)));
        EXPECT_EQ(r.Currency("Scaled").scaled, id * 22500);
        EXPECT_TRUE(r.Boolean("RowID"));
        if (id == 3) {
            EXPECT_EQ(outcome([&] { return std::to_string(r.Long(1)); }), "error 94");  // a Null name
        } else if (id == 1) {
            EXPECT_EQ(outcome([&] { return std::to_string(r.Long(1)); }), "error 13");  // "Row 1"
        } else if (id == 2) {
            EXPECT_EQ(r.Long("Notes"), 12);  // a text that reads as a number
        }
    }
    EXPECT_EQ(compared, 30);
    // Away from a row, and past the fields, as the Variant reads refuse.
    ado::Reader r = cn_->Read("SELECT RowID FROM tblRows WHERE RowID = 1");
    EXPECT_EQ(Error_Of([&] { (void)r.Long(0); }), ado::adErrNoCurrentRecord);
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(Error_Of([&] { (void)r.Double(1); }), ado::adErrItemNotFound);
    EXPECT_EQ(Error_Of([&] { (void)r.Date("Nowhere"); }), ado::adErrItemNotFound);
}

TEST_P(Reading, AStatementHeldByAReaderRunsAgainBesideIt) {
    const std::string sql = "SELECT RowID FROM tblRows WHERE RowID >= ? ORDER BY RowID";
    ado::Reader outer = cn_->Read(sql, {CreateParameter("", ado::adInteger, vb::Variant(2))});
    std::vector<std::string> seen;
    while (outer.Read()) {
        // The same text again, inside the loop, with another value.
        ado::Recordset inner = cn_->Execute(sql, {CreateParameter("", ado::adInteger, vb::Variant(4))});
        ado::Reader inner_reader = cn_->Read(sql, {CreateParameter("", ado::adInteger, vb::Variant(5))});
        ASSERT_TRUE(inner_reader.Read());
        seen.push_back(vb::CStr(outer[0]) + ":" + std::to_string(inner.RecordCount()) + ":" + vb::CStr(inner_reader[0]));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2:2:5", "3:2:5", "4:2:5", "5:2:5"}));
}

TEST_P(Reading, AReaderOutlivingItsConnectionFailsInsteadOfReadingFreedMemory) {
    auto other = Db().New_Connection();
    ado::Reader r = other->Read("SELECT RowID FROM tblRows ORDER BY RowID");
    ASSERT_TRUE(r.Read());
    other->Close();
    EXPECT_EQ(Error_Of([&] {
                  while (r.Read()) {
                  }
              }),
              ado::adErrObjectClosed);
}

TEST_P(Reading, TextsLongerThanAFetchBufferReadWhole) {
    // Four-byte characters fill a VARCHAR(100) to its length; an expression
    // of no declared length carries a long text; a memo a very long one.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "\xF0\x9F\x98\x80";  // U+1F600
    const std::string long_text(6000, 'x');
    cn_->Execute("INSERT INTO tblRows (RowID, Name, Notes) VALUES (?, ?, ?)",
                 {CreateParameter("", ado::adInteger, vb::Variant(10)), CreateParameter("", ado::adVarChar, vb::Variant(wide)),
                  CreateParameter("", ado::adLongVarChar, vb::Variant(long_text))});
    const std::string sql = std::string("SELECT Name, Notes, ") +
                            (file_ ? "Notes || 'y'" : "CAST(Notes || 'y' AS VARCHAR)") +
                            " AS Longer FROM tblRows WHERE RowID >= ? ORDER BY RowID";
    for (int round = 0; round < 2; ++round) {  // the second run reuses the prepared statement
        ado::Recordset rs = cn_->Execute(sql, {CreateParameter("", ado::adInteger, vb::Variant(5))});
        ASSERT_EQ(rs.RecordCount(), 2);
        rs.MoveNext();
        EXPECT_EQ(rs.Text(0), wide);
        EXPECT_EQ(rs.Text(1), long_text);
        EXPECT_EQ(rs.Text(2), long_text + "y");
        ado::Reader r = cn_->Read(sql, {CreateParameter("", ado::adInteger, vb::Variant(10))});
        ASSERT_TRUE(r.Read());
        EXPECT_EQ(r[0].String(), wide);
        EXPECT_EQ(r.Text(2), long_text + "y");
        EXPECT_FALSE(r.Read());
    }
}

TEST_P(Reading, APreparedStatementTakesOtherParameterTypesAndTablesMadeAnew) {
    const std::string sql = "SELECT COUNT(*) FROM tblRows WHERE Name = ? OR RowID = ?";
    struct Case {
        vb::Variant name, id;
        long count;
    };
    const Case cases[] = {
        {vb::Variant("Row 2"), vb::Variant(vb::Null), 1},
        {vb::Variant(vb::Null), vb::Variant(4), 1},
        {vb::Variant("Row 1"), vb::Variant(5), 2},
        {vb::Variant(vb::Null), vb::Variant(vb::Null), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vb::Text(c.name) + "/" + vb::Text(c.id));
        ado::Recordset rs = cn_->Execute(sql, {CreateParameter("", ado::adVariant, c.name), CreateParameter("", ado::adVariant, c.id)});
        EXPECT_EQ(vb::CLng(rs[0]), c.count);
    }
    // A work table made anew with other columns: the same text reads the new shape.
    const std::string work = "SELECT * FROM tblWork";
    cn_->Execute("CREATE TABLE tblWork (A INTEGER)");
    cn_->Execute("INSERT INTO tblWork (A) VALUES (1)");
    EXPECT_EQ(cn_->Execute(work).FieldCount(), 1);
    cn_->Execute("DROP TABLE tblWork");
    cn_->Execute(std::string("CREATE TABLE tblWork (A INTEGER, B ") + (file_ ? "TEXT" : "VARCHAR(10)") + ")");
    cn_->Execute("INSERT INTO tblWork (A, B) VALUES (2, 'two')");
    ado::Recordset rs = cn_->Execute(work);
    ASSERT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.Text("B"), "two");
    // Read again, the same shape; then made anew with the same names and
    // another type: the column is read as its new type.
    ado::Recordset again = cn_->Execute(work);
    ASSERT_EQ(again.FieldCount(), 2);
    EXPECT_EQ(again.Text("B"), "two");
    cn_->Execute("DROP TABLE tblWork");
    cn_->Execute(std::string("CREATE TABLE tblWork (A INTEGER, B ") + (file_ ? "DATETIME" : "TIMESTAMP") + ")");
    cn_->Execute("INSERT INTO tblWork (A, B) VALUES (3, ?)",
                 {CreateParameter("", ado::adDate, vb::Variant(vb::DateSerial(2026, 12, 28)))});
    ado::Recordset dated = cn_->Execute(work);
    ASSERT_EQ(dated.FieldCount(), 2);
    EXPECT_EQ(dated.Fields(1).Type(), ado::adDate);
    EXPECT_TRUE(dated[1] == vb::Variant(vb::DateSerial(2026, 12, 28)));
}

TEST_P(Reading, FirstRowReadsStopAtTheFirstRow) {
    ado::Reader r = cn_->Read("SELECT RowID FROM tblRows ORDER BY RowID");
    ASSERT_TRUE(r.Read());
    EXPECT_TRUE(r[0] == vb::Variant(1));
    r.Close();
    EXPECT_FALSE(r.Read());
    if (!file_) return;
    // The file database computes rows as they are read: a second row that
    // cannot be computed is never reached.
    const std::string failing_second = "SELECT 1 UNION ALL SELECT abs(-9223372036854775807 - 1)";
    EXPECT_NE(Error_Of([&] { cn_->Execute(failing_second); }), 0);
    ado::Reader first = cn_->Read(failing_second);
    ASSERT_TRUE(first.Read());
    EXPECT_TRUE(first[0] == vb::Variant(1));
}

INSTANTIATE_TEST_SUITE_P(Engines, Reading, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

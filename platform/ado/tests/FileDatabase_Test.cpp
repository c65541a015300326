// What only the file database does: the Jet dialect of kind 2 (functions,
// TOP, SELECT ... INTO), the write lock between desktops, opening by data
// source, by driver and by provider, and its errors.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ado/Connection.h"
#include "ado/ConnectionString.h"
#include "ado/SqlText.h"
#include "odbcconfig/DataSources.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using ado::CreateParameter;

// Runs f and hands back the number of the vb::Error it throws, so that a test can check a failure
// in one EXPECT_EQ. An exception of another type passes through and fails the test.
long Error_Of(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number;
    }
    // Reached only when f threw nothing, so 0 stands for "no error" in the comparisons below.
    return 0;
}

// GoogleTest builds a new fixture object for each test, so a test may change or delete the rows
// without upsetting the next one.
class File_Database : public ::testing::Test {
protected:
    void SetUp() override {
        cn_ = db_.Connection();
        cn_->Execute("CREATE TABLE tblItems (ItemID INTEGER PRIMARY KEY, ItemName TEXT NOT NULL COLLATE NOCASE UNIQUE, "
                     "Amount REAL, Created DATETIME)");
        // Items 1 to 4 get the amounts 2.5, 5, 7.5 and 10 (25 in all) and the dates 10 to 13 March
        // 2003. The tests below count on these numbers, so a change here changes their expected
        // values.
        for (long i = 1; i <= 4; ++i) {
            cn_->Execute("INSERT INTO tblItems VALUES (?, ?, ?, ?)",
                         {CreateParameter("", ado::adInteger, vb::Variant(i)),
                          CreateParameter("", ado::adVarChar, vb::Variant("Item " + std::to_string(i))),
                          CreateParameter("", ado::adDouble, vb::Variant(i * 2.5)),
                          CreateParameter("", ado::adDate, vb::Variant(vb::DateSerial(2003, 3, 9 + static_cast<int>(i))))});
        }
    }

    // Gives the first column of the row the result opens on, so it suits statements that return a
    // single value.
    vb::Variant Value(std::string_view sql) { return cn_->Execute(sql)[0]; }

    // Declared before cn_, and members are destroyed in reverse order, so the fixture lets go of
    // its connection before the database object is destroyed.
    hv::test::Test_Database db_{"file"};
    std::shared_ptr<ado::Connection> cn_;
};

TEST_F(File_Database, JetFunctionsAnswerAsJetDoes) {
    struct Case {
        const char* sql;
        vb::Variant expected;
    };
    // Two date orders meet here: a #...# literal is read month first, so #03/10/03# is 10 March
    // 2003, while DateValue('10/03/2003') is the same day read day first. The tblItems range from
    // DateValue('11/03/2003') to the day after therefore finds item 2 alone.
    const Case cases[] = {
        {"SELECT UCASE('Abc') ", vb::Variant("ABC")},
        {"SELECT LCASE('AbC')", vb::Variant("abc")},
        {"SELECT UCASE(NULL) IS NULL", vb::Variant(1)},
        {"SELECT Nz(NULL, 5)", vb::Variant(5)},
        {"SELECT Nz(NULL)", vb::Variant("")},
        {"SELECT Nz(3, 5)", vb::Variant(3)},
        {"SELECT IIf(1 = 1, 'y', 'n')", vb::Variant("y")},
        {"SELECT IIf(NULL, 'y', 'n')", vb::Variant("n")},
        {"SELECT Val('8:3')", vb::Variant(8.0)},
        {"SELECT Val(' 12.5xyz')", vb::Variant(12.5)},
        // DateValue reads a text in the client's locale (day first here), as
        // Jet reads the machine's regional setting.
        {"SELECT DateValue('10/03/2003 14:00')", vb::Variant(vb::DateSerial(2003, 3, 10))},
        {"SELECT DateValue('2003-03-10 14:00:00')", vb::Variant(vb::DateSerial(2003, 3, 10))},
        {"SELECT DateValue('10/03/2003')+7", vb::Variant(vb::DateSerial(2003, 3, 17))},
        {"SELECT #03/10/03 12:00:00 PM#", vb::Variant(vb::DateTime(2003, 3, 10, 12, 0, 0))},
        {"SELECT Format(#03/10/2003#, 'dd mmm yyyy')", vb::Variant("10 Mar 2003")},
        {"SELECT Format(1234.5, '0.00')", vb::Variant("1234.50")},
        {"SELECT COUNT(*) FROM tblItems WHERE UCASE(ItemName) = 'ITEM 2'", vb::Variant(1)},
        {"SELECT COUNT(*) FROM tblItems WHERE Created >= DateValue('11/03/2003') AND Created < DateValue('11/03/2003')+1",
         vb::Variant(1)},
        {"SELECT TOP 1 ItemID FROM tblItems ORDER BY ItemID DESC", vb::Variant(4)},
        {"SELECT COUNT(*) FROM (SELECT TOP 2 ItemID FROM tblItems)", vb::Variant(2)},
        {"SELECT ItemID FROM tblItems WHERE ItemName = 'ITEM 3'", vb::Variant(3)},  // names compare without case
    };
    for (const Case& c : cases) {
        // The try stands inside the loop so that a statement that fails is reported with its text
        // and the remaining cases still run.
        try {
            EXPECT_EQ(Value(c.sql), c.expected) << c.sql;
        } catch (const vb::Error& e) {
            ADD_FAILURE() << c.sql << ": " << e.description;
        }
    }
}

TEST_F(File_Database, JetDateLiteralsAreStoredAsIsoText) {
    cn_->Execute("UPDATE tblItems SET Created = #03/10/03 01:30:00 PM# WHERE ItemID = 1");
    // Joining 'x' to the column makes the result a plain text, which shows the stored characters
    // instead of a date value.
    EXPECT_EQ(Value("SELECT 'x' || Created FROM tblItems WHERE ItemID = 1"), vb::Variant("x2003-03-10 13:30:00"));
    // The literal is spelled differently from the one stored (no leading zero, four-digit year, no
    // seconds) and still matches, since both stand for 13:30 on 10 March 2003.
    EXPECT_EQ(Value("SELECT ItemID FROM tblItems WHERE Created = #3/10/2003 1:30 PM#"), vb::Variant(1));
    // A day that does not exist is an error; 30 February is not carried over into March.
    EXPECT_EQ(Error_Of([&] { cn_->Execute("SELECT * FROM tblItems WHERE Created = #02/30/2003#"); }),
              ado::adErrStatementFailed);
}

TEST_F(File_Database, SelectIntoMakesAPrivateWorkTableThatKeepsItsTypes) {
    long affected = 0;
    cn_->Execute("SELECT ItemID, Created, Amount * 2 AS Twice INTO TBL_QR_DATA FROM tblItems WHERE ItemID > 1",
                 &affected);
    // Items 2, 3 and 4 pass the WHERE, and the count reports the rows copied into the new table.
    EXPECT_EQ(affected, 3);
    ado::Recordset rs = cn_->Execute("SELECT * FROM TBL_QR_DATA ORDER BY ItemID");
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Field_Names(), (std::vector<std::string>{"ItemID", "Created", "Twice"}));
    EXPECT_TRUE(rs["Created"].IsDate());
    // The result is ordered by ItemID, so its first row is item 2: 5.0 * 2 = 10.0.
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["Twice"]), 10.0);

    // Another desktop does not see it.
    auto other = db_.New_Connection();
    EXPECT_EQ(Error_Of([&] { other->Execute("SELECT * FROM TBL_QR_DATA"); }), ado::adErrNoSuchObject);

    // Making it again fails in Jet's words, and not as a duplicate key.
    try {
        // The table of the first SELECT INTO still exists on this connection, which is what makes
        // this one fail.
        cn_->Execute("SELECT * INTO TBL_QR_DATA FROM tblItems");
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, ado::adErrStatementFailed);
        EXPECT_EQ(e.description, "Table 'TBL_QR_DATA' already exists.");
    }
    // Frees the name, so that the next statement can show that a parameter works in a SELECT INTO
    // and that affected is set anew, from 3 to 1.
    cn_->Execute("DROP TABLE TBL_QR_DATA");
    cn_->Execute("SELECT * INTO TBL_QR_DATA FROM tblItems WHERE ItemID = ?",
                 {CreateParameter("", ado::adInteger, vb::Variant(2))}, &affected);
    EXPECT_EQ(affected, 1);
}

TEST_F(File_Database, AStatementSeesATableMadeAnewWithOtherColumns) {
    // The same text twice, as a report reads its work table each run.
    cn_->Execute("SELECT ItemID INTO TBL_QR_DATA_RESULT FROM tblItems");
    EXPECT_EQ(cn_->Execute("SELECT * FROM TBL_QR_DATA_RESULT").FieldCount(), 1);
    cn_->Execute("DROP TABLE TBL_QR_DATA_RESULT");
    cn_->Execute("SELECT ItemID, ItemName, Created INTO TBL_QR_DATA_RESULT FROM tblItems");
    // Must be the very text executed before the DROP: a column list kept from that first run would
    // give one field here instead of three.
    ado::Recordset rs = cn_->Execute("SELECT * FROM TBL_QR_DATA_RESULT");
    EXPECT_EQ(rs.Field_Names(), (std::vector<std::string>{"ItemID", "ItemName", "Created"}));
    EXPECT_TRUE(rs["Created"].IsDate());
}

TEST_F(File_Database, AWriterWaitsForTheLockThenGivesUnspecified) {
    cn_->BeginTrans();  // holds the write lock from here on
    cn_->Execute("UPDATE tblItems SET Amount = 0");
    ado::Connection other;
    // A connection of its own, with its own Timeout, since a lock conflict needs two connections
    // to the same file.
    other.Open(db_.Connection_String() + ";Timeout=100");
    EXPECT_EQ(Error_Of([&] { other.BeginTrans(); }), ado::adErrUnspecified);
    // The failed BeginTrans must not count as a level, or the BeginTrans and CommitTrans further
    // down would not be the outermost pair.
    EXPECT_EQ(other.TransactionLevel(), 0);
    // A single statement outside a transaction needs the write lock too, and fails with the same
    // number.
    EXPECT_EQ(Error_Of([&] { other.Execute("DELETE FROM tblItems"); }), ado::adErrUnspecified);
    ASSERT_FALSE(other.Errors().empty());
    EXPECT_EQ(other.Errors().front().Number, ado::adErrUnspecified);
    // Readers go on meanwhile and see the last committed rows.
    EXPECT_DOUBLE_EQ(vb::CDbl(other.Execute("SELECT SUM(Amount) FROM tblItems")[0]), 25.0);
    // Gives up the write lock, after which the same connection that was refused can write.
    cn_->CommitTrans();
    other.BeginTrans();
    other.Execute("DELETE FROM tblItems");
    other.CommitTrans();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblItems"), vb::Variant(0));
}

// Two failures are told apart: two markers with one parameter, and a text that cannot become the
// integer its parameter declares.
TEST_F(File_Database, ParametersMustMatchTheMarkers) {
    EXPECT_EQ(Error_Of([&] { cn_->Execute("SELECT * FROM tblItems WHERE ItemID = ? AND Amount = ?",
                                          {CreateParameter("", ado::adInteger, vb::Variant(1))}); }),
              ado::adErrMissingParameter);
    EXPECT_EQ(Error_Of([&] { cn_->Execute("SELECT * FROM tblItems WHERE ItemID = ?",
                                          {CreateParameter("", ado::adInteger, vb::Variant("one"))}); }),
              ado::adErrDataConversion);
}

TEST_F(File_Database, OpensByProviderPropertyWithABarePath) {
    ado::Connection billing;
    // Set before Open, because the text given there is a bare path and names no provider.
    billing.Provider = "Microsoft.Jet.OLEDB.4.0";
    billing.Open(db_.File().string());
    EXPECT_EQ(vb::CLng(billing.Execute("SELECT COUNT(*) FROM tblItems")[0]), 4);
}

TEST(File_Provider, MissingFileOrProviderFailsWithUnspecified) {
    ado::Connection cn;
    try {
        cn.Open("Provider=HVFile;Data Source=/nonexistent/folder/none.db");
        FAIL() << "opened";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, ado::adErrUnspecified);
        EXPECT_NE(e.description.find("Could not find file"), std::string::npos) << e.description;
        ASSERT_EQ(cn.Errors().size(), 1u);
        EXPECT_EQ(cn.Errors().front().Description, e.description);
    }
    // A failed Open leaves the object closed, so the next line can use it for another attempt.
    EXPECT_EQ(cn.State(), ado::adStateClosed);
    EXPECT_EQ(Error_Of([&] { cn.Open("Provider=NoSuch.Provider;Data Source=x"); }), ado::adErrUnspecified);
}

TEST(Connection_String, ReadsPairsWithoutRegardToCase) {
    const ado::ConnectionString a("ODBC;UID=Admin;DSN=HourMill;PWD=;");
    EXPECT_EQ(a.Get("dsn"), "HourMill");
    EXPECT_EQ(a.Get("uid"), "Admin");
    EXPECT_EQ(a.Get("PWD"), "");
    EXPECT_FALSE(a.Get("Driver"));
    // "ODBC" has no equals sign, so it is not a pair and drops out of the text.
    EXPECT_EQ(a.Text(), "UID=Admin;DSN=HourMill;PWD=;");

    // Braces keep the semicolon inside the driver's name. Spaces around a key or a value are
    // dropped, those within a value stay.
    const ado::ConnectionString b("Driver={SQLite3 ODBC; Driver};Database=/tmp/a b.db; Timeout = 100 ");
    EXPECT_EQ(b.Get("DRIVER"), "SQLite3 ODBC; Driver");
    EXPECT_EQ(b.Get("database"), "/tmp/a b.db");
    EXPECT_EQ(b.Get("Timeout"), "100");
    EXPECT_EQ(b.Get_Any({"Data Source", "Database"}), "/tmp/a b.db");
}

// One reader for every connection string: the last of two pairs with one
// key counts, and the text a driver gets holds that pair alone, so the
// driver reads what the provider read.
TEST(Connection_String, TheLastPairCountsAndTheDriverGetsOnlyThatOne) {
    ado::ConnectionString c("DSN=One;uid=a;DSN=Two; PWD = {x;y}}z} ;UID=b");
    EXPECT_EQ(c.Get("DSN"), "Two");
    EXPECT_EQ(c.Get("UID"), "b");
    EXPECT_EQ(c.Get("pwd"), "x;y}z");
    // Pairs keep the order of their surviving entries: the first DSN and uid are gone, and UID=b
    // stands last. The password is kept as x;y}z and gets its braces and doubled brace back in the
    // text.
    EXPECT_EQ(c.Text(), "DSN=Two;PWD={x;y}}z};UID=b;");
    // A value set replaces every spelling of its key; one that needs braces gets them.
    c.Set({"User"}, "UID", " pass;word ");
    EXPECT_EQ(c.Get("uid"), " pass;word ");
    EXPECT_EQ(c.Text(), "DSN=Two;PWD={x;y}}z};UID={ pass;word };");
    EXPECT_EQ(ado::ConnectionString(c.Text()).Get("UID"), " pass;word ");
    EXPECT_TRUE(ado::ConnectionString("ODBC").Pairs().empty());
}

// Opening through the data source: the SQLite driver's entry opens the
// same file natively, however the connection string is written.
TEST(File_Provider, OpensThroughADataSourceOrTheDriver) {
    hv::test::Odbc_Config_Scope odbc;
    hv::test::Test_Database db("file");
    db.Connection()->Execute("CREATE TABLE t (a INTEGER)");
    db.Connection()->Execute("INSERT INTO t VALUES (7)");

    odbcconfig::DataSource source;
    source.name = "HourMill";
    source.driver = "SQLite3";
    source.database = db.File().string();
    source.user_scope = true;
    std::string error;
    // An ASSERT, because the DSN cases below can only open if this entry was written.
    ASSERT_TRUE(odbcconfig::Write_Data_Source(source, true, &error)) << error;

    // The second text shows that a data source is found without regard to the case of its name,
    // and that user and password do not matter for the file.
    for (const std::string& text : {std::string("ODBC;UID=Admin;DSN=HourMill;PWD=;"), std::string("DSN=hourmill;UID=x;PWD=y;"),
                                   "Driver=SQLite3;Database=" + db.File().string()}) {
        ado::Connection cn;
        cn.Open(text);
        EXPECT_EQ(vb::CLng(cn.Execute("SELECT a FROM t")[0]), 7) << text;
    }
    ado::Connection missing;
    EXPECT_EQ(Error_Of([&] { missing.Open("DSN=NoSuchSource;"); }), ado::adErrUnspecified);
}

}  // namespace

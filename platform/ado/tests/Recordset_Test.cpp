// Recordset navigation, fields and GetRows over a small result, and ADO's
// errors where no row is current.
#include <gtest/gtest.h>

#include "ado/Recordset.h"
#include "vb/Error.h"

namespace {

ado::ResultSet Three_Rows() {
    ado::ResultSet r;
    r.names = {"ClientID", "ClientName"};
    r.types = {ado::adInteger, ado::adVarChar};
    r.Add_Row({vb::Variant(1), vb::Variant("Acme")});
    r.Add_Row({vb::Variant(2), vb::Variant("Brick")});
    r.Add_Row({vb::Variant(3), vb::Variant(vb::Null)});
    return r;
}

long Error_Number(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(Recordset, WalksForwardAndBackWithBofAndEof) {
    ado::Recordset rs(Three_Rows());
    EXPECT_FALSE(rs.BOF());
    EXPECT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs["clientname"], vb::Variant("Acme"));
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_TRUE(rs[1].IsNull());
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(rs.AbsolutePosition(), ado::adPosEOF);
    EXPECT_EQ(Error_Number([&] { rs.MoveNext(); }), ado::adErrNoCurrentRecord);
    EXPECT_EQ(Error_Number([&] { (void)rs["ClientID"]; }), ado::adErrNoCurrentRecord);
    rs.MoveLast();
    EXPECT_EQ(rs["CLIENTID"], vb::Variant(3));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_EQ(Error_Number([&] { rs.MovePrevious(); }), ado::adErrNoCurrentRecord);
}

TEST(Recordset, EmptyResultIsAtBothEnds) {
    ado::ResultSet r = Three_Rows();
    r.Clear_Rows();
    ado::Recordset rs(std::move(r));
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(Error_Number([&] { rs.MoveFirst(); }), ado::adErrNoCurrentRecord);
    EXPECT_EQ(Error_Number([&] { rs.GetRows(); }), ado::adErrNoCurrentRecord);
}

TEST(Recordset, FieldsByNameWithoutCaseAndByPosition) {
    ado::Recordset rs(Three_Rows());
    EXPECT_EQ(rs.Fields("clientNAME").Name(), "ClientName");
    EXPECT_EQ(rs.Fields(0).Type(), ado::adInteger);
    EXPECT_TRUE(rs.Has_Field("CLIENTID"));
    EXPECT_FALSE(rs.Has_Field("Client"));
    EXPECT_EQ(Error_Number([&] { rs.Fields("Client"); }), ado::adErrItemNotFound);
    EXPECT_EQ(Error_Number([&] { rs.Fields(2); }), ado::adErrItemNotFound);
    EXPECT_EQ(rs.Field_Names(), (std::vector<std::string>{"ClientID", "ClientName"}));
}

TEST(Recordset, GetRowsIsColumnFirstFromTheCurrentRow) {
    ado::Recordset rs(Three_Rows());
    rs.MoveNext();
    vb::Array2D rows = rs.GetRows();
    EXPECT_EQ(rows.UBound1(), 1);  // two columns
    EXPECT_EQ(rows.UBound2(), 1);  // two rows, from the second on
    EXPECT_EQ(rows(0, 0), vb::Variant(2));
    EXPECT_EQ(rows(1, 0), vb::Variant("Brick"));
    EXPECT_TRUE(rows(1, 1).IsNull());
    EXPECT_TRUE(rs.EOF_());

    rs.MoveFirst();
    rows = rs.GetRows(2);
    EXPECT_EQ(rows.Rows(), 2);
    EXPECT_EQ(rs["ClientID"], vb::Variant(3));
}

TEST(Recordset, CopiesShareRowsButNotPosition) {
    ado::Recordset a(Three_Rows());
    ado::Recordset b = a;
    b.MoveLast();
    EXPECT_EQ(a["ClientID"], vb::Variant(1));
    EXPECT_EQ(b["ClientID"], vb::Variant(3));
}

// Enough rows to cross the store's cell and text blocks, texts short and
// long among them; a second result made after the first has gone takes
// its blocks again.
TEST(Recordset, LargeResultsReadBackAcrossTheStoresBlocks) {
    auto text_of = [](long i) { return i % 997 == 0 ? std::string(20000 + i, 'L') : "text " + std::to_string(i); };
    for (int round = 0; round < 2; ++round) {
        ado::ResultSet r;
        r.names = {"ID", "Text", "Amount"};
        r.types = {ado::adInteger, ado::adVarChar, ado::adDouble};
        constexpr long kRows = 30000;
        for (long i = 0; i < kRows; ++i)
            r.Add_Row({vb::Variant(i), i % 5 == 0 ? vb::Variant(vb::Null) : vb::Variant(text_of(i)), vb::Variant(i * 0.5)});
        ado::Recordset rs(std::move(r));
        ASSERT_EQ(rs.RecordCount(), kRows);
        for (long i = 0; i < kRows; ++i, rs.MoveNext()) {
            ASSERT_EQ(rs[0], vb::Variant(i));
            ASSERT_EQ(rs.Text(1), i % 5 == 0 ? std::string() : text_of(i)) << i;
            ASSERT_EQ(rs["amount"], vb::Variant(i * 0.5));
        }
    }
}

// A result whose first text is longer than the small first block but
// not long enough for a block of its own: it must land whole, and the
// texts after it too (it once overran the first block).
TEST(Recordset, AFirstTextLongerThanTheFirstBlockReadsBackWhole) {
    for (size_t first : {size_t{999}, size_t{1000}, size_t{1001}, size_t{3000}, size_t{5000}, size_t{16000}}) {
        ado::ResultSet r;
        r.names = {"Notes"};
        r.types = {ado::adVarChar};
        const std::string long_text(first, 'x');
        r.Add_Row({vb::Variant(long_text)});
        r.Add_Row({vb::Variant(std::string("after"))});
        ado::Recordset rs(std::move(r));
        EXPECT_EQ(rs.Text(0), long_text) << first;
        rs.MoveNext();
        EXPECT_EQ(rs.Text(0), "after") << first;
    }
}

TEST(Recordset, TextByViewAndPositionByName) {
    ado::ResultSet r = Three_Rows();
    r.names.push_back("clientid");  // a second column of the same name: the first answers
    r.types.push_back(ado::adInteger);
    ado::ResultSet rows;
    rows.names = r.names;
    rows.types = r.types;
    rows.Add_Row({vb::Variant(1), vb::Variant("Acme"), vb::Variant(9)});
    rows.Add_Row({vb::Variant(2), vb::Variant(vb::Null), vb::Variant(9)});
    ado::Recordset rs(std::move(rows));
    EXPECT_EQ(rs.Field_Index("CLIENTID"), 0);
    EXPECT_EQ(Error_Number([&] { rs.Field_Index("Client"); }), ado::adErrItemNotFound);
    EXPECT_EQ(rs.Text("ClientName"), "Acme");
    EXPECT_TRUE(rs.Is_Text(1));
    EXPECT_EQ(Error_Number([&] { rs.Text(0); }), vb::vbErrTypeMismatch);  // a number is no text
    // Two fields' Variants stay valid side by side while the row does.
    const vb::Variant& id = rs[0];
    const vb::Variant& name = rs[1];
    EXPECT_EQ(id, vb::Variant(1));
    EXPECT_EQ(name, vb::Variant("Acme"));
    rs.MoveNext();
    EXPECT_EQ(rs.Text(1), "");
    EXPECT_TRUE(rs.Is_Null(1));
    EXPECT_FALSE(rs.Is_Text(1));
    rs.MoveNext();
    EXPECT_EQ(Error_Number([&] { rs.Text(1); }), ado::adErrNoCurrentRecord);
}

TEST(Recordset, ClosedRecordsetRefusesEverything) {
    ado::Recordset rs;
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(Error_Number([&] { rs.EOF_(); }), ado::adErrObjectClosed);
    EXPECT_EQ(Error_Number([&] { rs.Fields(0); }), ado::adErrObjectClosed);
    ado::Recordset open(Three_Rows());
    open.Close();
    EXPECT_EQ(Error_Number([&] { open.RecordCount(); }), ado::adErrObjectClosed);
}

}  // namespace

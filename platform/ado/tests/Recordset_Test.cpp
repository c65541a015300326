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

// The routines of module General that read the database, on both engines:
// row arrays, Exists, the emptiness test, and new ids by MAX+1 under the
// kind's lock, including two desktops saving at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Core_Fixture.h"

namespace {

using General::Long_Param;

// tblSystemKeys serves as a plain table here, emptied of the new
// database's DBVERSION row first.
class General_Database : public core_test::Core_Test {
protected:
    void SetUp() override {
        Core_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Cn().Execute("DELETE FROM tblSystemKeys");
    }
    void Add_Keys(int n) {
        for (int i = 1; i <= n; ++i)
            Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES (?, ?)",
                         {General::Text_Param("K" + std::to_string(i)), General::Text_Param(std::to_string(i * 10))});
    }
};

TEST_P(General_Database, GetSqlArrayReadsColumnsFirstAndHonoursTheLimit) {
    Add_Keys(5);
    const std::string sql = "SELECT KeyName, KeyValue FROM tblSystemKeys ORDER BY KeyName";
    vb::Array2D all = General::Get_SQL_Array(sql, 0);
    ASSERT_EQ(all.UBound1(), 1);
    ASSERT_EQ(all.UBound2(), 4);
    EXPECT_EQ(vb::Text(all(0, 0)), "K1");
    EXPECT_EQ(vb::Text(all(1, 4)), "50");
    vb::Array2D two = General::Get_SQL_Array(sql, 2);
    EXPECT_EQ(two.UBound2(), 1);
    EXPECT_EQ(vb::Text(two(0, 1)), "K2");
    vb::Array2D none = General::Get_SQL_Array(
        ado::SqlText("SELECT KeyName FROM tblSystemKeys WHERE KeyName = ", General::Text_Param("nothing")), 0);
    EXPECT_EQ(none.UBound1(), 0);
    EXPECT_EQ(none.UBound2(), 0);
    EXPECT_TRUE(none(0, 0).IsEmpty());
}

// A date bound by the services lands as the same whole second on both
// engines (the file database keeps no fractions, the server would).
TEST_P(General_Database, ADateIsStoredToTheNearestSecondOnEveryEngine) {
    const vb::Date exact = vb::DateTime(2024, 3, 5, 14, 7, 9);
    const struct {
        double seconds_added;
        vb::Date stored;
    } cases[] = {{0.0, exact}, {0.4, exact}, {0.6, vb::DateTime(2024, 3, 5, 14, 7, 10)}};
    long id = 0;
    for (const auto& c : cases) {
        ++id;
        const vb::Date given(exact.Serial() + c.seconds_added / 86400.0);
        Cn().Execute(ado::SqlText("INSERT INTO tblAuditTrail (EventID, Event_DateTime) VALUES (",
                                  ado::Values{Long_Param(id), General::Date_Param(given)}, ")"));
        ado::Recordset rs = Cn().Execute(
            ado::SqlText("SELECT Event_DateTime FROM tblAuditTrail WHERE EventID = ", Long_Param(id)));
        EXPECT_EQ(rs[0].Date().Serial(), c.stored.Serial()) << c.seconds_added;
        // The stored value is found again by the same bound date.
        EXPECT_TRUE(General::Exists(ado::SqlText("SELECT EventID FROM tblAuditTrail WHERE Event_DateTime = ",
                                                 General::Date_Param(given), " AND EventID = ", Long_Param(id))));
    }
}

TEST_P(General_Database, ExistsAndTheEmptinessTest) {
    EXPECT_FALSE(General::Exists("SELECT KeyName FROM tblSystemKeys"));
    Add_Keys(3);
    EXPECT_TRUE(General::Exists("SELECT KeyName FROM tblSystemKeys"));
    EXPECT_TRUE(
        General::Exists(ado::SqlText("SELECT KeyName FROM tblSystemKeys WHERE KeyValue = ", General::Text_Param("20"))));
    // SQL text without its values is refused before it runs.
    try {
        General::Exists("SELECT KeyName FROM tblSystemKeys WHERE KeyValue = ?");
        ADD_FAILURE() << "a marker without its value ran";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::vbErrInvalidProcedureCall);
        EXPECT_TRUE(e.source.ends_with("..Business Services..General..Exists")) << e.source;
    }

    ado::Recordset rs = Cn().Execute("SELECT KeyName FROM tblSystemKeys");
    EXPECT_FALSE(General::Is_Recordset_Empty(rs));
    rs.MoveLast();
    rs.MoveNext();  // after the last row, but not empty
    EXPECT_TRUE(rs.EOF_());
    EXPECT_FALSE(General::Is_Recordset_Empty(rs));
    ado::Recordset empty = Cn().Execute("SELECT KeyName FROM tblSystemKeys WHERE 1 = 0");
    EXPECT_TRUE(General::Is_Recordset_Empty(empty));
}

TEST_P(General_Database, FirstValueAndExistsStopAtTheFirstRow) {
    EXPECT_TRUE(General::First_Value("SELECT KeyValue FROM tblSystemKeys").IsEmpty());
    Add_Keys(3);
    EXPECT_EQ(vb::Text(General::First_Value("SELECT KeyValue, KeyName FROM tblSystemKeys ORDER BY KeyName DESC")), "30");
    // A statement that returns no rows is no select.
    EXPECT_THROW(General::First_Value("UPDATE tblSystemKeys SET KeyValue = KeyValue"), vb::Error);
    EXPECT_THROW(General::Exists("UPDATE tblSystemKeys SET KeyValue = KeyValue"), vb::Error);
    if (Kind() != 2) return;
    // The file database computes rows as they are read: a second row that
    // cannot be computed is never reached.
    const std::string failing_second = "SELECT 1 UNION ALL SELECT abs(-9223372036854775807 - 1)";
    EXPECT_THROW(General::Get_SQL_Array(failing_second, 0), vb::Error);
    EXPECT_TRUE(General::Exists(failing_second));
    EXPECT_EQ(vb::CLng(General::First_Value(failing_second)), 1);
}

TEST_P(General_Database, MaxPlusOneIdInsideTheTransaction) {
    Cn().Execute("DELETE FROM tblExportProfiles");  // a new database's own profiles
    // Outside a transaction the lock would protect nothing.
    EXPECT_THROW(General::MaxPlusOneId("tblExportProfiles", "ProfileID"), vb::Error);
    {
        General::Transaction tx(Cn());
        EXPECT_EQ(General::MaxPlusOneId("tblExportProfiles", "ProfileID"), 1);
        Cn().Execute("INSERT INTO tblExportProfiles (ProfileID, Description) VALUES (41, 'x')");
        EXPECT_EQ(General::MaxPlusOneId("tblExportProfiles", "ProfileID"), 42);
        tx.Commit();
    }
    // Numbered within a parent.
    {
        General::Transaction tx(Cn());
        EXPECT_EQ(General::MaxPlusOneId("tblExportProfiles", "ProfileID",
                                        ado::SqlText("Description = ", General::Text_Param("x"))),
                  42);
        EXPECT_EQ(General::MaxPlusOneId("tblExportProfiles", "ProfileID",
                                        ado::SqlText("Description = ", General::Text_Param("none"))),
                  1);
    }
    // Names reach the SQL text, so only plain names pass.
    General::Transaction tx(Cn());
    EXPECT_THROW(General::MaxPlusOneId("tblUsers; DROP TABLE tblUsers", "UserId"), vb::Error);
}

TEST_P(General_Database, TwoDesktopsNeverTakeTheSameId) {
    // Desktop A takes an id and holds its transaction open; desktop B starts
    // its save meanwhile and must see A's row once A commits.
    auto desktop_b = Db().New_Connection();
    const int kind = Kind();
    std::atomic<bool> a_has_id{false};
    long id_b = 0;
    std::string failure;
    Cn().Execute("DELETE FROM tblExportProfiles");  // a new database's own profiles

    General::Transaction tx(Cn());
    const long id_a = General::MaxPlusOneId("tblExportProfiles", "ProfileID");
    std::thread b([&] {
        General::Use_Connection(desktop_b, kind);
        while (!a_has_id) std::this_thread::yield();
        try {
            General::Transaction tx_b(*desktop_b);
            id_b = General::MaxPlusOneId("tblExportProfiles", "ProfileID");
            desktop_b->Execute("INSERT INTO tblExportProfiles (ProfileID, Description) VALUES (?, 'b')",
                               {Long_Param(id_b)});
            tx_b.Commit();
        } catch (const vb::Error& e) {
            failure = e.description;
        }
        General::Drop_Connection();
    });
    a_has_id = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Cn().Execute("INSERT INTO tblExportProfiles (ProfileID, Description) VALUES (?, 'a')", {Long_Param(id_a)});
    tx.Commit();
    b.join();
    ASSERT_EQ(failure, "");
    EXPECT_EQ(id_a, 1);
    EXPECT_EQ(id_b, 2);
    EXPECT_EQ(Count("tblExportProfiles"), 2);
}

TEST_P(General_Database, TransactionRollsBackUnlessCommitted) {
    {
        General::Transaction tx(Cn());
        Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES ('GONE', 'x')");
    }
    EXPECT_EQ(Count("tblSystemKeys"), 0);
    EXPECT_EQ(Cn().TransactionLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, General_Database, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

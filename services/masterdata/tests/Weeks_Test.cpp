// The week lists on both engines: the first week (the first timesheet
// created, else this week's Monday), one week's timesheets by group, and
// the week-date work table.
#include <gtest/gtest.h>

#include "Rates_Fixture.h"
#include "testkit/Clock_Scope.h"

namespace {

// Checks the week queries of the system manager with rows made by the fixture and, where today's
// date matters, a clock held at a chosen moment. Date_Rows counts the work table through the
// fixture's own connection. That matters because the table belongs to the connection that built
// it.
class Weeks : public rates_test::Rates_Test {
protected:
    long Date_Rows() { return Count("tblDateRange"); }
};

TEST_P(Weeks, WithoutTimesheetsTheFirstWeekIsThisWeeksMonday) {
    {
        // The inner block ends this clock before the next one is set.
        hv::test::Clock_Scope clock(vb::DateTime(2024, 3, 6, 15, 30));  // a Wednesday afternoon
        EXPECT_EQ(Sm().Get_First_Week(), vb::DateSerial(2024, 3, 4));
    }
    hv::test::Clock_Scope clock(vb::DateSerial(2024, 3, 10));  // a Sunday: the Monday after
    // The week runs from Sunday here, so 10 March belongs to the Monday after it, the 11th, and
    // not to the 4th.
    EXPECT_EQ(Sm().Get_First_Week(), vb::DateSerial(2024, 3, 11));
}

TEST_P(Weeks, TheFirstWeekIsThatOfTheFirstTimesheetCreated) {
    Add_Timesheet(5, 1, vb::DateSerial(2024, 1, 8));
    // This timesheet has the earlier week but the higher id. The expected answer follows the lower
    // id, not the earlier date.
    Add_Timesheet(6, 1, vb::DateSerial(2023, 12, 4));
    EXPECT_EQ(Sm().Get_First_Week(), vb::DateSerial(2024, 1, 8));
}

TEST_P(Weeks, AWeeksTimesheetsComeWithTheirResourcesAndCanBeNarrowedToAGroup) {
    const vb::Date week = vb::DateSerial(2024, 3, 4);
    Add_Group(3, "Three", "1", "Group three");
    Add_Group(5, "Five", "1", "Group five");
    Add_Resource(1, "Ann", 3);
    Add_Resource(2, "Bob", 5);
    Add_Timesheet(1, 1, week);
    Add_Timesheet(2, 2, week);
    Add_Timesheet(3, 1, vb::DateSerial(2024, 3, 11));
    Add_Timesheet(4, 9, week);  // a resource without a row still shows

    vb::Array2D all = Sm().Get_Timesheets(week, 0);
    EXPECT_EQ(all.Columns(), 9);
    // Group 0 means no narrowing. Timesheets 1, 2 and 4 remain, as number 3 is of the week after.
    EXPECT_EQ(all.Rows(), 3);
    vb::Array2D three = Sm().Get_Timesheets(week, 3);
    ASSERT_EQ(three.Rows(), 1);
    // The array is addressed by column first, then by row.
    EXPECT_EQ(vb::Text(three(0, 0)), "1");
    EXPECT_EQ(vb::Text(three(1, 0)), "Ann");
    EXPECT_EQ(vb::Text(three(2, 0)), "Group three");
    EXPECT_EQ(vb::CDate(three(5, 0)), week);

    vb::Array2D none = Sm().Get_Timesheets(vb::DateSerial(2020, 1, 6), 0);
    // No match gives one row with one empty cell, so a caller cannot test for zero rows.
    EXPECT_EQ(none.Rows(), 1);
    EXPECT_EQ(none.Columns(), 1);
    EXPECT_TRUE(none(0, 0).IsEmpty());
}

TEST_P(Weeks, TheDateTableHoldsEverySeventhDayAndIsMadeAnewEachTime) {
    const vb::Date monday = vb::DateSerial(2024, 3, 4);
    EXPECT_TRUE(Sm().Build_Date_Table(monday, vb::DateAdd("d", 21, monday)).IsEmpty());
    // 4, 11, 18 and 25 March.
    EXPECT_EQ(Date_Rows(), 4);
    ado::Recordset days = Cn().Execute("SELECT SortDay FROM tblDateRange ORDER BY SortDay DESC");
    EXPECT_EQ(vb::CDate(days[0]), vb::DateAdd("d", 21, monday));  // the end is included
    Sm().Build_Date_Table(monday, vb::DateAdd("d", 6, monday));
    // The second day would be the 11th, past the end on the 10th. One row and not five shows that
    // the old rows are gone.
    EXPECT_EQ(Date_Rows(), 1);
    Sm().Build_Date_Table(vb::DateAdd("d", 1, monday), monday);
    // An end before the start still makes the table, but with no rows.
    EXPECT_EQ(Date_Rows(), 0);
}

TEST_P(Weeks, EachConnectionHasItsOwnDateTable) {
    const vb::Date monday = vb::DateSerial(2024, 3, 4);
    Sm().Build_Date_Table(monday, vb::DateAdd("d", 14, monday));
    auto other = Db().New_Connection();
    // The other connection has no such table, so even counting its rows fails.
    EXPECT_THROW(other->Execute("SELECT COUNT(*) FROM tblDateRange"), vb::Error);
    EXPECT_EQ(Date_Rows(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Weeks, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

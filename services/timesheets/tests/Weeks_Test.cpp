// A resource's weeks: the first week's Monday rule, the next week, the
// older Saturday path, look-ups by id and date, the status read that
// creates nothing, and one week per resource and date even when two
// desktops create the next week at once.
#include <latch>
#include <thread>

#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/tests/Timesheet_Fixture.h"

namespace timesheet_test {
namespace {

// Tests seed their own resources and weeks. The clock stands at Wednesday 12 March 2003, 10:00,
// unless a test moves it.
class TimesheetWeeks : public Timesheet_Test {
protected:
    clsTS_Grid_Manager grid;
    // Counts the rows directly, so a week created by a grid call that should only read shows up.
    long Weeks(long resource) {
        return Number("SELECT COUNT(*) FROM tblTimesheets WHERE ResourceID = ?", {Long_Param(resource)});
    }
};

// One way to a first week. Without `resource_row` the resource is never inserted, and a Null
// `first_timesheet` leaves its date empty.
struct First_Week_Case {
    const char* name;
    bool resource_row;
    vb::Variant first_timesheet;
    vb::Date today;
    vb::Date expected;
};

TEST_P(TimesheetWeeks, FirstWeekFollowsTheMondayRule) {
    // A first timesheet date goes back to its Monday: Wednesday 5 March gives the 3rd. Without
    // one, today decides: Saturday the 15th goes back to the 10th, but Sunday the 16th goes
    // forward to the 17th. The 1999 date gives the current week, just as if there were none.
    const First_Week_Case cases[] = {
        {"wednesday first timesheet", true, Day(2003, 3, 5), Test_Now(), Day(2003, 3, 3)},
        {"monday first timesheet", true, Day(2003, 3, 3), Test_Now(), Day(2003, 3, 3)},
        {"no first timesheet on a sunday", true, vb::Null, vb::DateTime(2003, 3, 16, 9), Day(2003, 3, 17)},
        {"no first timesheet on a saturday", true, vb::Null, vb::DateTime(2003, 3, 15, 9), Day(2003, 3, 10)},
        {"first timesheet in 1999", true, Day(1999, 6, 2), Test_Now(), Day(2003, 3, 10)},
        {"no resource row", false, vb::Null, Test_Now(), Day(2003, 3, 10)},
    };
    // Each case takes a new resource, because a second call for the same one would add seven days
    // to its latest week instead of applying the first-week rule.
    long resource = 1;
    for (const First_Week_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock().Set(c.today);
        if (c.resource_row) Add_Resource(resource, "R" + std::to_string(resource), {}, c.first_timesheet);
        const long id = grid.DW_Create_Timesheet(resource);
        EXPECT_EQ(grid.DW_Get_TimeSheetDate_From_TimeSheetId(id), c.expected);
        EXPECT_EQ(State(id), 0);
        EXPECT_EQ(Value("SELECT Locked FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)}), "0");
        ++resource;
    }
}

TEST_P(TimesheetWeeks, ResourceWithoutWeeks) {
    Add_Resource(1, "Ann");
    // An empty date stands for "no week"; neither look-up raises an error.
    EXPECT_EQ(grid.DW_Get_First_Week(1), vb::Date());
    EXPECT_EQ(grid.DW_Get_Last_Week(1), vb::Date());
    EXPECT_FALSE(grid.Timesheet_Exists(1));
    // Despite its name this call creates the first week when there is none, which is why
    // Timesheet_Exists changes its answer.
    const long id = grid.DW_Get_Latest_TimesheetID(1);
    EXPECT_EQ(id, 1) << "the first id in an empty table";
    EXPECT_TRUE(grid.Timesheet_Exists(1));
    EXPECT_EQ(grid.DW_Get_Latest_TimesheetID(1), 1) << "a second ask creates nothing";
}

TEST_P(TimesheetWeeks, NextWeekIsTheLatestPlusSevenDaysEvenWhenNotAMonday) {
    Add_Resource(1, "Ann");
    Add_Week(4, 1, Day(2003, 3, 4));
    Add_Week(9, 1, Day(2003, 3, 11));  // a Tuesday
    // The new id is one above the highest, 10 after 9, and not a count of rows. The date is 11
    // March plus seven, so the weeks stay on Tuesdays.
    const long id = grid.DW_Create_Timesheet(1);
    EXPECT_EQ(id, 10);
    EXPECT_EQ(grid.DW_Get_TimeSheetDate_From_TimeSheetId(id), Day(2003, 3, 18));
    EXPECT_EQ(grid.DW_Get_First_Week(1), Day(2003, 3, 4));
    EXPECT_EQ(grid.DW_Get_Last_Week(1), Day(2003, 3, 18));
    EXPECT_EQ(grid.DW_Get_Latest_TimesheetID(1), 10);
}

TEST_P(TimesheetWeeks, OlderPathDatesWeeksBySaturday) {
    Add_Resource(1, "Ann");
    // No week yet: the Saturday before now, at now's time of day.
    EXPECT_EQ(grid.Create_Timesheet(1), vb::DateTime(2003, 3, 8, 10, 0, 0));
    // From a Saturday the next one is a week on.
    EXPECT_EQ(grid.Create_Timesheet(1), vb::DateTime(2003, 3, 15, 10, 0, 0));
    // Here the latest week is dated on a Monday, so the next one falls on the Saturday after it,
    // the 15th. It has no time of day, since it is reckoned from the stored date and not from the
    // clock.
    Add_Resource(2, "Bob");
    Add_Week(50, 2, Day(2003, 3, 10));
    EXPECT_EQ(grid.Create_Timesheet(2), Day(2003, 3, 15));
}

TEST_P(TimesheetWeeks, StatusReadCreatesNothing) {
    Add_Resource(1, "Ann");
    EXPECT_EQ(grid.Admin_Timesheet_Status_Get(Day(2003, 3, 10), 1), tsNotSubmitted);
    EXPECT_EQ(Weeks(1), 0);
    Add_Week(3, 1, Day(2003, 3, 10), tsSignoff3);
    EXPECT_EQ(grid.Admin_Timesheet_Status_Get(vb::DateTime(2003, 3, 10, 15, 30), 1), tsSignoff3)
        << "the time of day is ignored";
    // A date without a week reads as not submitted, and the count below shows that no row was
    // added for it.
    EXPECT_EQ(grid.Admin_Timesheet_Status_Get(Day(2003, 3, 17), 1), tsNotSubmitted);
    EXPECT_EQ(Weeks(1), 1);
    EXPECT_EQ(grid.Admin_Timesheet_Status_Get_By_ID(3), tsSignoff3);
    // An unknown id also reads as not submitted, whereas asking for the date of an unknown id
    // raises an error.
    EXPECT_EQ(grid.Admin_Timesheet_Status_Get_By_ID(4), tsNotSubmitted);
}

TEST_P(TimesheetWeeks, IdAndDateLookUps) {
    Add_Resource(1, "Ann");
    Add_Week(3, 1, Day(2003, 3, 10));
    EXPECT_EQ(grid.DW_Get_TimeSheetId_From_TimeSheetDate(Day(2003, 3, 10), 1), 3);
    // Only the week's own date matches; a day later within the same week gives 0, as does a
    // resource without weeks.
    EXPECT_EQ(grid.DW_Get_TimeSheetId_From_TimeSheetDate(Day(2003, 3, 11), 1), 0);
    EXPECT_EQ(grid.DW_Get_TimeSheetId_From_TimeSheetDate(Day(2003, 3, 10), 2), 0);
    EXPECT_EQ(grid.DW_Get_TimeSheetDate_From_TimeSheetId(3), Day(2003, 3, 10));

    const vb::Error gone = Error_Of([&] { grid.DW_Get_TimeSheetDate_From_TimeSheetId(99); });
    EXPECT_EQ(gone.number, 666);
    EXPECT_EQ(gone.description, "TimeSheet No Longer Exists.");
    // The source text lacks the DW_ prefix of the method that was called.
    EXPECT_EQ(gone.source, "Get_TimeSheetDate_From_TimeSheetId");
}

TEST_P(TimesheetWeeks, HighestLineNumber) {
    // Supplies client 1, project 10, phase 100 and task 1000, which the entries below are booked
    // to.
    Add_Hierarchy(1, "A");
    Add_Resource(1, "Ann");
    Add_Week(3, 1, Day(2003, 3, 10));
    EXPECT_EQ(grid.DW_NoOfRows_In_Timesheet(3), 0);
    Add_Entry(3, 1, Day(2003, 3, 10), 0, 1, 60);
    Add_Entry(3, 1, Day(2003, 3, 11), 4, 1, 60);
    EXPECT_EQ(grid.DW_NoOfRows_In_Timesheet(3), 4);
}

TEST_P(TimesheetWeeks, TimesheetIdByStartDateWindow) {
    Add_Resource(1, "Ann");
    Add_Week(3, 1, Day(2003, 3, 10));
    Cn().Execute("UPDATE tblTimesheets SET Start_Date = ? WHERE TimesheetID = 3", {Date_Param(Day(2003, 3, 12))});
    EXPECT_EQ(grid.Get_TimesheetID(Day(2003, 3, 8), 2, 1), 3);   // 10..16 March
    // The window now starts on the 13th, one day after the start date, and finding nothing is an
    // error here rather than 0.
    EXPECT_NE(Error_Of([&] { grid.Get_TimesheetID(Day(2003, 3, 13), 0, 1); }).number, 0) << "no row";
    EXPECT_EQ(grid.Timesheet_Dates_Get(Day(2003, 3, 10)), nullptr);
}

TEST_P(TimesheetWeeks, SecondWeekOfTheSameDateIsRefused) {
    Add_Resource(1, "Ann");
    Add_Week(3, 1, Day(2003, 3, 10));
    // The seed helper's own insert is refused, so the rule holds without any grid call.
    EXPECT_NE(Error_Of([&] { Add_Week(4, 1, Day(2003, 3, 10)); }).number, 0);
    Add_Week(5, 2, Day(2003, 3, 10));  // another resource may
}

TEST_P(TimesheetWeeks, TwoDesktopsCreatingTheNextWeekGetTwoWeeks) {
    Add_Resource(1, "Ann");
    Add_Week(1, 1, Day(2003, 3, 10));
    // Each thread gets its own connection, opened here before either starts.
    auto first = Db().New_Connection();
    auto second = Db().New_Connection();
    const int kind = Kind();
    // Each thread writes only its own slot, and the slots are read after both joins, so they need
    // no lock.
    long ids[2] = {0, 0};
    std::string errors[2];
    std::latch start(2);
    auto desk = [&](int n, std::shared_ptr<ado::Connection> cn) {
        General::Use_Connection(cn, kind);
        // Holds both threads until each has its connection, so that the two creations overlap as
        // closely as possible.
        start.arrive_and_wait();
        // An exception leaving a thread's function would end the whole program, so the error is
        // kept as text and checked after the joins.
        try {
            ids[n] = clsTS_Grid_Manager().DW_Create_Timesheet(1);
        } catch (const vb::Error& e) {
            errors[n] = e.description;
        }
        General::Drop_Connection();
    };
    std::thread a(desk, 0, first), b(desk, 1, second);
    a.join();
    b.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_NE(ids[0], ids[1]);
    // The seeded week and two new ones: 10, 17 and 24 March. The desktop that comes second must
    // move on to the 24th, neither failing nor being handed the other's week.
    EXPECT_EQ(Weeks(1), 3);
    EXPECT_EQ(grid.DW_Get_Last_Week(1), Day(2003, 3, 24));
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetWeeks, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace timesheet_test

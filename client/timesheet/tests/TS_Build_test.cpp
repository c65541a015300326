// The week built from its stored entries on both engines, without a
// window: one row per line number in the sort key's order (line numbers
// breaking ties), each day in its column with its record, blank rows to
// sixteen, and the to-date figure adding the earlier bookings.
#include <gtest/gtest.h>

#include "TS_Fixture.h"
#include "TS_Week.h"

namespace {

using ts_test::Timesheet_Test;

// Stores entries, builds the week into a bare grid model and reads the cells back by row and
// column name. Build repeats the steps in the order they depend on each other: layout, columns,
// query, then filling the grid. Errors reported while filling are collected in failures_, where a
// test can check them. The to-date test needs no grid and asks the database directly through
// Booked_Before.
class TimesheetBuild : public Timesheet_Test {
protected:
    // Returns the number of lines, not of grid rows: four lines give 4 while the grid has 16 rows.
    // The sort key becomes part of the query, so the records already arrive in order.
    int Build(const QString& sort_key, int display_option = 0) {
        layout_ = TS_Week::Make_Layout(display_option);
        TS_Week::Setup_Columns(grid_, layout_);
        clsTS_Grid_Manager manager;
        ado::Recordset rs = manager.DW_Get_Timesheet_Recordset(TS_Week::Create_Sql_Order_String(sort_key).toStdString(), 0,
                                                               kWeek, kUser, kResource);
        return TS_Week::Build(grid_, layout_, rs, Monday(), [this](const vb::Error& e, const char* place) {
            failures_.push_back(std::string(place) + " " + std::to_string(e.number));
        });
    }
    // Looks the column up by name, so a check holds wherever the chosen layout puts that column.
    QString At(int row, const char* column) { return grid_.Text(row, grid_.Column_Index(column)); }

    ui::Grid_Model grid_;
    TS_Week::Layout layout_;
    std::vector<std::string> failures_;
};

TEST_P(TimesheetBuild, LinesGroupByLineNumberInTheSortOrderWithLineNumbersBreakingTies) {
    // Line 3 and line 1 name the same task and overtime flag: two rows.
    Add_Entry({.line = 3, .day = 1, .minutes = 60, .task = 1000, .description = "third"});
    Add_Entry({.line = 1, .day = 1, .minutes = 450, .task = 1000, .description = "first", .note = " a note ", .udf1 = "u"});
    // Same line number as the entry above but two days later, so it fills another cell of the same
    // row instead of adding one.
    Add_Entry({.line = 1, .day = 3, .minutes = 75, .task = 1000, .description = "first"});
    Add_Entry({.line = 2, .day = 2, .minutes = 30, .task = 1001, .overtime = "Y", .description = "second"});
    // Task 1002 is a different task in another phase that is also named Build. It sorts among the
    // Builds because the order goes by name.
    Add_Entry({.line = 4, .day = 7, .minutes = 15, .task = 1002, .phase = 101, .description = "fourth"});

    EXPECT_EQ(Build("Task Desc"), 4);
    EXPECT_TRUE(failures_.empty());
    ASSERT_EQ(grid_.Rows(), 16);
    QStringList order;
    for (int r = 0; r < 4; ++r) order << At(r, "Description");
    EXPECT_EQ(order, (QStringList{"first", "third", "fourth", "second"}));  // Build (1, 3, 4), then Analyse
    EXPECT_EQ(At(0, "Task"), "Build");
    EXPECT_EQ(At(0, "Project"), "Alpha");
    EXPECT_EQ(At(0, "ProjectID"), "10");
    EXPECT_EQ(At(0, "Sat"), "07:30");  // the first day, whatever its weekday
    EXPECT_EQ(At(0, "Sun"), "");
    EXPECT_EQ(At(0, "Mon"), "01:15");
    // 450 + 75 = 525 minutes, which is 8 hours 45.
    EXPECT_EQ(At(0, "Totals"), "08:45");
    EXPECT_EQ(At(3, "OverTime"), "Y");
    // Day 7 falls in the column named Fri, since the columns are named from Sat while this week
    // begins on a Monday.
    EXPECT_EQ(At(2, "Fri"), "00:15");
    for (int r = 4; r < 16; ++r) EXPECT_TRUE(At(r, "Project").trimmed().isEmpty()) << r;

    // The day's record: charges, custom values, stopwatch, the note trimmed.
    const TS_Cell cell = TS_Week::Cell(grid_, 0, layout_.First_Day_Col);
    // The fixture charges 1.0 and costs 0.5 for each minute, so 450 minutes give 450 and 225.
    EXPECT_EQ(cell.Text(), "<CurrentCharge>450</CurrentCharge><CurrentCost>225</CurrentCost><ChargeRate>60</ChargeRate>"
                           "<CostRate>30</CostRate><UDF1>u</UDF1><UDF2></UDF2><UDF3></UDF3><StartTime>09:00</StartTime>"
                           "<EndTime>10:00</EndTime><PauseTime></PauseTime><Note>a note</Note>");
    EXPECT_TRUE(TS_Week::Cell(grid_, 0, layout_.First_Day_Col + 1).Empty());

    EXPECT_EQ(Build("Task"), 4);
    EXPECT_EQ(At(0, "Description"), "second");
    EXPECT_EQ(At(1, "Description"), "first");
}

TEST_P(TimesheetBuild, AnEmptyWeekGivesSixteenBlankRowsAndAFullOneABlankRowAfterItsLines) {
    EXPECT_EQ(Build("Project"), 0);
    EXPECT_EQ(grid_.Rows(), 16);
    for (long line = 1; line <= 17; ++line) Add_Entry({.line = line, .day = 2, .minutes = 60});
    // Seventeen lines are past the sixteen-row minimum, so the grid grows to 17 + 1 rows and the
    // last one is blank.
    EXPECT_EQ(Build("Project"), 17);
    EXPECT_EQ(grid_.Rows(), 18);
    EXPECT_TRUE(At(17, "Project").trimmed().isEmpty());
}

TEST_P(TimesheetBuild, TheExtendedSetFillsClientAndProjectDescription) {
    Add_Entry({.line = 1, .day = 1, .minutes = 60, .description = "d"});
    EXPECT_EQ(Build("ProjectDesc", 1), 1);
    EXPECT_EQ(At(0, "Client"), "Acme");
    EXPECT_EQ(At(0, "ProjectDesc"), "About alpha");
    EXPECT_EQ(At(0, "Description"), "d");
    // In the extended layout the first day sits in column 10, and its record is kept at the same
    // position.
    EXPECT_EQ(grid_.Text(0, 10), "01:00");
    EXPECT_FALSE(TS_Week::Cell(grid_, 0, 10).Empty());
}

TEST_P(TimesheetBuild, TheToDateFigureAddsTheTasksEarlierBookings) {
    const vb::Date earlier = vb::DateSerial(2024, 2, 26);
    // With nothing booked earlier the result is empty, which a caller can tell apart from a total
    // of zero.
    EXPECT_FALSE(TS_Week::Booked_Before(Cn(), kResource, 10, 100, 1000, Monday()).has_value());
    Add_Entry({.line = 1, .day = 1, .minutes = 600, .week = kEarlierWeek, .week_date = earlier});
    Add_Entry({.line = 2, .day = 3, .minutes = 33000, .overtime = "Y", .week = kEarlierWeek, .week_date = earlier});
    // Another task in the same phase: its 45 minutes must stay out of the sum.
    Add_Entry({.line = 3, .day = 3, .minutes = 45, .task = 1001, .week = kEarlierWeek, .week_date = earlier});
    Add_Entry({.line = 1, .day = 1, .minutes = 120});  // this week's own time is not "before"
    const std::optional<long> before = TS_Week::Booked_Before(Cn(), kResource, 10, 100, 1000, Monday());
    ASSERT_TRUE(before.has_value());
    // 600 + 33000 = 33600, which is more than a signed 16-bit integer can hold (32767), so the sum
    // needs a wider type.
    EXPECT_EQ(*before, 33600);  // both lines, standard and overtime, past 546 hours
    // 33600 + 120 = 33720 minutes, or 562 hours: the hours run on past 24 and are not split into
    // days.
    EXPECT_EQ(TS_Week::HHMM(*before + 120), "562:00");
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetBuild, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

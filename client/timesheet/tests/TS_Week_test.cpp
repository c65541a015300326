// The week on screen without a window: the columns of both display sets,
// the captions and dates of a week, the day cell's texts (exact builders,
// readers, escaping), the charge arithmetic of a typed time, the totals,
// and the status caption of every state.
#include <gtest/gtest.h>

#include "TS_Cell.h"
#include "TS_Week.h"
#include "ui/Grid_Model.h"
#include "vb/Date.h"

namespace {

using namespace TS_Cell_Text;
using ui::Grid_Model;

// Checks the calculations behind the timesheet week on plain values and an in-memory grid model,
// with no window and no database. A display option becomes a layout, the layout places the grid's
// columns, and the column and totals tests then find cells through that layout instead of fixed
// positions. The cell tests write tagged text, read it back, and pass typed times through the same
// sequence of update steps. The remaining tests pin the status caption, the states that allow
// editing, and the order term of a sort key.
TEST(TimesheetSetup, TheDisplayOptionPlacesTheDayColumnsAndTheTextColumns) {
    struct Case {
        int display_option;
        int first_day, last_day;
        QStringList shown_text;
        bool description_shown;
    };
    // Four hidden columns come first, so option 0 with its four text columns starts the days at 4
    // + 4 = 8. Options 1 and 2 show five text columns and still keep a hidden Description, which
    // gives 4 + 5 + 1 = 10.
    for (const Case& c : {Case{0, 8, 14, {"Project", "Phase", "Task", "Description"}, true},
                          Case{1, 10, 16, {"Client", "Project", "ProjectDesc", "Phase", "Task"}, false},
                          Case{2, 10, 16, {"Client", "Project", "ProjectDesc", "Phase", "Task"}, false}}) {
        SCOPED_TRACE(c.display_option);
        const TS_Week::Setup setup = TS_Week::Setup_State(2, c.display_option);
        EXPECT_FALSE(setup.ReadOnly);
        EXPECT_EQ(setup.SortColumn, "Project");
        EXPECT_TRUE(setup.WeeklyTotals);
        EXPECT_EQ(setup.Grid.First_Day_Col, c.first_day);
        EXPECT_EQ(setup.Grid.Last_Day_Col, c.last_day);

        Grid_Model grid;
        TS_Week::Setup_Columns(grid, setup.Grid);
        // Seven days and four further columns follow the leading ones: 8 + 11 = 19 columns for
        // option 0, 10 + 11 = 21 for the others.
        ASSERT_EQ(grid.Cols(), c.first_day + 11);
        for (int col = 0; col < 4; ++col) EXPECT_FALSE(grid.Column(col).Visible);
        QStringList shown;
        for (int col = 4; col < c.first_day; ++col)
            if (grid.Column(col).Visible) shown << grid.Column(col).Name;
        EXPECT_EQ(shown, c.shown_text);
        EXPECT_EQ(grid.Column(grid.Column_Index("Description")).Visible, c.description_shown);
        // The names Sat to Fri stay with their positions whatever day the week starts on; what the
        // user reads above a day is the caption, which is set separately.
        EXPECT_EQ(grid.Column(c.first_day).Name, "Sat");
        EXPECT_EQ(grid.Column(c.last_day).Name, "Fri");
        // Looked up both ways, as the window does.
        EXPECT_EQ(grid.Column_Index("Overtime"), grid.Column_Index("OverTime"));
        // Equality of the two lookups would also hold if both failed alike, so the actual position
        // is pinned here, two places after the last day.
        EXPECT_EQ(grid.Column_Index("Overtime"), c.last_day + 2);
        EXPECT_EQ(grid.Column(c.last_day + 1).Caption, "Week");
        EXPECT_TRUE(grid.Column(grid.Column_Index("Totals")).Locked);
        EXPECT_TRUE(grid.Column(grid.Column_Index("Project")).Locked);
        EXPECT_FALSE(grid.Column(c.first_day).Locked);
        EXPECT_EQ(grid.Column(c.first_day).Alignment, ui::grdAlignCentre);
        EXPECT_EQ(grid.Column(4).Alignment, ui::grdAlignLeft);
        EXPECT_EQ(grid.Column(grid.Column_Index("Task")).Width, c.display_option ? 1315 : 1665);
        if (c.display_option) {
            EXPECT_EQ(grid.Column(grid.Column_Index("ProjectDesc")).Caption, "Project Desc.");
        }
    }
    // Of the three values tried for the first argument, 1 alone makes the window read-only; 0 and
    // 2 leave it editable.
    EXPECT_TRUE(TS_Week::Setup_State(1, 0).ReadOnly);
    EXPECT_FALSE(TS_Week::Setup_State(0, 0).ReadOnly);
}

TEST(TimesheetCaptions, AMondayWeekNamesItsDaysFromMondayAndDatesFollowTheLocalesOrder) {
    const vb::Date monday = vb::DateSerial(2024, 3, 4);
    // The captions start at the weekday of the date passed in, so a week beginning on a Saturday
    // would start with "Sat".
    const std::array<QString, 7> days = TS_Week::Day_Captions(monday);
    EXPECT_EQ(QStringList(days.begin(), days.end()), (QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    // The flag puts the day before the month: 4 March reads "04/03" with true and "03/04" with
    // false.
    const std::array<QString, 7> uk = TS_Week::Date_Captions(monday, true);
    const std::array<QString, 7> us = TS_Week::Date_Captions(monday, false);
    EXPECT_EQ(uk[0], "04/03");
    EXPECT_EQ(uk[6], "10/03");
    EXPECT_EQ(us[0], "03/04");
    EXPECT_EQ(us[6], "03/10");

    // Today's weekday finds its column whatever week is shown; none, the first.
    Grid_Model grid;
    const TS_Week::Layout layout = TS_Week::Make_Layout(0);
    TS_Week::Setup_Columns(grid, layout);
    // Default_Column compares captions, not column names, so the week's captions must be on the
    // grid before it is asked.
    for (int d = 0; d < 7; ++d)
        grid.Edit_Column(layout.First_Day_Col + d, [&](ui::Grid_Column& c) { c.Caption = days[static_cast<size_t>(d)]; });
    EXPECT_EQ(TS_Week::Default_Column(grid, layout, vb::DateSerial(2030, 1, 2)), layout.First_Day_Col + 2);  // a Wednesday
    // With "Wed" overwritten no caption matches the date's weekday, which forces the fallback to
    // the first day column.
    grid.Edit_Column(layout.First_Day_Col + 2, [](ui::Grid_Column& c) { c.Caption = "x"; });
    EXPECT_EQ(TS_Week::Default_Column(grid, layout, vb::DateSerial(2030, 1, 2)), layout.First_Day_Col);
}

TEST(TimesheetCellText, TheBuildersWriteTheBlocksExactly) {
    // The four amounts go in as charge, cost, charge rate, cost rate. Whole numbers are written
    // without decimals; rounding to two places is left to Money.
    EXPECT_EQ(Make_Charge_String(37.5, 20, 75, 40),
              "<CurrentCharge>37.5</CurrentCharge><CurrentCost>20</CurrentCost><ChargeRate>75</ChargeRate>"
              "<CostRate>40</CostRate>");
    // An empty value still gets its pair of tags, so the block keeps its three places.
    EXPECT_EQ(Make_UDF_String("a", "", "c"), "<UDF1>a</UDF1><UDF2></UDF2><UDF3>c</UDF3>");
    EXPECT_EQ(Make_Stopwatch_Times_String("09:00", "10:30", "00:05"),
              "<StartTime>09:00</StartTime><EndTime>10:30</EndTime><PauseTime>00:05</PauseTime>");
    EXPECT_EQ(Make_Notes_String(" n "), "<Note> n </Note>");
}

TEST(TimesheetCellText, TheReadersFindTheirValuesAndMoneyReadsAsTwoDecimals) {
    // Charges and note are joined into one text because the readers must pick a value out by its
    // tag, whatever stands beside it. 12.346 is there to show rounding: it reads as 12.35.
    const QString text = Make_Charge_String(12.346, 0, 90, 45) + Make_Notes_String("  spaced  ");
    struct Case {
        QString value, expected;
    };
    // A blank and a value that is not in the text both count as zero money, whereas text that is
    // no number raises an error, as the last check shows.
    for (const Case& c : {Case{Value(text, "CurrentCharge"), "12.35"}, Case{Value(text, "CostRate"), "45.00"},
                          Case{" ", "0.00"}, Case{Value("", "CurrentCharge"), "0.00"}})
        EXPECT_EQ(Money(c.value), c.expected) << c.value.toStdString();
    EXPECT_EQ(Value(text, "UDF2"), "");
    EXPECT_EQ(Value(text, "EndTime"), "");
    EXPECT_EQ(Value(text, "Note").trimmed(), "spaced");
    EXPECT_THROW(Money("abc"), vb::Error);
}

TEST(TimesheetCellText, AValueHoldingATagOrAnAmpersandReadsBackWhole) {
    // The notes hold a closing tag, an ampersand already written as an entity, and a lone bracket.
    // The second must come back with "&amp;" still spelled out, so the writer has to escape the
    // ampersand as well as the brackets.
    for (const QString& note : {QString("see </Note> here"), QString("a & b &amp; <UDF1>"), QString("<")}) {
        TS_Cell cell;
        cell.Has_Note = true;
        cell.Note = note;
        cell.Has_UDF = true;
        cell.UDF1 = "</UDF1><UDF2>shifted";
        const QString text = cell.Text();
        EXPECT_EQ(Value(text, "Note"), note);
        EXPECT_EQ(Value(text, "UDF1"), "</UDF1><UDF2>shifted");
        // The tag typed inside UDF1 must not be taken for the real UDF2 block, which is empty.
        EXPECT_EQ(Value(text, "UDF2"), "");
        EXPECT_EQ(TS_Cell::From_Text(text), cell);
    }
    EXPECT_EQ(Get_Charges_Without_Notes("<UDF1>a</UDF1><Note>x</Note>"), "<UDF1>a</UDF1>");
    // The block itself counts as a note, even with nothing in it; other blocks do not.
    EXPECT_TRUE(Notes_Exist("<Note></Note>"));
    EXPECT_FALSE(Notes_Exist("<UDF1></UDF1>"));
}

// ---- a typed time ----

TS_Cell Typed(TS_Cell cell, const QString& time, const QString& old_value, double charge_rate, double cost_rate,
              const QString& notes = {}) {
    using namespace TS_Cell_Typing;
    // The lambda supplies the default rates, and each test decides whether they should show up in
    // the result. The cell is passed by value, so a test can type into the same loaded cell more
    // than once.
    Update_Charge_Data(cell, time, old_value, [&](double& charge, double& cost) {
        charge = charge_rate;
        cost = cost_rate;
    });
    Update_UDF_Data(cell);
    Update_StopWatch_Data(cell);
    Update_Notes_Data(cell, time, notes);
    return cell;
}

TEST(TimesheetTypedTime, ANewTimeTakesTheDefaultRatesAndAnAmendedOneKeepsTheStoredRates) {
    // 07:30 is 7.5 hours, so the charge is 7.5 x 60 = 450 and the cost 7.5 x 30 = 225.
    TS_Cell cell = Typed({}, "07:30", "", 60, 30, "the note");
    EXPECT_EQ(cell.CurrentCharge, "450");
    EXPECT_EQ(cell.CurrentCost, "225");
    EXPECT_TRUE(cell.Text().endsWith("<UDF1></UDF1><UDF2></UDF2><UDF3></UDF3><StartTime></StartTime><EndTime></EndTime>"
                                     "<PauseTime></PauseTime><Note>the note</Note>"));
    // The defaults changed meanwhile; the cell's own rates stand.
    cell = Typed(cell, "01:00", "07:30", 99, 99, "the note");
    // One hour at the stored rate of 60; had the new default been taken, this would be 99.
    EXPECT_EQ(cell.CurrentCharge, "60");
    EXPECT_EQ(cell.CurrentCost, "30");
    EXPECT_EQ(cell.ChargeRate, "60");
    // An entry stored without any rate takes the defaults once its time changes.
    const TS_Cell unrated = Typed(TS_Cell::From_Text(Make_Charge_String(0, 0, 0, 0)), "02:00", "01:00", 95, 45);
    EXPECT_EQ(unrated.CurrentCharge, "190");
    EXPECT_EQ(unrated.CostRate, "45");
    // The hours are a 32-bit float.
    EXPECT_EQ(Typed({}, "00:20", "", 90, 0).CurrentCharge, "30.0000008940697");
    EXPECT_EQ(Money(Typed({}, "00:20", "", 90, 0).CurrentCharge), "30.00");
}

TEST(TimesheetTypedTime, ATypedTimeKeepsTheCustomValuesAndClearsTheStopwatch) {
    TS_Cell loaded = TS_Cell::From_Text(Make_Charge_String(10, 5, 60, 30) + Make_UDF_String("u1", "u2", "u3") +
                                        Make_Stopwatch_Times_String("09:00", "10:00", "00:00") + Make_Notes_String("n"));
    // The defaults passed are zero on purpose: the 120 below can come only from two hours at the
    // stored rate of 60.
    const TS_Cell cell = Typed(loaded, "02:00", "01:00", 0, 0, "n");
    EXPECT_EQ(cell.UDF1, "u1");
    EXPECT_EQ(cell.UDF3, "u3");
    // The stopwatch block stays in the cell with its times blanked; it is not removed.
    EXPECT_TRUE(cell.Has_Stopwatch);
    EXPECT_EQ(cell.StartTime, "");
    EXPECT_EQ(cell.CurrentCharge, "120");
    // A cleared time leaves an empty note block alone.
    const TS_Cell cleared = Typed(loaded, "", "02:00", 0, 0, "n");
    EXPECT_EQ(cleared.Text(), "<Note></Note>");
}

// ---- totals ----

TEST(TimesheetTotals, StandardAndOvertimeDayTotalsAndALinesWeekTotal) {
    Grid_Model grid;
    const TS_Week::Layout layout = TS_Week::Make_Layout(0);
    TS_Week::Setup_Columns(grid, layout);
    // Builds a row in layout order: eight leading fields, days padded with blanks up to seven, the
    // empty week total, then the overtime mark at index 16, where the totals look for it.
    auto line = [&](const QString& overtime, const QStringList& days) {
        QStringList fields{"1", "2", "3", "4", "P", "Ph", "T", ""};
        fields << days;
        while (fields.size() < layout.First_Day_Col + 7) fields << "";
        fields << "" << overtime;
        grid.Add_Row(fields);
    };
    line("N", {"04:00", "07:30", "", "", "01:15"});
    // A lower-case "n" is standard time like "N". The line with an empty mark further down is
    // counted as overtime, together with "Y".
    line("n", {"03:30"});
    line("Y", {"02:00"});
    line("", {"", "", "", "", "", "", "00:45"});
    EXPECT_EQ(TS_Week::Week_Minutes(grid, layout, 0), 4 * 60 + 7 * 60 + 30 + 75);
    EXPECT_EQ(TS_Week::HHMM(TS_Week::Week_Minutes(grid, layout, 0)), "12:45");
    TS_Week::Day_Minutes standard{}, overtime{};
    TS_Week::Day_Totals(grid, layout, 4, standard, overtime);
    // The first day adds 04:00 and 03:30 to 07:30, and the eighth entry is the week's sum, 16:15.
    // A day without time is shown blank, not as "00:00".
    EXPECT_EQ(TS_Week::Summary_Row(standard), (QStringList{"07:30", "07:30", "", "", "01:15", "", "", "16:15"}));
    EXPECT_EQ(TS_Week::Summary_Row(overtime), (QStringList{"02:00", "", "", "", "", "", "00:45", "02:45"}));
    // Only the lines counted.
    TS_Week::Day_Totals(grid, layout, 1, standard, overtime);
    EXPECT_EQ(TS_Week::Summary_Row(overtime).last(), "");
    // A day sum past 16 bits ends in an overflow.
    for (int i = 0; i < 24; ++i) line("N", {"23:00"});
    try {
        TS_Week::Day_Totals(grid, layout, grid.Rows(), standard, overtime);
        FAIL() << "no overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::vbErrOverflow);
    }
}

// ---- the state ----

TEST(TimesheetStatus, TheCaptionNamesEveryStateAndMarksAReadOnlyWindow) {
    const vb::Date monday = vb::DateSerial(2024, 3, 4);
    const QString head = "Monday 04 March 2024     Resource:Ann       Status:";
    struct Case {
        long state;
        std::optional<QString> rejector;
        QString tail;
        std::optional<bool> submitted;
    };
    // States 1 to 4 share one text naming the approver. A rejected week counts as not submitted,
    // with or without a known rejector, and an unlisted state such as 7 adds no text and leaves
    // Submitted without a value.
    for (const Case& c : {Case{0, {}, "Open", false}, Case{1, {}, " Awaiting approval by boss", true},
                          Case{2, {}, " Awaiting approval by boss", true}, Case{3, {}, " Awaiting approval by boss", true},
                          Case{4, {}, " Awaiting approval by boss", true}, Case{5, {}, "Approved", true},
                          Case{6, QString("Bo Boss"), "Approval Rejected by Bo Boss", false},
                          Case{6, {}, "Approval Rejected ", false}, Case{7, {}, "", std::nullopt}}) {
        SCOPED_TRACE(c.state);
        const TS_Week::Status status = TS_Week::Status_Caption(monday, "Ann", c.state, "boss", c.rejector, false);
        EXPECT_EQ(status.Caption, head + c.tail);
        EXPECT_EQ(status.Submitted, c.submitted);
        EXPECT_EQ(TS_Week::Status_Caption(monday, "Ann", c.state, "boss", c.rejector, true).Caption,
                  head + c.tail + " (Read Only)");
    }
    // Only an open or a rejected week may be edited, the same two states that the captions above
    // report as not submitted.
    for (long state = 0; state <= 6; ++state) EXPECT_EQ(TS_Week::Editable_State(state), state == 0 || state == 6);
}

TEST(TimesheetSort, EachSortKeyHasItsOrderTermAndNothingElseDoes) {
    // A " Desc" suffix is carried over to the term. Keys are matched by case, so "project" gives
    // nothing, and neither does the Totals column.
    EXPECT_EQ(TS_Week::Create_Sql_Order_String("Task Desc"), "T.TaskName Desc");
    EXPECT_EQ(TS_Week::Create_Sql_Order_String("ProjectDesc"), "Pro.Description");
    EXPECT_EQ(TS_Week::Create_Sql_Order_String("Description Desc"), "TimeData.Description Desc");
    EXPECT_EQ(TS_Week::Create_Sql_Order_String("project"), "");
    EXPECT_EQ(TS_Week::Create_Sql_Order_String("Totals"), "");
}

}  // namespace

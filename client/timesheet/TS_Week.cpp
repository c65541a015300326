// The week on screen as data: columns, the build, totals, captions, the
// to-date query and the status caption.
#include "TS_Week.h"

#include <cmath>
#include <vector>

#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "modGeneral.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace TS_Week {

namespace {

// Turns a week's stored time entries into grid rows and reads the totals back from the cell texts.
// Make_Layout fixes the column positions, and the same Layout must go to Setup_Columns, Build and
// the totals, because cells are filled and read by position. Build writes each line's texts and
// keeps the fuller record of a day under the cell's hidden role, where the two Cell functions
// reach it. The line count that Build returns tells Day_Totals where the real lines end and the
// blank rows begin. The remaining functions derive captions, SQL and status text from their
// arguments and share no state.
constexpr int kHidden_Width = 3200;
// The four text columns end where the date strip begins (6660 twips), so
// they stay in view beside five days at the window's designed width.
constexpr int kText_Width = 1665;
// Shared by the week grid, the date strip and the summary, so that a day is equally wide in all
// three.
constexpr int kDay_Width = 1005;
constexpr int kTotals_Width = 1270;
constexpr int kRows_Shown = 16;

// Column names, which stay in this order even when the week starts on another day. Day_Captions
// works out the captions from the date.
const char* const kDay_Names[7] = {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
// Weekday() order, Sunday first.
const char* const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

ui::Grid_Column Hidden(const char* name) {
    ui::Grid_Column column = ui::Grid_Column::Named(QString::fromLatin1(name), kHidden_Width);
    column.Visible = false;
    return column;
}

ui::Grid_Column Shown(const QString& name, const QString& caption, int width, bool locked) {
    ui::Grid_Column column = ui::Grid_Column::Named(name, width);
    column.Caption = caption;
    column.Locked = locked;
    return column;
}

QString Field(const ado::Recordset& rs, const char* name) { return QString::fromStdString(vb::Text(rs[name])); }

// Finds the column by name, so it still hits the right one after the extended set has shifted the
// positions. A missing name raises.
void Set_Width(ui::Grid_Model& grid, const char* name, int width) {
    grid.Edit_Column(grid.Column_Index_Or_Raise(QString::fromLatin1(name)), [&](ui::Grid_Column& c) { c.Width = width; });
}

}  // namespace

// The positions must match what Setup_Columns builds. Standard: four ids and four texts fill 0 to
// 7, so the days are 8 to 14. Extended: two more columns make them 10 to 16, which puts Totals at
// 17 and OverTime at 18.
Layout Make_Layout(int display_option) {
    Layout layout;
    if (display_option > 0) {
        layout.Extended = true;
        layout.First_Day_Col = 10;
        layout.Last_Day_Col = 16;
    }
    return layout;
}

Setup Setup_State(long permission_level, int display_option) {
    Setup setup;
    // Level 1 alone means read only; every other level, 0 included, leaves the flag false.
    setup.ReadOnly = permission_level == 1;
    setup.Grid = Make_Layout(display_option);
    return setup;
}

// Empties the grid first, so it can run again when the display set changes. The standard set is
// built in full, then the extended set is made from it by two inserts.
void Setup_Columns(ui::Grid_Model& grid, const Layout& layout) {
    while (grid.Cols() > 0) grid.Remove_Column(grid.Cols() - 1);
    for (const char* id : {"ClientID", "ProjectID", "PhaseID", "TaskID"}) grid.Add_Column(Hidden(id));
    grid.Add_Column(Shown(QStringLiteral("Project"), QStringLiteral("Project"), kText_Width, true));
    grid.Add_Column(Shown(QStringLiteral("Phase"), QStringLiteral("Phase"), kText_Width, true));
    grid.Add_Column(Shown(QStringLiteral("Task"), QStringLiteral("Task"), kText_Width, true));
    grid.Add_Column(Shown(QStringLiteral("Description"), QStringLiteral("Description"), kText_Width, false));
    for (const char* day : kDay_Names)
        grid.Add_Column(Shown(QString::fromLatin1(day), QString::fromLatin1(day), kDay_Width, false));
    grid.Add_Column(Shown(QStringLiteral("Totals"), QStringLiteral("Week"), kTotals_Width, true));
    for (const char* hidden : {"OverTime", "StartTime", "EndTime"}) grid.Add_Column(Hidden(hidden));

    if (layout.Extended) {
        // Names from the database, shown only, as Project is.
        grid.Insert_Column(4, Shown(QStringLiteral("Client"), QStringLiteral("Client"), 1330, true));
        // Position 6 counts the Client column just inserted at 4: Project is now at 5, so
        // ProjectDesc lands between Project and Phase. Swapping the two inserts would change the
        // order.
        grid.Insert_Column(6, Shown(QStringLiteral("ProjectDesc"), QStringLiteral("Project Desc."), 1330, true));
        // Description is hidden, not removed, so it keeps its position and Build can fill it in
        // both sets.
        grid.Edit_Column(grid.Column_Index_Or_Raise(QStringLiteral("Description")),
                         [](ui::Grid_Column& c) { c.Visible = false; });
        // Five visible text columns now share the room of four: 4 x 1330 + 1315 = 6635 twips,
        // against 4 x 1665 = 6660.
        for (const char* name : {"Client", "Project", "ProjectDesc", "Phase"}) Set_Width(grid, name, 1330);
        Set_Width(grid, "Task", 1315);
    }
    // Runs to the last column, so Totals and the hidden columns behind it are centred along with
    // the days.
    for (int c = layout.First_Day_Col; c < grid.Cols(); ++c)
        grid.Edit_Column(c, [](ui::Grid_Column& column) { column.Alignment = ui::grdAlignCentre; });
}

// Seven hidden columns come first, so Day1 is at position 7 here, or 9 in the extended set.
// Layout's First_Day_Col belongs to the week grid and does not index this one.
void Setup_Date_Columns(ui::Grid_Model& dates, const Layout& layout) {
    while (dates.Cols() > 0) dates.Remove_Column(dates.Cols() - 1);
    for (const char* hidden : {"ClientID", "ProjectID", "PhaseID", "TaskID", "OverTime", "StartTime", "EndTime"})
        dates.Add_Column(Hidden(hidden));
    for (int d = 1; d <= 7; ++d) {
        ui::Grid_Column day = Shown(QStringLiteral("Day%1").arg(d), QString(), kDay_Width, true);
        day.Alignment = ui::grdAlignCentre;
        dates.Add_Column(day);
    }
    if (layout.Extended) {
        dates.Insert_Column(4, Hidden("Client"));
        dates.Insert_Column(6, Hidden("ProjectDesc"));
    }
}

void Setup_Summary_Columns(ui::Grid_Model& summary) {
    while (summary.Cols() > 0) summary.Remove_Column(summary.Cols() - 1);
    // The eighth column is the week's sum; Summary_Row returns its texts in this same order.
    for (int d = 1; d <= 8; ++d) {
        ui::Grid_Column column = Shown(d == 8 ? QStringLiteral("Week") : QStringLiteral("Day%1").arg(d), QString(),
                                       d == 8 ? kTotals_Width : kDay_Width, true);
        column.Alignment = ui::grdAlignCentre;
        summary.Add_Column(column);
    }
}

// ---- captions and places ----

QString Day_Abbreviation(vb::Date day) { return QString::fromLatin1(kWeekdays[vb::Weekday(day) - 1]); }

// Starts from the week's own first day: a week that begins on a Monday gives "Mon" to "Sun".
std::array<QString, 7> Day_Captions(vb::Date week) {
    std::array<QString, 7> captions;
    for (int d = 0; d < 7; ++d) captions[static_cast<size_t>(d)] = Day_Abbreviation(vb::DateAdd("d", d, week));
    return captions;
}

std::array<QString, 7> Date_Captions(vb::Date week, bool day_before_month) {
    std::array<QString, 7> captions;
    for (int d = 0; d < 7; ++d) {
        const vb::Date day = vb::DateAdd("d", d, week);
        // Pads to two digits, so 5 March gives "05" and "03", and the caption reads "05/03" or
        // "03/05".
        const QString dd = QStringLiteral("%1").arg(vb::Day(day), 2, 10, QLatin1Char('0'));
        const QString mm = QStringLiteral("%1").arg(vb::Month(day), 2, 10, QLatin1Char('0'));
        captions[static_cast<size_t>(d)] = day_before_month ? dd + QLatin1Char('/') + mm : mm + QLatin1Char('/') + dd;
    }
    return captions;
}

// Compares captions, not column names, so the captions must be set for the week before this is
// called. It does not test whether today lies in that week: on a Tuesday an older week also opens
// on its Tuesday.
int Default_Column(const ui::Grid_Model& grid, const Layout& layout, vb::Date today) {
    const QString wanted = Day_Abbreviation(today).toUpper();
    for (int c = layout.First_Day_Col; c <= layout.Last_Day_Col; ++c)
        if (grid.Column(c).Caption.trimmed().toUpper() == wanted) return c;
    return layout.First_Day_Col;
}

// The key is only compared, case included, and the result comes from the table, so the key's own
// text does not enter the SQL. The query that takes the term must use the aliases C, Pro, Pha, T
// and TimeData.
QString Create_Sql_Order_String(const QString& sort_key) {
    static const std::pair<const char*, const char*> kTerms[] = {
        {"Client", "C.ClientName"},
        {"Client Desc", "C.ClientName Desc"},
        {"Project", "Pro.ProjectName"},
        {"Project Desc", "Pro.ProjectName Desc"},
        {"ProjectDesc", "Pro.Description"},
        {"ProjectDesc Desc", "Pro.Description Desc"},
        {"Phase", "Pha.PhaseName"},
        {"Phase Desc", "Pha.PhaseName Desc"},
        {"Task", "T.TaskName"},
        {"Task Desc", "T.TaskName Desc"},
        {"Description", "TimeData.Description"},
        {"Description Desc", "TimeData.Description Desc"},
    };
    for (const auto& [key, term] : kTerms)
        if (sort_key == QLatin1String(key)) return QString::fromLatin1(term);
    return {};
}

// ---- the build ----

int Day_Of(vb::Date week, vb::Date work_date) {
    // Both serials are floored, so a time of day cannot move an entry to another day. With the
    // week at 45000, 45000.75 gives 1, 45006 gives 7 and 44999 gives 0, which Build skips.
    return static_cast<int>(std::floor(work_date.Serial()) - std::floor(week.Serial())) + 1;
}

TS_Cell Cell(const ui::Grid_Model& grid, int row, int col) {
    const QVariant value = grid.Cell_Value(row, col, ui::Grid_Model::Hidden_Role);
    return value.isValid() ? value.value<TS_Cell>() : TS_Cell{};
}

void Cell(ui::Grid_Model& grid, int row, int col, const TS_Cell& cell) {
    // An empty record is stored as an invalid variant, which clears the cell's old record; the
    // reading Cell turns that back into an empty TS_Cell.
    grid.Cell_Value(row, col, ui::Grid_Model::Hidden_Role, cell.Empty() ? QVariant() : QVariant::fromValue(cell));
}

void Add_Blank_Row(ui::Grid_Model& grid) { grid.Add_Row({QStringLiteral(" ")}); }

namespace {

// One stored entry into its day's time and record, as the loader's five
// steps do; a charge that cannot be read leaves the day without its block.
void Load_Day(const ado::Recordset& rs, QString& time, TS_Cell& cell, const Report& report) {
    // Outside the try block, so an error in converting the minutes goes up to the caller and ends
    // the build, unlike a charge error.
    time = QString::fromStdString(vb::Text(modGeneral::Convert_Minutes_HHMM(rs["TimeInMins"])));
    // Drops what an earlier record of the same day left, so nothing of it survives if the charge
    // fails below.
    cell = TS_Cell{};
    try {
        cell = TS_Cell::From_Text(TS_Cell_Text::Make_Charge_String(vb::CDbl(rs["CurrentCharge"]), vb::CDbl(rs["CurrentCost"]),
                                                                   vb::CDbl(rs["ChargeRate"]), vb::CDbl(rs["CostRate"])));
    } catch (const vb::Error& failure) {
        if (report) report(failure, ".frmTimesheet.Update_ChargeCosts_Array");
    }
    // From here on the steps run whether or not the charge could be read, so the day keeps its
    // fields, times and note.
    cell.Has_UDF = true;
    cell.UDF1 = Field(rs, "UDF1");
    cell.UDF2 = Field(rs, "UDF2");
    cell.UDF3 = Field(rs, "UDF3");
    cell.Has_Stopwatch = true;
    cell.StartTime = Field(rs, "StartTime");
    cell.EndTime = Field(rs, "EndTime");
    cell.PauseTime = Field(rs, "PauseTime");
    cell.Has_Note = true;
    cell.Note = Field(rs, "Notes").trimmed();
}

}  // namespace

// Walks the records once: the outer loop makes one row per run of equal LineNum, the inner loop
// spreads that run over the seven days. The recordset must therefore arrive ordered by LineNum; a
// number that comes back later would start a second row.
int Build(ui::Grid_Model& grid, const Layout& layout, ado::Recordset& rs, vb::Date week, const Report& report) {
    grid.Remove_All();
    std::vector<QStringList> rows;
    std::vector<std::array<TS_Cell, 7>> cells;
    while (!rs.EOF_()) {
        // The texts are placed by position and must follow the column order of Setup_Columns,
        // including the two extra names of the extended set.
        QStringList fields;
        for (const char* name : {"ClientID", "ProjectID", "PhaseID", "TaskID"}) fields << Field(rs, name);
        if (layout.Extended) fields << Field(rs, "ClientName");
        fields << Field(rs, "ProjectName");
        if (layout.Extended) fields << Field(rs, "Project_Description");
        for (const char* name : {"PhaseName", "TaskName", "Description"}) fields << Field(rs, name);
        // Overtime and the line number are taken from the run's first record, before the inner
        // loop moves the cursor on.
        const QString overtime = Field(rs, "Overtime");
        const vb::Variant line = rs["LineNum"];

        std::array<QString, 7> times;
        std::array<TS_Cell, 7> days;
        while (!rs.EOF_() && vb::Compare(rs["LineNum"], line) == 0) {
            const int day = Day_Of(week, vb::CDate(rs["WorkDate"]));
            // An entry outside the week is passed over but its line still gets a row, possibly
            // with seven empty days.
            if (day >= 1 && day <= 7) Load_Day(rs, times[static_cast<size_t>(day - 1)], days[static_cast<size_t>(day - 1)], report);
            // The only step forward in either loop; the outer loop relies on it to reach the end.
            rs.MoveNext();
        }
        long total = 0;
        for (const QString& time : times) {
            fields << time;
            // Adds up the texts as shown, so the total agrees with the cells: 150 and 105 minutes
            // give 255.
            total += Minutes(time);
        }
        fields << HHMM(total) << overtime;
        rows.push_back(std::move(fields));
        cells.push_back(std::move(days));
    }
    // The rows must exist before the records can be attached to their cells, hence the second
    // pass.
    grid.Add_Rows(rows);
    for (size_t r = 0; r < cells.size(); ++r)
        for (int d = 0; d < 7; ++d)
            if (!cells[r][static_cast<size_t>(d)].Empty())
                Cell(grid, grid.Fixed_Rows() + static_cast<int>(r), layout.First_Day_Col + d, cells[r][static_cast<size_t>(d)]);

    const int lines = static_cast<int>(rows.size());
    std::vector<QStringList> blanks;
    // 5 lines get 11 blank rows. 16 or more get none here, and the next step adds one, so there is
    // at least one blank row at the end.
    for (int n = lines; n < kRows_Shown; ++n) blanks.push_back({QStringLiteral(" ")});
    if (blanks.empty()) blanks.push_back({QStringLiteral(" ")});
    grid.Add_Rows(blanks);
    return lines;
}

// ---- totals ----

QString HHMM(long minutes) { return QString::fromStdString(vb::Text(modGeneral::Convert_Minutes_HHMM(vb::Variant(minutes)))); }

long Minutes(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    // The same conversion serves both directions: HHMM hands it a number, this function a text.
    return vb::CLng(modGeneral::Convert_Minutes_HHMM(vb::Variant(text.trimmed().toStdString())));
}

// Reads the day cells and not the Totals cell, so it gives the new sum before that cell has been
// updated.
long Week_Minutes(const ui::Grid_Model& grid, const Layout& layout, int row) {
    long total = 0;
    for (int c = layout.First_Day_Col; c <= layout.Last_Day_Col; ++c) total += Minutes(grid.Text(row, c));
    return total;
}

bool Is_Standard(const ui::Grid_Model& grid, const Layout& layout, int row) {
    // Any other text, a blank included, makes the line count as overtime in Day_Totals.
    return grid.Text(row, layout.OverTime_Col()).trimmed().toUpper() == QLatin1String("N");
}

void Day_Totals(const ui::Grid_Model& grid, const Layout& layout, int lines, Day_Minutes& standard, Day_Minutes& overtime) {
    standard.fill(0);
    overtime.fill(0);
    // Stops after the real lines, so the trailing blank rows are not counted as overtime. The test
    // against Rows() covers a count larger than the grid.
    for (int r = grid.Fixed_Rows(); r < grid.Fixed_Rows() + lines && r < grid.Rows(); ++r) {
        Day_Minutes& sums = Is_Standard(grid, layout, r) ? standard : overtime;
        for (int d = 0; d < 7; ++d) {
            const long sum = sums[static_cast<size_t>(d)] + Minutes(grid.Text(r, layout.First_Day_Col + d));
            // Tested in the wider type before narrowing: 32000 + 800 = 32800 raises instead of
            // wrapping to a negative number. The limit of 32767 minutes is 546 hours 7 minutes.
            if (sum > 32767 || sum < -32768) vb::Raise(vb::vbErrOverflow);
            sums[static_cast<size_t>(d)] = static_cast<std::int16_t>(sum);
        }
    }
}

QStringList Summary_Row(const Day_Minutes& minutes) {
    QStringList row;
    // Held in a long because seven full days can reach 229369, far beyond 16 bits.
    long week = 0;
    for (std::int16_t day : minutes) {
        row << HHMM(day);
        week += day;
    }
    row << HHMM(week);
    return row;
}

QString Create_ToDate_Sql() {
    return QStringLiteral(
        "SELECT SUM(TimeInMins) AS TotalTime FROM tblTimesheetData WHERE ResourceID = ? AND ProjectID = ? AND "
        "PhaseID = ? AND TaskID = ? AND WorkDate < ?");
}

std::optional<long> Booked_Before(ado::Connection& connection, long resource, long project, long phase, long task,
                                  vb::Date week) {
    // The values are bound by position and must keep the order of the question marks. The time is
    // cut from the week's date, or entries on its first day could pass the "before" test.
    const ado::Recordset rs = connection.Execute(
        Create_ToDate_Sql().toStdString(),
        {General::Long_Param(resource), General::Long_Param(project), General::Long_Param(phase), General::Long_Param(task),
         ado::CreateParameter("", ado::adDate, vb::Variant(vb::DateOnly(week)))});
    // A SUM without grouping returns a row even when nothing matches, with Null in it, so the Null
    // test is what finds "none".
    if (rs.EOF_() || rs["TotalTime"].IsNull()) return std::nullopt;
    return vb::CLng(rs["TotalTime"]);
}

// ---- the week's state ----

bool Editable_State(long state) { return state == 0 || state == 6; }

Status Status_Caption(vb::Date week, const QString& resource_name, long state, const QString& signoff_name,
                      const std::optional<QString>& rejector, bool read_only) {
    // Submitted starts without a value, so a state outside 0 to 6 leaves it unset and the caller
    // can tell that from false.
    Status status;
    status.Caption = QString::fromStdString(vb::Format(vb::Variant(week), "dddd dd mmmm yyyy")) +
                     QStringLiteral("     Resource:") + resource_name + QStringLiteral("       Status:");
    switch (state) {
        case 0:
            status.Caption += QStringLiteral("Open");
            status.Submitted = false;
            break;
        // States 1 to 4 read the same; only here is the sign-off name used.
        case 1:
        case 2:
        case 3:
        case 4:
            status.Caption += QStringLiteral(" Awaiting approval by ") + signoff_name;
            status.Submitted = true;
            break;
        case 5:
            status.Caption += QStringLiteral("Approved");
            status.Submitted = true;
            break;
        case 6:
            status.Caption += rejector ? QStringLiteral("Approval Rejected by ") + *rejector : QStringLiteral("Approval Rejected ");
            // False as in state 0: these are the two states Editable_State accepts.
            status.Submitted = false;
            break;
        default: break;
    }
    // Changes the caption only; Submitted still follows the state.
    if (read_only) status.Caption += QStringLiteral(" (Read Only)");
    return status;
}

}  // namespace TS_Week

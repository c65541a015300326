// The week on screen without the window: the week grid's columns in both
// display sets, the lines built from the week's stored entries (grouped by
// line number, each day cell's record kept under the cell's hidden role),
// the totals, the day captions and dates, the sort terms, the to-date
// query and the status caption.  The window's members run these on its
// grid's model, and the tests run them on a model of their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "TS_Cell.h"
#include "ui/Grid_Model.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace ado {
class Connection;
class Recordset;
}  // namespace ado

namespace TS_Week {

// Where ssdTimesheet's columns stand: the extended display set inserts
// Client and ProjectDesc and moves the day columns two to the right.
struct Layout {
    bool Extended = false;
    int First_Day_Col = 8;
    int Last_Day_Col = 14;
    int Totals_Col() const { return Last_Day_Col + 1; }
    int OverTime_Col() const { return Last_Day_Col + 2; }
};
// Any DisplayOption above 0 is the extended set.
Layout Make_Layout(int display_option);

// What Setup_Form decides from the user's permission and the options.
struct Setup {
    bool ReadOnly = false;
    QString SortColumn = QStringLiteral("Project");
    bool WeeklyTotals = true;
    Layout Grid;
};
Setup Setup_State(long permission_level, int display_option);
// The permission key of the window, as the permission rows and menus store it.
inline constexpr const char* kPermission_Key = "frmTimeSheet";

// ssdTimesheet's columns, names, captions, widths, hidden, locked and
// centred as the layout has them.  Names of the day columns are fixed
// labels ("Sat" ... "Fri"); only their places count.
void Setup_Columns(ui::Grid_Model& grid, const Layout& layout);
// ssdDates: seven hidden columns, then Day1 to Day7 (two more hidden ones
// in the extended set, so the days stand over the day columns).
void Setup_Date_Columns(ui::Grid_Model& dates, const Layout& layout);
// ssdSummary_Totals: one column per day and Week, all centred.
void Setup_Summary_Columns(ui::Grid_Model& summary);

// ---- captions and places ----
// "Sun" ... "Sat" by weekday: one fixed table, whatever the locale says.
QString Day_Abbreviation(vb::Date day);
std::array<QString, 7> Day_Captions(vb::Date week);
// "dd/mm" when the locale reads the day first, else "mm/dd".
std::array<QString, 7> Date_Captions(vb::Date week, bool day_before_month);
// The day column whose caption names today's weekday; the first day
// column when none does.
int Default_Column(const ui::Grid_Model& grid, const Layout& layout, vb::Date today);

// The ORDER BY term of a sort key; "" for a key that is none of the twelve.
QString Create_Sql_Order_String(const QString& sort_key);

// ---- the build ----
// A failure of one day's step, reported without ending the build.
using Report = std::function<void(const vb::Error& failure, const char* place)>;
// The day of a work date in the week: 1 for the week's first day.
int Day_Of(vb::Date week, vb::Date work_date);
// Replaces the grid's rows with the recordset's lines (consecutive records
// of one LineNum make one row; a later record of a day replaces an earlier
// one), then blank rows up to 16 rows, or one when there are more lines.
// Returns the number of lines.
int Build(ui::Grid_Model& grid, const Layout& layout, ado::Recordset& week_rows, vb::Date week, const Report& report);
// A blank row, as line removal and the build append them.
void Add_Blank_Row(ui::Grid_Model& grid);

// The record of a day cell (empty when the cell has none).
TS_Cell Cell(const ui::Grid_Model& grid, int row, int col);
void Cell(ui::Grid_Model& grid, int row, int col, const TS_Cell& cell);

// ---- totals ----
// The minutes of a line's seven day cells.
long Week_Minutes(const ui::Grid_Model& grid, const Layout& layout, int row);
// A line counts as standard time when its OverTime cell reads "N".
bool Is_Standard(const ui::Grid_Model& grid, const Layout& layout, int row);
// The standard and the overtime minutes per day of the first `lines` rows,
// each a 16-bit sum (error 6 past 32767).
using Day_Minutes = std::array<std::int16_t, 7>;
void Day_Totals(const ui::Grid_Model& grid, const Layout& layout, int lines, Day_Minutes& standard, Day_Minutes& overtime);
// The summary row's eight texts: seven days and the week, "" for no time.
QStringList Summary_Row(const Day_Minutes& minutes);
// Minutes as the grid shows them ("hh:mm", "" for 0) and back.
QString HHMM(long minutes);
long Minutes(const QString& text);

// The minutes booked by the resource to the task before the week's first
// day, or none when there are no such rows.  Every value is bound.
QString Create_ToDate_Sql();
std::optional<long> Booked_Before(ado::Connection& connection, long resource, long project, long phase, long task,
                                  vb::Date week);

// ---- the week's state ----
// The window caption for the state: the week's date, the resource, and
// the state's text; `submitted` as the state sets it (unchanged for an
// unknown state).  `rejector` is the rejecting user's names, none when no
// user is recorded.
struct Status {
    QString Caption;
    std::optional<bool> Submitted;
};
Status Status_Caption(vb::Date week, const QString& resource_name, long state, const QString& signoff_name,
                      const std::optional<QString>& rejector, bool read_only);
// The week may be edited in the states Open and Rejected.
bool Editable_State(long state);

}  // namespace TS_Week

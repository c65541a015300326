// The timesheet window's week: the build from the stored entries, the day
// and week totals, and the to-date figures.

#include "Client_Trap.h"
#include "frmTimesheet.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "ui/DataGrid.h"
#include "vb/Convert.h"

// Fills the week grid from the stored entries and derives the totals shown with it.
// Display_Timesheet holds back painting around Build_Timesheet_Grid, which can also be called
// directly; the build sets m_intNumRows, and the day totals depend on that count. Day totals go to
// the two-row summary grid, while week or to-date figures go to the totals column of each line.
// Errors are mostly caught inside the method where they occur, so callers carry on after them.
void frmTimesheet::Display_Timesheet() {
    // Nothing is drawn while the rows are rebuilt.
    setUpdatesEnabled(false);
    Client_Trap(".frmTimesheet.Display_Timesheet", [&] { Build_Timesheet_Grid(0); });
    setUpdatesEnabled(true);
}

void frmTimesheet::Build_Timesheet_Grid(long id_left) {
    Client_Trap(".frmTimesheet.Build_Timesheet_Grid", [&] {
        const QString order = Create_Sql_Order_String();
        // Loaded before the grid is touched: if this raises, the rows, m_intNumRows and the noted
        // lock stay as they were.
        ado::Recordset week = session_.TSGridManager->DW_Get_Timesheet_Recordset(
            order.toStdString(), id_left, m_lngTimesheetID, session_.UserId, session_.ResourceID);
        // The loader has locked the week for the user and released the one left.
        if (m_lngTimesheetID != 0) m_lngLockedTimesheetID = m_lngTimesheetID;
        ssdTimesheet_->Freeze();
        // Thaws the grid when the block is left, by an error as well, so a failed build cannot
        // leave it frozen.
        struct Thaw {
            ui::DataGrid& grid;
            ~Thaw() { grid.Thaw(); }
        } thaw{*ssdTimesheet_};
        const int lines = TS_Week::Build(Week(), layout_, week, m_dtmTimesheet_Date,
                                         [](const vb::Error& failure, const char* place) { Report_Error(failure, place); });
        // Must be set before the totals below, which cover this many rows. Insert_Into_Grid also
        // uses it as the index of the next new line.
        m_intNumRows = static_cast<std::int16_t>(lines);

        m_blnUpdatingTotals = true;
        m_Fill_ToDate_Totals();
        m_blnUpdatingTotals = false;
        session_.TSBudgetManager->Budgets_TS_Cm_Values(session_.ResourceID, m_dtmTimesheet_Date,
                                                      vb::DateAdd("d", 7, m_dtmTimesheet_Date));
        Update_Timesheet_Total_Grids();
        Show_Modeless();
    });
}

// ---- totals ----

void frmTimesheet::Reset_Summary_Totals_Grid() {
    // Leaves two blank rows, standard time and overtime. Update_Summary_Grids writes to them by
    // index and adds none itself.
    ssdSummary_Totals_->RemoveAll();
    ssdSummary_Totals_->AddItem({});
    ssdSummary_Totals_->AddItem({});
}

void frmTimesheet::Update_Timesheet_Total_Grids() {
    Client_Trap(".frmTimesheet.Update_Timesheet_Total_Grids", [&] {
        Reset_Summary_Totals_Grid();
        // Without lines the two blank rows are the result.
        if (m_intNumRows < 1) return;
        TS_Week::Day_Minutes standard{};
        TS_Week::Day_Minutes overtime{};
        TS_Week::Day_Totals(Week(), layout_, m_intNumRows, standard, overtime);
        Update_Summary_Grids(standard, overtime);
    });
}

void frmTimesheet::Update_Summary_Grids(TS_Week::Day_Minutes& standard, TS_Week::Day_Minutes& overtime) {
    Client_Trap(".frmTimesheet.Update_Summary_Grids", [&] {
        ui::Grid_Model& summary = ssdSummary_Totals_->Model();
        int row = 0;
        // This order fixes the rows, standard 0 and overtime 1, which Setup_TS_Validation_Object
        // later reads back.
        for (const TS_Week::Day_Minutes* minutes : {&standard, &overtime}) {
            const QStringList texts = TS_Week::Summary_Row(*minutes);
            for (int c = 0; c < texts.size(); ++c) summary.Text(row, c, texts[c]);
            ++row;
        }
    });
}

QString frmTimesheet::Get_Week_Total() {
    const int row = ssdTimesheet_->Row();
    return row < 0 ? QString() : TS_Week::HHMM(TS_Week::Week_Minutes(Week(), layout_, row));
}

void frmTimesheet::Update_Week_Total() {
    Client_Trap(".frmTimesheet.Update_Week_Total", [&] {
        if (ssdTimesheet_->Row() < 0) return;
        Week().Text(ssdTimesheet_->Row(), layout_.Totals_Col(), Get_Week_Total());
    });
}

// Gives minutes, not text; without a current row the result is 0.
long frmTimesheet::Current_Row_Week_Total() {
    long total = 0;
    Client_Trap(".frmTimesheet.Current_Row_Week_Total", [&] {
        if (ssdTimesheet_->Row() >= 0) total = TS_Week::Week_Minutes(Week(), layout_, ssdTimesheet_->Row());
    });
    return total;
}

// Each line's bookings before the week plus its time in the week; a line
// with none earlier keeps its text.  A failure ends the fill quietly.
void frmTimesheet::m_Fill_ToDate_Totals() {
    if (m_blnWeeklyTotals || !m_objConnection) return;
    // Saved and put back because Build_Timesheet_Grid calls this with the flag already set and
    // clears it itself afterwards.
    const bool was_updating = m_blnUpdatingTotals;
    m_blnUpdatingTotals = true;
    // An error on one line ends the fill for the lines after it too; lines already done keep their
    // new figures.
    try {
        const int project = Week().Column_Index_Or_Raise(QStringLiteral("ProjectID"));
        const int phase = Week().Column_Index_Or_Raise(QStringLiteral("PhaseID"));
        const int task = Week().Column_Index_Or_Raise(QStringLiteral("TaskID"));
        // The first row with a blank ProjectID ends the lines, so m_intNumRows is not needed here.
        for (int r = 0; r < Week().Rows() && !Week().Text(r, project).trimmed().isEmpty(); ++r) {
            auto id = [&](int col) { return static_cast<long>(vb::CLng(vb::Variant(Week().Text(r, col).toStdString()))); };
            // With 600 minutes booked before the week and 450 in it, the line shows 1050 minutes
            // as hours and minutes.
            const std::optional<long> before = TS_Week::Booked_Before(*m_objConnection, session_.ResourceID, id(project),
                                                                      id(phase), id(task), m_dtmTimesheet_Date);
            if (before)
                Week().Text(r, layout_.Totals_Col(), TS_Week::HHMM(*before + TS_Week::Week_Minutes(Week(), layout_, r)));
        }
    } catch (...) {
    }
    m_blnUpdatingTotals = was_updating;
}

// Counts filled day cells, not lines: two lines with time on three days each give 6.
// Create_TS_NewValues sizes its tables by this count, so both must use the same test for a filled
// cell.
std::int16_t frmTimesheet::Num_Of_Time_Entries_In_Grid() {
    std::int16_t count = 0;
    Client_Trap(".frmTimesheet.Num_Of_Time_Entries_In_Grid", [&] {
        const int lines = Find_Num_Valid_Rows_In_Grid();
        for (int r = 0; r < lines; ++r)
            for (int c = layout_.First_Day_Col; c <= layout_.Last_Day_Col; ++c)
                if (!Week().Text(r, c).trimmed().isEmpty()) ++count;
    });
    return count;
}

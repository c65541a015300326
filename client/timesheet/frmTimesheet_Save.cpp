// The timesheet window's save: the grid collected into one entry per day
// cell with time (its charges, rates, custom values, stopwatch times and
// note from the cell's record), the week replaced through the services,
// lines without time removed before a save, and the return to the week as
// stored.
//
// The collection clears Updates only after the save committed; a refused
// save leaves the grid and Updates as they were, so nothing typed is lost.
#include <algorithm>

#include "Client_Trap.h"
#include "frmTimesheet.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "ui/DataGrid.h"
#include "vb/Convert.h"

namespace {

long Id_Of(const QString& text) { return vb::CLng(vb::Variant(text.trimmed().toStdString())); }

// A money value of a cell's record, as the readers give it ("" is 0).
float Money_Of(const QString& value) {
    return vb::CSng(vb::Variant(TS_Cell_Text::Money(value.trimmed()).toStdString()));
}

}  // namespace

bool frmTimesheet::m_Save_Grid_Entries() {
    std::vector<TimesheetEntry> entries;
    // A failure while collecting is shown, and nothing is saved.
    const bool collected = Client_Trap(".frmTimesheet.m_Save_Grid_Entries", [&] {
        m_intNumTimeEntries = Num_Of_Time_Entries_In_Grid();
        m_intNumValidRows = Find_Num_Valid_Rows_In_Grid();
        entries.reserve(static_cast<size_t>(m_intNumTimeEntries));
        auto col = [&](const char* name) { return Week().Column_Index_Or_Raise(QLatin1String(name)); };
        const int client = col("ClientID"), project = col("ProjectID"), phase = col("PhaseID"), task = col("TaskID");
        const int description = col("Description"), overtime = col("OverTime");
        // The row after the lines is blank and adds nothing.
        const int last_row = std::min<int>(m_intNumValidRows, Week().Rows() - 1);
        for (int r = 0; r <= last_row; ++r) {
            for (int c = layout_.First_Day_Col; c <= layout_.Last_Day_Col; ++c) {
                const QString time = Week().Text(r, c);
                if (time.trimmed().isEmpty()) continue;
                const TS_Cell cell = ssdCharges_.Cell(r, c);
                TimesheetEntry e;
                e.WorkDate = vb::DateAdd("d", c - layout_.First_Day_Col, m_dtmTimesheet_Date);
                e.ClientID = Id_Of(Week().Text(r, client));
                e.ProjectID = Id_Of(Week().Text(r, project));
                e.PhaseID = Id_Of(Week().Text(r, phase));
                e.TaskID = Id_Of(Week().Text(r, task));
                e.Description = Week().Text(r, description).toStdString();
                e.OverTime = Week().Text(r, overtime).toStdString();
                e.StartTime = cell.StartTime.trimmed().toStdString();
                e.EndTime = cell.EndTime.trimmed().toStdString();
                e.PauseTime = cell.PauseTime.trimmed().toStdString();
                e.CurrentCharge = Money_Of(cell.CurrentCharge);
                e.CurrentCost = Money_Of(cell.CurrentCost);
                e.ChargeRate = Money_Of(cell.ChargeRate);
                e.CostRate = Money_Of(cell.CostRate);
                e.UDF1 = cell.UDF1.trimmed().toStdString();
                e.UDF2 = cell.UDF2.trimmed().toStdString();
                e.UDF3 = cell.UDF3.trimmed().toStdString();
                e.Notes = cell.Note.trimmed().toStdString();
                e.TimeInMins = TS_Week::Minutes(time);
                e.LineNum = static_cast<std::int16_t>(r);
                entries.push_back(std::move(e));
            }
        }
    });
    if (!collected) return false;
    m_udtEntries = std::move(entries);
    if (!Save_Timesheet(m_udtEntries, m_intNumTimeEntries)) return false;
    Updates(false);

    // The cursor on the last line.
    Client_Trap(".frmTimesheet.m_Save_Grid_Entries", [&] {
        if (Week().Rows() == 0) return;
        const int client = Week().Column_Index_Or_Raise(QStringLiteral("ClientID"));
        int row = std::clamp<int>(m_intNumValidRows - 1, 0, Week().Rows() - 1);
        while (row > 0 && Week().Text(row, client).trimmed().isEmpty()) --row;
        ssdTimesheet_->Row(row);
    });
    return true;
}

// The services' save is the one transaction of the week: it confirms that
// this user still holds the week's lock (refusing, with the holder's name,
// when another has it, and "TimeSheet No Longer Exists." for a week gone),
// deletes the week's rows, inserts the entries with every value bound,
// applies the budget check's adjustments and commits, and runs again whole
// when the server picks it as a deadlock's loser.  That retry needs the
// transaction to be its own, so none is opened around it here.
bool frmTimesheet::Save_Timesheet(const std::vector<TimesheetEntry>& entries, std::int16_t count) {
    return Client_Trap(".frmTimesheet.Save_Timesheet", [&] {
        const size_t n = std::min(entries.size(), static_cast<size_t>(std::max<std::int16_t>(count, 0)));
        if (n == entries.size()) {
            session_.TSGridManager->Timesheet_Save(m_lngTimesheetID, session_.ResourceID, entries, *session_.TSBudgetManager);
        } else {
            const std::vector<TimesheetEntry> first(entries.begin(), entries.begin() + static_cast<long>(n));
            session_.TSGridManager->Timesheet_Save(m_lngTimesheetID, session_.ResourceID, first, *session_.TSBudgetManager);
        }
    });
}

void frmTimesheet::Remove_Blank_Projects() {
    Client_Trap(".frmTimesheet.Remove_Blank_Projects", [&] {
        const int project = Week().Column_Index_Or_Raise(QStringLiteral("Project"));
        int r = 0;
        while (r < Week().Rows() && !Week().Text(r, project).trimmed().isEmpty()) {
            bool has_time = false;
            for (int c = layout_.First_Day_Col; c <= layout_.Last_Day_Col && !has_time; ++c)
                has_time = !Week().Text(r, c).trimmed().isEmpty();
            if (has_time) {
                ++r;
                continue;
            }
            // The cells' records go with the row; the grid keeps its length.
            Week().Remove_Row(r);
            TS_Week::Add_Blank_Row(Week());
            --m_intNumRows;
        }
        if (Week().Rows() > 0) ssdTimesheet_->Row(0);
    });
}

void frmTimesheet::Revert_To_Saved() {
    Client_Trap(".frmTimesheet.Revert_To_Saved", [&] {
        Build_Timesheet_Grid(0);
        Move_Cursor_To_Default_Row();
        Move_Cursor_To_Default_Column();
    });
}

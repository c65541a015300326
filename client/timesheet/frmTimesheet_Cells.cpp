// The timesheet window's day cells: the texts of their records, the
// writers the entry dialog and a typed time use, the week grid's events,
// and the notes box that shows the current cell's note.
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>

#include "Client_Trap.h"
#include "frmTimesheet.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsTask.h"
#include "ui/DataGrid.h"
#include "ui/MultiLine_TextBox.h"
#include "vb/Convert.h"

namespace {

// A reader: on a failure the error window, and "".
template <class F>
QString Read(const char* place, F&& read) {
    QString value;
    Client_Trap(place, [&] { value = read(); });
    return value;
}

// A tag's value with its outer blanks removed. The custom value, stopwatch and note readers call
// this bare, while the money readers wrap it in Read because their result also goes through
// TS_Cell_Text::Money.
QString Trimmed(const QString& text, const char* tag) { return TS_Cell_Text::Value(text, QLatin1String(tag)).trimmed(); }

}  // namespace

// Runs `change` on the current cell's record under the trap; a failure
// leaves the record as it was.  Only day cells, when `days_only`.
template <class F>
void frmTimesheet::Edit_Current_Cell(const char* place, bool days_only, F&& change) {
    // Works on a copy: the record is fetched, handed to `change`, and stored only when `change`
    // returns. An exception inside it skips the store, which is what keeps the old record whole,
    // so a `change` should alter only the cell it is given and not write to ssdCharges_ itself.
    Client_Trap(place, [&] {
        const int row = ssdTimesheet_->Row();
        const int col = ssdTimesheet_->Col();
        // A row or column below zero means the grid has no current cell, and nothing is edited
        // then. Callers aren't told: the entry dialog's writers go on to Updates(true) either way.
        if (row < 0 || col < 0 || (days_only && !Day_Column(col))) return;
        TS_Cell cell = ssdCharges_.Cell(row, col);
        change(cell, row, col);
        ssdCharges_.Cell(row, col, cell);
    });
}

// ---- builders and readers ----

QString frmTimesheet::Make_Charge_String(double CurrentCharge, double CurrentCost, double ChargeRate, double CostRate) {
    return TS_Cell_Text::Make_Charge_String(CurrentCharge, CurrentCost, ChargeRate, CostRate);
}
QString frmTimesheet::Make_UDF_String(const QString& UDF1, const QString& UDF2, const QString& UDF3) {
    return TS_Cell_Text::Make_UDF_String(UDF1, UDF2, UDF3);
}
QString frmTimesheet::Make_Stopwatch_Times_String(const QString& StartTime, const QString& EndTime, const QString& PauseTime) {
    return TS_Cell_Text::Make_Stopwatch_Times_String(StartTime, EndTime, PauseTime);
}
QString frmTimesheet::Make_Notes_String(const QString& Note) { return TS_Cell_Text::Make_Notes_String(Note); }

QString frmTimesheet::Get_CurrentCharge(const QString& text) {
    return Read(".frmTimesheet.Get_CurrentCharge", [&] { return TS_Cell_Text::Money(Trimmed(text, "CurrentCharge")); });
}
QString frmTimesheet::Get_CurrentCost(const QString& text) {
    return Read(".frmTimesheet.Get_CurrentCost", [&] { return TS_Cell_Text::Money(Trimmed(text, "CurrentCost")); });
}
QString frmTimesheet::Get_ChargeRate(const QString& text) {
    return Read(".frmTimesheet.Get_ChargeRate", [&] { return TS_Cell_Text::Money(Trimmed(text, "ChargeRate")); });
}
QString frmTimesheet::Get_CostRate(const QString& text) {
    return Read(".frmTimesheet.Get_CostRate", [&] { return TS_Cell_Text::Money(Trimmed(text, "CostRate")); });
}
QString frmTimesheet::Get_UDF1(const QString& text) { return Trimmed(text, "UDF1"); }
QString frmTimesheet::Get_UDF2(const QString& text) { return Trimmed(text, "UDF2"); }
QString frmTimesheet::Get_UDF3(const QString& text) { return Trimmed(text, "UDF3"); }
QString frmTimesheet::Get_CurrentStopwatch_StartTime(const QString& text) { return Trimmed(text, "StartTime"); }
QString frmTimesheet::Get_CurrentStopwatch_EndTime(const QString& text) { return Trimmed(text, "EndTime"); }
QString frmTimesheet::Get_CurrentStopwatch_PauseTime(const QString& text) { return Trimmed(text, "PauseTime"); }
QString frmTimesheet::Get_Notes(const QString& text) { return Trimmed(text, "Note"); }

// ---- the entry dialog's writers ----

void frmTimesheet::Update_Charges(const QString& charge_block) {
    // Takes any column, not only days, as do the other two writers for the entry dialog; the
    // updates after a typed time pass true and are held to day columns.
    Edit_Current_Cell(".frmTimesheet.Update_Charges", false, [&](TS_Cell& current, int, int) {
        // Only the charge block is replaced: the custom values, the stopwatch
        // and the note stay with the cell, whichever of them it holds.
        const TS_Cell given = TS_Cell::From_Text(charge_block);
        // The flag comes from the parsed block, so this can take a charge away as well as set one.
        // Update_UDFs and Update_Stopwatch_Times differ: they turn their flag on whatever the
        // block holds.
        current.Has_Charge = given.Has_Charge;
        current.CurrentCharge = given.CurrentCharge;
        current.CurrentCost = given.CurrentCost;
        current.ChargeRate = given.ChargeRate;
        current.CostRate = given.CostRate;
    });
    Updates(true);
}

void frmTimesheet::Update_UDFs(const QString& udf_block) {
    Edit_Current_Cell(".frmTimesheet.Update_UDFs", false, [&](TS_Cell& cell, int, int) {
        const TS_Cell given = TS_Cell::From_Text(udf_block);
        cell.Has_UDF = true;
        cell.UDF1 = given.UDF1;
        cell.UDF2 = given.UDF2;
        cell.UDF3 = given.UDF3;
    });
    Updates(true);
}

void frmTimesheet::Update_Stopwatch_Times(const QString& stopwatch_block) {
    Edit_Current_Cell(".frmTimesheet.Update_Stopwatch_Times", false, [&](TS_Cell& cell, int, int) {
        const TS_Cell given = TS_Cell::From_Text(stopwatch_block);
        cell.Has_Stopwatch = true;
        cell.StartTime = given.StartTime;
        cell.EndTime = given.EndTime;
        cell.PauseTime = given.PauseTime;
    });
    Updates(true);
}

// ---- after a typed time ----

void frmTimesheet::Update_Charge_Data() {
    // Needs two things done first: ssdTimesheet_BeforeColUpdate must have kept the old text in
    // m_strOldCellValue, and the converted time must already be in the week, since it is read back
    // from there. The default rates are passed as a callback, so they are looked up only if
    // TS_Cell_Typing asks for them.
    Edit_Current_Cell(".frmTimesheet.Update_Charge_Data", true, [&](TS_Cell& cell, int row, int col) {
        TS_Cell_Typing::Update_Charge_Data(cell, Week().Text(row, col), m_strOldCellValue,
                                           [&](double& charge, double& cost) { Line_Default_Rates(charge, cost); });
    });
}

// Fills both rates through its reference arguments, from the current line's project, phase, task
// and overtime values and the session's resource. It has no trap of its own: called from
// Update_Charge_Data, a failure here reaches that edit's trap and the cell's record is not stored.
void frmTimesheet::Line_Default_Rates(double& charge_rate, double& cost_rate) {
    modGeneral::Default_Charge(Cell_Text("ProjectID").toStdString(), Cell_Text("PhaseID").toStdString(),
                               Cell_Text("TaskID").toStdString(), std::to_string(session_.ResourceID),
                               Cell_Text("OverTime").toStdString(), charge_rate, cost_rate);
}

void frmTimesheet::Update_UDF_Data() {
    Edit_Current_Cell(".frmTimesheet.Update_UDF_Data", true, [](TS_Cell& cell, int, int) { TS_Cell_Typing::Update_UDF_Data(cell); });
}

void frmTimesheet::Update_StopWatch_Data() {
    Edit_Current_Cell(".frmTimesheet.Update_StopWatch_Data", true,
                      [](TS_Cell& cell, int, int) { TS_Cell_Typing::Update_StopWatch_Data(cell); });
}

void frmTimesheet::Update_Notes_Data() {
    // Only a day cell has a note.
    Edit_Current_Cell(".frmTimesheet.Update_Notes_Data", true, [&](TS_Cell& cell, int, int) {
        // The note is taken from the box, not from the record, so the box must already show this
        // cell's note when this runs. ssdTimesheet_RowColChange keeps it so by refilling the box
        // at each cursor move; without that, a time typed in one cell could carry another cell's
        // note with it.
        TS_Cell_Typing::Update_Notes_Data(cell, ssdTimesheet_->Text(), txtNotes_->Text());
    });
}

// ---- the notes box ----

void frmTimesheet::Update_Display_Notes() {
    Client_Trap(".frmTimesheet.Update_Display_Notes", [&] {
        const int row = ssdTimesheet_->Row();
        const int col = ssdTimesheet_->Col();
        // Stays empty when there is no current cell or the cell has no note, so the box is cleared
        // and doesn't keep the last cell's text.
        QString note;
        if (row >= 0 && col >= 0) {
            const TS_Cell cell = ssdCharges_.Cell(row, col);
            if (cell.Has_Note) note = cell.Note.trimmed();
        }
        txtNotes_->Text(note);
    });
}

void frmTimesheet::Enable_Disable_Notes_TextBox() {
    Client_Trap(".frmTimesheet.Enable_Disable_Notes_TextBox", [&] {
        // All four must hold: the window is not read-only, the timesheet's state allows edits, the
        // cursor is on a day, and that day has a time. The time is asked for last, so only for a
        // day column.
        Notes_Editable(!ReadOnly() && TS_Week::Editable_State(m_lngTimesheetStatus) && Day_Column(ssdTimesheet_->Col()) &&
                       Current_Cell_Has_Time());
    });
}

void frmTimesheet::Notes_Editable(bool editable) {
    QPalette palette = txtNotes_->palette();
    // The colour is read from a new default palette, not from the box's own. Once the box has been
    // greyed its own Base is the Button colour, and reading that back would leave it grey when it
    // becomes editable again.
    palette.setColor(QPalette::Base, QPalette().color(editable ? QPalette::Base : QPalette::Button));
    txtNotes_->setPalette(palette);
    txtNotes_->setReadOnly(!editable);
}

// ---- the week grid's events ----

void frmTimesheet::Connect_Grid() {
    ui::Grid_Events& events = ssdTimesheet_->Events();
    connect(&events, &ui::Grid_Events::KeyDown, this, &frmTimesheet::ssdTimesheet_KeyDown);
    connect(&events, &ui::Grid_Events::KeyPress, this, &frmTimesheet::ssdTimesheet_KeyPress);
    connect(&events, &ui::Grid_Events::BeforeColUpdate, this, &frmTimesheet::ssdTimesheet_BeforeColUpdate);
    connect(&events, &ui::Grid_Events::AfterColUpdate, this, &frmTimesheet::ssdTimesheet_AfterColUpdate);
    connect(&events, &ui::Grid_Events::Change, this, &frmTimesheet::ssdTimesheet_Change);
    connect(&events, &ui::Grid_Events::AfterUpdate, this, &frmTimesheet::ssdTimesheet_AfterUpdate);
    // The notes follow every move, but the project buttons depend on the line, so a move along the
    // same row leaves them alone.
    connect(&events, &ui::Grid_Events::RowColChange, this, [this](int last_row, int) {
        ssdTimesheet_RowColChange();
        if (last_row != ssdTimesheet_->Row()) Update_Project_Buttons();
    });
    connect(&events, &ui::Grid_Events::Click, this, &frmTimesheet::ssdTimesheet_Click);
    connect(&events, &ui::Grid_Events::DblClick, this, &frmTimesheet::ssdTimesheet_DblClick);
    // The headings take no key.
    connect(&ssdDates_->Events(), &ui::Grid_Events::KeyDown, this, [](std::int16_t& code, std::int16_t) { code = 0; });
    // The box writes the cell's note at every change; a typed key is a
    // change of the week.
    connect(txtNotes_, &ui::MultiLine_TextBox::Change, this, &frmTimesheet::Update_Notes_Data);
    // Tied to the key and not to Change, because Update_Display_Notes also sets the box's text as
    // the cursor moves, and that is no edit of the week.
    connect(txtNotes_, &ui::MultiLine_TextBox::KeyPress, this, [this](std::int16_t&) { Updates(true); });
    connect(txtNotes_, &ui::MultiLine_TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtNotes_); });
    // The strips follow the days: their scroll, their widths and the room
    // the grid gives them (eventFilter).
    connect(ssdTimesheet_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place_Strips(); });
    connect(ssdTimesheet_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Place_Strips(); });
    days_viewport_ = ssdTimesheet_->viewport();
    // A strip placed while hidden takes its new width, and with it the
    // reach of its scroll, only once shown: it then scrolls as far as the
    // days have.
    for (ui::DataGrid* strip : {ssdDates_, ssdSummary_Totals_})
        connect(strip->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                [this, strip] { strip->horizontalScrollBar()->setValue(ssdTimesheet_->horizontalScrollBar()->value()); });
}

// KeyCode is passed on by reference, so the key handler can replace it or set it to 0 to swallow
// the key, as the headings' handler does. KeyPress works the same way with KeyAscii.
void frmTimesheet::ssdTimesheet_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) {
    Client_Trap(".frmTimesheet.ssdTimesheet_KeyDown", [&] { keys_->KeyDown(KeyCode, Shift); });
}

void frmTimesheet::ssdTimesheet_KeyPress(std::int16_t& KeyAscii) {
    Client_Trap(".frmTimesheet.ssdTimesheet_KeyPress", [&] { keys_->KeyPress(KeyAscii); });
}

void frmTimesheet::ssdTimesheet_BeforeColUpdate(int ColIndex, const QString& OldValue, std::int16_t& Cancel) {
    (void)Cancel;  // never cancelled
    Client_Trap(".frmTimesheet.ssdTimesheet_BeforeColUpdate", [&] {
        // Kept for ssdTimesheet_AfterColUpdate, whose charge update compares against it. Edits
        // left of the days don't touch it.
        if (ColIndex >= layout_.First_Day_Col) m_strOldCellValue = OldValue;
    });
}

void frmTimesheet::ssdTimesheet_AfterColUpdate(int ColIndex) {
    Client_Trap(".frmTimesheet.ssdTimesheet_AfterColUpdate", [&] {
        const int row = ssdTimesheet_->Row();
        if (ColIndex >= layout_.First_Day_Col && row >= 0) {
            QString text = Week().Text(row, ColIndex);
            if (!text.trimmed().isEmpty()) {
                // Only the first five characters are converted, so "12:345" goes in as "12:34".
                // The result is cut to five as well: one of "07:30:00" would be stored as "07:30".
                // A blank cell skips this and stays blank.
                text = QString::fromStdString(modGeneral::Convert_HHMM_Minutes(text.left(5).toStdString(), 24, false));
                if (text.size() >= 6) text = text.left(5);
                Week().Text(row, ColIndex, text);
            }
            // These run for an emptied cell too, so its record can follow the loss of the time.
            // Each fetches and stores the record itself, so each sees what the one before it
            // wrote, and each has its own trap. They work on the grid's current cell, not on
            // ColIndex, and so rely on the cursor still being in the edited cell.
            Update_Charge_Data();
            Update_UDF_Data();
            Update_StopWatch_Data();
            Update_Notes_Data();
        }
        Update_Week_Total();
        Updates(true);
        // The cell may have gained or lost its time.
        Enable_Disable_Notes_TextBox();
    });
}

void frmTimesheet::ssdTimesheet_Change() {
    Client_Trap(".frmTimesheet.ssdTimesheet_Change", [&] {
        // Filling the grid while a week loads must not mark the week as changed.
        if (!m_blnLoading) Updates(true);
    });
}

void frmTimesheet::ssdTimesheet_AfterUpdate() {
    Client_Trap(".frmTimesheet.ssdTimesheet_AfterUpdate", [&] {
        if (!m_blnLoading) {
            // Filling the to-date totals can raise this event again. The nested call leaves here,
            // before the flag is cleared below, so the totals are filled once per update. During a
            // load only the total grids are refreshed.
            if (m_blnUpdatingTotals) return;
            m_blnUpdatingTotals = true;
            m_Fill_ToDate_Totals();
            Updates(true);
        }
        m_blnUpdatingTotals = false;
        Update_Timesheet_Total_Grids();
    });
}

// The box follows every move of the cursor, the keyboard's too, and so
// does whether it may be typed in.
void frmTimesheet::ssdTimesheet_RowColChange() {
    Update_Display_Notes();
    Enable_Disable_Notes_TextBox();
}

void frmTimesheet::ssdTimesheet_Click() {
    Client_Trap(".frmTimesheet.ssdTimesheet_Click", [&] {
        const int col = ssdTimesheet_->Col();
        // Brings the cursor back to the days. With First_Day_Col at 5, a click in column 2 moves
        // to 5, but one in column 4, just before the days, stays. A column of -1 passes both tests
        // and is handled below by the default row and column.
        if (col >= 0 && col < layout_.First_Day_Col - 1) ssdTimesheet_->Col(layout_.First_Day_Col);
        else if (col > layout_.Last_Day_Col) ssdTimesheet_->Col(layout_.Last_Day_Col);
        Update_Project_Buttons();
        if (ssdTimesheet_->Col() < 0) {
            Move_Cursor_To_Default_Row();
            Move_Cursor_To_Default_Column();
        }
        Update_OverTime_Indicator(Cell_Text("OverTime"));
        Update_Display_Notes();
        Enable_Disable_Notes_TextBox();
        auto task = std::make_shared<clsTask>();
        // A line without a project keeps the new task's initial ids, and both indicators are still
        // updated from them. Phase and task are converted without a test of their own, so a line
        // with a project needs both to be numbers.
        if (!Cell_Text("ProjectID").trimmed().isEmpty()) {
            task->ProjectID = vb::CLng(vb::Variant(Cell_Text("ProjectID").toStdString()));
            task->PhaseID = vb::CLng(vb::Variant(Cell_Text("PhaseID").toStdString()));
            task->TaskID = vb::CLng(vb::Variant(Cell_Text("TaskID").toStdString()));
        }
        Update_TaskComplete_Indicator(task->TaskID);
        m_Set_Expenses_Indicator(task);
    });
}

void frmTimesheet::ssdTimesheet_DblClick() {
    Client_Trap(".frmTimesheet.ssdTimesheet_DblClick", [&] {
        // A line counts as blank by its ClientID. Double-clicking one adds a task if the week can
        // be edited; on a filled line only columns from the first day onwards respond.
        const bool blank_line = Cell_Text("ClientID").trimmed().isEmpty();
        if (blank_line) {
            if (!ReadOnly() && TS_Week::Editable_State(m_lngTimesheetStatus)) Add_Task_To_Grid();
            return;
        }
        if (ssdTimesheet_->Col() >= layout_.First_Day_Col) {
            Initialise_TaskSelection_Form_For_Edit();
            // TaskID is read again after the selection form, which may have put another task on
            // the line.
            Update_TaskComplete_Indicator(vb::CLng(vb::Variant(Cell_Text("TaskID").toStdString())));
        }
    });
}

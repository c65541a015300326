// The timesheet window's week navigation: the First, Previous, Next, Last
// and list buttons, the target week of a movement, the bound checks, the
// start and end of a move, and the lock hand-over.
//
// The week reached is locked before the week left is released, so a move
// refused by another user's lock leaves the window on its week still
// holding that week's lock, with the edits on screen.  No lock of another
// user is ever taken over or cleared.  A move saves pending changes only
// after the checks that Apply runs.
#include <QApplication>
#include <QDateTime>

#include "Client_Trap.h"
#include "TS_Messages.h"
#include "Window_Catalog.h"
#include "frmTimesheet.h"
#include "modGeneral.h"
#include "services/masterdata/clsRVServices.h"
#include "services/timesheets/Timesheet_Types.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "ui/DataGrid.h"
#include "ui/Form.h"
#include "ui/ImageCombo.h"
#include "ui/Screen.h"
#include "vb/MsgBox.h"

namespace {

// The days a movement steps: odd codes back, even codes forward.
int Step_Days(std::int16_t kind) {
    // The steps are whole weeks, so a target keeps the weekday of the week it started from: a
    // "Monthly" move is 4 weeks, a "Quarterly" one 12 and an "Annually" one 52. Codes 9 and 10 are
    // looked up in Get_Next_Timesheet_Date and Move_Timesheet, so they give 0 here.
    switch (kind) {
    case 1:
    case 2:
        return 7;
    case 3:
    case 4:
        return 28;
    case 5:
    case 6:
        return 84;
    case 7:
    case 8:
        return 364;
    default:
        return 0;
    }
}

// Code 3 from 29 March gives 1 March, and code 4 from 1 March gives 29 March. A code without a
// step returns the week unchanged.
vb::Date Stepped(vb::Date week, std::int16_t kind) {
    const int days = Step_Days(kind);
    return vb::DateAdd("d", kind % 2 == 1 ? -days : days, week);
}

// The bound checks compare dates as this text, so they depend on its order being date order.
std::string Sort_Text(vb::Date date) { return modGeneral::Format_Sort_Date(vb::Variant(date)); }

// Drops the time of day, since a week is identified by its calendar day.
vb::Date From_Date_Time(const QDateTime& when) {
    const QDate d = when.date();
    return vb::DateSerial(d.year(), d.month(), d.day());
}

}  // namespace

// ---- the lock ----

void frmTimesheet::Show_Target_Locked() { vb::MsgBox(TS_Messages::kTarget_Locked, vb::vbExclamation); }

// Moves this window's lock to the given week and returns false, after a message, when it can't.
// m_lngLockedTimesheetID records the lock held separately from m_lngTimesheetID, which
// Move_Timesheet has already set to the target when it calls this.
bool frmTimesheet::Take_Week(long id) {
    clsTS_Grid_Manager& grid = *session_.TSGridManager;
    if (id != 0 && grid.Timesheet_Lock_Try(id, session_.UserId)) {
        // When the week is the one already held there is nothing to release; without the second
        // test the lock just confirmed would be given up.
        if (m_lngLockedTimesheetID != 0 && m_lngLockedTimesheetID != id)
            grid.Timesheet_Lock_Status_Set(m_lngLockedTimesheetID, session_.UserId, false);
        m_lngLockedTimesheetID = id;
        return true;
    }
    // Never a week under id 0: the look-up found no week of that date.
    if (id != 0 && grid.Is_Timesheet_Locked(id, session_.UserId)) Show_Target_Locked();
    else vb::MsgBox(std::string(timesheet_errors::kTimesheetGoneText), vb::vbExclamation);
    return false;
}

// ---- the target week ----

std::int16_t frmTimesheet::Movement_Code(bool next) const {
    // Code 0 means that no period is chosen, and the callers then skip both the lock check and the
    // move.
    if (!imgcboMoveOptions_->Has_Selection()) return 0;
    const QString key = imgcboMoveOptions_->SelectedItem().Key;
    const char* const keys[] = {"Weekly", "Monthly", "Quarterly", "Annually"};
    // The order of the keys fixes the codes: "Monthly" is i = 1, giving 2 * 1 + 1 = 3 for previous
    // and 2 * 1 + 2 = 4 for next. Step_Days and the switch in Move_Timesheet rely on the same
    // numbering.
    for (int i = 0; i < 4; ++i)
        if (key == QLatin1String(keys[i])) return static_cast<std::int16_t>(2 * i + (next ? 2 : 1));
    return 0;
}

// Works out the target without moving the window. An unknown code or a failed look-up returns the
// current week's date.
vb::Date frmTimesheet::Get_Next_Timesheet_Date(std::int16_t kind) {
    vb::Date target = m_dtmTimesheet_Date;
    Client_Trap(".frmTimesheet.Get_Next_Timesheet_Date", [&] {
        clsTS_Grid_Manager& grid = *session_.TSGridManager;
        if (kind >= 1 && kind <= 8) target = Stepped(m_dtmTimesheet_Date, kind);
        else if (kind == 9) target = grid.DW_Get_TimeSheetDate_From_TimeSheetId(grid.DW_Get_Latest_TimesheetID(session_.ResourceID));
        else if (kind == 10) target = grid.DW_Get_First_Week(session_.ResourceID);
    });
    return target;
}

// An early look, so that the user hears of a lock before pending changes are applied. It takes no
// lock itself; Take_Week still decides when the move happens. A date without a week, such as one
// that a weekly move would create, counts as not locked.
bool frmTimesheet::Check_Next_Timesheet_Lock_Status(std::int16_t kind) {
    bool locked = false;
    Client_Trap(".frmTimesheet.Check_Next_Timesheet_Lock_Status", [&] {
        clsTS_Grid_Manager& grid = *session_.TSGridManager;
        const long id = grid.DW_Get_TimeSheetId_From_TimeSheetDate(Get_Next_Timesheet_Date(kind), session_.ResourceID);
        if (id != 0 && grid.Is_Timesheet_Locked(id, session_.UserId)) {
            Show_Target_Locked();
            locked = true;
        }
    });
    return locked;
}

// False does not cancel the move: the window's date and id are set to the first week, and
// Move_Timesheet goes on to lock and open that one. A 364 day step back from the third week
// therefore ends on the first week.
bool frmTimesheet::Check_Earliest_Timesheet(vb::Date target) {
    clsTS_Grid_Manager& grid = *session_.TSGridManager;
    const vb::Date first = grid.DW_Get_First_Week(session_.ResourceID);
    if (Sort_Text(target) >= Sort_Text(first)) return true;
    vb::MsgBox(TS_Messages::kEarliest, vb::vbExclamation);
    m_dtmTimesheet_Date = first;
    m_lngTimesheetID = grid.DW_Get_TimeSheetId_From_TimeSheetDate(first, session_.ResourceID);
    return false;
}

// The counterpart for forward steps: a target past the last week is replaced by the latest
// timesheet, while a target equal to the last week passes.
bool frmTimesheet::Check_Latest_Timesheet(vb::Date target) {
    clsTS_Grid_Manager& grid = *session_.TSGridManager;
    if (Sort_Text(target) <= Sort_Text(grid.DW_Get_Last_Week(session_.ResourceID))) return true;
    vb::MsgBox(TS_Messages::kLatest, vb::vbExclamation);
    m_lngTimesheetID = grid.DW_Get_Latest_TimesheetID(session_.ResourceID);
    m_dtmTimesheet_Date = grid.DW_Get_TimeSheetDate_From_TimeSheetId(m_lngTimesheetID);
    return false;
}

// ---- the move ----

bool frmTimesheet::Move_Timesheet(std::int16_t kind) {
    bool moved = false;
    // The switch below overwrites both members before the lock is known to be granted, so the old
    // values are kept for a refusal.
    const long old_id = m_lngTimesheetID;
    const vb::Date old_date = m_dtmTimesheet_Date;
    Client_Trap(".frmTimesheet.Move_Timesheet", [&] {
        ui::Hourglass hourglass;
        clsTS_Grid_Manager& grid = *session_.TSGridManager;
        const long resource = session_.ResourceID;
        // Sets date and id together so that they name the same week. The id is 0 when no week has
        // that date, and Take_Week then refuses it.
        auto open_dated = [&](vb::Date week) {
            m_dtmTimesheet_Date = week;
            m_lngTimesheetID = grid.DW_Get_TimeSheetId_From_TimeSheetDate(week, resource);
        };
        switch (kind) {
        case 1:
        case 3:
        case 5:
        case 7: {
            const vb::Date target = Stepped(old_date, kind);
            if (Check_Earliest_Timesheet(target)) open_dated(target);
            break;
        }
        case 2: {
            const vb::Date target = Stepped(old_date, kind);
            // A weekly step is the one movement that can create a week. The date is read back
            // after the creation, so the window opens the week the services now report as last,
            // not the computed target. A read-only window leaves here, and nothing is created.
            if (Sort_Text(target) > Sort_Text(grid.DW_Get_Last_Week(resource))) {
                if (ReadOnly()) return;
                grid.DW_Create_Timesheet(resource);
                open_dated(grid.DW_Get_Last_Week(resource));
            } else {
                open_dated(target);
            }
            break;
        }
        case 4:
        case 6:
        case 8: {
            // Longer steps forward create nothing; they stop at the latest week.
            const vb::Date target = Stepped(old_date, kind);
            if (Check_Latest_Timesheet(target)) open_dated(target);
            break;
        }
        case 9:
            // Here the id comes first and the date is derived from it, the reverse of open_dated.
            m_lngTimesheetID = grid.DW_Get_Latest_TimesheetID(resource);
            m_dtmTimesheet_Date = grid.DW_Get_TimeSheetDate_From_TimeSheetId(m_lngTimesheetID);
            break;
        case 10:
            open_dated(grid.DW_Get_First_Week(resource));
            break;
        default:
            // Leaves the lambda, not the method, so the restore below still runs.
            return;
        }
        // The grid is rebuilt after the lock is granted, so a refusal leaves the rows on screen
        // untouched.
        if (!Take_Week(m_lngTimesheetID)) return;
        Build_Timesheet_Grid(old_id);
        moved = true;
    });
    // Refused or failed: the window stays on its week.
    if (!moved) {
        m_lngTimesheetID = old_id;
        m_dtmTimesheet_Date = old_date;
    }
    return moved;
}

// On success m_blnLoading stays set, so a caller that gets true must finish with End_Ts_Move even
// if the move itself is refused. On false the flag is already cleared and End_Ts_Move must not be
// needed.
bool frmTimesheet::Start_Ts_Move() {
    bool ok = false;
    Client_Trap(".frmTimesheet.Start_Ts_Move", [&] {
        if (Check_Timesheet() && !Continue_With_Move()) return;
        m_blnLoading = true;
        if (Updates()) {
            // The checks of a save first: a move stores nothing they refuse.
            if (Display_TaskComplete_Validation() || Display_Budget_Validation() || !m_Save_Grid_Entries()) {
                // Reached when either validation reports a problem, in which case the save is not
                // attempted, or when the save itself is refused.
                m_blnApplyFailed = true;
                return;
            }
        }
        ok = true;
    });
    if (!ok) m_blnLoading = false;
    return ok;
}

bool frmTimesheet::Continue_With_Move() {
    bool proceed = false;
    Client_Trap(".frmTimesheet.Continue_With_Move", [&] {
        // The second button, No, is the default, so pressing Enter keeps the user on the week.
        proceed = vb::MsgBox(TS_Messages::kWarning, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                             TS_Messages::kWarning_Title) == vb::vbYes;
    });
    if (!proceed) m_blnLoading = false;
    return proceed;
}

// Also runs after a refused move, so it works on whichever week the members now name. The cursor
// is placed before Update_Screen because the cell texts passed to it are read from the current
// line.
void frmTimesheet::End_Ts_Move() {
    Client_Trap(".frmTimesheet.End_Ts_Move", [&] {
        m_blnLoading = false;
        Move_Cursor_To_Default_Row();
        Move_Cursor_To_Default_Column();
        Update_Screen(Cell_Text("ProjectID"), Cell_Text("PhaseID"), Cell_Text("TaskID"), Cell_Text("OverTime"));
        Update_Timesheet_Total_Grids();
        clsRVServices().Resource_Save_Last_Timesheet(session_.UserId, session_.ResourceID, m_lngTimesheetID,
                                                     m_dtmTimesheet_Date);
        // Lets queued events, repaints among them, run before control returns to the caller.
        QApplication::processEvents();
    });
}

void frmTimesheet::Move_Previous() {
    Client_Trap(".frmTimesheet.Move_Previous", [&] { Move_By_Period(false); });
}

void frmTimesheet::Move_Next() {
    Client_Trap(".frmTimesheet.Move_Next", [&] { Move_By_Period(true); });
}

void frmTimesheet::Move_By_Period(bool next) {
    if (!Start_Ts_Move()) return;
    // With code 0 there is no move, but End_Ts_Move must still clear the loading flag.
    if (const std::int16_t code = Movement_Code(next)) Move_Timesheet(code);
    End_Ts_Move();
}

void frmTimesheet::Move_First() {
    Client_Trap(".frmTimesheet.Move_First", [&] {
        if (!Start_Ts_Move()) return;
        // The result can be ignored, because a refused move has already put the old week back.
        Move_Timesheet(10);
        End_Ts_Move();
    });
}

void frmTimesheet::Move_Last() {
    Client_Trap(".frmTimesheet.Move_Last", [&] {
        if (!Start_Ts_Move()) return;
        Move_Timesheet(9);
        End_Ts_Move();
    });
}

// ---- the buttons ----

bool frmTimesheet::Apply_Pending() {
    // Having nothing to save counts as success. Otherwise cmdApply_Click reports its outcome
    // through m_blnApplyFailed.
    if (!Updates()) return true;
    cmdApply_Click();
    return !m_blnApplyFailed;
}

// The lock check comes before the save, so a target locked by another user stops the button with
// the edits still pending.
void frmTimesheet::Period_Button(bool next) {
    Last_Movement(next ? QStringLiteral("Next") : QStringLiteral("Previous"));
    const std::int16_t code = Movement_Code(next);
    if (code != 0 && Check_Next_Timesheet_Lock_Status(code)) return;
    if (!Apply_Pending()) return;
    if (next) Move_Next();
    else Move_Previous();
}

void frmTimesheet::cmdPrevious_Click() {
    Client_Trap(".frmTimesheet.cmdPrevious_Click", [&] { Period_Button(false); });
}

void frmTimesheet::cmdNext_Click() {
    Client_Trap(".frmTimesheet.cmdNext_Click", [&] {
        const vb::Date last = session_.TSGridManager->DW_Get_Last_Week(session_.ResourceID);
        // Next on the last week could create a week, which a read-only window must not do, so it
        // stops before anything else runs.
        if (Sort_Text(m_dtmTimesheet_Date) == Sort_Text(last) && ReadOnly()) return;
        Period_Button(true);
    });
}

void frmTimesheet::cmdLast_Click() {
    Client_Trap(".frmTimesheet.cmdLast_Click", [&] {
        Last_Movement(QStringLiteral("Last"));
        const vb::Date last = session_.TSGridManager->DW_Get_Last_Week(session_.ResourceID);
        if (Sort_Text(m_dtmTimesheet_Date) >= Sort_Text(last)) {
            vb::MsgBox(TS_Messages::kAlready_Last, vb::vbExclamation);
            return;
        }
        // The order of the two tests matters: the apply runs when the target is not reported as
        // locked.
        if (Check_Next_Timesheet_Lock_Status(9) || !Apply_Pending()) return;
        Move_Last();
    });
}

void frmTimesheet::cmdFirst_Click() {
    Client_Trap(".frmTimesheet.cmdFirst_Click", [&] {
        const vb::Date first = session_.TSGridManager->DW_Get_First_Week(session_.ResourceID);
        if (Sort_Text(m_dtmTimesheet_Date) <= Sort_Text(first)) {
            vb::MsgBox(TS_Messages::kAlready_First, vb::vbExclamation);
            return;
        }
        if (Check_Next_Timesheet_Lock_Status(10) || !Apply_Pending()) return;
        Move_First();
    });
}

// The earlier weeks' list is a window of its own, made by the catalogue
// and driven by its properties; until it is there the button says so.
void frmTimesheet::cmdPreviousTSList_Click() {
    Client_Trap(".frmTimesheet.cmdPreviousTSList_Click", [&] {
        const long old_id = m_lngTimesheetID;
        std::unique_ptr<ui::Form> list =
            session_.Create_Window ? session_.Create_Window("frmPreviousTimesheets") : std::unique_ptr<ui::Form>();
        if (!list) {
            Window_Catalog::Not_Available(QStringLiteral("Previous Timesheets"));
            return;
        }
        // Unloads the list on every way out, early returns and exceptions included. It is declared
        // after the owning pointer and so is destroyed first, while the form still exists.
        struct Unload_List {
            ui::Form& list;
            ~Unload_List() { list.Unload(); }
        } unload{*list};
        Window_Catalog::Set_Property(*list, "ResourceID", QVariant::fromValue(static_cast<int>(session_.ResourceID)));
        Window_Catalog::Set_Property(*list, "FromDate", Timesheet_Date_Time());
        list->Show_Modal();
        // Pending changes are applied after the user has chosen, so cancelling the list saves
        // nothing. The form stays loaded because the choice is read from its properties.
        if (list->property("UserCanceled").toBool() || !Apply_Pending()) return;
        const long chosen = list->property("SelectedTimesheetID").toInt();
        const vb::Date week = From_Date_Time(list->property("SelectedWeek").toDateTime());
        if (session_.TSGridManager->Is_Timesheet_Locked(chosen, session_.UserId)) {
            Show_Target_Locked();
            return;
        }
        // The members change after the lock is granted, so unlike Move_Timesheet a refusal has
        // nothing to restore.
        if (!Take_Week(chosen)) return;
        m_dtmTimesheet_Date = week;
        m_lngTimesheetID = chosen;
        Build_Timesheet_Grid(old_id);
        End_Ts_Move();
    });
}

// The timesheet window's life: opening the default week under the edit
// lock (or the latest week when another user holds it), activation, the
// close question, unloading, OK, Apply and Cancel, and the commands the
// main window gives it.
//
// Apply reports a stopped save through m_blnApplyFailed, which is cleared
// only once a save has committed: a save the database refused leaves the
// flag set and the edits on screen, so OK, closing, moves and Submit stop.
#include <QPushButton>

#include "Client_Trap.h"
#include "TS_Messages.h"
#include "Window_Catalog.h"
#include "frmTimesheet.h"
#include "modGeneral.h"
#include "services/masterdata/clsRVServices.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "ui/DataGrid.h"
#include "ui/Screen.h"
#include "ui/ToolBar.h"
#include "vb/MsgBox.h"

namespace {

// The main window's ways into the window and the lock release: off while
// the window is open, so it is never opened twice and no lock is released
// by hand under it.
const char* const kOpening_Items[] = {"mnuAdminReleaseTimesheets", "mnuFileOpenTimesheet", "TimesheetOpenDefault"};
const char* const kLine_Items[] = {"mnuAddProject",    "mnuEditProject", "mnuRemoveProject", "mnuRevertToSaved",
                                   "mnuCopyPrevious", "mnuFavouriteTasks"};

}  // namespace

void frmTimesheet::Connect_Buttons() {
    connect(cmdOK_, &QPushButton::clicked, this, &frmTimesheet::cmdOK_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmTimesheet::cmdApply_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmTimesheet::cmdCancel_Click);
    connect(cmdSubmit_, &QPushButton::clicked, this, &frmTimesheet::cmdSubmit_Click);
    connect(cmdFirst_, &QPushButton::clicked, this, &frmTimesheet::cmdFirst_Click);
    connect(cmdPrevious_, &QPushButton::clicked, this, &frmTimesheet::cmdPrevious_Click);
    connect(cmdNext_, &QPushButton::clicked, this, &frmTimesheet::cmdNext_Click);
    connect(cmdLast_, &QPushButton::clicked, this, &frmTimesheet::cmdLast_Click);
    connect(cmdPreviousTSList_, &QPushButton::clicked, this, &frmTimesheet::cmdPreviousTSList_Click);
    Connect_Tools();
    Cancel_Button(cmdCancel_);
}

// ---- load, activation, closing ----

void frmTimesheet::Form_Load() {
    Client_Trap(".frmTimesheet.Form_Load", [&] {
        ui::Hourglass hourglass;
        if (session_.Menu_Enabled)
            for (const char* item : kOpening_Items) session_.Menu_Enabled(QLatin1String(item), false);
        Setup_Form();
        session_.TSGridManager->DW_Clear_ReportTimesheetData_Table(static_cast<std::int16_t>(session_.UserId));
        m_blnUpdatingTotals = true;
        Open_Default_Week();
        if (!Loaded()) return;
        m_blnLoading = true;
        Display_Timesheet();
        m_blnLoading = false;
        m_blnUpdatingTotals = false;
        Updates(false);
        Update_Timesheet_Total_Grids();
        Updates(false);
    });
}

void frmTimesheet::Open_Default_Week() {
    clsTS_Grid_Manager& grid = *session_.TSGridManager;
    const long resource = session_.ResourceID;
    long id = 0;
    vb::Date date;
    clsRVServices().Resource_Get_Last_Timesheet(session_.UserId, resource, id, date);
    if (id == 0) {
        grid.DW_Create_Timesheet(resource);
        date = grid.DW_Get_First_Week(resource);
        id = grid.DW_Get_TimeSheetId_From_TimeSheetDate(date, resource);
    }
    m_lngTimesheetID = id;
    m_dtmTimesheet_Date = date;
    // The check and the taking are one conditional update: of two desktops
    // opening the week at once, one gets it.
    if (id != 0 && grid.Timesheet_Lock_Try(id, session_.UserId)) {
        m_lngLockedTimesheetID = id;
        Build_Timesheet_Grid(id);
        End_Ts_Move();
        return;
    }
    if (id != 0 && grid.Is_Timesheet_Locked(id, session_.UserId))
        vb::MsgBox(TS_Messages::kDefault_Locked, vb::vbExclamation);
    Move_Last();
    // The latest week is held too: the window has nothing it may show.
    if (m_lngLockedTimesheetID == 0) Unload();
}

void frmTimesheet::Form_Activate() {
    Move_Cursor_To_Default_Column();
    Move_Cursor_To_Default_Row();
}

void frmTimesheet::Form_QueryUnload(int& Cancel, int UnloadMode) {
    Client_Trap(".frmTimesheet.Form_QueryUnload", [&] {
        if (UnloadMode != ui::vbFormControlMenu && UnloadMode != ui::vbFormMDIForm) return;
        if (!Updates()) return;
        switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbYes:
            cmdApply_Click();
            if (m_blnApplyFailed) Cancel = 1;
            break;
        case vb::vbNo:
            break;
        default:
            Cancel = 1;
        }
    });
}

void frmTimesheet::Form_Unload(int& /*Cancel*/) {
    Client_Trap(".frmTimesheet.Form_Unload", [&] {
        if (session_.Menu_Enabled) {
            for (const char* item : kOpening_Items) session_.Menu_Enabled(QLatin1String(item), true);
            for (const char* item : kLine_Items) session_.Menu_Enabled(QLatin1String(item), false);
        }
        session_.TSGridManager->DW_Clear_Down_Timesheet_Report_Data();
        Release_Week();
        m_objConnection.reset();
    });
}

void frmTimesheet::Release_Week() {
    if (m_lngLockedTimesheetID == 0) return;
    session_.TSGridManager->Timesheet_Lock_Status_Set(m_lngLockedTimesheetID, 0, false);
    m_lngLockedTimesheetID = 0;
}

// ---- OK, Apply, Cancel ----

void frmTimesheet::cmdOK_Click() {
    Client_Trap(".frmTimesheet.cmdOK_Click", [&] {
        if (Apply_Pending()) Unload();
    });
}

void frmTimesheet::cmdCancel_Click() {
    Client_Trap(".frmTimesheet.cmdCancel_Click", [&] {
        if (Updates()) {
            switch (modGeneral::Ask_Save_Changes(false)) {
            case vb::vbYes:
                cmdApply_Click();
                if (m_blnApplyFailed) return;
                break;
            case vb::vbNo:
                break;
            default:
                Default_Cell();
                return;
            }
        }
        Unload();
    });
}

bool frmTimesheet::Apply_Enabled() const { return cmdApply_->isEnabled(); }

void frmTimesheet::cmdApply_Click() {
    if (ReadOnly()) return;
    auto stop = [&] {
        Default_Cell();
        m_blnApplyFailed = true;
    };
    const bool trapped = !Client_Trap(".frmTimesheet.cmdApply_Click", [&] {
        ui::Hourglass hourglass;
        if (Display_TaskComplete_Validation() || Display_Budget_Validation()) {
            stop();
            return;
        }
        m_blnApplyCancelled = false;
        if (Updates()) {
            if (Check_Timesheet()) {
                if (!Continue_With_Move()) {
                    m_blnApplyCancelled = true;
                    cmdApply_->setEnabled(true);
                    stop();
                    return;
                }
                Remove_Blank_Projects();
            }
            if (Updates() && !m_Save_Grid_Entries()) {
                stop();
                return;
            }
        }
        session_.TSBudgetManager->Budgets_TS_Cm_Values(session_.ResourceID, m_dtmTimesheet_Date,
                                                      vb::DateAdd("d", 7, m_dtmTimesheet_Date));
        Default_Cell();
        Update_Project_Buttons();
        Updates(false);
        m_blnApplyFailed = false;
        cmdSubmit_->setEnabled(TS_Week::Editable_State(m_lngTimesheetStatus) && Find_Num_Valid_Rows_In_Grid() >= 1);
    });
    // A failure before the save counts as a stopped save, never as done.
    if (trapped) m_blnApplyFailed = true;
}

void frmTimesheet::Default_Cell() {
    Move_Cursor_To_Default_Row();
    Move_Cursor_To_Default_Column();
}

// ---- the main window's commands ----

// The line tools are frmTimesheet_Tools.cpp's, adding and editing frmTimesheet_Lines.cpp's.

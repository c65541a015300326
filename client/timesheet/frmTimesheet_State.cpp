// The timesheet window's state display: the week's state in the caption,
// what may be edited in it, the line buttons and the current line's
// indicators, and the ReadOnly and Updates properties.
#include <QPalette>
#include <QPushButton>

#include "Client_Trap.h"
#include "frmTimesheet.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/masterdata/clsTask.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "ui/CheckBox.h"
#include "ui/DataGrid.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/ToolBar.h"
#include "vb/Convert.h"

namespace {

// The toolbar keys and the menu names below are switched together by Set_Editing_Controls.
// EditProject is in neither list, because it depends on the current line and not on the lock.
const char* const kLine_Tools[] = {"AddProject", "RemoveProject", "RevertToSaved", "GetLastTasks", "GetFavourites"};
const char* const kLine_Menus[] = {"mnuAddProject", "mnuRemoveProject", "mnuRevertToSaved", "mnuCopyPrevious",
                                   "mnuFavouriteTasks"};

}  // namespace

// Setting true also marks the week as submitted, which Update_Project_Buttons tests. The caption
// suffix and the grid's button-coloured background are applied for true alone.
void frmTimesheet::ReadOnly(bool value) {
    m_blnReadOnly = value;
    m_blnSubmitted = value;
    Set_Editing_Controls(value);
    if (value) {
        Caption(Caption() + QStringLiteral(" (Read Only)"));
        QPalette palette = ssdTimesheet_->palette();
        palette.setColor(QPalette::Base, QPalette().color(QPalette::Button));
        ssdTimesheet_->setPalette(palette);
    }
}

// A read-only window ignores the call. In a state that can't be edited the flag is forced to
// false, so Updates(true) there leaves nothing pending and Apply disabled. The state tested is the
// one last read by Refresh_Timesheet_Status.
void frmTimesheet::Updates(bool value) {
    if (ReadOnly()) return;
    if (!TS_Week::Editable_State(m_lngTimesheetStatus)) {
        m_blnUpdates = false;
        cmdApply_->setEnabled(false);
        return;
    }
    m_blnUpdates = value;
    cmdApply_->setEnabled(value);
}

void frmTimesheet::Update_Screen(const QString& project_id, const QString& phase_id, const QString& task_id,
                                 const QString& overtime) {
    Client_Trap(".frmTimesheet.Update_Screen", [&] {
        Label_Timesheet();
        // Without a project there is no task to ask about; Update_Project_Buttons clears the
        // indicators for a blank line.
        if (!project_id.trimmed().isEmpty()) {
            auto task = std::make_shared<clsTask>();
            task->ProjectID = vb::CLng(vb::Variant(project_id.toStdString()));
            task->PhaseID = vb::CLng(vb::Variant(phase_id.toStdString()));
            task->TaskID = vb::CLng(vb::Variant(task_id.toStdString()));
            Update_OverTime_Indicator(overtime);
            m_Set_Expenses_Indicator(task);
            Update_TaskComplete_Indicator(task->TaskID);
        }
        // The order matters: the caption step uses the state refreshed here and may change
        // m_blnSubmitted, which Set_Editing_Controls then takes. Update_Project_Buttons comes last
        // because it turns RemoveProject off again on a blank line after the whole group was
        // enabled.
        Refresh_Timesheet_Status();
        Set_Status_Add_Remove_Projects();
        if (!ReadOnly()) {
            Set_Editing_Controls(m_blnSubmitted);
            Update_Project_Buttons();
        }
    });
}

void frmTimesheet::m_Set_Expenses_Indicator(const std::shared_ptr<clsTask>& task) {
    try {
        chkExpenses_->Value(session_.TSGridManager->Do_Expenses_Exist(task) ? ui::vbChecked : ui::vbUnchecked);
    } catch (...) {
        // The indicator is only a hint: a failure leaves it as it was.
    }
}

// Looks the state up by date and resource, not by id, so m_dtmTimesheet_Date must already be that
// of the week shown.
void frmTimesheet::Refresh_Timesheet_Status() {
    m_lngTimesheetStatus = session_.TSGridManager->Admin_Timesheet_Status_Get(m_dtmTimesheet_Date, session_.ResourceID);
}

void frmTimesheet::Set_Status_Add_Remove_Projects() {
    Client_Trap(".frmTimesheet.Set_Status_Add_Remove_Projects", [&] {
        const long state = m_lngTimesheetStatus;
        QString signoff;
        // States 1 to 4 look up a sign-off name and state 6 a rejector; in other states both stay
        // empty. The rejector also stays unset when no user is returned.
        if (state >= 1 && state <= 4)
            signoff = QString::fromStdString(
                session_.TSGeneralManager->Name_Of_Current_Signoff_Get(session_.ResourceID, static_cast<TimesheetStatus>(state)));
        std::optional<QString> rejector;
        if (state == 6) {
            if (const std::shared_ptr<clsUser> user = session_.TimeSheetNew->Get_TimeSheet_Rejector(m_lngTimesheetID))
                rejector = QString::fromStdString(user->ForeName + " " + user->Surname);
        }
        const QString resource = QString::fromStdString(session_.SystemManager->Get_ResourceName_From_ResourceID(session_.ResourceID));
        const TS_Week::Status status = TS_Week::Status_Caption(m_dtmTimesheet_Date, resource, state, signoff, rejector, ReadOnly());
        Caption(status.Caption);
        // Submitted is optional: when the status gives no answer, the flag keeps its value.
        if (status.Submitted) m_blnSubmitted = *status.Submitted;
        // Submit needs at least one valid row. In a locked or read-only week the button is left to
        // Set_Editing_Controls.
        if (TS_Week::Editable_State(state) && !ReadOnly()) cmdSubmit_->setEnabled(Find_Num_Valid_Rows_In_Grid() >= 1);
    });
}

// Unlocking is not the mirror of locking. True switches notes, Submit and Apply off, but false
// does not switch them on, because Submit depends on the rows and Apply on pending changes. The
// line tools and menus follow the value both ways.
void frmTimesheet::Set_Editing_Controls(bool locked) {
    if (locked) {
        Notes_Editable(false);
        cmdSubmit_->setEnabled(false);
        cmdApply_->setEnabled(false);
    }
    Enable_Toolbar_Buttons(locked);
    // The menu callback is optional, so it is tested before use.
    if (session_.Menu_Enabled)
        for (const char* item : kLine_Menus) session_.Menu_Enabled(QLatin1String(item), !locked);
}

void frmTimesheet::Update_Project_Buttons() {
    Client_Trap(".frmTimesheet.Update_Project_Buttons", [&] {
        if (!ReadOnly() && !m_blnSubmitted) {
            // On a blank line there is nothing to remove or annotate, and ticks left from the
            // previous line would mislead.
            const bool blank = Cell_Text("Project").trimmed().isEmpty();
            tlbToolbar_->Button(QStringLiteral("RemoveProject")).setEnabled(!blank);
            if (session_.Menu_Enabled) session_.Menu_Enabled(QStringLiteral("mnuRemoveProject"), !blank);
            if (blank) {
                for (ui::CheckBox* indicator : {chkOvertime_, chkExpenses_, chkTaskComplete_}) indicator->Value(ui::vbUnchecked);
                Notes_Editable(false);
            }
        }
        const bool line = Current_Row_Has_Line();
        tlbToolbar_->Button(QStringLiteral("EditProject")).setEnabled(line);
        if (session_.Menu_Enabled) session_.Menu_Enabled(QStringLiteral("mnuEditProject"), line);
    });
}

// Case and outer spaces don't matter: " y" ticks the box, while "N" or an empty text clears it.
void frmTimesheet::Update_OverTime_Indicator(const QString& overtime) {
    Client_Trap(".frmTimesheet.Update_OverTime_Indicator",
                [&] { chkOvertime_->Value(overtime.trimmed().toUpper() == QLatin1String("Y") ? ui::vbChecked : ui::vbUnchecked); });
}

// Has no trap of its own, so a failure ends the remaining steps of Update_Screen.
void frmTimesheet::Update_TaskComplete_Indicator(long task_id) {
    chkTaskComplete_->Value(session_.SystemManager->Task_Complete(task_id) ? ui::vbChecked : ui::vbUnchecked);
}

void frmTimesheet::Enable_Toolbar_Buttons(bool LinesLocked) {
    for (const char* key : kLine_Tools) tlbToolbar_->Button(QLatin1String(key)).setEnabled(!LinesLocked);
}

// The row is tested first, so the cell text is not read when the grid has no current row.
bool frmTimesheet::Current_Cell_Has_Time() { return ssdTimesheet_->Row() >= 0 && !ssdTimesheet_->Text().isEmpty(); }

bool frmTimesheet::Current_Row_Has_Line() { return !Cell_Text("ProjectID").isEmpty(); }

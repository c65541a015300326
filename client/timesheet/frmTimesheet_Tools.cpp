// The timesheet window's line tools: removing a line, lines copied from
// earlier weeks and from the favourites, the sort by a heading, the totals
// column switched between the week and the totals to date, the toolbar,
// and the two prints (the print window, and the week printed through the
// read-only viewer).
#include <QDate>
#include <QMetaObject>
#include <QPushButton>

#include "Client_Trap.h"
#include "Timesheet_Viewer.h"
#include "Window_Catalog.h"
#include "frmFavourites.h"
#include "frmPreviousTasks.h"
#include "frmTaskSelection.h"
#include "frmTimesheet.h"
#include "services/core/clsSystemOptions.h"
#include "ui/App.h"
#include "ui/DataGrid.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/ToolBar.h"
#include "vb/MsgBox.h"

namespace {

// The sort keys a heading toggles; any other column leaves the key.
const char* const kSort_Columns[] = {"Client", "Project", "ProjectDesc", "Phase", "Task", "Description"};

}  // namespace

// Ties the window's buttons, toolbar keys and grid headings to handlers that work on the week
// grid. Both pickers take the same path: ticked list items go one by one through Insert_Into_Grid,
// and After_Lines_Added then places the cursor. Sorting and switching the totals put pending
// changes through cmdApply_Click first and stop when m_blnApplyFailed is set. m_blnUpdatingTotals
// and m_blnLoading are raised around changes the code itself makes to the grid and must be lowered
// afterwards. The handlers run their bodies inside Client_Trap, so a return within one leaves only
// the lambda.
void frmTimesheet::Connect_Tools() {
    connect(tlbToolbar_, &ui::ToolBar::ButtonClick, this, &frmTimesheet::tlbToolbar_ButtonClick);
    connect(cmdView_, &QPushButton::clicked, this, &frmTimesheet::cmdView_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmTimesheet::cmdPrint_Click);
    connect(&ssdTimesheet_->Events(), &ui::Grid_Events::HeadClick, this, &frmTimesheet::ssdTimesheet_HeadClick);
}

// Works on the row under the cursor. The column is read before the question and set again after
// either answer, so the user ends in the column they started from.
void frmTimesheet::Remove_Project_From_Grid() {
    Client_Trap(".frmTimesheet.Remove_Project", [&] {
        const int col = ssdTimesheet_->Col();
        const QString project = Cell_Text("Project");
        const int answer = vb::MsgBox("Are you sure you want to remove project " + project.toStdString() + "?",
                                      vb::vbYesNo | vb::vbExclamation, ui::App::Title().toStdString());
        if (answer == vb::vbYes) {
            // Marks the week as changed, so the removal counts as a pending change: a later
            // heading click sees Updates() and saves before it rebuilds the grid.
            Updates(true);
            const int row = Current_Timesheet_Row_Number();
            // The cells' records leave with the row.
            Week().Remove_Row(row);
            // Must stay in step with the rows removed from the model: Submit_Timesheet reads zero
            // here as a week without lines and asks for confirmation.
            --m_intNumRows;
            m_blnUpdatingTotals = true;
            Update_Timesheet_Total_Grids();
            m_blnUpdatingTotals = false;
            TS_Week::Add_Blank_Row(Week());
            // The cursor moves to the line above, but not past the top: removing row 3 selects row
            // 2, and removing row 0 stays on row 0.
            ssdTimesheet_->Row(row > 0 ? row - 1 : 0);
            ssdTimesheet_->setFocus();
            ssdTimesheet_->Col(col);
        } else {
            ssdTimesheet_->Col(0);
            ssdTimesheet_->Col(col);
        }
        // Runs after both answers. Submitting needs an editable status and at least one valid row,
        // so removing the last valid line turns the button off.
        cmdSubmit_->setEnabled(TS_Week::Editable_State(m_lngTimesheetStatus) && Find_Num_Valid_Rows_In_Grid() >= 1);
    });
}

// Shows the picker modally, then reads the ticks from its list while the form still exists. The
// item's Tag, not its position in the list, is the key that GetDataRow looks a line up by.
void frmTimesheet::GetPreviousTasks() {
    Client_Trap(".frmTimesheet.GetPreviousTasks", [&] {
        frmPreviousTasks list;
        list.SetParams(session_.ResourceID, m_dtmTimesheet_Date, session_.ResourceGroupID);
        list.Show_Modal();
        if (!list.UserCanceled()) {
            ui::ListItems& items = list.lvwTasks().ListItems();
            // The list items count from 1, so the loop runs up to and including Count().
            for (int i = 1; i <= items.Count(); ++i) {
                if (!items.Item(i).Checked()) continue;
                // Declared inside the loop so that each ticked item starts from zeros and empty
                // names, with nothing carried over from the line before.
                long client = 0, project = 0, phase = 0, task = 0;
                QString client_name, project_name, project_desc, phase_name, task_name, description;
                bool overtime = false;
                list.GetDataRow(items.Item(i).Tag().toLong(), client, project, phase, task, client_name, project_name,
                                project_desc, phase_name, task_name, description, overtime);
                Insert_Into_Grid(client, project, phase, task, client_name, project_name, project_desc, phase_name,
                                 task_name, description, overtime);
            }
            // Runs once after the loop, and also when the user accepted the list without ticking
            // anything.
            After_Lines_Added();
        }
        // Reached after accepting and cancelling alike, and only once the ticked rows have been
        // read.
        list.Unload();
    });
}

// Follows the steps of GetPreviousTasks, but each ticked item yields a favourite object instead of
// a row of separate values.
void frmTimesheet::GetFavourites() {
    Client_Trap(".frmTimesheet.GetFavourites", [&] {
        // The entry dialog picks a favourite for the favourites alone: it
        // is given no timesheet window to add lines to.
        frmFavourites favourites([this](const std::string& name) -> std::unique_ptr<ui::Form> {
            if (name == "frmTaskSelection") return std::make_unique<frmTaskSelection>(session_, nullptr);
            // Other window names go to the session's factory. A session without one gives a null
            // pointer instead of calling an empty std::function, which would throw.
            return session_.Create_Window ? session_.Create_Window(name) : nullptr;
        });
        favourites.SetParams(session_.ResourceID, session_.ResourceGroupID);
        favourites.Show_Modal();
        if (!favourites.UserCanceled()) {
            // Without system options the standard display is assumed, and the project description
            // is then passed on empty.
            const bool extended = session_.SystemOptions && session_.SystemOptions->DisplayOption == 1;
            ui::ListItems& items = favourites.lvwTasks().ListItems();
            for (int i = 1; i <= items.Count(); ++i) {
                if (!items.Item(i).Checked()) continue;
                const std::shared_ptr<clsFavouriteTask> f = favourites.GetFavTask(items.Item(i).Tag().toLong());
                // A line from a favourite starts with an empty description and as standard time,
                // whereas GetPreviousTasks passes both values on from the earlier line.
                Insert_Into_Grid(f->ClientId(), f->ProjectID(), f->PhaseId(), f->TaskID(), f->ClientName(),
                                 f->ProjectName(), extended ? f->ProjectDescription() : QString(), f->PhaseName(),
                                 f->TaskName(), QString(), false);
            }
            After_Lines_Added();
        }
        favourites.Unload();
    });
}

// The steps after lines were added from a picker.
void frmTimesheet::After_Lines_Added() {
    // Leaves the cursor on the first day's column, where the times of the new lines are entered.
    ssdTimesheet_->Col(layout_.First_Day_Col);
    Update_Project_Buttons();
}

// The order matters: lines without time go first, the sort key changes next, pending changes are
// saved, and only then is the grid rebuilt. Rebuilding before the save would lose what is still
// only on screen.
void frmTimesheet::ssdTimesheet_HeadClick(int ColIndex) {
    Client_Trap(".frmTimesheet.ssdTimesheet_HeadClick", [&] {
        if (Check_Timesheet()) {
            const int answer = vb::MsgBox(
                "The timesheet contains at least one project for which no times \rhave been entered. if you continue "
                "these will be lost, proceed?",
                vb::vbYesNo | vb::vbExclamation, ui::App::Title().toStdString());
            // Declining leaves before the sort key is touched, so both the lines and their order
            // stay as they were.
            if (answer == vb::vbNo) {
                m_blnLoading = false;
                ssdTimesheet_->Col(0);
                ssdTimesheet_->Col(layout_.First_Day_Col);
                return;
            }
            Remove_Blank_Projects();
            ssdTimesheet_->Col(0);
            ssdTimesheet_->Col(layout_.First_Day_Col);
        }
        // The match uses the column's name in the model. A column outside the sort table leaves
        // the key alone, but the save and the rebuild below still happen.
        const QString name = Week().Column(ColIndex).Name;
        for (const char* column : kSort_Columns) {
            if (name.compare(QLatin1String(column), Qt::CaseInsensitive) != 0) continue;
            // A first click on Task gives "Task", a second "Task Desc", a third "Task" again; a
            // click on Phase then starts at "Phase". The table's own spelling is stored, so this
            // exact comparison works even though the heading was matched without regard to case.
            m_strSortColumn = m_strSortColumn == QLatin1String(column) ? QLatin1String(column) + QStringLiteral(" Desc")
                                                                       : QString::fromLatin1(column);
        }
        if (Updates()) {
            cmdApply_Click();
            // A stopped save leaves the changes on screen, unsorted.
            if (m_blnApplyFailed) return;
        }
        // Raised only for the rebuild and lowered before the cursor moves, so the two moves below
        // run with the flag off.
        m_blnLoading = true;
        Build_Timesheet_Grid(0);
        m_blnLoading = false;
        Move_Cursor_To_Default_Row();
        Move_Cursor_To_Default_Column();
    });
}

// Flips the flag first, since the captions and the choice of figures below depend on its new
// value. The cursor's row and column are read before the grid is moved about and put back at the
// end.
void frmTimesheet::Toggle_Totals_View() {
    Client_Trap(".frmTimesheet.Toggle_Totals_View", [&] {
        m_blnWeeklyTotals = !m_blnWeeklyTotals;
        const int col = ssdTimesheet_->Col();
        const std::int16_t row = Current_Timesheet_Row_Number();
        ui::Hourglass hourglass;
        m_blnUpdatingTotals = true;
        // The button names the view the next click brings, while the column heading names the one
        // now shown: with weekly totals on, the button reads "To Date" and the heading "Week".
        cmdView_->setText(m_blnWeeklyTotals ? QStringLiteral("To &Date") : QStringLiteral("&Week"));
        ssdTimesheet_->Columns(layout_.Totals_Col())
            .Caption(m_blnWeeklyTotals ? QStringLiteral("Week") : QStringLiteral("To Date"));
        // An empty grid is skipped, as its last row would be -1. The moves to the last row and
        // back to the first happen while m_blnUpdatingTotals is up.
        if (Week().Rows() > 0) {
            ssdTimesheet_->Row(Week().Rows() - 1);
            ssdTimesheet_->Row(0);
        }
        m_blnUpdatingTotals = false;
        if (m_blnWeeklyTotals)
            Display_Timesheet();
        else
            m_Fill_ToDate_Totals();
        // A row number below zero, meaning no current line, becomes row 0.
        if (Week().Rows() > 0) ssdTimesheet_->Row(row > 0 ? row : 0);
        ssdTimesheet_->Col(col);
    });
}

// Saves before switching, because the switch refills figures in the grid. A save that was
// cancelled or that failed leaves the present view in place.
void frmTimesheet::cmdView_Click() {
    Client_Trap(".frmTimesheet.cmdView_Click", [&] {
        ui::Hourglass hourglass;
        cmdApply_Click();
        if (!m_blnApplyCancelled && !m_blnApplyFailed) Toggle_Totals_View();
    });
}

// Each key leads to one action, and a key not listed here does nothing.
void frmTimesheet::tlbToolbar_ButtonClick(const QString& key) {
    Client_Trap(".frmTimesheet.tlbToolbar_ButtonClick", [&] {
        if (key == QLatin1String("Print")) {
            std::unique_ptr<ui::Form> print =
                session_.Create_Window ? session_.Create_Window("frmTimesheetPrint") : std::unique_ptr<ui::Form>();
            // Null when the session has no factory or the factory returned no window; the user is
            // told and nothing else is done.
            if (!print) {
                Window_Catalog::Not_Available(QStringLiteral("Print Timesheet"));
                return;
            }
            // It starts on this window's resource and week; the user may still choose another.
            if (print->metaObject()->indexOfMethod("Start_On(int,QDate)") >= 0)
                QMetaObject::invokeMethod(print.get(), "Start_On", Q_ARG(int, static_cast<int>(session_.ResourceID)),
                                          Q_ARG(QDate, Timesheet_Date_Time().date()));
            print->Show_Modal();
            print->Unload();
        } else if (key == QLatin1String("RevertToSaved")) {
            Revert_To_Saved();
        } else if (key == QLatin1String("AddProject")) {
            Add_Task_To_Grid();
        } else if (key == QLatin1String("EditProject")) {
            Edit_Project_In_Grid();
        } else if (key == QLatin1String("RemoveProject")) {
            Remove_Project_From_Grid();
        } else if (key == QLatin1String("GetLastTasks")) {
            GetPreviousTasks();
        } else if (key == QLatin1String("GetFavourites")) {
            GetFavourites();
        }
    });
}

// The week as stored, printed through the viewer without showing it.
void frmTimesheet::cmdPrint_Click() {
    Client_Trap(".frmTimesheet.cmdPrint_Click", [&] {
        std::unique_ptr<ui::Form> viewer =
            session_.Create_Window ? session_.Create_Window("frmTimesheetView") : std::unique_ptr<ui::Form>();
        // The cast gives null both for a missing window and for one that is not a
        // Timesheet_Viewer, so one test covers both. The pointer is only borrowed: viewer still
        // owns the form.
        auto* view = dynamic_cast<Timesheet_Viewer*>(viewer.get());
        if (!view) {
            Window_Catalog::Not_Available(QStringLiteral("Timesheet View"));
            return;
        }
        // The second argument asks for printing, and the week is named by its date.
        view->DisplayTimeSheet(session_.ResourceID, true, m_dtmTimesheet_Date);
        viewer->Unload();
    });
}

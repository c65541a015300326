// The timesheet window's lines through the entry dialog: adding a line,
// opening a day cell of a line, and the dialog's two call-backs, which
// append the chosen line or write the edited cell back.
#include <QCoreApplication>

#include "Client_Trap.h"
#include "frmTaskSelection.h"
#include "frmTimesheet.h"
#include "modGeneral.h"
#include "services/core/clsSystemOptions.h"
#include "ui/CheckBox.h"
#include "ui/DataGrid.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace {

constexpr int kAdd_Mode = 2;
constexpr int kEdit_Mode = 1;

long Id_Of(const QString& text) { return vb::CLng(vb::Variant(text.toStdString())); }
QString Id_Text(long id) { return QString::number(id); }

}  // namespace

void frmTimesheet::Add_Task_To_Grid() {
    Client_Trap(".frmTimesheet.Add_Task_To_Grid", [&] {
        if (ReadOnly()) return;
        auto dialog = std::make_unique<frmTaskSelection>(session_, this, this);
        dialog->Load_Mode(kAdd_Mode);
        dialog->Show_Modal();
        Update_TaskComplete_Indicator(dialog->TaskID());
        dialog->UnloadForm(true);
        dialog->Unload();
        dialog.reset();
        ssdTimesheet_->Col(layout_.First_Day_Col);
        Update_Project_Buttons();
    });
}

void frmTimesheet::Edit_Project_In_Grid() {
    Client_Trap(".frmTimesheet.Edit_Project_In_Grid", [&] {
        if (ssdTimesheet_->Col() < layout_.First_Day_Col) return;
        Initialise_TaskSelection_Form_For_Edit();
        // A row without a line was reported once, by the opening.
        if (!Current_Row_Has_Line()) return;
        Update_OverTime_Indicator(Cell_Text("OverTime"));
        Update_TaskComplete_Indicator(Id_Of(Cell_Text("TaskID")));
    });
}

void frmTimesheet::Initialise_TaskSelection_Form_For_Edit() {
    Client_Trap(".frmTimesheet.Initialise_TaskSelection_Form_For_Edit", [&] {
        const int row = ssdTimesheet_->Row();
        const int col = ssdTimesheet_->Col();
        if (row < 0 || col < 0) return;
        const vb::Date day = vb::DateAdd("d", col - layout_.First_Day_Col, m_dtmTimesheet_Date);
        const QString time = Week().Text(row, col);
        // Ids first: a row without a line fails here, before anything shows.
        const long client = Id_Of(Cell_Text("ClientID"));
        const long project = Id_Of(Cell_Text("ProjectID"));
        const long phase = Id_Of(Cell_Text("PhaseID"));
        const long task = Id_Of(Cell_Text("TaskID"));
        const QString hidden = ssdCharges_.Text(row, col);
        // A cell without time shows the line's rate defaults, so that its
        // time is charged at them whether the Charging tab is open or not.
        QString charge_rate = Get_ChargeRate(hidden);
        QString cost_rate = Get_CostRate(hidden);
        if (time.trimmed().isEmpty()) {
            double charge = 0;
            double cost = 0;
            Line_Default_Rates(charge, cost);
            charge_rate = QString::fromStdString(vb::Number_To_Text(charge));
            cost_rate = QString::fromStdString(vb::Number_To_Text(cost));
        }

        auto dialog = std::make_unique<frmTaskSelection>(session_, this, this);
        dialog->Task_Day(QString::fromStdString(vb::Format(vb::Variant(day), "dddd")));
        dialog->Task_Date(day);
        dialog->Timesheet_Time(time);
        dialog->ClientId(client);
        dialog->ProjectID(project);
        dialog->PhaseId(phase);
        dialog->TaskID(task);
        dialog->ProjectName(Cell_Text("Project"));
        dialog->PhaseName(Cell_Text("Phase"));
        dialog->TaskName(Cell_Text("Task"));
        dialog->Overtime(Cell_Text("OverTime") == QLatin1String("Y"));
        dialog->UDF1(Get_UDF1(hidden));
        dialog->UDF2(Get_UDF2(hidden));
        dialog->UDF3(Get_UDF3(hidden));
        dialog->CurrentCharge(Get_CurrentCharge(hidden));
        dialog->CurrentCost(Get_CurrentCost(hidden));
        dialog->ChargeRate(charge_rate);
        dialog->CostRate(cost_rate);
        dialog->Time_Amount(static_cast<short>(vb::CInt(modGeneral::Convert_Minutes_HHMM(vb::Variant(time.toStdString())))));
        dialog->StartTime(Get_CurrentStopwatch_StartTime(hidden));
        dialog->EndTime(Get_CurrentStopwatch_EndTime(hidden));
        dialog->PausedTime(Get_CurrentStopwatch_PauseTime(hidden));
        // Last: it builds the edit view from everything set above.
        dialog->Load_Mode(kEdit_Mode);
        dialog->ReadOnly(ReadOnly() || !TS_Week::Editable_State(m_lngTimesheetStatus));
        m_frmTaskSelection = dialog.get();
        dialog->Show_Modal();
        dialog->UnloadForm(true);
        dialog->Unload();
    });
    m_frmTaskSelection = nullptr;
}

void frmTimesheet::Insert_Into_Grid(long ClientID, long ProjectID, long PhaseID, long TaskID, const QString& ClientName,
                                    const QString& ProjectName, const QString& ProjectDesc, const QString& PhaseName,
                                    const QString& TaskName, const QString& Description, bool Overtime) {
    Client_Trap(".frmTimesheet.Insert_Into_Grid", [&] {
        ui::Grid_Model& week = Week();
        const int row = m_intNumRows;
        // The first blank row below the lines; none left, one is appended.
        while (week.Rows() <= row) TS_Week::Add_Blank_Row(week);
        ssdTimesheet_->Row(row);
        ssdTimesheet_->Col(0);
        auto put = [&](const char* column, const QString& text) {
            week.Text(row, week.Column_Index_Or_Raise(QLatin1String(column)), text);
        };
        // A blank row holds a lone blank in its first cell.
        for (int c = 0; c < week.Cols(); ++c) week.Text(row, c, {});
        put("ClientID", Id_Text(ClientID));
        put("ProjectID", Id_Text(ProjectID));
        put("PhaseID", Id_Text(PhaseID));
        put("TaskID", Id_Text(TaskID));
        if (layout_.Extended) {
            put("Client", ClientName.trimmed());
            put("Project", ProjectName.trimmed());
            put("ProjectDesc", ProjectDesc.trimmed());
            put("Phase", PhaseName.trimmed());
            put("Task", TaskName.trimmed());
        } else {
            put("Project", ProjectName.trimmed());
            put("Phase", PhaseName.trimmed());
            put("Task", TaskName.trimmed());
        }
        // With the extended display the column is hidden, and still holds
        // the line's description for the save.
        put("Description", Description.trimmed());
        chkOvertime_->Value(Overtime ? ui::vbChecked : ui::vbUnchecked);
        put("OverTime", Overtime ? QStringLiteral("Y") : QStringLiteral("N"));
        ++m_intNumRows;
        // A blank row always follows the lines.
        if (row + 1 == week.Rows()) TS_Week::Add_Blank_Row(week);
        ssdTimesheet_->Col(0);
        Updates(true);
        Move_Cursor_To_Default_Column();
        QCoreApplication::processEvents();
    });
}

void frmTimesheet::Update_Grids_With_TaskSelectionValues() {
    Client_Trap(".frmTimesheet.Update_Grids_With_TaskSelectionValues", [&] {
        const frmTaskSelection* dialog = m_frmTaskSelection;
        if (!dialog) return;
        const int row = ssdTimesheet_->Row();
        const int col = ssdTimesheet_->Col();
        if (row < 0 || col < 0) return;
        auto number = [](const QString& text) { return vb::Val(text.toStdString()); };
        const QString old_time = Week().Text(row, col);
        const QString new_time = dialog->Duration();
        double charge_rate = number(dialog->ChargeRate());
        double cost_rate = number(dialog->CostRate());
        QString charges = Make_Charge_String(number(dialog->CurrentCharge()), number(dialog->CurrentCost()), charge_rate, cost_rate);
        // A changed time is charged at the cell's rates (the defaults when it
        // has none), never at what its old time came to.
        if (!new_time.trimmed().isEmpty() && new_time != old_time) {
            if (charge_rate == 0 && cost_rate == 0) Line_Default_Rates(charge_rate, cost_rate);
            charges = TS_Cell_Typing::Charged(new_time, charge_rate, cost_rate).Text();
        }
        Update_Charges(charges);
        Update_UDFs(Make_UDF_String(dialog->UDF1(), dialog->UDF2(), dialog->UDF3()));
        Update_Stopwatch_Times(Make_Stopwatch_Times_String(dialog->StartTime(), dialog->EndTime(), dialog->PausedTime()));
        Week().Text(row, col, new_time);
        ssdTimesheet_->Row(row);
        ssdTimesheet_->Col(col);
        // The line's and the week's totals follow the new duration, and the
        // notes box opens for a cell that now has time.
        Update_Week_Total();
        Update_Timesheet_Total_Grids();
        Update_Display_Notes();
        Enable_Disable_Notes_TextBox();
    });
}

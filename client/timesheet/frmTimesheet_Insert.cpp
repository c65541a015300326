// One new line at the end of the lines: its ids, names, description and
// overtime flag, no time.  A second line with the same ids and flag is a
// line of its own.
#include "Client_Trap.h"
#include "frmTimesheet.h"
#include "ui/CheckBox.h"
#include "ui/DataGrid.h"

void frmTimesheet::Insert_Into_Grid(long ClientId, long ProjectID, long PhaseId, long TaskID, const QString& ClientName,
                                    const QString& ProjectName, const QString& ProjectDesc, const QString& PhaseName,
                                    const QString& TaskName, const QString& Description, bool Overtime) {
    Client_Trap(".frmTimesheet.Insert_Into_Grid", [&] {
        const int row = m_intNumRows;
        while (Week().Rows() <= row) TS_Week::Add_Blank_Row(Week());
        auto put = [&](const char* column, const QString& text) {
            Week().Text(row, Week().Column_Index_Or_Raise(QLatin1String(column)), text);
        };
        put("ClientID", QString::number(ClientId));
        put("ProjectID", QString::number(ProjectID));
        put("PhaseID", QString::number(PhaseId));
        put("TaskID", QString::number(TaskID));
        if (layout_.Extended) {
            put("Client", ClientName.trimmed());
            put("ProjectDesc", ProjectDesc.trimmed());
        }
        put("Project", ProjectName.trimmed());
        put("Phase", PhaseName.trimmed());
        put("Task", TaskName.trimmed());
        put("Description", Description.trimmed());
        put("OverTime", Overtime ? QStringLiteral("Y") : QStringLiteral("N"));
        chkOvertime_->Value(Overtime ? ui::vbChecked : ui::vbUnchecked);
        ++m_intNumRows;
        if (row + 1 == Week().Rows()) TS_Week::Add_Blank_Row(Week());
        Updates(true);
        Move_Cursor_To_Default_Column();
    });
}

// The timesheet window's checks of a week: task completion and budgets
// before every save (their refusals stop it, their warnings are shown and
// let it go on), and the minimum-time input of a submission.  The budget
// check leaves in the budget manager what the save that follows applies.
//
// A check that fails with an error refuses: its result would otherwise
// read as "no refusal", and the save would store a week nobody checked.
#include "Client_Trap.h"
#include "TS_Messages.h"
#include "frmTimesheet.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsValTimesheet.h"
#include "services/timesheets/colTCResponses.h"
#include "services/timesheets/colTSTaskComplete.h"
#include "ui/DataGrid.h"
#include "ui/Screen.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

// Codes outside this list, such as 2 or 3, only add their message to the budget report. The list
// holds for budget responses alone; Display_TaskComplete_Validation tests its own codes.
bool Refusing_Budget_Code(long code) { return code == 0 || code == 1 || code == 4 || code == 5 || code == 8 || code == 9; }

// A box shown while the hourglass is up: the pointer is normal over it.
void Show_Over_Hourglass(const std::string& text) {
    ui::Screen::MousePointer(ui::vbDefault);
    vb::MsgBox(text, vb::vbExclamation);
    // The hourglass is set outright, not put back to what it was before, so a caller has to be
    // running under one, as cmdApply_Click is.
    ui::Screen::MousePointer(ui::vbHourglass);
}

}  // namespace

// ---- task completion ----

std::shared_ptr<colTSTaskComplete> frmTimesheet::Setup_TaskComplete_Validation_Object() {
    // Adds one use for each day cell with time, not one for each line: a line with time on three
    // days gives three uses of the same task under three dates. A missing column raises here,
    // inside the caller's trap, and so ends as a refusal.
    auto uses = std::make_shared<colTSTaskComplete>();
    const int task_id = Week().Column_Index_Or_Raise(QStringLiteral("TaskID"));
    const int task = Week().Column_Index_Or_Raise(QStringLiteral("Task"));
    const int lines = Find_Num_Valid_Rows_In_Grid();
    for (int r = 0; r < lines; ++r)
        for (int c = layout_.First_Day_Col; c <= layout_.Last_Day_Col; ++c)
            if (!Week().Text(r, c).trimmed().isEmpty())
                uses->Add(vb::CLng(vb::Variant(Week().Text(r, task_id).toStdString())), Get_Currentcolumn_Date(c),
                          Week().Text(r, task).toStdString());
    return uses;
}

// Walks the responses in the order given and returns true when the save must stop. Codes 0 and 1
// refuse, code 2 warns, and other codes are passed over without a box. No response object at all
// lets the week pass.
bool frmTimesheet::Display_TaskComplete_Validation() {
    bool refuse = false;
    const bool checked = Client_Trap(".frmTimesheet.Display_TaskComplete_Validation", [&] {
        const std::shared_ptr<colTCResponses> responses =
            session_.SystemManager->Timesheet_TaskComplete_Action_Validation(Setup_TaskComplete_Validation_Object());
        if (!responses) return;
        for (const auto& response : *responses) {
            const long code = response->TC_Type;
            if (code != 0 && code != 1 && code != 2) continue;
            Show_Over_Hourglass(response->Message);
            // The first refusal ends the walk, so later responses are not shown: codes 2, 1, 2
            // give two boxes and a refusal.
            if (code != 2) {
                refuse = true;
                return;
            }
        }
    });
    return refuse || !checked;
}

// ---- budgets ----

std::int16_t frmTimesheet::Setup_ID_Arrays() {
    // Each table has one row and a column per line, counted from 1, while grid rows count from 0:
    // the third line's task id is read from row 2 and stored in m_strTasks(1, 3). The returned
    // count goes to Budget_Do_Setup together with these tables.
    const auto n = Find_Num_Valid_Rows_In_Grid();
    Budget_Array* const tables[] = {&m_strClients, &m_strProjects, &m_strPhases, &m_strTasks};
    const char* const columns[] = {"ClientID", "ProjectID", "PhaseID", "TaskID"};
    for (int level = 0; level < 4; ++level) {
        Budget_Array& table = *tables[level];
        table = Budget_Array(1, n);
        const int col = Week().Column_Index_Or_Raise(QLatin1String(columns[level]));
        for (int i = 1; i <= n; ++i) table(1, i) = Week().Text(i - 1, col).trimmed().toStdString();
    }
    return n;
}

// Rebuilds the four new-value tables and hands them over with their entry count, so the count has
// to be taken from the same grid contents as the tables.
void frmTimesheet::Generate_TS_NewValues(long entries) {
    if (entries > 0) {
        Create_TS_NewValues(static_cast<std::int16_t>(entries));
    } else {
        // No entries: empty tables, never the last check's.
        for (Budget_Array* table : {&m_strClient_NewValues, &m_strProject_NewValues, &m_strPhase_NewValues, &m_strTask_NewValues})
            *table = Budget_Array::Empty(5);
    }
    session_.TSBudgetManager->Budget_Generate_New_Values(entries, m_strClient_NewValues, m_strProject_NewValues,
                                                         m_strPhase_NewValues, m_strTask_NewValues);
}

// Gives every table five rows (id, charge, cost, minutes, date) and one column per filled day
// cell. Column k is the same cell in all four tables; only the id in row 1 differs by level. With
// time on two days of the first line and one day of the second, columns 1 and 2 belong to the
// first line and column 3 to the second.
void frmTimesheet::Create_TS_NewValues(std::int16_t entries) {
    Budget_Array* const tables[] = {&m_strClient_NewValues, &m_strProject_NewValues, &m_strPhase_NewValues,
                                    &m_strTask_NewValues};
    int id_cols[4];
    const char* const columns[] = {"ClientID", "ProjectID", "PhaseID", "TaskID"};
    for (int level = 0; level < 4; ++level) {
        *tables[level] = Budget_Array(5, entries);
        id_cols[level] = Week().Column_Index_Or_Raise(QLatin1String(columns[level]));
    }
    const int lines = Find_Num_Valid_Rows_In_Grid();
    long k = 0;
    for (int r = 0; r < lines; ++r) {
        for (int c = layout_.First_Day_Col; c <= layout_.Last_Day_Col; ++c) {
            const QString time = Week().Text(r, c);
            if (time.trimmed().isEmpty()) continue;
            // Columns count from 1, hence the increment before use. The test keeps the writes
            // inside the tables should the grid hold more filled cells than the count they were
            // sized by.
            if (++k > entries) return;
            // The charges grid mirrors the week grid, so the same row and column give the charge
            // and cost of this cell's time.
            const QString charges = ssdCharges_.Text(r, c);
            const std::string charge = Get_CurrentCharge(charges).toStdString();
            const std::string cost = Get_CurrentCost(charges).toStdString();
            const std::string minutes = std::to_string(TS_Week::Minutes(time));
            const std::string date = modGeneral::Format_Sort_Date(vb::Variant(Get_Currentcolumn_Date(c)));
            for (int level = 0; level < 4; ++level) {
                Budget_Array& table = *tables[level];
                table(1, k) = Week().Text(r, id_cols[level]).trimmed().toStdString();
                table(2, k) = charge;
                table(3, k) = cost;
                table(4, k) = minutes;
                table(5, k) = date;
            }
        }
    }
}

// Runs one level's check through the member pointer. Messages are appended to the caller's text,
// while the flag is reset first and so speaks for this level alone. A refusal does not end the
// loop: the remaining messages are still collected.
void frmTimesheet::Budget_Level_Validation(Budget_Check check, QString& text, bool& refuse) {
    refuse = false;
    const std::shared_ptr<colTCResponses> responses = ((*session_.TSBudgetManager).*check)();
    if (!responses) return;
    for (const auto& response : *responses) {
        text += QString::fromStdString(response->Message) + QLatin1Char('\r');
        if (Refusing_Budget_Code(response->TC_Type)) refuse = true;
    }
}

void frmTimesheet::Client_Validation(QString& text, bool& refuse) {
    Budget_Level_Validation(&clsTS_Budget_Manager::Budgets_Validation_Client_Budget, text, refuse);
}
void frmTimesheet::Project_Validation(QString& text, bool& refuse) {
    Budget_Level_Validation(&clsTS_Budget_Manager::Budgets_Validation_Project_Budget, text, refuse);
}
void frmTimesheet::Phase_Validation(QString& text, bool& refuse) {
    Budget_Level_Validation(&clsTS_Budget_Manager::Budgets_Validation_Phase_Budget, text, refuse);
}
void frmTimesheet::Task_Validation(QString& text, bool& refuse) {
    Budget_Level_Validation(&clsTS_Budget_Manager::Budgets_Validation_Task_Budget, text, refuse);
}

// The order matters: totals for the seven days from the week's date, then the lines' ids, then the
// new values, then adjustments and comparison. The four level checks are asked only after
// Budgets_Compare. Everything runs in one trap, so an error at any step refuses the save.
bool frmTimesheet::Display_Budget_Validation() {
    bool refuse = false;
    const bool checked = Client_Trap(".frmTimesheet.Display_Budget_Validation", [&] {
        clsTS_Budget_Manager& budgets = *session_.TSBudgetManager;
        const vb::Date start = m_dtmTimesheet_Date;
        budgets.Budgets_Total_Cm_Values(session_.ResourceID, start, vb::DateAdd("d", 7, start));
        const std::int16_t lines = Setup_ID_Arrays();
        budgets.Budget_Do_Setup(lines, m_strClients, m_strProjects, m_strPhases, m_strTasks);
        m_intNumTimeEntries = Num_Of_Time_Entries_In_Grid();
        Generate_TS_NewValues(m_intNumTimeEntries);
        budgets.Budgets_Generate_Adjustment_Arrays();
        budgets.Budgets_Compare();

        using Level = void (frmTimesheet::*)(QString&, bool&);
        QString report;
        // All four levels are asked even after one has refused, so that a single box can show
        // everything found.
        for (Level level : {&frmTimesheet::Client_Validation, &frmTimesheet::Project_Validation,
                            &frmTimesheet::Phase_Validation, &frmTimesheet::Task_Validation}) {
            QString text;
            // Each level needs its own flag because Budget_Level_Validation clears the one it is
            // given. Passing the outer flag would let a clean task level wipe out a client
            // refusal.
            bool level_refuses = false;
            (this->*level)(text, level_refuses);
            if (level_refuses) refuse = true;
            // Blank messages add nothing to the report, yet a refusal that came with them still
            // stands.
            if (!text.trimmed().isEmpty()) report += text + QStringLiteral("\r\n");
        }
        if (!QString(report).remove(QStringLiteral("\r\n")).trimmed().isEmpty())
            Show_Over_Hourglass(std::string(TS_Messages::kValidation_Failures) + "\r\n\r\n" + report.toStdString());
    });
    return refuse || !checked;
}

// ---- the minimum-time input ----

std::shared_ptr<clsValTimesheet> frmTimesheet::Setup_TS_Validation_Object() {
    // Takes the minutes from the summary grid, not from the lines, so the totals must be up to
    // date before this is called. There is no trap here: an error goes to the caller.
    auto week = std::make_shared<clsValTimesheet>();
    week->ResourceID = session_.ResourceID;
    week->Timesheet_Date = vb::Text(vb::Variant(m_dtmTimesheet_Date));
    // Sat 0, Sun 1, Mon 2 ... Fri 6, as the record's fields are kept.
    static const char* const kNames[7] = {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
    long days[7] = {};
    const ui::Grid_Model& summary = ssdSummary_Totals_->Model();
    // Rows 0 and 1 are standard time and overtime, and both count: 450 standard and 60 overtime
    // minutes on Monday make days[2] 510.
    for (int row = 0; row < 2 && row < summary.Rows(); ++row) {
        for (int c = layout_.First_Day_Col; c <= layout_.Last_Day_Col; ++c) {
            // Days are matched by column caption, so the week may start on any weekday. The
            // summary grid has no leading id or name columns; its column 0 is the first day, hence
            // the subtraction.
            const QString caption = ssdTimesheet_->Columns(c).Caption();
            for (int d = 0; d < 7; ++d)
                if (caption == QLatin1String(kNames[d])) days[d] += TS_Week::Minutes(summary.Text(row, c - layout_.First_Day_Col));
        }
    }
    // The record's fields are 16-bit: a longer total overflows, as it always did.
    auto minutes = [](long value) {
        if (value > 32767 || value < -32768) vb::Raise(vb::vbErrOverflow);
        return static_cast<std::int16_t>(value);
    };
    week->Sat = minutes(days[0]);
    week->Sun = minutes(days[1]);
    week->Mon = minutes(days[2]);
    week->Tue = minutes(days[3]);
    week->Wed = minutes(days[4]);
    week->Thu = minutes(days[5]);
    week->Fri = minutes(days[6]);
    // Added up as long and only then narrowed, so that the range test sees the true sum: seven
    // days of 5000 minutes each fit, but their 35000 raises the overflow.
    week->Week = minutes(days[0] + days[1] + days[2] + days[3] + days[4] + days[5] + days[6]);
    return week;
}

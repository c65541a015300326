// frmTimesheet, the weekly timesheet window: one resource's week, a row per
// line with seven day columns and a total, the date strip above the days,
// the standard and overtime totals below, the notes box of the current day
// cell, the indicators of the current line, and the state of the week in
// the caption.  Each day cell's charges, rates, custom values, stopwatch
// times and note travel with the cell (ssdCharges).  The week's build,
// totals and texts are TS_Week's; the keyboard is TS_Grid_Keys'.
//
// frmTimesheet.cpp: set-up, layout, captions, cursor and row routines.
// frmTimesheet_Grid.cpp: the build, totals and to-date figures.
// frmTimesheet_Cells.cpp: the day cell's texts, the grid's events, notes.
// frmTimesheet_State.cpp: the week's state, editing controls, indicators.
// frmTimesheet_Life.cpp: opening under the edit lock, OK, Apply, Cancel,
//   closing, and the main window's commands.
// frmTimesheet_Save.cpp: collecting the grid, the save, line removal.
// frmTimesheet_Checks.cpp: the task-complete, budget and minimum-time checks.
// frmTimesheet_Moves.cpp: week navigation and the lock hand-over.
// frmTimesheet_Submit.cpp: submission and the approver's notice.
// frmTimesheet_Tools.cpp: line removal, earlier and favourite lines, the
//   heading sort, the totals view, the toolbar and the prints.
// frmTimesheet_Lines.cpp: adding and editing lines through the entry dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QPointer>
#include <QString>

#include "TS_Charges.h"
#include "TS_Grid_Keys.h"
#include "TS_Session.h"
#include "TS_Week.h"
#include "Timesheet_Commands.h"
#include "services/timesheets/Budget_Array.h"
#include "services/timesheets/TimesheetEntry.h"
#include "ui/Form.h"
#include "vb/Date.h"

class QLabel;
class QPushButton;
class clsTask;
class clsTS_Budget_Manager;
class clsValTimesheet;
class frmTaskSelection;
class colTCResponses;
class colTSTaskComplete;

namespace ado {
class Connection;
}
namespace ui {
class CheckBox;
class DataGrid;
class Frame;
class ImageCombo;
class MultiLine_TextBox;
class ToolBar;
}  // namespace ui

class frmTimesheet : public ui::Form, public Timesheet_Commands {
    Q_OBJECT
    Q_PROPERTY(int TimesheetID READ TimesheetID_Int WRITE TimesheetID_Int)
    Q_PROPERTY(bool Updates READ Updates WRITE Updates)
    Q_PROPERTY(QDateTime Timesheet_Date READ Timesheet_Date_Time)
    Q_PROPERTY(QString Last_Movement READ Last_Movement WRITE Last_Movement)
    Q_PROPERTY(bool ApplyFailed READ Apply_Failed)

public:
    explicit frmTimesheet(TS_Session session, QWidget* parent = nullptr);
    ~frmTimesheet() override;

    // ---- public properties ----
    vb::Date Timesheet_Date() const { return m_dtmTimesheet_Date; }
    void Timesheet_Date(vb::Date date) { m_dtmTimesheet_Date = date; }
    long TimesheetID() const override { return m_lngTimesheetID; }
    void TimesheetID(long id) { m_lngTimesheetID = id; }
    bool ReadOnly() const { return m_blnReadOnly; }
    void ReadOnly(bool value);
    bool Updates() const override { return m_blnUpdates; }
    void Updates(bool value);
    QString Last_Movement() const { return m_strLast_Movement; }
    void Last_Movement(const QString& movement) { m_strLast_Movement = movement; }
    // The save-stopped flag, read by every caller of cmdApply_Click.
    bool Apply_Failed() const override { return m_blnApplyFailed; }
    bool Apply_Enabled() const override;
    // The week whose edit lock the window holds (0: none).
    long Locked_TimesheetID() const { return m_lngLockedTimesheetID; }

    // ---- life cycle and the command buttons ----
    void cmdApply_Click() override;
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSubmit_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdPreviousTSList_Click();

    // ---- the main window's commands ----
    void Edit_Project_In_Grid() override;
    void Remove_Project_From_Grid() override;
    void Revert_To_Saved() override;
    void GetPreviousTasks() override;
    void GetFavourites() override;
    void End_Ts_Move() override;

    // ---- line tools, sorting, totals view, toolbar, prints (_Tools) ----
    void ssdTimesheet_HeadClick(int ColIndex);
    void Toggle_Totals_View();
    void tlbToolbar_ButtonClick(const QString& key);
    void cmdPrint_Click();
    void cmdView_Click();

    // ---- moves ----
    // False when the week did not change (a refused lock, a missing week).
    bool Move_Timesheet(std::int16_t kind);
    void Move_Previous();
    void Move_Next();
    void Move_First();
    void Move_Last();
    bool Start_Ts_Move();
    bool Continue_With_Move();
    bool Check_Next_Timesheet_Lock_Status(std::int16_t kind);
    vb::Date Get_Next_Timesheet_Date(std::int16_t kind);
    bool Check_Earliest_Timesheet(vb::Date target);
    bool Check_Latest_Timesheet(vb::Date target);
    // The movement code of the selected period for Previous or Next; 0 for
    // a key that is none of the four.
    std::int16_t Movement_Code(bool next) const;

    // ---- saving ----
    // False when nothing was saved; Updates then stays as it was.
    bool m_Save_Grid_Entries();
    bool Save_Timesheet(const std::vector<TimesheetEntry>& entries, std::int16_t count);
    void Remove_Blank_Projects();

    // ---- checks ----
    // True refuses the save; a check that fails counts as a refusal.
    bool Display_TaskComplete_Validation();
    bool Display_Budget_Validation();
    std::shared_ptr<colTSTaskComplete> Setup_TaskComplete_Validation_Object();
    std::int16_t Setup_ID_Arrays();
    void Generate_TS_NewValues(long entries);
    void Create_TS_NewValues(std::int16_t entries);
    std::shared_ptr<clsValTimesheet> Setup_TS_Validation_Object();

    // ---- submission ----
    void Submit_Timesheet();
    void Do_Mail_Function(long& ResourceID);
    void Enable_Toolbar_Buttons(bool LinesLocked);

    // ---- cursor, captions and dates ----
    void Move_Cursor_To_Default_Column();
    void Move_Cursor_To_Default_Row();
    void Label_Timesheet();
    void Label_Timesheet_Dates();

    // ---- the week ----
    void Display_Timesheet();
    // The line count is m_intNumRows afterwards.
    void Build_Timesheet_Grid(long id_left) override;

    // ---- the day cell's texts: builders and readers ----
    static QString Make_Charge_String(double CurrentCharge, double CurrentCost, double ChargeRate, double CostRate);
    static QString Make_UDF_String(const QString& UDF1, const QString& UDF2, const QString& UDF3);
    static QString Make_Stopwatch_Times_String(const QString& StartTime, const QString& EndTime, const QString& PauseTime);
    static QString Make_Notes_String(const QString& Note);
    QString Get_CurrentCharge(const QString& text);
    QString Get_CurrentCost(const QString& text);
    QString Get_ChargeRate(const QString& text);
    QString Get_CostRate(const QString& text);
    QString Get_UDF1(const QString& text);
    QString Get_UDF2(const QString& text);
    QString Get_UDF3(const QString& text);
    QString Get_CurrentStopwatch_StartTime(const QString& text);
    QString Get_CurrentStopwatch_EndTime(const QString& text);
    QString Get_CurrentStopwatch_PauseTime(const QString& text);
    QString Get_Notes(const QString& text);
    // The entry dialog's writers, on the current cell.
    void Update_Charges(const QString& charge_block);
    void Update_UDFs(const QString& udf_block);
    void Update_Stopwatch_Times(const QString& stopwatch_block);

    // The entry dialog's ways in: a new line, or the current day of a line.
    void Add_Task_To_Grid() override;
    void Initialise_TaskSelection_Form_For_Edit();
    // The entry dialog's call-backs: a line appended in the first blank row
    // (a blank row always follows), and the open dialog's values written to
    // the current cell.
    void Insert_Into_Grid(long ClientID, long ProjectID, long PhaseID, long TaskID, const QString& ClientName,
                          const QString& ProjectName, const QString& ProjectDesc, const QString& PhaseName,
                          const QString& TaskName, const QString& Description, bool Overtime);
    void Update_Grids_With_TaskSelectionValues();

    // ---- the window's own steps ----
    void Setup_Form();
    void Size_Timesheet_Grids();
    void m_Set_Day_Captions();
    vb::Date Get_Currentcolumn_Date(int col);
    std::int16_t Current_Timesheet_Row_Number();
    std::int16_t Find_Num_Valid_Rows_In_Grid();
    bool Check_Timesheet();
    QString Create_Sql_Order_String();

    // The rate defaults of the current line (its task, overtime and the resource).
    void Line_Default_Rates(double& charge_rate, double& cost_rate);
    void Update_Charge_Data();
    void Update_UDF_Data();
    void Update_StopWatch_Data();
    void Update_Notes_Data();

    void Update_Timesheet_Total_Grids();
    void Update_Summary_Grids(TS_Week::Day_Minutes& standard, TS_Week::Day_Minutes& overtime);
    void Reset_Summary_Totals_Grid();
    void Update_Week_Total();
    QString Get_Week_Total();
    long Current_Row_Week_Total();
    void m_Fill_ToDate_Totals();
    std::int16_t Num_Of_Time_Entries_In_Grid();

    void Update_Display_Notes();
    void Enable_Disable_Notes_TextBox();

    void Update_Screen(const QString& project_id, const QString& phase_id, const QString& task_id, const QString& overtime);
    void m_Set_Expenses_Indicator(const std::shared_ptr<clsTask>& task);
    void Refresh_Timesheet_Status();
    void Set_Status_Add_Remove_Projects();
    void Set_Editing_Controls(bool locked);
    void Update_Project_Buttons();
    void Update_OverTime_Indicator(const QString& overtime);
    void Update_TaskComplete_Indicator(long task_id);
    bool Current_Cell_Has_Time();
    bool Current_Row_Has_Line();

    // The grid's handlers.
    void ssdTimesheet_KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void ssdTimesheet_KeyPress(std::int16_t& KeyAscii);
    void ssdTimesheet_BeforeColUpdate(int ColIndex, const QString& OldValue, std::int16_t& Cancel);
    void ssdTimesheet_AfterColUpdate(int ColIndex);
    void ssdTimesheet_Change();
    void ssdTimesheet_AfterUpdate();
    void ssdTimesheet_RowColChange();
    void ssdTimesheet_Click();
    void ssdTimesheet_DblClick();

    // ---- state the other parts of the window read ----
    const TS_Week::Layout& Layout() const { return layout_; }
    int m_intFirstDayCol() const { return layout_.First_Day_Col; }
    int m_intLastDayCol() const { return layout_.Last_Day_Col; }
    std::int16_t m_intNumRows = 0;
    QString m_strSortColumn;
    bool m_blnWeeklyTotals = true;
    bool m_blnLoading = false;
    bool m_blnUpdatingTotals = false;
    bool m_blnSubmitted = false;
    long m_lngTimesheetStatus = 0;
    QString m_strOldCellValue;
    bool m_blnApplyFailed = false;
    bool m_blnApplyCancelled = false;
    std::shared_ptr<ado::Connection> m_objConnection;
    const TS_Session& Session() const { return session_; }

    // ---- controls ----
    ui::DataGrid& ssdTimesheet() { return *ssdTimesheet_; }
    ui::DataGrid& ssdDates() { return *ssdDates_; }
    ui::DataGrid& ssdSummary_Totals() { return *ssdSummary_Totals_; }
    TS_Charges& ssdCharges() { return ssdCharges_; }
    ui::MultiLine_TextBox& txtNotes() { return *txtNotes_; }
    ui::CheckBox& chkOvertime() { return *chkOvertime_; }
    ui::CheckBox& chkTaskComplete() { return *chkTaskComplete_; }
    ui::CheckBox& chkExpenses() { return *chkExpenses_; }
    ui::ImageCombo& imgcboMoveOptions() { return *imgcboMoveOptions_; }
    ui::ToolBar& tlbToolbar() { return *tlbToolbar_; }
    QPushButton& cmdApply() { return *cmdApply_; }
    QPushButton& cmdSubmit() { return *cmdSubmit_; }
    QPushButton& cmdView() { return *cmdView_; }
    QLabel& lblStandardTotals() { return *lblStandardTotals_; }
    QLabel& lblOvertimeTotals() { return *lblOvertimeTotals_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // The grids take what the window grows beyond its design.
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect_Buttons();
    void Connect_Tools();
    void After_Lines_Added();
    // Opening: the default week under the lock, else the latest.
    void Open_Default_Week();
    // The lock hand-over of a move: the week reached is locked first, and
    // only then is the week held released.  False, with the message shown
    // and the lock held unchanged, when the week reached does not exist or
    // another user holds it.
    bool Take_Week(long id);
    // The lock held, released (closing).
    void Release_Week();
    void Default_Cell();
    void Show_Target_Locked();
    // Pending changes saved through Apply; false when that save stopped.
    bool Apply_Pending();
    // The Previous and Next buttons, and their moves by the chosen period.
    void Period_Button(bool next);
    void Move_By_Period(bool next);
    // One level of the budget check: its responses' texts, each ended by a
    // carriage return, and whether one refuses.
    using Budget_Check = std::shared_ptr<colTCResponses> (clsTS_Budget_Manager::*)();
    void Budget_Level_Validation(Budget_Check check, QString& text, bool& refuse);
    void Client_Validation(QString& text, bool& refuse);
    void Project_Validation(QString& text, bool& refuse);
    void Phase_Validation(QString& text, bool& refuse);
    void Task_Validation(QString& text, bool& refuse);
    void Build_Controls();
    template <class F>
    void Edit_Current_Cell(const char* place, bool days_only, F&& change);
    void Connect_Grid();
    // The notes box shows whether it may be typed in.
    void Notes_Editable(bool editable);
    int TimesheetID_Int() const { return static_cast<int>(m_lngTimesheetID); }
    void TimesheetID_Int(int id) { m_lngTimesheetID = id; }
    QDateTime Timesheet_Date_Time() const;
    void Place_Strips();
    // The three frames at `top` (twips) and the buttons under them.
    void Place_Lower_Controls(int top);
    // The indicators inside the Information frame, as much room above the
    // first as below the last.
    void Place_Indicators();
    // The current row's cell in a named column ("" without a current row).
    QString Cell_Text(const char* column) const;
    ui::Grid_Model& Week() const;
    bool Day_Column(int col) const { return col >= layout_.First_Day_Col && col <= layout_.Last_Day_Col; }

    TS_Session session_;
    TS_Week::Layout layout_;
    vb::Date m_dtmTimesheet_Date;
    long m_lngTimesheetID = 0;
    long m_lngLockedTimesheetID = 0;
    bool m_blnReadOnly = false;
    bool m_blnUpdates = false;
    QString m_strLast_Movement;
    // The entry dialog while it is open on a cell.
    QPointer<frmTaskSelection> m_frmTaskSelection;

    // The last collection of the grid, and the budget check's tables.
    std::vector<TimesheetEntry> m_udtEntries;
    std::int16_t m_intNumTimeEntries = 0;
    std::int16_t m_intNumValidRows = 0;
    Budget_Array m_strClients, m_strProjects, m_strPhases, m_strTasks;
    Budget_Array m_strClient_NewValues, m_strProject_NewValues, m_strPhase_NewValues, m_strTask_NewValues;

    ui::DataGrid* ssdTimesheet_;
    ui::DataGrid* ssdDates_;
    ui::DataGrid* ssdSummary_Totals_;
    TS_Charges ssdCharges_;
    // The week grid's viewport, whose resizes place the strips; null until
    // the grid is wired (the window sees every event of the program).
    QWidget* days_viewport_ = nullptr;
    std::unique_ptr<TS_Grid_Keys> keys_;
    QLabel* lblStandardTotals_;
    QLabel* lblOvertimeTotals_;
    ui::Frame* fraInformation_;
    ui::Frame* fraMovement_;
    ui::Frame* fraNotes_;
    ui::CheckBox* chkOvertime_;
    ui::CheckBox* chkTaskComplete_;
    ui::CheckBox* chkExpenses_;
    ui::MultiLine_TextBox* txtNotes_;
    ui::ImageCombo* imgcboMoveOptions_;
    ui::ToolBar* tlbToolbar_;
    QPushButton* cmdFirst_;
    QPushButton* cmdPrevious_;
    QPushButton* cmdNext_;
    QPushButton* cmdLast_;
    QPushButton* cmdPreviousTSList_;
    QPushButton* cmdView_;
    QPushButton* cmdPrint_;
    QPushButton* cmdSubmit_;
    QPushButton* cmdOK_;
    QPushButton* cmdApply_;
    QPushButton* cmdCancel_;
};

// frmTaskSelection, the timesheet entry dialog: one line of the week to add
// (Load_Mode 2: pick client, project, phase and task) or one day cell of a
// line to edit (any other mode: its stopwatch times and duration, rates,
// custom values, and the day's expenses).  A caller sets the properties,
// then Load_Mode, which builds the view from them, and shows the dialog
// modally.  The dialog writes nothing to the database: each Apply hands the
// entry to the timesheet window that opened it (Insert_Into_Grid in add
// mode, Update_Grids_With_TaskSelectionValues in edit mode), or only keeps
// the choice for the caller (CancelAddToTimesheet).  The properties are Qt
// properties under their own names, so other windows and tests drive the
// dialog by name.
//
// frmTaskSelection.cpp: properties, set-up, tabs, selection, Apply, OK,
//   Cancel and the close check.
// frmTaskSelection_Stopwatch.cpp: the stopwatch on the General tab.
// frmTaskSelection_Charging.cpp: rates, current values, custom values and
//   the day's expenses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

#include "TS_Session.h"
#include "ui/Form.h"
#include "vb/Date.h"

class QLabel;
class QPushButton;
class QTimer;
class frmTimesheet;
class clsClient;
class clsPhase;
class clsProject;
class clsTask;

namespace ui {
class CheckBox;
class Frame;
class SSTab;
class TextBox;
}  // namespace ui

class frmTaskSelection : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool CancelAddToTimesheet READ CancelAddToTimesheet WRITE CancelAddToTimesheet)
    Q_PROPERTY(bool UserCanceled READ UserCanceled)
    Q_PROPERTY(QString ClientName READ ClientName WRITE ClientName)
    Q_PROPERTY(bool Updates READ Updates WRITE Updates)
    Q_PROPERTY(int Load_Mode READ Load_Mode WRITE Load_Mode)
    Q_PROPERTY(bool Loading READ Loading WRITE Loading)
    Q_PROPERTY(QString CurrentCharge READ CurrentCharge WRITE CurrentCharge)
    Q_PROPERTY(QString CurrentCost READ CurrentCost WRITE CurrentCost)
    Q_PROPERTY(QString CostRate READ CostRate WRITE CostRate)
    Q_PROPERTY(QString ChargeRate READ ChargeRate WRITE ChargeRate)
    Q_PROPERTY(short Time_Amount READ Time_Amount WRITE Time_Amount)
    Q_PROPERTY(bool All_Elements_Defined READ All_Elements_Defined)
    Q_PROPERTY(long ProjectID READ ProjectID WRITE ProjectID)
    Q_PROPERTY(long PhaseId READ PhaseId WRITE PhaseId)
    Q_PROPERTY(long TaskID READ TaskID WRITE TaskID)
    Q_PROPERTY(long ClientId READ ClientId WRITE ClientId)
    Q_PROPERTY(QString ProjectName READ ProjectName WRITE ProjectName)
    Q_PROPERTY(QString TaskName READ TaskName WRITE TaskName)
    Q_PROPERTY(short GlobalTask READ GlobalTask WRITE GlobalTask)
    Q_PROPERTY(short GlobalPhase READ GlobalPhase WRITE GlobalPhase)
    Q_PROPERTY(QString Description READ Description WRITE Description)
    Q_PROPERTY(QString Task_Date READ Task_Date WRITE Task_Date)
    Q_PROPERTY(QString Task_Day READ Task_Day WRITE Task_Day)
    Q_PROPERTY(QString Timesheet_Time READ Timesheet_Time WRITE Timesheet_Time)
    Q_PROPERTY(bool Overtime READ Overtime WRITE Overtime)
    Q_PROPERTY(QString PhaseName READ PhaseName WRITE PhaseName)
    Q_PROPERTY(QString UDF1 READ UDF1 WRITE UDF1)
    Q_PROPERTY(QString UDF2 READ UDF2 WRITE UDF2)
    Q_PROPERTY(QString UDF3 READ UDF3 WRITE UDF3)
    Q_PROPERTY(bool UnloadForm READ UnloadForm WRITE UnloadForm)
    Q_PROPERTY(QString StartTime READ StartTime WRITE StartTime)
    Q_PROPERTY(QString EndTime READ EndTime WRITE EndTime)
    Q_PROPERTY(QString PausedTime READ PausedTime WRITE PausedTime)
    Q_PROPERTY(QString Duration READ Duration WRITE Duration)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE ReadOnly)

public:
    // The search window's finders the selection buttons pick with; none
    // found (or none set) changes nothing.  Arguments after the finder's
    // own scope: active only, filter by permissions, permission type, id.
    struct Finders {
        std::function<std::shared_ptr<clsClient>(bool, bool, int, long)> Client;
        std::function<std::shared_ptr<clsProject>(long client, bool, bool, int, long)> Project;
        std::function<std::shared_ptr<clsPhase>(long project, bool, bool, bool show_global, int, long, bool)> Phase;
        std::function<std::shared_ptr<clsTask>(long phase, bool, bool, int, long, bool)> Task;
    };
    // modFind's, on the session's client (none without one).
    static Finders modFind_Finders(const TS_Session& session);

    // `timesheet` receives the entry; none when the caller only picks.
    explicit frmTaskSelection(TS_Session session, frmTimesheet* timesheet = nullptr, QWidget* parent = nullptr);
    ~frmTaskSelection() override;

    void Use_Finders(Finders finders) { finders_ = std::move(finders); }

    // ---- the public interface, in its published order ----
    bool CancelAddToTimesheet() const { return m_blnCancelAddToTimesheet; }
    void CancelAddToTimesheet(bool value) { m_blnCancelAddToTimesheet = value; }
    bool UserCanceled() const { return m_blnUserCanceled; }
    QString ClientName() const { return m_strClientName; }
    void ClientName(const QString& value) { m_strClientName = value; }
    bool m_Validate_Stopwatch();
    bool m_Exit_Stopwatch();
    bool Updates() const { return m_blnUpdates; }
    // Only while editable and with project, phase and task chosen; it then
    // enables Apply to match.  Otherwise ignored.
    void Updates(bool value);
    int Load_Mode() const { return m_intLoad_Mode; }
    // 2 sets the dialog up to add a line, any other value to edit a cell,
    // from the properties set before.
    void Load_Mode(int value);
    bool Loading() const { return m_blnLoading; }
    void Loading(bool value) { m_blnLoading = value; }
    QString CurrentCharge() const { return m_strCurrentCharge; }
    void CurrentCharge(const QString& value);
    QString CurrentCost() const { return m_strCurrentCost; }
    void CurrentCost(const QString& value);
    QString CostRate() const { return m_strCostRate; }
    void CostRate(const QString& value);
    QString ChargeRate() const { return m_strChargeRate; }
    void ChargeRate(const QString& value);
    short Time_Amount() const { return m_intTime_Amount; }
    void Time_Amount(short minutes) { m_intTime_Amount = minutes; }
    bool All_Elements_Defined() const;
    long ProjectID() const { return m_lngProjectID; }
    void ProjectID(long id) { m_lngProjectID = id; }
    long PhaseId() const { return m_lngPhaseId; }
    void PhaseId(long id) { m_lngPhaseId = id; }
    long TaskID() const { return m_lngTaskID; }
    void TaskID(long id) { m_lngTaskID = id; }
    long ClientId() const { return m_lngClientId; }
    void ClientId(long id) { m_lngClientId = id; }
    QString ProjectName() const { return m_strProjectName; }
    void ProjectName(const QString& value) { m_strProjectName = value; }
    QString TaskName() const { return m_strTaskName; }
    void TaskName(const QString& value) { m_strTaskName = value; }
    short GlobalTask() const { return m_intGlobalTask; }
    void GlobalTask(short value) { m_intGlobalTask = value; }
    short GlobalPhase() const { return m_intGlobalPhase; }
    void GlobalPhase(short value) { m_intGlobalPhase = value; }
    QString Description() const { return m_strDescription; }
    void Description(const QString& value) { m_strDescription = value; }
    // The cell's date as "dd MMM yyyy", with the date itself beside it: the
    // expense look-ups and the claim list take the date, never the text.
    QString Task_Date() const { return m_strTask_Date; }
    void Task_Date(const QString& text);
    void Task_Date(vb::Date date);
    vb::Date Task_Date_Value() const { return m_dtmTask_Date; }
    QString Task_Day() const { return m_strTask_Day; }
    void Task_Day(const QString& value);
    QString Timesheet_Time() const { return m_strTimesheet_Time; }
    void Timesheet_Time(const QString& value);
    bool Overtime() const { return m_blnOvertime; }
    void Overtime(bool value) { m_blnOvertime = value; }
    QString PhaseName() const { return m_strPhaseName; }
    void PhaseName(const QString& value) { m_strPhaseName = value; }
    QString UDF1() const { return m_strUDF1; }
    void UDF1(const QString& value) { m_strUDF1 = value; }
    QString UDF2() const { return m_strUDF2; }
    void UDF2(const QString& value) { m_strUDF2 = value; }
    QString UDF3() const { return m_strUDF3; }
    void UDF3(const QString& value) { m_strUDF3 = value; }
    bool UnloadForm() const { return m_blnUnloadForm; }
    void UnloadForm(bool value) { m_blnUnloadForm = value; }
    QString StartTime() const { return m_strStartTime; }
    void StartTime(const QString& value) { m_strStartTime = value; }
    QString EndTime() const { return m_strEndTime; }
    void EndTime(const QString& value) { m_strEndTime = value; }
    QString PausedTime() const { return m_strPausedTime; }
    void PausedTime(const QString& value) { m_strPausedTime = value; }
    QString Duration() const { return m_strDuration; }
    void Duration(const QString& value) { m_strDuration = value; }
    bool ReadOnly() const { return m_blnReadOnly; }
    void ReadOnly(bool value);

    // ---- the buttons, the tabs and the timers ----
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdClientSearch_Click();
    void cmdProjectSearch_Click();
    void cmdPhaseSearch_Click();
    void cmdTaskSearch_Click();
    void chkOvertime_Click();
    void cmdStartStop_Click();
    void cmdPauseResume_Click();
    void cmdCalcToDate_Click();
    void cmdExpenses_Click();
    // One minute of each timer; the clock is never read between ticks.
    void tmrStopWatch_Timer();
    void tmrPausedTime_Timer();
    void tabCombo_Click(int PreviousTab);

    // The stopwatch's states.
    enum Stopwatch_State : std::int32_t { swRunning = 0, swStopped = 1, swPaused = 2 };
    Stopwatch_State Stopwatch() const { return m_lngStopwatch_State; }
    // One minute on an "hh:mm" text, on its characters: the hours are what
    // stands before the ":" and do not wrap at 24 ("99:59" gives "100:00").
    static QString Inc_Minute(const QString& text);

    // ---- controls, by the dialog's names ----
    ui::TextBox& txtClient() { return *txtClient_; }
    ui::TextBox& txtProject() { return *txtProject_; }
    ui::TextBox& txtPhase() { return *txtPhase_; }
    ui::TextBox& txtTask() { return *txtTask_; }
    ui::TextBox& txtDate() { return *txtDate_; }
    ui::TextBox& txtDay() { return *txtDay_; }
    ui::TextBox& txtStart() { return *txtStart_; }
    ui::TextBox& txtEnd() { return *txtEnd_; }
    ui::TextBox& txtPaused() { return *txtPaused_; }
    ui::TextBox& txtDuration() { return *txtDuration_; }
    ui::TextBox& txtChargeRate() { return *txtChargeRate_; }
    ui::TextBox& txtCostRate() { return *txtCostRate_; }
    ui::TextBox& txtCurrentCharge() { return *txtCurrentCharge_; }
    ui::TextBox& txtCurrentCost() { return *txtCurrentCost_; }
    ui::TextBox& txtUDF(int n) { return *txtUDF_[n - 1]; }
    QLabel& lblUDF(int n) { return *lblUDF_[n - 1]; }
    ui::TextBox& txtExpensesTotal() { return *txtExpensesTotal_; }
    ui::CheckBox& chkOvertime() { return *chkOvertime_; }
    ui::CheckBox& chkTaskComplete() { return *chkTaskComplete_; }
    ui::CheckBox& chkExpenses() { return *chkExpenses_; }
    ui::SSTab& tabCombo() { return *tabCombo_; }
    ui::Frame& fraTime() { return *fraTime_; }
    ui::Frame& fraExpenses() { return *fraExpenses_; }
    ui::Frame& fraCellInformation() { return *fraCellInformation_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    QPushButton& cmdApply() { return *cmdApply_; }
    QPushButton& cmdStartStop() { return *cmdStartStop_; }
    QPushButton& cmdPauseResume() { return *cmdPauseResume_; }
    QPushButton& cmdExpenses() { return *cmdExpenses_; }
    QTimer& tmrStopWatch() { return *tmrStopWatch_; }
    QTimer& tmrPausedTime() { return *tmrPausedTime_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    // ---- frmTaskSelection.cpp ----
    void Build_Controls();
    void Place_Buttons(int top);
    void Connect_Controls();
    void Ensure_Loaded();
    void Apply_Tab_Permissions();
    void Setup_Form_To_Add_Task();
    void Setup_Form_To_Edit_Task();
    void Get_Defaults_Task_Settings();
    void Set_Task_Selection_Controls_State(bool locked);
    void Show_Task_Status();
    bool Display_Message_For_Missing_Element();
    void Populate_General_Tab();
    // The tab order of one tab: its editable controls alone keep their tab
    // stops, numbered after the tab control, then OK, Cancel, Apply.
    void Set_TabIndexes_Tab0();
    void Set_TabIndexes_Tab1();
    void Set_TabIndexes_Tab2();
    void Set_TabStops_State_Tab0(bool stops);
    void Set_TabStops_State_Tab1(bool stops);
    void Set_TabStops_State_Tab2(bool stops);
    // Clearing a level: its id and global flag 0, name and box empty.
    void Clear_Client();
    void Clear_Project();
    void Clear_Phase();
    void Clear_Task();
    void Take_Client(long id, const QString& name);
    void Take_Project(long id, const QString& name);
    void Take_Phase(long id, const QString& name, short global);
    void Take_Task(long id, const QString& name, short global, const QString& description);
    // After a pick: Updates follows the selection, and the rates with it.
    void Picked();
    // The four selection boxes' change events.
    void Selection_Changed();
    // A stored Updates value, Apply following it, without the let's rule.
    void Set_Updates(bool value);

    // ---- frmTaskSelection_Stopwatch.cpp ----
    void Connect_Stopwatch();
    void Stopwatch_Stopped_State();
    void Stopwatch_Boxes_Editable(bool editable);
    void Populate_Stopwatch_Times();
    void txtStart_LostFocus();
    void Stopwatch_Box_Changed(ui::TextBox& box, QString& property);

    // ---- frmTaskSelection_Charging.cpp ----
    void Connect_Charging();
    void Get_Cost_And_Charge_Rates();
    void Populate_Charging_Tab();
    void Populate_UDF_Tab();
    void Show_Expenses_Status();
    void Rate_Validate(ui::TextBox& rate, ui::TextBox& current);
    void Current_Value_Changed(ui::TextBox& box, QString& property);

    TS_Session session_;
    QPointer<frmTimesheet> timesheet_;
    Finders finders_;

    bool m_blnCancelAddToTimesheet = false;
    bool m_blnUserCanceled = true;
    bool m_blnUpdates = false;
    int m_intLoad_Mode = 0;
    bool m_blnLoading = false;
    QString m_strCurrentCharge, m_strCurrentCost, m_strCostRate, m_strChargeRate;
    short m_intTime_Amount = 0;
    long m_lngProjectID = 0, m_lngPhaseId = 0, m_lngTaskID = 0, m_lngClientId = 0;
    QString m_strClientName, m_strProjectName, m_strPhaseName, m_strTaskName;
    short m_intGlobalTask = 0, m_intGlobalPhase = 0;
    QString m_strDescription;
    QString m_strTask_Date;
    vb::Date m_dtmTask_Date;
    QString m_strTask_Day;
    QString m_strTimesheet_Time;
    bool m_blnOvertime = false;
    QString m_strUDF1, m_strUDF2, m_strUDF3;
    bool m_blnUnloadForm = false;
    QString m_strStartTime, m_strEndTime, m_strPausedTime, m_strDuration;
    bool m_blnReadOnly = false;

    Stopwatch_State m_lngStopwatch_State = swStopped;
    QString Elapsed_Time = QStringLiteral("00:00");
    QString Paused_Count = QStringLiteral("00:00");

    ui::Frame* fraTaskInformation_;
    QLabel* lblClient_;
    QLabel* lblProject_;
    QLabel* lblPhase_;
    QLabel* lblTask_;
    ui::TextBox* txtClient_;
    ui::TextBox* txtProject_;
    ui::TextBox* txtPhase_;
    ui::TextBox* txtTask_;
    QPushButton* cmdClientSearch_;
    QPushButton* cmdProjectSearch_;
    QPushButton* cmdPhaseSearch_;
    QPushButton* cmdTaskSearch_;
    ui::CheckBox* chkOvertime_;
    ui::CheckBox* chkTaskComplete_;

    ui::Frame* fraCellInformation_;
    ui::TextBox* txtDate_;
    ui::TextBox* txtDay_;
    ui::SSTab* tabCombo_;

    ui::Frame* fraTime_;
    QLabel* lblStart_;
    QLabel* lblEnd_;
    QLabel* lblPAused_;
    ui::TextBox* txtStart_;
    ui::TextBox* txtEnd_;
    ui::TextBox* txtPaused_;
    ui::TextBox* txtDuration_;
    QPushButton* cmdStartStop_;
    QPushButton* cmdPauseResume_;
    QTimer* tmrStopWatch_;
    QTimer* tmrPausedTime_;

    ui::Frame* fraExpenses_;
    ui::TextBox* txtExpensesTotal_;
    ui::CheckBox* chkExpenses_;
    QPushButton* cmdExpenses_;

    ui::Frame* fraHourlyRate_;
    QLabel* lblChargeRate_;
    QLabel* lblCostRate_;
    ui::TextBox* txtChargeRate_;
    ui::TextBox* txtCostRate_;
    ui::Frame* fraCurrentValues_;
    ui::TextBox* txtCurrentCharge_;
    ui::TextBox* txtCurrentCost_;
    QPushButton* cmdCalcToDate_;

    ui::Frame* fraUDFs_;
    QLabel* lblUDF_[3];
    ui::TextBox* txtUDF_[3];

    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdApply_;
};

// The entry dialog's properties, set-up, tabs, selection of client,
// project, phase and task, and Apply, OK, Cancel and the close check.
// Every handler traps with ".frmTaskSelection.<procedure>"; the property
// accessors and the populate routines raise to their caller.
#include "frmTaskSelection.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "frmTimesheet.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUserPermission.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "services/timesheets/clsPPT_Names.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/Frame.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"

namespace {

// The one mode value that is tested for; Load_Mode and cmdApply_Click treat any other value as
// editing.
constexpr int kAdd_Mode = 2;
constexpr int kWidth = 6840;
constexpr int kHeight = 7045;
// Height of the window in add mode, where the cell frame is hidden and the buttons move up under
// the task frame.
constexpr int kAdd_Height = 3515;
constexpr int kTask_Top = 60;
constexpr int kTask_Height = 2160;
constexpr int kCell_Top = 2280;
constexpr int kCell_Height = 4140;
constexpr int kButtons_Below = 150;  // twips between the frame above and the buttons
constexpr int kExpenses_Gap = 70;
constexpr int kTab_General = 0;
constexpr int kTab_Charging = 1;
constexpr int kTab_UDF = 2;
// The finders' permission type: by the resource's own and its group's.
constexpr int kBy_Resource = 1;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

ui::TextBox* Box(QWidget* parent, const char* name) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog Qt lets an auto-default button take the Enter key while it has focus. Switching
    // that off leaves Enter to OK, which Build_Controls makes the default button.
    button->setAutoDefault(false);
    return button;
}

ui::Frame* Frame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new ui::Frame(caption, parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

// Recolours only the control's Base role, the fill behind a text box, with a colour from the
// application's palette. Passing Button makes a box look locked, and passing Base gives it the
// normal fill again.
void Background(QWidget& control, QPalette::ColorRole role) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, QPalette().color(role));
    control.setPalette(palette);
}

}  // namespace

frmTaskSelection::Finders frmTaskSelection::modFind_Finders(const TS_Session& session) {
    Client_Session* client = session.Client;
    // Without a client session the finders stay empty functions. Each search handler tests its own
    // finder and does nothing when it is empty.
    if (!client) return {};
    Finders finders;
    // The lambdas hold the raw session pointer by value, so the Client_Session must outlive this
    // form. The form calls the finders only through these function objects, so another set can
    // take their place without a change to the handlers.
    finders.Client = [client](bool active, bool filter, int type, long id) {
        return modFind::Find_Client(*client, active, filter, type, id);
    };
    finders.Project = [client](long client_id, bool active, bool filter, int type, long id) {
        return modFind::Find_Project(*client, client_id, active, filter, type, id);
    };
    finders.Phase = [client](long project, bool active, bool filter, bool global, int type, long id, bool maintenance) {
        return modFind::Find_Phase(*client, project, active, filter, global, type, id, maintenance);
    };
    finders.Task = [client](long phase, bool active, bool filter, int type, long id, bool maintenance) {
        return modFind::Find_Task(*client, phase, active, filter, type, id, maintenance);
    };
    return finders;
}

frmTaskSelection::frmTaskSelection(TS_Session session, frmTimesheet* timesheet, QWidget* parent)
    : ui::Form(parent), session_(std::move(session)), timesheet_(timesheet), finders_(modFind_Finders(session_)) {
    setObjectName(QStringLiteral("frmTaskSelection"));
    // The controls must exist before any of the Connect calls, which use the control pointers.
    // Also, finders_ is initialised from session_ and not from the moved-from parameter, so
    // session_ has to stay declared ahead of finders_ in the class.
    Build_Controls();
    Connect_Controls();
    Connect_Stopwatch();
    Connect_Charging();
}

frmTaskSelection::~frmTaskSelection() = default;

// Creates every control once, with positions in twips relative to its parent. Nothing is filled
// with task data here: that waits for Load_Mode, and rights are applied in Form_Load. Qt parents
// own the controls, so the form keeps plain pointers and deletes none.
void frmTaskSelection::Build_Controls() {
    Move(0, 0, kWidth, kHeight);

    fraTaskInformation_ = Frame(this, "fraTaskInformation", QStringLiteral("Task Information"));
    lblClient_ = Label(fraTaskInformation_, "lblClient", QStringLiteral("&Client:"));
    lblProject_ = Label(fraTaskInformation_, "lblProject", QStringLiteral("&Project:"));
    lblPhase_ = Label(fraTaskInformation_, "lblPhase", QStringLiteral("P&hase:"));
    lblTask_ = Label(fraTaskInformation_, "lblTask", QStringLiteral("&Task:"));
    txtClient_ = Box(fraTaskInformation_, "txtClient");
    txtProject_ = Box(fraTaskInformation_, "txtProject");
    txtPhase_ = Box(fraTaskInformation_, "txtPhase");
    txtTask_ = Box(fraTaskInformation_, "txtTask");
    cmdClientSearch_ = Button(fraTaskInformation_, "cmdClientSearch", QStringLiteral("..."));
    cmdProjectSearch_ = Button(fraTaskInformation_, "cmdProjectSearch", QStringLiteral("..."));
    cmdPhaseSearch_ = Button(fraTaskInformation_, "cmdPhaseSearch", QStringLiteral("..."));
    cmdTaskSearch_ = Button(fraTaskInformation_, "cmdTaskSearch", QStringLiteral("..."));
    chkOvertime_ = new ui::CheckBox(QStringLiteral("O&vertime"), fraTaskInformation_);
    chkOvertime_->setObjectName(QStringLiteral("chkOvertime"));
    chkTaskComplete_ = new ui::CheckBox(QStringLiteral("Task Complete"), fraTaskInformation_);
    chkTaskComplete_->setObjectName(QStringLiteral("chkTaskComplete"));
    // It only shows the task's state.
    chkTaskComplete_->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkTaskComplete_->setFocusPolicy(Qt::NoFocus);
    const QLabel* labels[] = {lblClient_, lblProject_, lblPhase_, lblTask_};
    ui::TextBox* boxes[] = {txtClient_, txtProject_, txtPhase_, txtTask_};
    QPushButton* searches[] = {cmdClientSearch_, cmdProjectSearch_, cmdPhaseSearch_, cmdTaskSearch_};
    ui::Place(*fraTaskInformation_, 120, kTask_Top, 6600, kTask_Height);
    for (int i = 0; i < 4; ++i) {
        // The four rows start at 300, 660, 1020 and 1380. Each label sits 30 twips lower than its
        // box so that the texts line up.
        const int top = 300 + 360 * i;
        ui::Place(*const_cast<QLabel*>(labels[i]), 120, top + 30, 900, 255);
        // The label's Alt key leads to the search button and not to the box, because the box
        // cannot be typed in.
        const_cast<QLabel*>(labels[i])->setBuddy(searches[i]);
        ui::Place(*boxes[i], 1080, top, 4800, 315);
        ui::Place(*searches[i], 5940, top, 480, 315);
        // The boxes change only through their search buttons.
        boxes[i]->setReadOnly(true);
        // A click can still put the cursor in the box, to select or copy the text, but the Tab key
        // passes it by.
        boxes[i]->setFocusPolicy(Qt::ClickFocus);
    }
    ui::Place(*chkOvertime_, 1080, 1780, 1800, 255);
    ui::Place(*chkTaskComplete_, 3000, 1780, 2400, 255);

    fraCellInformation_ = Frame(this, "fraCellInformation", QStringLiteral("Cell Information"));
    ui::Place(*fraCellInformation_, 120, kCell_Top, 6600, kCell_Height);
    auto* lblDate = Label(fraCellInformation_, "lblDate", QStringLiteral("Date:"));
    auto* lblDay = Label(fraCellInformation_, "lblDay", QStringLiteral("Day:"));
    txtDate_ = Box(fraCellInformation_, "txtDate");
    txtDay_ = Box(fraCellInformation_, "txtDay");
    for (ui::TextBox* box : {txtDate_, txtDay_}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        // The grey fill marks the box as display only. Date and day come from the Task_Date and
        // Task_Day setters.
        Background(*box, QPalette::Button);
    }
    ui::Place(*lblDate, 120, 330, 600, 255);
    ui::Place(*txtDate_, 720, 300, 2400, 315);
    ui::Place(*lblDay, 3300, 330, 600, 255);
    ui::Place(*txtDay_, 3900, 300, 2580, 315);

    tabCombo_ = new ui::SSTab(fraCellInformation_);
    tabCombo_->setObjectName(QStringLiteral("tabCombo"));
    tabCombo_->Add_Tab(QStringLiteral("General"));
    tabCombo_->Add_Tab(QStringLiteral("Charging"));
    tabCombo_->Add_Tab(QStringLiteral("&User Defined Fields"));
    ui::Place(*tabCombo_, 120, 720, 6360, 3300);

    // ---- General: the stopwatch and the day's expenses ----
    QWidget& general = tabCombo_->Page(kTab_General);
    fraTime_ = Frame(&general, "fraTime", QStringLiteral("Time"));
    ui::Place(*fraTime_, 60, 60, 6120, 1500);
    lblStart_ = Label(fraTime_, "lblStart", QStringLiteral("S&tart:"));
    lblEnd_ = Label(fraTime_, "lblEnd", QStringLiteral("E&nd:"));
    lblPAused_ = Label(fraTime_, "lblPAused", QStringLiteral("Pa&used:"));
    auto* lblDuration = Label(fraTime_, "lblDuration", QStringLiteral("Duration:"));
    txtStart_ = Box(fraTime_, "txtStart");
    txtEnd_ = Box(fraTime_, "txtEnd");
    txtPaused_ = Box(fraTime_, "txtPaused");
    txtDuration_ = Box(fraTime_, "txtDuration");
    lblStart_->setBuddy(txtStart_);
    lblEnd_->setBuddy(txtEnd_);
    lblPAused_->setBuddy(txtPaused_);
    txtDuration_->setReadOnly(true);
    txtDuration_->setFocusPolicy(Qt::NoFocus);
    Background(*txtDuration_, QPalette::Button);
    cmdStartStop_ = Button(fraTime_, "cmdStartStop", QStringLiteral("&Start"));
    cmdPauseResume_ = Button(fraTime_, "cmdPauseResume", QStringLiteral("Paus&e"));
    ui::Place(*lblStart_, 120, 330, 600, 255);
    ui::Place(*txtStart_, 720, 300, 900, 315);
    ui::Place(*lblEnd_, 1740, 330, 540, 255);
    ui::Place(*txtEnd_, 2280, 300, 900, 315);
    ui::Place(*lblPAused_, 3300, 330, 780, 255);
    ui::Place(*txtPaused_, 4080, 300, 900, 315);
    ui::Place(*lblDuration, 120, 810, 900, 255);
    ui::Place(*txtDuration_, 1080, 780, 900, 315);
    ui::Place(*cmdStartStop_, 3300, 750, 1200, 375);
    ui::Place(*cmdPauseResume_, 4620, 750, 1200, 375);
    tmrStopWatch_ = new QTimer(this);
    tmrStopWatch_->setObjectName(QStringLiteral("tmrStopWatch"));
    tmrPausedTime_ = new QTimer(this);
    tmrPausedTime_->setObjectName(QStringLiteral("tmrPausedTime"));
    // Both timers tick once a minute, 60000 ms, and are only configured here, not started.
    for (QTimer* timer : {tmrStopWatch_, tmrPausedTime_}) timer->setInterval(60000);

    fraExpenses_ = Frame(&general, "fraExpenses", QStringLiteral("Expenses"));
    ui::Place(*fraExpenses_, 60, 1620, 6120, 1200);
    auto* lblExpensesTotal = Label(fraExpenses_, "lblExpensesTotal", QStringLiteral("Total Day Value:"));
    txtExpensesTotal_ = Box(fraExpenses_, "txtExpensesTotal");
    txtExpensesTotal_->setReadOnly(true);
    Background(*txtExpensesTotal_, QPalette::Button);
    txtExpensesTotal_->setFocusPolicy(Qt::NoFocus);
    chkExpenses_ = new ui::CheckBox(QStringLiteral("All expenses have been approved for this day."), fraExpenses_);
    chkExpenses_->setObjectName(QStringLiteral("chkExpenses"));
    chkExpenses_->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkExpenses_->setFocusPolicy(Qt::NoFocus);
    cmdExpenses_ = Button(fraExpenses_, "cmdExpenses", QStringLiteral("E&xpenses..."));
    ui::Place(*lblExpensesTotal, 120, 330, 1400, 255);
    ui::Place(*txtExpensesTotal_, 1560, 300, 1200, 315);
    ui::Place(*cmdExpenses_, 4500, 270, 1440, 375);
    ui::Place(*chkExpenses_, 120, 780, 5800, 255);

    // ---- Charging: the rates, the current values, the charges to date ----
    QWidget& charging = tabCombo_->Page(kTab_Charging);
    fraHourlyRate_ = Frame(&charging, "fraHourlyRate", QStringLiteral("Hourly Rate"));
    ui::Place(*fraHourlyRate_, 60, 60, 3000, 1300);
    lblChargeRate_ = Label(fraHourlyRate_, "lblChargeRate", QStringLiteral("Cha&rge:"));
    lblCostRate_ = Label(fraHourlyRate_, "lblCostRate", QStringLiteral("C&ost:"));
    txtChargeRate_ = Box(fraHourlyRate_, "txtChargeRate");
    txtCostRate_ = Box(fraHourlyRate_, "txtCostRate");
    lblChargeRate_->setBuddy(txtChargeRate_);
    lblCostRate_->setBuddy(txtCostRate_);
    ui::Place(*lblChargeRate_, 120, 360, 800, 255);
    ui::Place(*txtChargeRate_, 1000, 330, 1800, 315);
    ui::Place(*lblCostRate_, 120, 780, 800, 255);
    ui::Place(*txtCostRate_, 1000, 750, 1800, 315);
    fraCurrentValues_ = Frame(&charging, "fraCurrentValues", QStringLiteral("Current Values"));
    ui::Place(*fraCurrentValues_, 3180, 60, 3000, 1300);
    auto* lblCurrentCharge = Label(fraCurrentValues_, "lblCurrentCharge", QStringLiteral("Charge:"));
    auto* lblCurrentCost = Label(fraCurrentValues_, "lblCurrentCost", QStringLiteral("Cost:"));
    txtCurrentCharge_ = Box(fraCurrentValues_, "txtCurrentCharge");
    txtCurrentCost_ = Box(fraCurrentValues_, "txtCurrentCost");
    for (ui::TextBox* box : {txtCurrentCharge_, txtCurrentCost_}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        Background(*box, QPalette::Button);
        // Shows a zero amount until real values are worked out.
        box->Text(QStringLiteral("0.000"));
    }
    ui::Place(*lblCurrentCharge, 120, 360, 800, 255);
    ui::Place(*txtCurrentCharge_, 1000, 330, 1800, 315);
    ui::Place(*lblCurrentCost, 120, 780, 800, 255);
    ui::Place(*txtCurrentCost_, 1000, 750, 1800, 315);
    cmdCalcToDate_ = Button(&charging, "cmdCalcToDate", QStringLiteral("Ca&lc.To Date"));
    ui::Place(*cmdCalcToDate_, 60, 1500, 1600, 375);

    // ---- User Defined Fields ----
    QWidget& udfs = tabCombo_->Page(kTab_UDF);
    fraUDFs_ = Frame(&udfs, "fraUDFs", QStringLiteral("User Defined Fields"));
    ui::Place(*fraUDFs_, 60, 60, 6120, 1700);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The captions become "&1:", "&2:" and "&3:", so Alt+1 to Alt+3 reach the three boxes. The
        // object names count from 1 while the arrays count from 0.
        lblUDF_[i] = Label(fraUDFs_, ("lblUDF" + n).c_str(), QStringLiteral("&%1:").arg(i + 1));
        txtUDF_[i] = Box(fraUDFs_, ("txtUDF" + n).c_str());
        lblUDF_[i]->setBuddy(txtUDF_[i]);
        ui::Place(*lblUDF_[i], 120, 360 + 420 * i, 1800, 255);
        ui::Place(*txtUDF_[i], 2000, 330 + 420 * i, 3900, 315);
    }

    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("&Apply"));
    cmdOK_->setDefault(true);
    // Nothing has changed yet. From here on Set_Updates decides whether Apply is available.
    cmdApply_->setEnabled(false);
    Cancel_Button(cmdCancel_);
    // Below the cell frame this gives 2280 + 4140 + 150 = 6570, so the 375 high buttons end at
    // 6945, just inside the form's height of 7045.
    Place_Buttons(kCell_Top + kCell_Height + kButtons_Below);
}

// Lays out the three buttons in one row at 2580, 3900 and 5220, a step of 1320 for a width of
// 1200. It is separate from Build_Controls because add mode calls it again with a smaller top.
void frmTaskSelection::Place_Buttons(int top) {
    int left = 2580;
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdApply_}) {
        ui::Place(*b, left, top, 1200, 375);
        left += 1320;
    }
}

void frmTaskSelection::Connect_Controls() {
    connect(cmdOK_, &QPushButton::clicked, this, &frmTaskSelection::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmTaskSelection::cmdCancel_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmTaskSelection::cmdApply_Click);
    connect(cmdClientSearch_, &QPushButton::clicked, this, &frmTaskSelection::cmdClientSearch_Click);
    connect(cmdProjectSearch_, &QPushButton::clicked, this, &frmTaskSelection::cmdProjectSearch_Click);
    connect(cmdPhaseSearch_, &QPushButton::clicked, this, &frmTaskSelection::cmdPhaseSearch_Click);
    connect(cmdTaskSearch_, &QPushButton::clicked, this, &frmTaskSelection::cmdTaskSearch_Click);
    connect(chkOvertime_, &ui::CheckBox::Click, this, &frmTaskSelection::chkOvertime_Click);
    connect(tabCombo_, &ui::SSTab::Click, this, &frmTaskSelection::tabCombo_Click);
    // The boxes are read-only for the user, so a Change here comes from code that writes a new
    // selection. One handler serves all four, since it only needs to know that something changed.
    for (ui::TextBox* box : {txtClient_, txtProject_, txtPhase_, txtTask_})
        connect(box, &ui::TextBox::Change, this, &frmTaskSelection::Selection_Changed);
}

// ---- properties ----

void frmTaskSelection::Updates(bool value) {
    // A call is dropped, whichever value it carries, while the form is read only or the project,
    // phase or task is missing. Callers can therefore report a change without first checking
    // whether the selection is complete.
    if (ReadOnly() || !All_Elements_Defined()) return;
    Set_Updates(value);
}

void frmTaskSelection::Set_Updates(bool value) {
    m_blnUpdates = value;
    // The flag and the Apply button are set together, so m_blnUpdates must not be assigned
    // elsewhere once the user can edit. A read-only form keeps Apply off even if the flag is
    // raised.
    cmdApply_->setEnabled(value && !ReadOnly());
}

// The last step of preparing the dialog. In edit mode the set-up reads the ids, names and overtime
// flag, so the caller must have set those first. Form_Load raised m_blnLoading, which keeps the
// filling of the boxes from counting as a user's change; it is lowered only once the set-up is
// done.
void frmTaskSelection::Load_Mode(int value) {
    Ensure_Loaded();
    m_intLoad_Mode = value;
    if (value == kAdd_Mode) Setup_Form_To_Add_Task();
    else Setup_Form_To_Edit_Task();
    m_blnLoading = false;
}

bool frmTaskSelection::All_Elements_Defined() const {
    // An id of 0 means not chosen. The client is not tested, so project 12, phase 5 and task 31
    // are complete without one, while project 12, phase 5 and task 0 are not.
    return m_lngProjectID > 0 && m_lngPhaseId > 0 && m_lngTaskID > 0;
}

void frmTaskSelection::Task_Date(const QString& text) {
    Ensure_Loaded();
    m_strTask_Date = text;
    vb::Date date;
    // The text is kept and shown as given even when it cannot be read as a date; the stored date
    // is then the zero date. A time part is cut off, so the value can be compared by day.
    m_dtmTask_Date = vb::Try_Parse_Date(text.toStdString(), date) ? vb::DateOnly(date) : vb::Date();
    txtDate_->Text(text);
}

void frmTaskSelection::Task_Date(vb::Date date) {
    Task_Date(Q(vb::Format(vb::Variant(date), "dd MMM yyyy")));
    // The text overload has just set this field by parsing the formatted text. Setting it again
    // from the real date makes the result independent of how month names are parsed, so this line
    // must come second.
    m_dtmTask_Date = vb::DateOnly(date);
}

void frmTaskSelection::Task_Day(const QString& value) {
    // Loading comes first because Form_Load resets the form's state; if it ran later it would do
    // so after the caller had begun to set values.
    Ensure_Loaded();
    m_strTask_Day = value;
    txtDay_->Text(value);
}

void frmTaskSelection::Timesheet_Time(const QString& value) {
    Ensure_Loaded();
    m_strTimesheet_Time = value;
    txtDuration_->Text(value);
}

void frmTaskSelection::ReadOnly(bool value) {
    m_blnReadOnly = value;
    // Read-only works in one direction: passing false stores the flag but gives no control its
    // editing state back.
    if (!value) return;
    Ensure_Loaded();
    // The suffix is added to the present caption. The set-up run by Load_Mode replaces the
    // caption, so the mode has to be set before this call for the suffix to remain.
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    QWidget& window = *this;
    // The frames are locked one by one, which leaves OK, Cancel and the tab control outside the
    // locking, so the user can still look through the tabs and close the dialog.
    for (ui::Frame* frame : {fraTime_, fraExpenses_, fraHourlyRate_, fraCurrentValues_, fraUDFs_})
        modGeneral::Set_Form_Read_Only(*frame, window, false, false);
    cmdApply_->setEnabled(false);
}

// ---- load and set-up ----

void frmTaskSelection::Ensure_Loaded() {
    // Lets the property setters be called in any order before the form is shown: the first one
    // loads it, and later ones find it loaded and leave its state alone.
    if (!Loaded()) Load();
}

void frmTaskSelection::Form_Load() {
    Client_Trap(".frmTaskSelection.Form_Load", [&] {
        m_blnUpdates = false;
        // Raised before anything is filled, and left up on purpose: Load_Mode lowers it when the
        // set-up is finished.
        m_blnLoading = true;
        Move(Left(), Top(), kWidth, kHeight);
        modGeneral::Centre_Form(*this, nullptr);
        Apply_Tab_Permissions();
        Set_TabIndexes_Tab0();
        tabCombo_->Tab(kTab_General);
        Stopwatch_Stopped_State();
    });
}

// Each activation assumes a cancel, so closing by the close box or by Cancel needs no code of its
// own to report it. cmdOK_Click clears the flag.
void frmTaskSelection::Form_Activate() { m_blnUserCanceled = true; }

// Looks only for the level that means no access at all; every other level leaves the part as it
// is. The checks are made for the logged-on user, whereas defaults and searches go by the
// resource, who may be somebody else.
void frmTaskSelection::Apply_Tab_Permissions() {
    clsSystemManager& manager = *session_.SystemManager;
    auto none = [&](const char* key) { return manager.User_Has_Form_Permisison(session_.UserId, key) == fplNoAccess; };
    if (none("frmViewExpenses")) {
        fraExpenses_->hide();
        // The time frame takes over the room of the hidden expenses frame: 1500 + 1200 + 70 = 2770
        // twips high.
        ui::Place(*fraTime_, 60, 60, 6120, 1500 + 1200 + kExpenses_Gap);
    }
    // A tab switched off cannot be opened.
    if (none("frmTaskSelectionTab2")) tabCombo_->TabEnabled(kTab_Charging, false);
    if (none("frmTaskSelectionTab3")) tabCombo_->TabEnabled(kTab_UDF, false);
}

void frmTaskSelection::Setup_Form_To_Add_Task() {
    Client_Trap(".frmTaskSelection.Setup_Form_To_Add_Task", [&] {
        Move(Left(), Top(), kWidth, kAdd_Height);
        Caption(QStringLiteral("Add Task to Timesheet"));
        fraCellInformation_->hide();
        // With the cell frame hidden the buttons go right under the task frame, at 60 + 2160 + 150
        // = 2370 instead of 6570.
        Place_Buttons(kTask_Top + kTask_Height + kButtons_Below);
        Get_Defaults_Task_Settings();
    });
}

// Starts a new line from the resource's default client, project, phase and task, or from an empty
// selection when there is none. It stores through the same Take methods as the searches, so ids,
// names and boxes stay in step.
void frmTaskSelection::Get_Defaults_Task_Settings() {
    Client_Trap(".frmTaskSelection.Get_Defaults_Task_Settings", [&] {
        clsSystemManager& manager = *session_.SystemManager;
        const std::shared_ptr<clsPPT_Names> defaults = manager.Get_Defaults_For_Resource(session_.ResourceID);
        if (!defaults) {
            Clear_Client();
            Clear_Project();
            Clear_Phase();
            Clear_Task();
            // Clear_Task keeps the description, so it has to be emptied separately here.
            m_strDescription.clear();
            return;
        }
        // The default carries no client name: the client's own is shown,
        // so the line written from it names its client.
        const QString client =
            defaults->Client.empty() ? Q(manager.Get_ClientName_From_ClientID(defaults->ClientID)) : Q(defaults->Client);
        Take_Client(defaults->ClientID, client);
        Take_Project(defaults->ProjectID, Q(defaults->Project));
        // The global marks arrive as text. Val turns "1" into 1 and text that does not start with
        // a number into 0, and the searches later compare the result with 1.
        Take_Phase(defaults->PhaseID, Q(defaults->Phase),
                   static_cast<short>(vb::Val(defaults->GlobalPhase)));
        Take_Task(defaults->TaskID, Q(defaults->Task), static_cast<short>(vb::Val(defaults->GlobalTask)),
                  Q(defaults->Description));
        // Must follow Take_Task, because the status is looked up by the task id stored there.
        Show_Task_Status();
        // The box changes above were ignored because the form is still loading. This call is what
        // turns Apply on for a complete default, so the user can add it straight away.
        Updates(All_Elements_Defined());
    });
}

// Shows an existing line whose ids and names the caller has already stored. Only the client's name
// is looked up, by its id. The line's client, project, phase, task and overtime cannot be changed
// here, which is why their controls are locked or hidden, and only the cell's values remain open
// to editing.
void frmTaskSelection::Setup_Form_To_Edit_Task() {
    Client_Trap(".frmTaskSelection.Setup_Form_To_Edit_Task", [&] {
        Caption(QStringLiteral("Edit Timesheet Entry"));
        chkOvertime_->setEnabled(false);
        // The tick can raise Click, which chkOvertime_Click ignores while m_blnLoading is up;
        // otherwise opening the dialog would fetch rates and count as a change.
        if (m_blnOvertime) chkOvertime_->Value(ui::vbChecked);
        Show_Task_Status();
        m_strClientName = Q(session_.SystemManager->Get_ClientName_From_ClientID(m_lngClientId));
        txtClient_->Text(m_strClientName);
        txtProject_->Text(m_strProjectName);
        txtPhase_->Text(m_strPhaseName);
        txtTask_->Text(m_strTaskName);
        Set_Task_Selection_Controls_State(true);
        for (QPushButton* search : {cmdClientSearch_, cmdProjectSearch_, cmdPhaseSearch_, cmdTaskSearch_}) search->hide();
        // The captions lose their ampersands because the Alt keys belonged to the search buttons,
        // which are now hidden.
        lblClient_->setText(QStringLiteral("Client:"));
        lblProject_->setText(QStringLiteral("Project:"));
        lblPhase_->setText(QStringLiteral("Phase:"));
        lblTask_->setText(QStringLiteral("Task:"));
        Populate_General_Tab();
        Populate_Charging_Tab();
        Populate_UDF_Tab();
        // Makes sure the flag is still up on return, whatever the populate routines did with it.
        // Load_Mode then lowers it.
        m_blnLoading = true;
    });
}

void frmTaskSelection::Populate_General_Tab() {
    Populate_Stopwatch_Times();
    Show_Expenses_Status();
}

void frmTaskSelection::Set_Task_Selection_Controls_State(bool locked) {
    Client_Trap(".frmTaskSelection.Set_Task_Selection_Controls_State", [&] {
        // Unlocking never makes a box writable: the boxes stay read-only in every state, and only
        // the fill colour and the search buttons switch both ways.
        for (ui::TextBox* box : {txtProject_, txtPhase_, txtTask_})
            if (locked) box->setReadOnly(true);
        for (ui::TextBox* box : {txtClient_, txtProject_, txtPhase_, txtTask_})
            Background(*box, locked ? QPalette::Button : QPalette::Base);
        for (QPushButton* search : {cmdClientSearch_, cmdProjectSearch_, cmdPhaseSearch_, cmdTaskSearch_})
            search->setEnabled(!locked);
    });
}

void frmTaskSelection::Show_Task_Status() {
    Client_Trap(".frmTaskSelection.Show_Task_Status", [&] {
        // Depends on m_lngTaskID, so it has to be called again after each change of task. The user
        // cannot click the box, so it changes only through code.
        chkTaskComplete_->Value(session_.SystemManager->Task_Complete(m_lngTaskID) ? ui::vbChecked : ui::vbUnchecked);
    });
}

// ---- tabs ----

void frmTaskSelection::tabCombo_Click(int /*PreviousTab*/) {
    Client_Trap(".frmTaskSelection.tabCombo_Click", [&] {
        // Reads the tab that is now current; the previous one is not needed, because each branch
        // sets the focus state of all three pages.
        switch (tabCombo_->Tab()) {
        case kTab_General: Set_TabIndexes_Tab0(); break;
        case kTab_Charging: Set_TabIndexes_Tab1(); break;
        case kTab_UDF: Set_TabIndexes_Tab2(); break;
        default: break;
        }
    });
}

void frmTaskSelection::Set_TabStops_State_Tab0(bool stops) {
    // NoFocus takes a control out of the Tab chain and also stops a click from focusing it.
    // StrongFocus allows both. The duration box is not in the list, since it must never take
    // focus.
    for (QWidget* w : std::initializer_list<QWidget*>{txtStart_, txtEnd_, txtPaused_, cmdStartStop_, cmdPauseResume_,
                                                      cmdExpenses_})
        w->setFocusPolicy(stops ? Qt::StrongFocus : Qt::NoFocus);
}

void frmTaskSelection::Set_TabStops_State_Tab1(bool stops) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtChargeRate_, txtCostRate_, cmdCalcToDate_})
        w->setFocusPolicy(stops ? Qt::StrongFocus : Qt::NoFocus);
}

void frmTaskSelection::Set_TabStops_State_Tab2(bool stops) {
    for (ui::TextBox* box : txtUDF_) box->setFocusPolicy(stops ? Qt::StrongFocus : Qt::NoFocus);
}

namespace {

// The tab control first, then the given controls, then OK, Cancel, Apply.
void Tab_Order(QWidget* tab, std::initializer_list<QWidget*> controls, std::initializer_list<QWidget*> buttons) {
    // Each setTabOrder call places one widget directly after another, so the chain must be built
    // from front to back, each pair starting where the last one ended. For the charging page this
    // gives tab, charge, cost, calculate, OK, Cancel, Apply.
    QWidget* previous = tab;
    for (QWidget* w : controls) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    for (QWidget* w : buttons) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace

// Lets only the controls of the General page take focus and then rebuilds the order. All three
// pages are set each time, so the result does not depend on which tab was open before.
void frmTaskSelection::Set_TabIndexes_Tab0() {
    Client_Trap(".frmTaskSelection.Set_TabIndexes_Tab0", [&] {
        Set_TabStops_State_Tab0(true);
        Set_TabStops_State_Tab1(false);
        Set_TabStops_State_Tab2(false);
        Tab_Order(tabCombo_, {txtStart_, txtEnd_, txtPaused_, cmdStartStop_, cmdPauseResume_, cmdExpenses_},
                  {cmdOK_, cmdCancel_, cmdApply_});
    });
}

// The same for the Charging page. The two current value boxes are left out because they only
// display.
void frmTaskSelection::Set_TabIndexes_Tab1() {
    Client_Trap(".frmTaskSelection.Set_TabIndexes_Tab1", [&] {
        Set_TabStops_State_Tab0(false);
        Set_TabStops_State_Tab1(true);
        Set_TabStops_State_Tab2(false);
        Tab_Order(tabCombo_, {txtChargeRate_, txtCostRate_, cmdCalcToDate_}, {cmdOK_, cmdCancel_, cmdApply_});
    });
}

// The same for the user defined fields, in the order of their numbers.
void frmTaskSelection::Set_TabIndexes_Tab2() {
    Client_Trap(".frmTaskSelection.Set_TabIndexes_Tab2", [&] {
        Set_TabStops_State_Tab0(false);
        Set_TabStops_State_Tab1(false);
        Set_TabStops_State_Tab2(true);
        Tab_Order(tabCombo_, {txtUDF_[0], txtUDF_[1], txtUDF_[2]}, {cmdOK_, cmdCancel_, cmdApply_});
    });
}

// ---- selection ----

void frmTaskSelection::Clear_Client() { Take_Client(0, {}); }
void frmTaskSelection::Clear_Project() { Take_Project(0, {}); }
void frmTaskSelection::Clear_Phase() { Take_Phase(0, {}, 0); }
// Passes the present description back in, so clearing the task leaves it as it was. A caller that
// wants it gone must empty it itself.
void frmTaskSelection::Clear_Task() { Take_Task(0, {}, 0, m_strDescription); }

// The id and name are stored before the box is written. Writing the box can run Selection_Changed
// at once, which tests the stored ids through Updates, so the fields have to be up to date by
// then. The other Take methods keep the same order.
void frmTaskSelection::Take_Client(long id, const QString& name) {
    m_lngClientId = id;
    m_strClientName = name;
    txtClient_->Text(name);
}

void frmTaskSelection::Take_Project(long id, const QString& name) {
    m_lngProjectID = id;
    m_strProjectName = name;
    txtProject_->Text(name);
}

void frmTaskSelection::Take_Phase(long id, const QString& name, short global) {
    m_lngPhaseId = id;
    m_strPhaseName = name;
    // The global mark is stored beside the id because the client and project searches use it to
    // decide whether the phase survives a new choice.
    m_intGlobalPhase = global;
    txtPhase_->Text(name);
}

// Replaces the description together with the task, since it belongs to the task and is written
// into the grid line with it.
void frmTaskSelection::Take_Task(long id, const QString& name, short global, const QString& description) {
    m_lngTaskID = id;
    m_strTaskName = name;
    m_intGlobalTask = global;
    m_strDescription = description;
    txtTask_->Text(name);
}

void frmTaskSelection::Selection_Changed() {
    Client_Trap(".frmTaskSelection.txtSelection_Change", [&] {
        // Text written during set-up is no change by the user. Afterwards any new text counts,
        // though Updates still ignores it until project, phase and task are all chosen.
        if (!m_blnLoading) Updates(true);
    });
}

// The common end of the four searches. Rates are fetched only for a complete selection, so
// choosing a client, which empties the project, fetches none until a project is picked again.
void frmTaskSelection::Picked() {
    Updates(All_Elements_Defined());
    if (All_Elements_Defined()) Get_Cost_And_Charge_Rates();
}

void frmTaskSelection::cmdClientSearch_Click() {
    Client_Trap(".frmTaskSelection.cmdClientSearch_Click", [&] {
        if (!finders_.Client) return;
        const std::shared_ptr<clsClient> client = finders_.Client(true, true, kBy_Resource, session_.ResourceID);
        // No result means nothing was picked, and the present selection stays untouched.
        if (!client) return;
        Take_Client(vb::CLng(client->Id), Q(client->ClientName));
        Clear_Project();
        // A global phase, and a task that is global or under a global
        // phase, belong to no client and stay.
        const bool task_stays = m_intGlobalTask == 1 || (m_lngPhaseId > 0 && session_.SystemManager->Is_Phase_Global(m_lngPhaseId));
        // task_stays had to be worked out above, because Clear_Phase sets the phase id to 0 and
        // the test for a global phase needs it. With global phase 7 and an ordinary task 31 both
        // are kept, and only the project has to be chosen again.
        if (m_intGlobalPhase != 1) Clear_Phase();
        if (!task_stays) Clear_Task();
        Picked();
    });
}

void frmTaskSelection::cmdProjectSearch_Click() {
    Client_Trap(".frmTaskSelection.cmdProjectSearch_Click", [&] {
        if (!finders_.Project) return;
        // The client id is 0 when no client has been chosen yet. The user may start with the
        // project, since the chosen project brings its own client.
        const std::shared_ptr<clsProject> project =
            finders_.Project(m_lngClientId, true, true, kBy_Resource, session_.ResourceID);
        if (!project) return;
        Take_Project(project->ProjectID, Q(project->ProjectName));
        // Taken from the project without a comparison, so client and project cannot disagree after
        // this search.
        Take_Client(project->ClientID, Q(project->ClientName));
        // Must be evaluated before Clear_Phase, which wipes the phase id it reads. A task stays if
        // it is global itself or if its phase is.
        const bool task_stays = m_intGlobalTask == 1 || (m_lngPhaseId > 0 && session_.SystemManager->Is_Phase_Global(m_lngPhaseId));
        if (m_intGlobalPhase != 1) Clear_Phase();
        if (!task_stays) Clear_Task();
        Picked();
    });
}

void frmTaskSelection::cmdPhaseSearch_Click() {
    Client_Trap(".frmTaskSelection.cmdPhaseSearch_Click", [&] {
        if (!finders_.Phase) return;
        const std::shared_ptr<clsPhase> phase =
            finders_.Phase(m_lngProjectID, true, true, true, kBy_Resource, session_.ResourceID, false);
        if (!phase) return;
        Take_Phase(phase->PhaseID, Q(phase->PhaseName), static_cast<short>(vb::Val(phase->GlobalPhase)));
        // A global phase has no client or project of its own.
        if (phase->ClientID > 0 && phase->ClientID != m_lngClientId) Take_Client(phase->ClientID, Q(phase->ClientName));
        // An id of 0 leaves the present project alone, and an equal id needs no rewrite. With
        // project 9 chosen, a phase of project 12 switches the selection to 12.
        if (phase->ProjectID > 0 && phase->ProjectID != m_lngProjectID)
            Take_Project(phase->ProjectID, Q(phase->ProjectName));
        // The phase itself has just been replaced, so the old task remains only if it is global in
        // its own right; a global old phase no longer matters.
        if (m_intGlobalTask != 1) Clear_Task();
        Picked();
    });
}

void frmTaskSelection::cmdTaskSearch_Click() {
    Client_Trap(".frmTaskSelection.cmdTaskSearch_Click", [&] {
        if (!finders_.Task) return;
        const std::shared_ptr<clsTask> task =
            finders_.Task(m_lngPhaseId, true, true, kBy_Resource, session_.ResourceID, false);
        if (!task) return;
        Take_Task(task->TaskID, Q(task->TaskName), static_cast<short>(vb::Val(task->GlobalTask)), Q(task->Description));
        // The parents follow the task, so a user can pick a task first and have the rest filled
        // in. Parent ids of 0 are skipped, which keeps the project already chosen when a global
        // task is picked.
        if (task->ClientID > 0 && task->ClientID != m_lngClientId) Take_Client(task->ClientID, Q(task->ClientName));
        if (task->ProjectID > 0 && task->ProjectID != m_lngProjectID) Take_Project(task->ProjectID, Q(task->ProjectName));
        if (task->PhaseID > 0 && task->PhaseID != m_lngPhaseId)
            Take_Phase(task->PhaseID, Q(task->PhaseName), session_.SystemManager->Is_Phase_Global(task->PhaseID) ? 1 : 0);
        // Runs after Take_Task, as it reads the new task id, and refreshes the completed tick for
        // it.
        Show_Task_Status();
        Picked();
    });
}

void frmTaskSelection::chkOvertime_Click() {
    Client_Trap(".frmTaskSelection.chkOvertime_Click", [&] {
        if (m_blnLoading) return;
        // The rates are fetched again after the tick changes, before the change is reported as an
        // update.
        Get_Cost_And_Charge_Rates();
        Updates(true);
    });
}

// Asks for the first missing element in the order project, phase, task, and puts the focus on its
// search button. The return value tells the callers to keep the dialog open. They call it only for
// an incomplete selection, so one of the three messages applies whenever it goes past the first
// test.
bool frmTaskSelection::Display_Message_For_Missing_Element() {
    bool shown = false;
    Client_Trap(".frmTaskSelection.Display_Message_For_Missing_Element", [&] {
        // With nothing chosen at all there is no half-made entry to complain about. It returns
        // false, which lets OK close an untouched dialog in add mode.
        if (m_lngClientId < 1 && m_lngProjectID < 1 && m_lngPhaseId < 1 && m_lngTaskID < 1) return;
        shown = true;
        const std::string title = ui::App::Title().toStdString();
        if (m_lngProjectID < 1) {
            vb::MsgBox("Please select a project.", vb::vbExclamation, title);
            cmdProjectSearch_->setFocus();
        } else if (m_lngPhaseId < 1) {
            vb::MsgBox("Please select a phase.", vb::vbExclamation, title);
            cmdPhaseSearch_->setFocus();
        } else if (m_lngTaskID < 1) {
            vb::MsgBox("Please select a task.", vb::vbExclamation, title);
            cmdTaskSearch_->setFocus();
        }
    });
    return shown;
}

// ---- Apply, OK, Cancel, closing ----

void frmTaskSelection::cmdApply_Click() {
    Client_Trap(".frmTaskSelection.cmdApply_Click", [&] {
        if (m_intLoad_Mode != kAdd_Mode) {
            // In edit mode the timesheet window is told to take the values from this dialog,
            // whereas adding passes the whole line as arguments.
            if (timesheet_) timesheet_->Update_Grids_With_TaskSelectionValues();
            Updates(false);
            return;
        }
        if (!All_Elements_Defined()) {
            if (!Display_Message_For_Missing_Element()) Updates(false);
            return;
        }
        if (!m_blnCancelAddToTimesheet && timesheet_) {
            // The project description is looked up only for this display option; otherwise, or
            // without system options, an empty text is passed and the project is not read.
            const bool extended = session_.SystemOptions && session_.SystemOptions->DisplayOption == 1;
            const QString project_description =
                extended ? Q(session_.SystemManager->Project_Get(m_lngProjectID)->Description) : QString();
            // Ids and names go together, so the grid can show the new line without looking the
            // names up again. Overtime is read from the box, because add mode has no stored line
            // to take it from.
            timesheet_->Insert_Into_Grid(m_lngClientId, m_lngProjectID, m_lngPhaseId, m_lngTaskID, m_strClientName,
                                         m_strProjectName, project_description, m_strPhaseName, m_strTaskName,
                                         m_strDescription, chkOvertime_->Value() == ui::vbChecked);
        }
        // Clears the pending change, so an OK that follows does not insert the same line a second
        // time.
        Updates(false);
    });
}

void frmTaskSelection::cmdOK_Click() {
    Client_Trap(".frmTaskSelection.cmdOK_Click", [&] {
        m_blnUserCanceled = false;
        // An incomplete selection in add mode keeps the dialog open once the user has been told
        // what is missing. Edit mode skips this check.
        if (m_intLoad_Mode == kAdd_Mode && !All_Elements_Defined() && Display_Message_For_Missing_Element()) return;
        // Runs before the stopwatch check and the unload, so Form_QueryUnload does not ask about
        // changes that have just been applied.
        if (m_blnUpdates) cmdApply_Click();
        if (m_Exit_Stopwatch()) Unload();
    });
}

void frmTaskSelection::cmdCancel_Click() {
    Client_Trap(".frmTaskSelection.cmdCancel_Click", [&] {
        // Cancel does not throw changes away by itself. The unload goes through Form_QueryUnload,
        // which asks about anything still pending.
        if (m_Exit_Stopwatch()) Unload();
    });
}

void frmTaskSelection::Form_QueryUnload(int& Cancel, int UnloadMode) {
    Client_Trap(".frmTaskSelection.Form_QueryUnload", [&] {
        // The check puts the cell's own time back into the duration while it
        // validates; what the user had before is what a Yes below applies.
        const QString duration = m_strDuration;
        const QString shown = txtDuration_->Text();
        // Text that the check writes must not count as a user's change, so loading is switched on
        // around it and off again before the result is acted on.
        m_blnLoading = true;
        const bool valid = m_Validate_Stopwatch();
        // The saved values go back only after a successful check. After a failed one the duration
        // stays as the check left it, and the window stays open.
        if (valid) {
            m_strDuration = duration;
            txtDuration_->Text(shown);
        }
        m_blnLoading = false;
        if (!valid) {
            Cancel = 1;
            return;
        }
        // The desktop's own closes (shut-down, task manager, the owner) do
        // not occur here: the close box, code and the timesheet window.
        (void)UnloadMode;
        // Yes applies and goes on to the stopwatch check below. No leaves at once with Cancel
        // unchanged, so the close goes ahead and the edits are dropped. Any other answer stops the
        // close.
        if (m_blnUpdates) {
            switch (modGeneral::Ask_Save_Changes(false)) {
            case vb::vbYes:
                cmdApply_Click();
                break;
            case vb::vbNo:
                return;
            default:
                Cancel = 1;
                return;
            }
        }
        // The stopwatch has the last word: even after the changes are applied it can keep the
        // window open.
        if (!m_Exit_Stopwatch()) Cancel = 1;
    });
}

void frmTaskSelection::Form_Unload(int& /*Cancel*/) {
    Client_Trap(".frmTaskSelection.Form_Unload", [&] {
        // Unless m_blnUnloadForm is set the window is hidden here as well.
        if (!m_blnUnloadForm) Hide();
        // The timers belong to the form object, which can outlive the unload, so without these
        // stops they would go on ticking every minute behind a closed window.
        tmrStopWatch_->stop();
        tmrPausedTime_->stop();
    });
}

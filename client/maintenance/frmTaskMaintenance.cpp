// The task window: its place in the hierarchy, the Global box, the task's
// completion, and the task's own loading, clearing, validation, save and
// searches; the rest is the frame's.
#include "frmTaskMaintenance.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Maintenance_Controls.h"
#include "modAudit.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "utlBudgets.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Strings.h"

using maintenance::Make;

// Edits one task at a time and keeps its place (client_id_, project_id_, phase_id_ and three name
// boxes) in step with the record in record_. The three place searches set the ids and then call
// Placed, which copies them into a task being made or drops the record shown. A task search goes
// through Show_Found, which takes the ids from the task instead. Ticking Global clears the whole
// place, in the window and in the record. Completion is split: the box and the action write to the
// record at once, while the date is read from its picker at save.
frmTaskMaintenance::frmTaskMaintenance(Client_Session& session)
    : Maintenance_Record(session, QStringLiteral("frmTaskMaintenance"), QStringLiteral("Task Maintenance"),
                         QStringLiteral("tabTask"), QStringLiteral("frmTaskMaintenance")) {
    pending_events_ = true;
    search_default_by_tab_ = true;
    tab_->TabCaption(2, QStringLiteral("Charges / Cost"));
    cmdSearch->setToolTip(QStringLiteral("Task Search"));
    imgcboStopIndicator->setToolTip(QStringLiteral("Budget limit type"));

    QWidget* general = &tab_->Page(0);
    general->setObjectName(QStringLiteral("picGeneral"));
    tab_->Page(1).setObjectName(QStringLiteral("picNotes"));
    tab_->Page(2).setObjectName(QStringLiteral("picChargeCost"));
    tab_->Page(3).setObjectName(QStringLiteral("picBudget"));
    const Place_Row client = Make_Place("lblClient", "txtClient", "cmdSearchClient", QStringLiteral("Client Search"));
    const Place_Row project = Make_Place("lblProject", "txtProject", "cmdSearchProject", QStringLiteral("Project Search"));
    const Place_Row phase = Make_Place("lblPhase", "txtPhase", "cmdSearchPhase", QStringLiteral("Phase Search"));
    lblClient = client.label;
    txtClient = client.box;
    cmdSearchClient = client.search;
    lblProject = project.label;
    txtProject = project.box;
    cmdSearchProject = project.search;
    lblPhase = phase.label;
    txtPhase = phase.box;
    cmdSearchPhase = phase.search;
    lblTask = Make<QLabel>(general, "lblTask");
    txtTaskName = Make<ui::TextBox>(general, "txtTaskName");
    txtTaskName->MaxLength(254);
    cmdSearch->setParent(general);
    Make_Description();
    chkTaskComplete = Make<ui::CheckBox>(general, "chkTaskComplete");
    chkTaskComplete->Caption(QStringLiteral("C&omplete:"));  // the same on every tab
    lblTaskCompleteDate = Make<QLabel>(general, "lblTaskCompleteDate");
    dtmTaskCompleteDate = Make<ui::DTPicker>(general, "dtmTaskCompleteDate");
    dtmTaskCompleteDate->Format(ui::dtpCustom);
    dtmTaskCompleteDate->CustomFormat(QStringLiteral("dd MMM yyyy"));
    lblCompletion = Make<QLabel>(general, "lblCompletion");
    imgcboComplete = Make<ui::ImageCombo>(general, "imgcboComplete");
    imgcboComplete->setToolTip(QStringLiteral("Behaviour when task is complete."));
    chkGlobal = Make<ui::CheckBox>(general, "chkGlobal");
    chkGlobal->setEnabled(false);
    Make_Active(general);

    // A compact page: the window keeps its design size.
    auto* grid = new QGridLayout(general);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 2);
    const std::array<std::array<QWidget*, 3>, 5> named = {{{lblClient, txtClient, cmdSearchClient},
                                                           {lblProject, txtProject, cmdSearchProject},
                                                           {lblPhase, txtPhase, cmdSearchPhase},
                                                           {lblTask, txtTaskName, cmdSearch},
                                                           {LblDescription, txtDescription, nullptr}}};
    int row = 0;
    for (const auto& line : named) {
        grid->addWidget(line[0], row, 0);
        // The boxes span columns 1 to 3, leaving column 4 to the search buttons; the completion
        // row below divides the same three columns between the date's label and its picker.
        grid->addWidget(line[1], row, 1, 1, 3);
        if (line[2]) grid->addWidget(line[2], row, 4);
        ++row;
    }
    // The loop has used rows 0 to 4, so completion is on row 5, the action on 6, and Global and
    // Active on 7.
    grid->addWidget(chkTaskComplete, row, 0);
    grid->addWidget(lblTaskCompleteDate, row, 1, Qt::AlignRight);
    grid->addWidget(dtmTaskCompleteDate, row, 2, 1, 2);
    ++row;
    grid->addWidget(lblCompletion, row, 0);
    grid->addWidget(imgcboComplete, row, 1, 1, 3);
    ++row;
    grid->addWidget(chkGlobal, row, 0);
    grid->addWidget(chkActive, row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Row 8 is empty and takes all spare height, so the rows above stay close together.
    grid->setRowStretch(row + 1, 1);
    lblTask->setBuddy(txtTaskName);
    LblDescription->setBuddy(txtDescription);
    lblTaskCompleteDate->setBuddy(dtmTaskCompleteDate);
    lblCompletion->setBuddy(imgcboComplete);

    Build_Notes_Tab();

    Tab_Entries(0, {{lblClient, "C&lient:"},
                    {cmdSearchClient, {}, true},
                    {lblProject, "&Project:"},
                    {cmdSearchProject, {}},
                    {lblPhase, "Ph&ase:"},
                    {cmdSearchPhase, {}},
                    {lblTask, "&Task:"},
                    {txtTaskName, {}, true},
                    {cmdSearch, {}, true},
                    {LblDescription, "&Description:"},
                    {txtDescription, {}, true},
                    {chkTaskComplete, {}},
                    {lblTaskCompleteDate, "Dat&e:"},
                    {dtmTaskCompleteDate, {}},
                    {lblCompletion, "Act&ion:"},
                    {imgcboComplete, {}, true},
                    {chkGlobal, "&Global:", true},
                    {chkActive, "Acti&ve:", true}});
    Code_Captions({"&Standard Cost Code:", "&Overtime Cost Code:", "S&tandard Charge Code:", "O&vertime Charge Code:"});

    On_Text_Edit(*txtTaskName, [this](const std::string& t) { record_->TaskName = t; });
    connect(chkTaskComplete, &ui::CheckBox::Click, this, Trapped("chkTaskComplete_Click", [this] {
                if (m_blnLoading || m_blnReadOnly || !record_) return;
                const bool complete = chkTaskComplete->Value() == 1;
                record_->TaskComplete = complete ? 1 : 0;
                // The date can be changed only for a completed task. It is not written to the
                // record here; Save_Record reads the picker.
                dtmTaskCompleteDate->setEnabled(complete);
                m_Set_Changed(true);
            }));
    connect(imgcboComplete, &ui::ImageCombo::Click, this, Trapped("imgcboComplete_Click", [this] {
                // SelectedItem is read only when something is selected. What is stored is the
                // item's key, not the text shown.
                if (m_blnLoading || !record_ || !imgcboComplete->Has_Selection()) return;
                record_->StopIndicator = imgcboComplete->SelectedItem().Key.toStdString();
                m_Set_Changed(true);
            }));
    connect(chkGlobal, &ui::CheckBox::Click, this, Trapped("chkGlobal_Click", [this] { chkGlobal_Click(); }));
    On_Click(*cmdSearchClient, "cmdSearchClient_Click", [this] { cmdSearchClient_Click(); });
    On_Click(*cmdSearchProject, "cmdSearchProject_Click", [this] { cmdSearchProject_Click(); });
    On_Click(*cmdSearchPhase, "cmdSearchPhase_Click", [this] { cmdSearchPhase_Click(); });
}

QWidget& frmTaskMaintenance::Name_Box() { return *txtTaskName; }

void frmTaskMaintenance::m_Setup_Pages() {
    ui::TabIndex(*tab_, 0);
    tab_->Tab(0);
    // Called directly, so the name boxes get their tab indexes whether or not selecting the first
    // tab raises a change.
    Tab_Changed(0);
}

void frmTaskMaintenance::Form_Load() {
    Load_Or_Close([this] {
        Width(7320);
        Height(4605);
        m_Setup_Pages();
        Frame_Load(QStringLiteral("frmTaskMaintenance"));
        // A read-only user may still move through clients, projects and phases to look at tasks.
        if (m_blnReadOnly) Place_Buttons(true);
        // The actions must be in the combo before a task is shown, because Show_Completion looks
        // its key up there and falls back to "Stop" if it is not found.
        modGeneral::Fill_Stop_Indicator_Combo(*imgcboComplete);
        utlBudgets1->DailyRate(Budget_Day_Minutes());
        dtmTaskCompleteDate->Value(vb::Variant(vb::Today()));
    });
}

void frmTaskMaintenance::Tab_Changed(int tab) {
    Maintenance_Frame::Tab_Changed(tab);
    // The name boxes (never tab stops) come after the General tab's buttons.
    if (tab == 0) {
        int index = 100;
        for (ui::TextBox* box : {txtClient, txtProject, txtPhase}) ui::TabIndex(*box, index++);
    }
}

// ---- the place and the Global box -------------------------------------------------------------

void frmTaskMaintenance::Place_Buttons(bool usable) {
    for (QPushButton* b : {cmdSearchClient, cmdSearchProject, cmdSearchPhase}) b->setEnabled(usable);
}

// Clears ids, boxes and record together; if one were missed, a global task could be saved with a
// place, or a later search could be narrowed by a place no longer shown.
void frmTaskMaintenance::m_Clear_Hierarchy() {
    client_id_ = project_id_ = phase_id_ = 0;
    for (ui::TextBox* box : {txtClient, txtProject, txtPhase}) box->Text({});
    if (record_) record_->ClientID = record_->ProjectID = record_->PhaseID = 0;
}

// Ticking loses the place: with client 3, project 8 and phase 21, all three ids become 0. Taking
// the tick away turns the searches on again but brings nothing back, so a phase has to be chosen
// anew. Unlike the other handlers here this one does not test m_blnLoading.
void frmTaskMaintenance::chkGlobal_Click() {
    const bool global = chkGlobal->Value() == 1;
    if (record_) record_->GlobalTask = global ? "1" : "0";
    Place_Buttons(!global);
    if (global) m_Clear_Hierarchy();
    m_Set_Changed(true);
}

// The callers set the three ids before this call, since they are copied as they stand. New mode
// relies on a record being there; otherwise the record is dropped, because a stored task does not
// take another place.
void frmTaskMaintenance::Placed() {
    if (new_mode_) {
        record_->ClientID = client_id_;
        record_->ProjectID = project_id_;
        record_->PhaseID = phase_id_;
    } else {
        record_.reset();
        m_Clear_Details();
        // The task inputs are back in the empty state until New or a task search.
        if (!m_blnReadOnly) m_Set_Edit_State(false);
    }
}

void frmTaskMaintenance::cmdSearchClient_Click() {
    if (!new_mode_ && !m_Check_Save()) return;
    if (!Choose_Client(*txtClient, client_id_)) return;
    // Must come before Placed. A new task in project 8 and phase 21 would otherwise get the new
    // client together with a project and phase of the old one; this way the record gets the client
    // with 0 and 0.
    project_id_ = phase_id_ = 0;
    Placed();
    txtProject->Text({});
    txtPhase->Text({});
}

void frmTaskMaintenance::cmdSearchProject_Click() {
    if (!new_mode_ && !m_Check_Save()) return;
    if (!Choose_Project(*txtClient, *txtProject, client_id_, project_id_)) return;
    txtPhase->Text({});
    // The phase box is emptied; a new task under a phase of another
    // project would not agree with it, so its phase goes too.
    phase_id_ = 0;
    Placed();
    // A task under a project is not global. If the box changes, its click handler writes "0" into
    // a new record and turns the place buttons on.
    chkGlobal->Value(0);
}

void frmTaskMaintenance::cmdSearchPhase_Click() {
    Process_Pending_Paints();
    if (!new_mode_ && !m_Check_Save()) return;
    std::shared_ptr<clsPhase> found =
        modFind::Find_Phase(session_, project_id_, false, false, true, 1, session_.ResourceID(), false);
    if (!found) return;
    // The phase found supplies the whole path, so a phase can be searched for without choosing a
    // client or project first, and an earlier choice is replaced rather than mixed with it.
    client_id_ = found->ClientID;
    project_id_ = found->ProjectID;
    phase_id_ = found->PhaseID;
    txtClient->Text(QString::fromStdString(found->ClientName));
    txtProject->Text(QString::fromStdString(found->ProjectName));
    txtPhase->Text(QString::fromStdString(found->PhaseName));
    Placed();
    chkGlobal->Value(0);
}

// ---- showing and clearing -------------------------------------------------------------------

void frmTaskMaintenance::m_Set_Edit_State(bool flag) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtTaskName, txtDescription, imgcboComplete})
        Set_Input_State(*w, flag);
    chkActive->setEnabled(flag);
    chkTaskComplete->setEnabled(flag);
    // The date follows the completion box, not the flag alone, so the box has to show the right
    // state before this runs.
    if (!flag) dtmTaskCompleteDate->setEnabled(false);
    else dtmTaskCompleteDate->setEnabled(chkTaskComplete->Value() == 1);
    Other_Tabs_Enabled(flag);
}

// The place boxes and ids are not touched, so several tasks can be made under one phase without
// choosing it again.
void frmTaskMaintenance::m_Clear_Details() {
    m_blnLoading = true;
    txtTaskName->Text({});
    Set_Input_State(*txtTaskName, false);
    Clear_Record_Inputs();
    chkTaskComplete->Value(0);
    dtmTaskCompleteDate->Value(vb::Variant(vb::Today()));
    // Done by hand because the completion box's click handler returns while m_blnLoading is set
    // and so does not turn the picker off.
    dtmTaskCompleteDate->setEnabled(false);
    // "Stop" is the action for an empty task; the selection made here is not written to a record,
    // as the click handler also returns during loading.
    imgcboComplete->Select(QStringLiteral("Stop"));
    m_blnLoading = false;
}

void frmTaskMaintenance::m_Load_Details() {
    Load_Record([this] { Show_Task_Place(); }, false, [this] { Show_Completion(); }, true);
}

void frmTaskMaintenance::Show_Task_Place() {
    const clsTask& t = *record_;
    if (t.GlobalTask != "1") {
        txtClient->Text(QString::fromStdString(t.ClientName));
        txtProject->Text(QString::fromStdString(t.ProjectName));
        txtPhase->Text(QString::fromStdString(t.PhaseName));
        repaint();
    } else {
        // Besides emptying the boxes this zeroes the ids on the loaded record, so a global task is
        // held without any place whatever was stored.
        m_Clear_Hierarchy();
    }
    txtTaskName->Text(QString::fromStdString(t.TaskName));
    txtDescription->Text(QString::fromStdString(t.Description));
    txtNotes->Text(QString::fromStdString(t.Note));
    // The Global box's click runs while loading too: the buttons follow it.
    chkGlobal->Value(vb::Val(t.GlobalTask) == 1 ? 1 : 0);
    // Set directly as well, for a box that already had the right state and so may raise no click.
    Place_Buttons(chkGlobal->Value() != 1);
    chkActive->Value(vb::Val(t.Active) == 1 ? 1 : 0);
}

void frmTaskMaintenance::Show_Completion() {
    const clsTask& t = *record_;
    const std::string action = vb::Trim(t.StopIndicator);
    const QString action_key = QString::fromStdString(action.empty() ? "Stop" : action);
    // An empty action, or one whose key is not in the combo, is shown as "Stop". Positions count
    // from 1, so 0 or less means not found. Blanks are trimmed before the lookup, so " Stop "
    // still matches.
    imgcboComplete->Select(imgcboComplete->Index_Of(action_key) > 0 ? action_key : QStringLiteral("Stop"));
    const bool complete = t.TaskComplete == 1;
    chkTaskComplete->Value(complete ? 1 : 0);
    // This overrides what the box's handler would do, so a read-only user sees the date of a
    // completed task but cannot change it.
    dtmTaskCompleteDate->setEnabled(complete && !m_blnReadOnly);
    // Today stands in for a missing date, and also for a text that CDate cannot read: the
    // assignment is then skipped and the error ends here, so one bad date does not stop the task
    // from being shown. The record's own text is not altered.
    vb::Variant shown(vb::Today());
    if (!vb::Trim(t.TaskCompleteDate).empty()) {
        try {
            shown = vb::Variant(vb::CDate(vb::Variant(t.TaskCompleteDate)));
        } catch (const vb::Error&) {
        }
    }
    dtmTaskCompleteDate->Value(shown);
}

// ---- validation and saving ------------------------------------------------------------------

bool frmTaskMaintenance::m_Validate_Details() {
    if (!record_ || vb::Trim(txtTaskName->Text().toStdString()).empty())
        return Refuse("Please type in a name for this task.", *txtTaskName);
    // TaskID 0 marks a task not yet stored; the place and the name are checked just for these.
    if (record_->TaskID == 0) {
        const std::string name = txtTaskName->Text().toStdString();
        if (chkGlobal->Value() == 1) {
            // As with the call for a phase's tasks below, a true answer means that the name is
            // taken.
            if (session_.System_Manager().Is_GlobalTask_Unique(name))
                return Refuse("This global task already exists in the system. Please type in a unique task name.",
                              *txtTaskName);
        } else if (vb::Trim(txtPhase->Text().toStdString()).empty()) {
            return Refuse("Please select a phase to which this task applies or make it a global task.", *cmdSearchPhase);
        } else if (session_.System_Manager().Is_Task_Unique(name, record_->ProjectID, record_->PhaseID,
                                                            record_->ClientID)) {
            return Refuse("This task already exists in the system for this phase.  Please type in a unique task name.",
                          *txtTaskName);
        }
    }
    return Validate_And_Copy_Codes();
}

bool frmTaskMaintenance::Save_Record(std::string& message) {
    // The date goes with the completion: TaskComplete 1 stores the picker's date as text, and 0
    // stores an empty text, so taking the tick away also removes an earlier date. This has to
    // precede Task_Save.
    record_->TaskCompleteDate = record_->TaskComplete == 1 ? vb::Text(dtmTaskCompleteDate->Value()) : std::string();
    return session_.System_Manager().Task_Save(record_, message);
}

// From here on a place search drops the saved task from the window instead of moving it, and the
// Global box is fixed again.
void frmTaskMaintenance::After_Save() {
    new_mode_ = false;
    chkGlobal->setEnabled(false);
}

std::string frmTaskMaintenance::Audit_Description() const {
    return "Project: " + record_->ProjectName + " - Phase: " + record_->PhaseName + " - Task: " + record_->TaskName;
}

// ---- Search and New ---------------------------------------------------------------------------

void frmTaskMaintenance::cmdSearch_Click() {
    if (!Search_Start()) return;
    std::shared_ptr<clsTask> found = modFind::Find_Task(session_, phase_id_, false, false, 1, session_.ResourceID(), true);
    if (!found) {
        // With nothing found the shown task stays, and the search is the default button, so Enter
        // starts it again.
        cmdSearch->setDefault(true);
        return;
    }
    Show_Found(std::move(found));
}

void frmTaskMaintenance::Show_Found(std::shared_ptr<clsTask> task) {
    record_ = std::move(task);
    // The place follows the task found, so the next task search or New works in its phase, even if
    // another had been chosen.
    client_id_ = record_->ClientID;
    project_id_ = record_->ProjectID;
    phase_id_ = record_->PhaseID;
    // A stored task is shown: New mode is over, and the Global box only
    // shows its state (a stored task never moves).
    new_mode_ = false;
    chkGlobal->setEnabled(false);
    Show_Loaded();
}

void frmTaskMaintenance::cmdNew_Click() {
    if (!m_Check_Save()) return;
    new_mode_ = true;
    chkGlobal->setEnabled(true);
    Make_New_Record();
    tab_->Tab(0);
    // The new task starts in the place last chosen. These lines need the record from
    // Make_New_Record, and the place boxes already show the same place.
    record_->ClientID = client_id_;
    record_->ProjectID = project_id_;
    record_->PhaseID = phase_id_;
    // The box keeps its state, so New after a global task makes another global one; its ids are 0
    // then, because showing or ticking Global cleared the place.
    record_->GlobalTask = chkGlobal->Value() == 1 ? "1" : "0";
    record_->TaskComplete = 0;
    New_Buttons();
    Clear_For_New();
    Announce_New("New Task");
}

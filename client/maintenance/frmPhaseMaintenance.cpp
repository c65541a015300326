// The phase window: the client and project of a phase, the Global box, and
// the phase's own loading, clearing, validation, save and searches; the
// rest is the frame's.
#include "frmPhaseMaintenance.h"

#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Maintenance_Controls.h"
#include "modAudit.h"
#include "modFind.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsProject.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "utlBudgets.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Strings.h"

using maintenance::Make;

// Edits one phase at a time and keeps the inputs, the record in record_ and the chosen place in
// client_id_ and project_id_ in step. A search or New puts a phase into record_, edits are written
// to it as they happen, validation reads both the inputs and the record, and Save_Record hands the
// record on. new_mode_ decides what choosing a client or project does: a phase being made takes
// the new place, otherwise the record is dropped and the inputs are emptied. While m_blnLoading is
// set the Global box's click handler returns at once, so code can set the box without that
// counting as an edit.
frmPhaseMaintenance::frmPhaseMaintenance(Client_Session& session)
    : Maintenance_Record(session, QStringLiteral("frmPhaseMaintenance"), QStringLiteral("Phase Maintenance"),
                         QStringLiteral("tabPhase"), QStringLiteral("frmPhaseMaintenance")) {
    pending_events_ = true;
    search_default_by_tab_ = true;
    keep_stop_date_ = true;
    cmdSearch->setToolTip(QStringLiteral("Phase Search"));
    imgcboStopIndicator->setToolTip(QStringLiteral("Budget limit type"));

    QWidget* general = &tab_->Page(0);
    const Place_Row client = Make_Place("lblClient", "txtClient", "cmdSearchClient", QStringLiteral("Client Search"));
    const Place_Row project =
        Make_Place("lblProject", "txtProjectName", "cmdSearchProject", QStringLiteral("Project Search"));
    lblClient = client.label;
    txtClient = client.box;
    cmdSearchClient = client.search;
    lblProject = project.label;
    txtProjectName = project.box;
    cmdSearchProject = project.search;
    lblPhase = Make<QLabel>(general, "lblPhase");
    txtPhase = Make<ui::TextBox>(general, "txtPhase");
    txtPhase->MaxLength(254);
    // The search button belongs to the frame; as a child of the General page it sits beside the
    // phase name and is hidden with that page.
    cmdSearch->setParent(general);
    Make_Description();
    chkGlobal = Make<ui::CheckBox>(general, "chkGlobal");
    chkGlobal->setEnabled(false);
    Make_Active(general);
    chkActive->Value(1);
    // The widget pointers are copied into the rows here and have no initial value in the class, so
    // each must be made before this call. A nullptr leaves its place in the row empty.
    Lay_Out_Rows(0, {{lblClient, txtClient, cmdSearchClient},
                     {lblProject, txtProjectName, cmdSearchProject},
                     {lblPhase, txtPhase, cmdSearch},
                     {LblDescription, txtDescription, nullptr},
                     {chkGlobal, nullptr, nullptr},
                     {chkActive, nullptr, nullptr}});

    Build_Notes_Tab();

    Tab_Entries(0, {{lblClient, "C&lient:"},
                    {cmdSearchClient, {}, true},
                    {lblProject, "&Project:"},
                    {cmdSearchProject, {}, true},
                    {lblPhase, "P&hase:"},
                    {txtPhase, {}, true},
                    {cmdSearch, {}, true},
                    {LblDescription, "&Description:"},
                    {txtDescription, {}, true},
                    {chkGlobal, "&Global:", true},
                    {chkActive, "Acti&ve:", true}});
    Code_Captions({"&Standard Cost Code:", "&Overtime Cost Code:", "S&tandard Charge Code:", "O&vertime Charge Code:"});

    On_Text_Edit(*txtPhase, [this](const std::string& t) { record_->PhaseName = t; });
    connect(chkGlobal, &ui::CheckBox::Click, this, Trapped("chkGlobal_Click", [this] { chkGlobal_Click(); }));
    On_Click(*cmdSearchClient, "cmdSearchClient_Click", [this] { cmdSearchClient_Click(); });
    On_Click(*cmdSearchProject, "cmdSearchProject_Click", [this] { cmdSearchProject_Click(); });
    resize(520, 380);
}

QWidget& frmPhaseMaintenance::Name_Box() { return *txtPhase; }

void frmPhaseMaintenance::Form_Load() {
    try {
        ui::Hourglass hourglass;
        Frame_Load(QStringLiteral("frmPhaseMaintenance"));
        // A read-only user may still move through clients and projects.
        if (m_blnReadOnly) Place_Buttons(true);
        utlBudgets1->DailyRate(Budget_Day_Minutes());
    } catch (...) {
        // The window stays open in the state reached.
        Trap("Form_Load");
    }
    // Done after the catch as well: chkGlobal_Click ignores clicks while this flag is set, so a
    // failed load would otherwise leave the Global box without effect.
    m_blnLoading = false;
}

// ---- the place and the Global box -------------------------------------------------------------

void frmPhaseMaintenance::Place_Buttons(bool usable) {
    cmdSearchClient->setEnabled(usable);
    cmdSearchProject->setEnabled(usable);
}

// The click handler is held off by m_blnLoading, so the record is written here instead and no
// change is noted. The flag goes back to its earlier value, not to false, which lets a load in
// progress call this without ending its own loading state.
void frmPhaseMaintenance::Set_Global(bool global) {
    const bool was_loading = m_blnLoading;
    m_blnLoading = true;
    chkGlobal->Value(global ? 1 : 0);
    m_blnLoading = was_loading;
    if (record_) record_->GlobalPhase = global ? "1" : "0";
}

// Ticking the box gives up the chosen place for good. With client 4 and project 12, a tick sets
// both ids and the record's to 0; taking the tick away turns the search buttons on again but
// leaves the ids at 0 and the name boxes empty, so validation asks for a project.
void frmPhaseMaintenance::chkGlobal_Click() {
    if (m_blnLoading) return;
    const bool global = chkGlobal->Value() == 1;
    Place_Buttons(!global);
    if (global) {
        client_id_ = 0;
        project_id_ = 0;
        txtProjectName->Text({});
        txtClient->Text({});
    }
    // Without a record the buttons, ids and name boxes have still followed the box, but there is
    // nothing to write or to mark as changed.
    if (!record_) return;
    record_->GlobalPhase = global ? "1" : "0";
    // The record follows the box: no project for a global phase, the place
    // chosen for a project phase (so a phase is always one or the other).
    record_->ProjectID = global ? 0 : project_id_;
    record_->ClientID = global ? 0 : client_id_;
    m_Set_Changed(true);
}

void frmPhaseMaintenance::cmdSearchClient_Click() {
    if (!m_Check_Save() || !Choose_Client(*txtClient, client_id_)) return;
    if (new_mode_) {
        record_->ClientID = client_id_;
        record_->ProjectID = 0;  // a project of that client is chosen next
    } else {
        record_.reset();
        m_Clear_Details();
    }
    // The project name and id belong to the client before and go together. An id left behind would
    // still be passed to the next phase search, while the box showed no project.
    txtProjectName->Text({});
    project_id_ = 0;
}

void frmPhaseMaintenance::cmdSearchProject_Click() {
    // In New mode the record is kept and only gets another place, so no save is offered. Otherwise
    // the phase shown is about to be dropped, and its edits must be dealt with first.
    if (!new_mode_ && !m_Check_Save()) return;
    if (!Choose_Project(*txtClient, *txtProjectName, client_id_, project_id_)) return;
    if (new_mode_) {
        record_->ProjectID = project_id_;
        record_->ClientID = client_id_;
    } else {
        record_.reset();
        m_Clear_Details();
    }
    // A phase under a project is not global. If this changes the box, its click handler writes the
    // same project and client into a new record again, or stops early when the record was just
    // dropped.
    chkGlobal->Value(0);
    tab_->Tab(0);
}

// ---- showing and clearing -------------------------------------------------------------------

void frmPhaseMaintenance::m_Set_Edit_State(bool flag) {
    Set_Input_State(*txtPhase, flag);
    Set_Input_State(*txtDescription, flag);
    chkActive->setEnabled(flag);
    Other_Tabs_Enabled(flag);
}

// The client and project boxes and their ids stay as they are, so the next search or New starts
// from the same place. The flag ends as false whatever it was before, so a caller that is still
// loading has to set it again.
void frmPhaseMaintenance::m_Clear_Details() {
    m_blnLoading = true;
    txtPhase->Text({});
    Set_Input_State(*txtPhase, false);
    Clear_Record_Inputs();
    m_blnLoading = false;
}

void frmPhaseMaintenance::m_Load_Details() {
    Load_Record(
        [this] {
            const clsPhase& p = *record_;
            const bool global = p.GlobalPhase == "1";
            // A global phase shows no place, even if its record carries names.
            txtProjectName->Text(global ? QString() : QString::fromStdString(p.ProjectName));
            txtClient->Text(global ? QString() : QString::fromStdString(p.ClientName));
            txtPhase->Text(QString::fromStdString(p.PhaseName));
            txtDescription->Text(QString::fromStdString(p.Description));
            txtNotes->Text(QString::fromStdString(p.Note));
            // Val reads an empty text as 0, so a record without the flag shows an empty box.
            chkGlobal->Value(vb::Val(p.GlobalPhase) == 1 ? 1 : 0);
            Place_Buttons(!global);
            chkActive->Value(vb::Val(p.Active) == 1 ? 1 : 0);
        },
        false, {}, true);
}

// ---- validation and saving ------------------------------------------------------------------

bool frmPhaseMaintenance::m_Validate_Details() {
    // A name of spaces alone counts as missing. The record is tested first because the checks
    // below read it.
    if (!record_ || vb::Trim(txtPhase->Text().toStdString()).empty())
        return Refuse("Please type in a name for this phase.", *txtPhase);
    // PhaseID 0 marks a phase not yet stored; the place and the name are checked just for these.
    if (record_->PhaseID == 0) {
        if (chkGlobal->Value() != 1 && vb::Trim(txtProjectName->Text().toStdString()).empty())
            return Refuse("Please select a project to which this phase applies or make it a global phase.",
                          *cmdSearchProject);
        const std::string name = txtPhase->Text().toStdString();
        // An empty GlobalPhase counts as a project phase, like "0". For both calls below a true
        // answer means that the name is taken, whatever the method names suggest.
        if (record_->GlobalPhase.empty() || record_->GlobalPhase == "0") {
            if (session_.System_Manager().Is_Phase_Unique(name, record_->ProjectID))
                return Refuse("This phase already exists in the system for this project.  Please type in a unique "
                              "phase name.",
                              *txtPhase);
        } else if (vb::CBool(session_.System_Manager().Is_GlobalPhase_Unique(name))) {
            return Refuse("This global phase already exists in the system.  Please type in a unique phase name.",
                          *txtPhase);
        }
    }
    return Validate_And_Copy_Codes();
}

bool frmPhaseMaintenance::Save_Record(std::string& message) {
    return session_.System_Manager().Phase_Save(record_, message);
}

// With New mode over, choosing another project drops the saved phase from the window instead of
// moving it.
void frmPhaseMaintenance::After_Save() {
    new_mode_ = false;
    chkGlobal->setEnabled(false);
}

std::string frmPhaseMaintenance::Audit_Description() const {
    return "Project: " + record_->ProjectName + " - Phase: " + record_->PhaseName;
}


// ---- Search and New ---------------------------------------------------------------------------

void frmPhaseMaintenance::cmdSearch_Click() {
    if (!Search_Start()) return;
    std::shared_ptr<clsPhase> found =
        modFind::Find_Phase(session_, project_id_, false, false, true, 1, session_.ResourceID(), true);
    // The result is held apart until here, so a search that finds nothing leaves record_ and the
    // place ids as they were.
    if (!found) return;
    record_ = std::move(found);
    client_id_ = record_->ClientID;
    project_id_ = record_->ProjectID;
    // A stored phase is shown: New mode is over, and the Global box only
    // shows its state (a stored phase never moves).
    new_mode_ = false;
    chkGlobal->setEnabled(false);
    Show_Loaded();
    tab_->Tab(0);
}

void frmPhaseMaintenance::cmdNew_Click() {
    if (!m_Check_Save()) return;
    new_mode_ = true;
    chkGlobal->setEnabled(true);
    Make_New_Record();
    tab_->Tab(0);
    // The new phase starts in the place last chosen. With no project chosen, project_id_ is 0 and
    // validation asks for a project or the Global box.
    record_->ClientID = client_id_;
    record_->ProjectID = project_id_;
    // The box and the record start agreeing: a project phase (the box may
    // still show a global phase shown before).
    Set_Global(false);
    // Needed by hand: a global phase shown before has turned these buttons off, and Set_Global
    // keeps the click handler from turning them on.
    Place_Buttons(true);
    New_Buttons();
    Clear_For_New();
    Announce_New("New Phase");
}

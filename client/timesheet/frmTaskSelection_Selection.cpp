// The entry dialog's selection of client, project, phase and task: the
// search window's finders, what each pick keeps and clears below it, and
// the message for a missing level.
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "frmTaskSelection.h"
#include "modFind.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "ui/App.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

// The finders' permission type: by the resource's own and its group's.
constexpr int kBy_Resource = 1;

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// With no Client in the session the set comes back empty, and each search button then returns at
// once. The finders hold the raw Client pointer, so the client must outlive every copy of them.
frmTaskSelection::Finders frmTaskSelection::modFind_Finders(const TS_Session& session) {
    Client_Session* client = session.Client;
    if (!client) return {};
    Finders finders;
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

// ---- selection ----

void frmTaskSelection::Clear_Client() { Take_Client(0, {}); }
void frmTaskSelection::Clear_Project() { Take_Project(0, {}); }
void frmTaskSelection::Clear_Phase() { Take_Phase(0, {}, 0); }
// The current description is passed back in, so clearing the task drops its id, name and global
// flag but keeps the text. Only a task picked in the search replaces it.
void frmTaskSelection::Clear_Task() { Take_Task(0, {}, 0, m_strDescription); }

// Like the other three takes, this sets the fields before the box, so code that runs on the box's
// change already finds the new id and name.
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

// The global flag counts only when it is exactly 1. Clearing the phase passes 0, which
// Keep_Global_Levels then treats as not global.
void frmTaskSelection::Take_Phase(long id, const QString& name, short global) {
    m_lngPhaseId = id;
    m_strPhaseName = name;
    m_intGlobalPhase = global;
    txtPhase_->Text(name);
}

void frmTaskSelection::Take_Task(long id, const QString& name, short global, const QString& description) {
    m_lngTaskID = id;
    m_strTaskName = name;
    m_intGlobalTask = global;
    m_strDescription = description;
    txtTask_->Text(name);
}

// While the form is loading, a changed selection text is no edit by the user and must not mark the
// entry.
void frmTaskSelection::Selection_Changed() {
    Client_Trap(".frmTaskSelection.txtSelection_Change", [&] {
        if (!m_blnLoading) Updates(true);
    });
}

// Called last in each search, once every level has been taken or cleared, because the test looks
// at the selection as a whole. An incomplete selection passes false to Updates and reads no rates.
void frmTaskSelection::Picked() {
    Updates(All_Elements_Defined());
    if (All_Elements_Defined()) Get_Cost_And_Charge_Rates();
}

// After a new client or project: a global phase, and a task that is
// global or under a global phase, belong to no project and stay.
void frmTaskSelection::Keep_Global_Levels() {
    // Worked out before Clear_Phase, which sets the phase id to 0: asked afterwards, a task kept
    // only for its global phase would fail the test and be cleared. The id test also avoids a
    // lookup when no phase is chosen.
    const bool task_stays =
        m_intGlobalTask == 1 || (m_lngPhaseId > 0 && session_.SystemManager->Is_Phase_Global(m_lngPhaseId));
    if (m_intGlobalPhase != 1) Clear_Phase();
    if (!task_stays) Clear_Task();
}

void frmTaskSelection::cmdClientSearch_Click() {
    Client_Trap(".frmTaskSelection.cmdClientSearch_Click", [&] {
        if (!finders_.Client) return;
        const std::shared_ptr<clsClient> client = finders_.Client(true, true, kBy_Resource, session_.ResourceID);
        // No client back from the finder leaves the whole selection as it was; the other searches
        // keep to the same rule.
        if (!client) return;
        Take_Client(vb::CLng(client->Id), Q(client->ClientName));
        // The project goes even when the same client is picked again. Phase and task follow,
        // unless they are global.
        Clear_Project();
        Keep_Global_Levels();
        Picked();
    });
}

void frmTaskSelection::cmdProjectSearch_Click() {
    Client_Trap(".frmTaskSelection.cmdProjectSearch_Click", [&] {
        if (!finders_.Project) return;
        const std::shared_ptr<clsProject> project =
            finders_.Project(m_lngClientId, true, true, kBy_Resource, session_.ResourceID);
        if (!project) return;
        Take_Project(project->ProjectID, Q(project->ProjectName));
        // The project brings its own client, so a project can be picked before any client and the
        // levels still agree.
        Take_Client(project->ClientID, Q(project->ClientName));
        Keep_Global_Levels();
        Picked();
    });
}

void frmTaskSelection::cmdPhaseSearch_Click() {
    Client_Trap(".frmTaskSelection.cmdPhaseSearch_Click", [&] {
        if (!finders_.Phase) return;
        // The search starts from the current project; the third true is the finder's global
        // argument and the last false its maintenance one.
        const std::shared_ptr<clsPhase> phase =
            finders_.Phase(m_lngProjectID, true, true, true, kBy_Resource, session_.ResourceID, false);
        if (!phase) return;
        Take_Phase(phase->PhaseID, Q(phase->PhaseName), static_cast<short>(vb::Val(phase->GlobalPhase)));
        // A global phase has no client or project of its own.
        if (phase->ClientID > 0 && phase->ClientID != m_lngClientId) Take_Client(phase->ClientID, Q(phase->ClientName));
        // Levels above the phase are taken only where the phase names one and it differs. From
        // project 3, a phase of project 8 moves the selection to 8, while one without a project
        // leaves 3 in place.
        if (phase->ProjectID > 0 && phase->ProjectID != m_lngProjectID)
            Take_Project(phase->ProjectID, Q(phase->ProjectName));
        // A task belongs to its phase, so only a global one outlives the pick. This holds even if
        // the same phase is chosen again.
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
        // The one place where a pick replaces the description. The levels above are then filled in
        // from the task, so a task can be picked first and bring its client, project and phase
        // along.
        Take_Task(task->TaskID, Q(task->TaskName), static_cast<short>(vb::Val(task->GlobalTask)), Q(task->Description));
        if (task->ClientID > 0 && task->ClientID != m_lngClientId) Take_Client(task->ClientID, Q(task->ClientName));
        if (task->ProjectID > 0 && task->ProjectID != m_lngProjectID) Take_Project(task->ProjectID, Q(task->ProjectName));
        // The flag of a newly taken phase is looked up by its id; a phase that was already
        // selected keeps the flag it has.
        if (task->PhaseID > 0 && task->PhaseID != m_lngPhaseId)
            Take_Phase(task->PhaseID, Q(task->PhaseName), session_.SystemManager->Is_Phase_Global(task->PhaseID) ? 1 : 0);
        Show_Task_Status();
        Picked();
    });
}

void frmTaskSelection::chkOvertime_Click() {
    Client_Trap(".frmTaskSelection.chkOvertime_Click", [&] {
        if (m_blnLoading) return;
        // The rates are read again on each change of the overtime box, before the entry is marked
        // as changed.
        Get_Cost_And_Charge_Rates();
        Updates(true);
    });
}

bool frmTaskSelection::Display_Message_For_Missing_Element() {
    bool shown = false;
    Client_Trap(".frmTaskSelection.Display_Message_For_Missing_Element", [&] {
        // With none of the four levels chosen there is no message and the result is false. From
        // one chosen level on, the result is true.
        if (m_lngClientId < 1 && m_lngProjectID < 1 && m_lngPhaseId < 1 && m_lngTaskID < 1) return;
        shown = true;
        const std::string title = ui::App::Title().toStdString();
        // Checked from the top down with one message at a time, the focus going to the matching
        // search button. With project 3 and neither phase nor task, only the phase is asked for.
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

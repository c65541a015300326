// The resource window's default task: the project, phase and task a new
// timesheet line starts with, picked through three searches limited to
// the active records the resource may book, and cleared by Reset.  A
// global phase or task survives the choice of another project or phase;
// one that belongs to a project goes with it.
#include <string>

#include <QPushButton>

#include "Client_Trap.h"
#include "frmResourceMaintenance.h"
#include "services/core/General.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "ui/TextBox.h"
#include "vb/Strings.h"
#include "Window_Kit.h"

using resources::Q;

namespace {

// A flag read as a number: an empty or non-numeric text is 0.
bool Is_Global(const std::string& flag) { return General::Whole_Number(vb::Variant(flag)) == 1; }
std::string Flag_Text(const std::string& flag) { return std::to_string(General::Whole_Number(vb::Variant(flag))); }

// A phase or task of one project goes when the project or phase above it
// changes; a global one stays.
void Drop_Unless_Global(std::string& flag, long& id, ui::TextBox& box) {
    if (Is_Global(flag)) return;
    flag = "0";
    id = 0;
    box.Text({});
}

}  // namespace

void frmResourceMaintenance::Connect_Defaults() {
    connect(cmdProjectSearch_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdProjectSearch_Click);
    connect(cmdPhaseSearch_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdPhaseSearch_Click);
    connect(cmdTaskSearch_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdTaskSearch_Click);
    connect(cmdClearDefaults_, &QPushButton::clicked, this, &frmResourceMaintenance::cmdClearDefaults_Click);
}

void frmResourceMaintenance::cmdProjectSearch_Click() {
    Client_Trap(".cmdProjectSearch_Click", [&] {
        if (!m_objResource) return;
        clsResource& r = *m_objResource;
        const std::shared_ptr<clsProject> project = finders_.Find_Project(0, r.ResourceID);
        if (!project) return;  // the boxes were not touched
        r.Default_ProjectID = project->ProjectID;
        r.Default_ClientID = project->ClientID;
        Drop_Unless_Global(r.Default_GlobalPhase, r.Default_PhaseID, *txtPhase_);
        Drop_Unless_Global(r.Default_GlobalTask, r.Default_TaskID, *txtTask_);
        txtProject_->Text(Q(project->ProjectName));
        DataChanged(true);
    });
}

void frmResourceMaintenance::cmdPhaseSearch_Click() {
    Client_Trap(".cmdPhaseSearch_Click", [&] {
        if (!m_objResource) return;
        clsResource& r = *m_objResource;
        const std::shared_ptr<clsPhase> phase = finders_.Find_Phase(r.Default_ProjectID, r.ResourceID);
        if (!phase) return;
        r.Default_PhaseID = phase->PhaseID;
        r.Default_GlobalPhase = Flag_Text(phase->GlobalPhase);
        if (!Is_Global(phase->GlobalPhase)) {
            r.Default_ClientID = phase->ClientID;
            r.Default_ProjectID = phase->ProjectID;
            txtProject_->Text(Q(phase->ProjectName));
        }
        Drop_Unless_Global(r.Default_GlobalTask, r.Default_TaskID, *txtTask_);
        txtPhase_->Text(Q(phase->PhaseName));
        DataChanged(true);
    });
}

void frmResourceMaintenance::cmdTaskSearch_Click() {
    Client_Trap(".cmdTaskSearch_Click", [&] {
        if (!m_objResource) return;
        clsResource& r = *m_objResource;
        const std::shared_ptr<clsTask> task = finders_.Find_Task(r.Default_PhaseID, r.ResourceID);
        if (!task) return;
        DataChanged(true);
        r.Default_TaskID = task->TaskID;
        r.Default_GlobalTask = Flag_Text(task->GlobalTask);
        r.Default_GlobalPhase = "0";
        if (General::Whole_Number(vb::Variant(task->GlobalTask)) == 0) {
            r.Default_ClientID = task->ClientID;
            r.Default_ProjectID = task->ProjectID;
            r.Default_PhaseID = task->PhaseID;
            r.Default_TaskID = task->TaskID;
            txtProject_->Text(Q(task->ProjectName));
            txtPhase_->Text(Q(task->PhaseName));
        }
        txtTask_->Text(Q(task->TaskName));
        DataChanged(true);
    });
}

bool frmResourceMaintenance::Default_Task() {
    bool chosen = false;
    Client_Trap(".Default_Task", [&] {
        for (const ui::TextBox* box : {txtProject_, txtPhase_, txtTask_})
            if (!vb::Trim(box->Text().toStdString()).empty()) chosen = true;
    });
    return chosen;
}

void frmResourceMaintenance::cmdClearDefaults_Click() {
    Client_Trap(".cmdClearDefaults_Click", [&] {
        if (!m_objResource || !Default_Task()) return;
        DataChanged(true);
        for (ui::TextBox* box : {txtProject_, txtPhase_, txtTask_}) box->Text({});
        clsResource& r = *m_objResource;
        r.Default_ProjectID = 0;
        r.Default_PhaseID = 0;
        r.Default_TaskID = 0;
    });
}

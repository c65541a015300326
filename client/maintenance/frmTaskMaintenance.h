// frmTaskMaintenance: the task window on the maintenance frame: a task
// under a phase (chosen through the client, project and phase searches)
// or a global task, with its completion (flag, date, action) besides the
// frame's codes and budget.  Each tab's controls sit on that tab's page;
// the Global box is usable only while a new task is made.
#pragma once

#include <memory>

#include "Maintenance_Record.h"
#include "services/masterdata/clsTask.h"

class frmTaskMaintenance : public Maintenance_Record<clsTask> {
    Q_OBJECT

public:
    explicit frmTaskMaintenance(Client_Session& session);

    const std::shared_ptr<clsTask>& m_objTask() const { return record_; }
    long m_lngClientID() const { return client_id_; }
    long m_lngProjectID() const { return project_id_; }
    long m_lngPhaseID() const { return phase_id_; }
    bool m_blnNewMode() const { return new_mode_; }

    void cmdSearch_Click() override;
    // A task the search found: shown, its audit snapshot taken; New mode
    // ends there.
    void Show_Found(std::shared_ptr<clsTask> task);

protected:
    void Form_Load() override;
    bool m_Validate_Details() override;
    bool Save_Record(std::string& message) override;
    std::string Audit_Description() const override;
    void m_Set_Edit_State(bool flag) override;
    void cmdNew_Click() override;
    QWidget& Name_Box() override;
    void After_Save() override;
    void Tab_Changed(int tab) override;

private:
    void m_Setup_Pages();
    void m_Load_Details() override;
    // m_Load_Details' parts before and after the budget.
    void Show_Task_Place();
    void Show_Completion();
    void m_Clear_Details() override;
    void m_Clear_Hierarchy();
    void cmdSearchClient_Click();
    void cmdSearchProject_Click();
    void cmdSearchPhase_Click();
    void chkGlobal_Click();
    void Place_Buttons(bool usable);
    // Drops the task shown (outside New mode) after a search chose a place.
    void Placed();

    long client_id_ = 0;
    long project_id_ = 0;
    long phase_id_ = 0;
    bool new_mode_ = false;

    QLabel* lblClient;
    ui::TextBox* txtClient;
    QPushButton* cmdSearchClient;
    QLabel* lblProject;
    ui::TextBox* txtProject;
    QPushButton* cmdSearchProject;
    QLabel* lblPhase;
    ui::TextBox* txtPhase;
    QPushButton* cmdSearchPhase;
    QLabel* lblTask;
    ui::TextBox* txtTaskName;
    ui::CheckBox* chkTaskComplete;
    QLabel* lblTaskCompleteDate;
    ui::DTPicker* dtmTaskCompleteDate;
    QLabel* lblCompletion;
    ui::ImageCombo* imgcboComplete;
    ui::CheckBox* chkGlobal;
};

// frmPhaseMaintenance: the phase window on the maintenance frame: a phase
// under a project (chosen through the client and project searches) or a
// global phase, found through the phase search or made with New.  The
// Global box is usable only while a new phase is made; a stored phase
// never moves to another project or turns global.
#pragma once

#include <memory>

#include "Maintenance_Record.h"
#include "services/masterdata/clsPhase.h"

class frmPhaseMaintenance : public Maintenance_Record<clsPhase> {
    Q_OBJECT

public:
    explicit frmPhaseMaintenance(Client_Session& session);

    const std::shared_ptr<clsPhase>& m_objPhase() const { return record_; }
    long m_lngClientID() const { return client_id_; }
    long m_lngProjectID() const { return project_id_; }
    bool m_blnNewMode() const { return new_mode_; }

    void cmdSearch_Click() override;

protected:
    void Form_Load() override;
    bool m_Validate_Details() override;
    bool Save_Record(std::string& message) override;
    std::string Audit_Description() const override;
    void m_Set_Edit_State(bool flag) override;
    void cmdNew_Click() override;
    QWidget& Name_Box() override;
    void After_Save() override;

private:
    void m_Load_Details() override;
    void m_Clear_Details() override;
    void cmdSearchClient_Click();
    void cmdSearchProject_Click();
    void chkGlobal_Click();
    // The Global box and the record's GlobalPhase without raising Click.
    void Set_Global(bool global);
    void Place_Buttons(bool usable);

    long client_id_ = 0;
    long project_id_ = 0;
    bool new_mode_ = false;

    QLabel* lblClient;
    ui::TextBox* txtClient;
    QPushButton* cmdSearchClient;
    QLabel* lblProject;
    ui::TextBox* txtProjectName;
    QPushButton* cmdSearchProject;
    QLabel* lblPhase;
    ui::TextBox* txtPhase;
    ui::CheckBox* chkGlobal;
};

// frmProjectMaintenance: the project window on the maintenance frame: a
// project of the current client (chosen by the client search or the
// project found), its details, notes, one custom field, rate codes and
// budget.  New projects are made for the current client; a stored project
// never moves to another client here.
#pragma once

#include <memory>

#include "Maintenance_Record.h"
#include "services/masterdata/clsProject.h"

class colLookupItems;
namespace ui {
class ComboBox;
}

class frmProjectMaintenance : public Maintenance_Record<clsProject> {
    Q_OBJECT

public:
    explicit frmProjectMaintenance(Client_Session& session);

    const std::shared_ptr<clsProject>& m_objProject() const { return record_; }
    long m_lngClientID() const { return client_id_; }
    bool m_blnNewMode() const { return new_mode_; }

    void m_Setup_Custom_Fields();
    // A project the search found: shown, its audit snapshot taken, and the
    // search no longer the default button.
    void Show_Found(std::shared_ptr<clsProject> project);

protected:
    void Form_Load() override;
    bool m_Validate_Details() override;
    bool Save_Record(std::string& message) override;
    std::string Audit_Description() const override;
    void m_Set_Edit_State(bool flag) override;
    void cmdSearch_Click() override;
    void cmdNew_Click() override;
    QWidget& Name_Box() override;
    void After_Save() override;
    bool Takes_Budget_Change() const override;

private:
    void m_Load_Details() override;
    void m_Clear_Details() override;
    void cmdSearchClient_Click();
    void Show_Custom_Field();
    void Custom_Field_Edited(const std::string& value);

    long client_id_ = 0;
    bool new_mode_ = false;
    std::shared_ptr<colLookupItems> m_colLookupItems;
    long custom_type_ = 0;  // the shown custom field's control type, 0 for none

    QLabel* lblClient;
    ui::TextBox* txtClient;
    QPushButton* cmdSearchClient;
    QLabel* lblProject;
    ui::TextBox* txtProject;
    ui::CheckBox* chkInclude;
    QLabel* lblUDF;
    ui::TextBox* txtUDF;
    ui::ComboBox* cboDDL_UDF;
    ui::ComboBox* cboDDC_UDF;
};

// frmClientMaintenance: the client window on the maintenance frame: name,
// address and contact details, the active flag, the rate codes and the
// budget of one client, found through the client search or made with New.
#pragma once

#include <memory>

#include "Maintenance_Record.h"
#include "services/masterdata/clsClient.h"

class frmClientMaintenance : public Maintenance_Record<clsClient> {
    Q_OBJECT

public:
    explicit frmClientMaintenance(Client_Session& session);

    const std::shared_ptr<clsClient>& m_objClient() const { return record_; }

protected:
    void Form_Load() override;
    bool m_Validate_Details() override;
    bool Save_Record(std::string& message) override;
    std::string Audit_Description() const override;
    void m_Set_Edit_State(bool flag) override;
    void cmdSearch_Click() override;
    void cmdNew_Click() override;
    QWidget& Name_Box() override;

private:
    void m_Load_Details() override;

    QLabel* lblClientName;
    ui::TextBox* txtName;
    QLabel* lblAddress;
    ui::TextBox* txtAddress;
    QLabel* lblPostcode;
    ui::TextBox* txtPostcode;
    QLabel* lblClientTelno;
    ui::TextBox* txtTelNo;
    QLabel* lblFaxNo;
    ui::TextBox* txtFaxNo;
    QLabel* lblClientEMail;
    ui::TextBox* txtEmail;
    QLabel* lblContactName;
    ui::TextBox* txtContactName;
    QLabel* lblContactTelno;
    ui::TextBox* txtContactTelNo;
    QLabel* lblContactEMail;
    ui::TextBox* txtContactEMail;
};

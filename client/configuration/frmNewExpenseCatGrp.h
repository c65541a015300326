// frmNewExpenseCatGrp: asks for the name of a new expense category group,
// checked against the groups the expense categories window shows.  It
// creates nothing: the window adds the group and saves it later.
#pragma once

#include <QString>

#include "ui/Form.h"

class Client_Session;
class frmExpenseMaintenance;

namespace ui {
class TextBox;
}

class frmNewExpenseCatGrp : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString GroupName READ GroupName WRITE GroupName)

public:
    frmNewExpenseCatGrp(Client_Session& session, const frmExpenseMaintenance& owner, QWidget* parent = nullptr);
    ~frmNewExpenseCatGrp() override;

    // The name taken, as typed; empty means cancelled.
    QString GroupName() const { return group_name_; }
    void GroupName(const QString& name) { group_name_ = name; }

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();

    Client_Session& session_;
    const frmExpenseMaintenance& owner_;
    QString group_name_;
    ui::TextBox* txtName_;
};

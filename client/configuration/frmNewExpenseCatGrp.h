// frmNewExpenseCatGrp: asks for the name of a new expense category group,
// checked against the groups the expense categories window shows.  It
// creates nothing: the window adds the group and saves it later.
#pragma once

#include <QString>

#include "Expense_Name_Dialog.h"

class frmNewExpenseCatGrp : public Expense_Name_Dialog {
    Q_OBJECT
    Q_PROPERTY(QString GroupName READ GroupName WRITE GroupName)

public:
    frmNewExpenseCatGrp(Client_Session& session, const frmExpenseMaintenance& owner, QWidget* parent = nullptr);
    ~frmNewExpenseCatGrp() override;

    // The name taken, as typed; empty means cancelled.
    QString GroupName() const { return group_name_; }
    void GroupName(const QString& name) { group_name_ = name; }

protected:
    void cmdOK_Click() override;
    void cmdCancel_Click() override { group_name_.clear(); }

private:
    QString group_name_;
};

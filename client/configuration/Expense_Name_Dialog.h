// What the new group and new category dialogs share: a prompt, the name box
// with its "&Name:" label, OK (the default button) and Cancel, the message
// that refuses a name and puts the focus back, and the expense categories
// window beneath whose tree and groups the names are checked against.
#pragma once

#include <QString>

#include "ui/Form.h"

class Client_Session;
class QGridLayout;
class frmExpenseMaintenance;

namespace ui {
class TextBox;
}

class Expense_Name_Dialog : public ui::Form {
    Q_OBJECT

public:
    Expense_Name_Dialog(Client_Session& session, const frmExpenseMaintenance& owner, const QString& prompt,
                        QWidget* parent = nullptr);
    ~Expense_Name_Dialog() override;

protected:
    void Form_Load() override;
    // OK: checks the name and takes it (hiding the dialog) or refuses it.
    virtual void cmdOK_Click() = 0;
    // Cancel: gives no name back.
    virtual void cmdCancel_Click() = 0;
    void Refuse(const char* message);

    const frmExpenseMaintenance& owner_;
    ui::TextBox* txtName_;
    QGridLayout* fields_;  // the name in row 0; a dialog adds its own rows below

private:
    Client_Session& session_;
};

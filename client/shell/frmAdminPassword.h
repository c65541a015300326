// frmAdminPassword: when the client sets up a database (this desktop's own
// file, or a server's shared by every desktop), was not started from a
// terminal and no password was given in the environment, it asks for the
// first administrator's password, twice.
#pragma once

#include <string>

#include "services/core/First_Run.h"
#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}

class frmAdminPassword : public ui::Form {
    Q_OBJECT

public:
    frmAdminPassword(const std::string& admin_name, const First_Run::Target& target, QWidget* parent = nullptr);

    // The password typed twice, or empty when the user cancelled.
    const std::string& Password() const { return password_; }

    // Shows the dialog modally and returns what it gives.
    static std::string Ask(const std::string& admin_name, const First_Run::Target& target);

private:
    void cmdOK_Click();

    ui::TextBox* txtPassword_;
    ui::TextBox* txtConfirm_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    std::string password_;
};

// frmAdminPassword: on a desktop's first run, when the client was not
// started from a terminal and no password was given in the environment, it
// asks for the first administrator's password, twice.
#pragma once

#include <string>

#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}

class frmAdminPassword : public ui::Form {
    Q_OBJECT

public:
    explicit frmAdminPassword(const std::string& admin_name, QWidget* parent = nullptr);

    // The password typed twice, or empty when the user cancelled.
    const std::string& Password() const { return password_; }

    // Shows the dialog modally and returns what it gives.
    static std::string Ask(const std::string& admin_name);

private:
    void cmdOK_Click();

    ui::TextBox* txtPassword_;
    ui::TextBox* txtConfirm_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    std::string password_;
};

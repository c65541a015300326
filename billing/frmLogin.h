// frmLogin: the billing module's own logon window, three attempts per
// showing.  The caller reads Canceled and LoggedOn once the modal show
// ends; the typed password goes only to gLogon.
#pragma once

#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}

namespace QX_Billing {

class frmLogin : public ui::Form {
    Q_OBJECT

public:
    static constexpr int kMax_Attempts = 3;

    explicit frmLogin(QWidget* parent = nullptr);

    bool Canceled() const { return canceled_; }
    void Canceled(bool value) { canceled_ = value; }
    bool LoggedOn() const { return logged_on_; }
    void LoggedOn(bool value) { logged_on_ = value; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdLogon_Click();
    void cmdCancel_Click();

    QLabel* lblUserName_;
    QLabel* lblPassword_;
    ui::TextBox* txtUserName_;
    ui::TextBox* txtPassword_;
    QPushButton* cmdLogon_;
    QPushButton* cmdCancel_;

    bool canceled_ = false;
    bool logged_on_ = false;
    short failed_attempts_ = 0;
};

}  // namespace QX_Billing

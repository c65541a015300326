// frmNewpassword, "Change Password": the logged-in user changes his own
// password, checked by the services against the old one.  A successful
// change also ends a temporary password's reign.
#pragma once

#include "ui/Form.h"

class Client_Session;
class QPushButton;

namespace ui {
class TextBox;
}

class frmNewpassword : public ui::Form {
    Q_OBJECT

public:
    explicit frmNewpassword(Client_Session& session, QWidget* parent = nullptr);

    bool DataChanged() const { return data_changed_; }

protected:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void cmdOK_Click();

    Client_Session& session_;
    bool data_changed_ = false;
    ui::TextBox *txtOldPassword_, *txtNewpassword_, *txtConfirmPassword_;
    QPushButton *cmdOK_, *cmdCancel_;
};

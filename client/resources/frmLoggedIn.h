// frmLoggedIn, "Logged In Users": the active users whose logged-in flag is
// set, with a request by e-mail to log off and the clearing of a flag left
// behind by a client that ended without logging out.
#pragma once

#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class QLabel;
class QPushButton;

namespace ui {
class ListView;
}

class frmLoggedIn : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE ReadOnly)

public:
    explicit frmLoggedIn(Client_Session& session, QWidget* parent = nullptr);

    bool ReadOnly() const { return read_only_; }
    void ReadOnly(bool value);

protected:
    void Form_Load() override;

private:
    void m_Load_Users_Into_Listview();
    void cmdMailUsers_Click();
    void cmdResetLogin_Click();

    Client_Session& session_;
    bool read_only_ = false;
    ui::ImageList ilsImages_;
    QLabel* lblLoggedIn_;
    ui::ListView* lvwUsers_;
    QPushButton *cmdResetLogin_, *cmdMailUsers_, *cmdClose_;
};

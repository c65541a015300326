// frmLogin, the modal logon dialog: finds the data source HourMill (the
// user's, then the machine's) and its database kind, remembers the last
// user name, opens the connection through the core services and logs the
// user in.  The caller reads UserId and Cancelled when the modal show ends.
// Passwords are never checked here; the typed one goes only to Login.  The
// session gives the window to centre over and the status line it reports
// its progress on; the caller puts the user into the session.
#pragma once

#include <string>

#include "ui/Form.h"

class Client_Session;
class QLabel;
class QPushButton;

namespace ui {
class ImageCombo;
class TextBox;
}  // namespace ui

class frmLogin : public ui::Form {
    Q_OBJECT

public:
    // Where m_Get_DSN_Platform looks: both stores, the user's only, the machine's only.
    enum Where { dsnBoth = 0, dsnUser = 1, dsnMachine = 2 };

    static constexpr const char* kData_Source_Word = "HourMill";

    explicit frmLogin(const Client_Session& session, QWidget* parent = nullptr);

    long UserId() const { return user_id_; }
    bool Cancelled() const { return cancelled_; }
    void Cancelled(bool cancelled) { cancelled_ = cancelled; }

    // The kind text of a driver: "Access" for the file database's, "Oracle"
    // for PostgreSQL's and Oracle's, "SQL Server", or "" for any other.
    static std::string Kind_Text(const std::string& driver);
    // The database kind of a kind text: "Oracle" 1, "Access" 2, else 0.
    static int Database_Kind(const QString& kind_text);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void m_Load_User_Name();
    void m_Save_User_Name();
    std::string m_Get_DSN_Platform(const std::string& word, Where where, std::string& driver_text) const;
    void Status(const QString& text);
    void Focus(QWidget* box);
    // Says why the database cannot take a logon when it is not set up for
    // Hourvane (empty, someone else's, no user yet); false when it is.
    bool Database_Not_Set_Up();

    QLabel* lblLabels_[2];
    ui::TextBox* txtUserName_;
    ui::TextBox* txtPassword_;
    ui::ImageCombo* imgcboPlatform_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;

    const Client_Session& session_;
    long user_id_ = 0;
    bool cancelled_ = false;
};

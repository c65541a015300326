// The logon dialog.  A refused attempt leaves the dialog open (with the
// connection open) for another try; there is no limit on attempts.
#include "frmLogin.h"

#include <iostream>
#include <memory>
#include <tuple>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "Client_Session.h"
#include "modGeneral.h"
#include "odbcconfig/DataSources.h"
#include "registry/Settings.h"
#include "services/core/First_Run.h"
#include "services/core/clsSystemManager.h"
#include "ui/App.h"
#include "ui/Dialog_Buttons.h"
#include "ui/ImageCombo.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/frmVBError.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

std::string Title() { return ui::App::Title().toStdString(); }

void Message(const std::string& text) { vb::MsgBox(text, vb::vbExclamation | vb::vbOKOnly, Title()); }

bool Same_Name(const std::string& a, const std::string& b) { return vb::UCase(a) == vb::UCase(b); }

}  // namespace

frmLogin::frmLogin(const Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmLogin"));
    Caption(QStringLiteral("Login"));

    lblLabels_[0] = new QLabel(QStringLiteral("&User Name:"), this);
    lblLabels_[0]->setObjectName(QStringLiteral("lblLabels_0"));
    lblLabels_[1] = new QLabel(QStringLiteral("&Password:"), this);
    lblLabels_[1]->setObjectName(QStringLiteral("lblLabels_1"));
    txtUserName_ = new ui::TextBox(this);
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtPassword_ = new ui::TextBox(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    lblLabels_[0]->setBuddy(txtUserName_);
    lblLabels_[1]->setBuddy(txtPassword_);
    imgcboPlatform_ = new ui::ImageCombo(this);
    imgcboPlatform_->setObjectName(QStringLiteral("imgcboPlatform"));
    std::tie(cmdOK_, cmdCancel_) = ui::Make_OK_Cancel(*this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblLabels_[0], 0, 0);
    grid->addWidget(txtUserName_, 0, 1);
    grid->addWidget(lblLabels_[1], 1, 0);
    grid->addWidget(txtPassword_, 1, 1);
    grid->addWidget(imgcboPlatform_, 2, 0, 1, 2);
    auto* buttons = ui::Button_Row({cmdOK_, cmdCancel_});
    grid->addLayout(buttons, 3, 0, 1, 2);
    resize(ui::Twips_To_Pixels(5400), ui::Twips_To_Pixels(2400));
    setTabOrder(txtUserName_, txtPassword_);
    setTabOrder(txtPassword_, imgcboPlatform_);
    setTabOrder(imgcboPlatform_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(txtUserName_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtUserName_); });
    connect(txtPassword_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtPassword_); });
}

std::string frmLogin::Kind_Text(const std::string& driver) {
    switch (odbcconfig::Kind_Of_Driver(driver)) {
        case 2: return "Access";
        case 1: return "Oracle";
        case 0: return "SQL Server";
        default: return {};
    }
}

int frmLogin::Database_Kind(const QString& kind_text) {
    if (kind_text == QStringLiteral("Oracle")) return 1;
    if (kind_text == QStringLiteral("Access")) return 2;
    return 0;  // "SQL Server", and any other key
}

// ---- data sources ------------------------------------------------------------------

std::string frmLogin::m_Get_DSN_Platform(const std::string& word, Where where, std::string& driver_text) const {
    driver_text.clear();
    // The user's first; the machine's only when the user has none.
    const std::vector<odbcconfig::DataSource> sources = odbcconfig::List_Data_Sources();
    for (const bool user_scope : {true, false}) {
        if ((user_scope && where == dsnMachine) || (!user_scope && where == dsnUser)) continue;
        for (const odbcconfig::DataSource& source : sources) {
            if (source.user_scope != user_scope || !Same_Name(source.name, word)) continue;
            driver_text = odbcconfig::Driver_Description(source.driver);
            if (driver_text.empty()) driver_text = source.driver;
            return Kind_Text(source.driver);
        }
    }
    return {};
}

void frmLogin::m_Load_User_Name() {
    txtUserName_->Text(QString::fromStdString(vb::GetSetting(Title(), "Logon", "UserName")));
}

void frmLogin::m_Save_User_Name() { vb::SaveSetting(Title(), "Logon", "UserName", txtUserName_->Text().toStdString()); }

// ---- events ----------------------------------------------------------------------------

void frmLogin::Form_Load() {
    try {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        m_Load_User_Name();
        // One look through the data sources: found when it names a kind or a driver.
        std::string driver;
        const std::string kind = m_Get_DSN_Platform(kData_Source_Word, dsnBoth, driver);
        if (!kind.empty() || !driver.empty()) {
            imgcboPlatform_->Add(0, QString::fromStdString(kind),
                                 QString::fromStdString("(" + std::string(kData_Source_Word) + ") " + driver));
        }
        if (imgcboPlatform_->Count() > 0) imgcboPlatform_->Select(1);
        // A password in the user's own data source file that others may
        // read: made private, and said once, since it stays so.
        if (const auto notice = odbcconfig::Protect_User_Passwords()) {
            std::cerr << "hvapp: " << *notice << std::endl;
            Status(QString::fromStdString(*notice));
        }
    } catch (...) {
        vb::Error failure = As_Vb_Error(std::current_exception());
        failure.source = "frmLogin..Form_Load";
        frmVBError::Show_Error(failure);
    }
}

void frmLogin::Form_Activate() {
    try {
        if (imgcboPlatform_->Count() == 0) {
            Message("No DSN found. Please contact your system administrator.");
            user_id_ = NO_USER_ID;
            cancelled_ = true;
            Hide();
            return;
        }
        Focus(txtUserName_->Text().isEmpty() ? txtUserName_ : txtPassword_);
    } catch (...) {
        vb::Error failure = As_Vb_Error(std::current_exception());
        failure.source = "frmLogin..Form_Activate";
        frmVBError::Show_Error(failure);
    }
}

void frmLogin::Form_QueryUnload(int& /*Cancel*/, int UnloadMode) {
    if (UnloadMode == ui::vbFormControlMenu) cancelled_ = true;
}

void frmLogin::cmdCancel_Click() {
    cancelled_ = true;
    Unload();
}

void frmLogin::Status(const QString& text) { session_.Status_Text(text); }

// Focus calls are the only statements whose "invalid call" (error 5, a box
// that cannot take the focus) is skipped; every other failure of OK is
// reported and keeps the dialog open.
void frmLogin::Focus(QWidget* box) {
    try {
        box->setFocus();
    } catch (const vb::Error& e) {
        if (e.number != vb::vbErrInvalidProcedureCall) throw;
    }
}

void frmLogin::cmdOK_Click() {
    const std::string user_name = txtUserName_->Text().toStdString();
    const std::string password = txtPassword_->Text().toStdString();
    if (user_name.empty()) {
        Message("Please enter your user name.");
        Focus(txtUserName_);
        return;
    }
    if (password.empty()) {
        Message("Please enter your password.");
        Focus(txtPassword_);
        return;
    }
    try {
        ui::Screen::MousePointer(ui::vbHourglass);
        Status(QStringLiteral("Establishing Connection..."));
        QApplication::processEvents();

        const QString key = imgcboPlatform_->Has_Selection() ? imgcboPlatform_->SelectedItem().Key : QString();
        gobjSystemManager->Create_Database_Connection(Database_Kind(key), Title());
        Status(QString());
        Status(QStringLiteral("Logging in..."));

        if (gobjSystemManager->Is_User_Logged_In(user_name)) {
            Message("This user is already logged into the system.\r\rIf this problems persists contact a system "
                    "administrator.");
            ui::Screen::MousePointer(ui::vbDefault);
            Focus(txtUserName_);
            return;
        }

        const long result = gobjSystemManager->Login(user_name, password, user_id_);
        Status(QString());
        ui::Screen::MousePointer(ui::vbDefault);
        if (result == -1) {
            if (Database_Not_Set_Up()) return;
            Message("The user name '" + user_name + "' could not be verified by the system. Please try again.");
            Focus(txtUserName_);
            return;
        }
        if (result == -2) {
            Message("Your password is incorrect. Please try again.");
            Focus(txtPassword_);
            return;
        }
        m_Save_User_Name();
        Hide();
    } catch (...) {
        // The connection failing to open and any error of the services: the
        // dialog stays open for another try, and nobody is logged in.
        ui::Screen::MousePointer(ui::vbDefault);
        const vb::Error failure = As_Vb_Error(std::current_exception());
        // An empty database, or one that is not Hourvane's, fails at the
        // first table read: what to do about it says more than the SQL.
        if (Database_Not_Set_Up()) return;
        frmVBError::Show_Error(failure);
    }
}

// Only once something failed, so a logon costs no look at the catalog.
bool frmLogin::Database_Not_Set_Up() {
    const std::shared_ptr<ado::Connection> connection = gobjSystemManager->DatabaseConnection();
    if (!connection || connection->State() != ado::adStateOpen) return false;
    std::string message;
    try {
        message = First_Run::Not_Set_Up_Message(*connection, gobjSystemManager->DatabaseType());
    } catch (const vb::Error&) {
        return false;  // the failure already caught is the one to report
    }
    if (message.empty()) return false;
    Status(QString());
    Message(message);
    return true;
}

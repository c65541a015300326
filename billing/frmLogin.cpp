// The billing logon window.  A failed attempt leaves the window open for
// another until the third, which closes it; Cancel and closing the window
// any other way leave Canceled set, so Logon returns False.
#include "billing/frmLogin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "billing/mdHVBilling.h"
#include "billing/modGen.h"
#include "registry/Settings.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace QX_Billing {

namespace {

// Takes a user name and password, checks them through gLogon and leaves the outcome in two flags
// for the caller. Loading fills in the last saved name, and activation presets canceled_ and picks
// the field to start in. Success gives logged_on_ True and canceled_ False; a third failure gives
// both False, which tells it apart from a cancelled logon. The form is hidden, not destroyed, so
// the flags can still be read.
constexpr const char* kSection = "Logon";
// Form_Load reads and cmdLogon_Click writes under this same section and key, so the name from one
// logon is offered at the next. Change them together.
constexpr const char* kKey = "UserName";

}  // namespace

frmLogin::frmLogin(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    Caption(QStringLiteral("Login"));

    lblUserName_ = new QLabel(QStringLiteral("&User Name:"), this);
    lblUserName_->setObjectName(QStringLiteral("lblUserName"));
    txtUserName_ = new ui::TextBox(this);
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    lblPassword_ = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword_->setObjectName(QStringLiteral("lblPassword"));
    txtPassword_ = new ui::TextBox(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    // Character 42 is the asterisk, shown in place of each typed letter.
    txtPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    lblUserName_->setBuddy(txtUserName_);
    lblPassword_->setBuddy(txtPassword_);
    cmdLogon_ = new QPushButton(QStringLiteral("&Login"), this);
    cmdLogon_->setObjectName(QStringLiteral("cmdLogon"));
    cmdLogon_->setDefault(true);
    cmdLogon_->setAutoDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    Cancel_Button(cmdCancel_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblUserName_, 0, 0);
    grid->addWidget(txtUserName_, 0, 1);
    grid->addWidget(lblPassword_, 1, 0);
    grid->addWidget(txtPassword_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdLogon_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, 2, 0, 1, 2);
    resize(ui::Twips_To_Pixels(4800), ui::Twips_To_Pixels(2000));
    // Each call links onto the end of the one before, giving name, password, Login, Cancel; out of
    // order, the chain would break.
    setTabOrder(txtUserName_, txtPassword_);
    setTabOrder(txtPassword_, cmdLogon_);
    setTabOrder(cmdLogon_, cmdCancel_);

    connect(cmdLogon_, &QPushButton::clicked, this, &frmLogin::cmdLogon_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

void frmLogin::Form_Load() {
    txtUserName_->Text(QString::fromStdString(vb::GetSetting(mdHVBilling::kApp_Title, kSection, kKey)));
    // Only the name is remembered; the password starts blank at each load.
    txtPassword_->Text(QString());
}

void frmLogin::Form_Activate() {
    try {
        // Presumes a cancel until a logon attempt says otherwise, so closing the window by its
        // frame needs no handler of its own.
        canceled_ = true;
        if (txtUserName_->Text().isEmpty()) txtUserName_->setFocus();
        else txtPassword_->setFocus();
    } catch (const vb::Error& e) {
        modGen::HandleError("frmLogin", "Form_Activate", e.number, e.description);
    }
}

void frmLogin::cmdLogon_Click() {
    try {
        canceled_ = false;
        const std::string typed_name = txtUserName_->Text().toStdString();
        // An empty name returns before the counter is touched, so it does not use up an attempt.
        if (typed_name.empty()) {
            vb::MsgBox("Please enter your user name.", vb::vbExclamation, mdHVBilling::kApp_Title);
            txtUserName_->setFocus();
            return;
        }
        // The name is checked in lower case but saved as typed: "Anna" is sent as "anna" and comes
        // back as "Anna" next time. An error raised here goes to the outer handler and is not
        // counted as a failed attempt.
        if (mdHVBilling::gLogon(vb::LCase(typed_name), txtPassword_->Text().toStdString())) {
            // Set before the save, so an error in the inner block cannot undo the logon.
            logged_on_ = true;
            // A user whose settings cannot be written is still logged on.
            try {
                vb::SaveSetting(mdHVBilling::kApp_Title, kSection, kKey, typed_name);
            } catch (const vb::Error& e) {
                modGen::HandleError("frmLogin", "cmdLogon_Click", e.number, e.description);
            }
            Hide();
            return;
        }
        logged_on_ = false;
        // Puts the presumed cancel back, so giving up after a failed attempt reads as cancelled.
        canceled_ = true;
        ++failed_attempts_;
        std::string message = "Unable to login using supplied information. " + vb::vbCrLf + vb::vbCrLf;
        // The count has already been raised, so failures 1 and 2 come in here and stay open, and
        // failure 3 goes on to the closing message.
        if (failed_attempts_ < kMax_Attempts) {
            message += "Please try again or contact the system administrator for assistance.";
            vb::MsgBox(message, vb::vbExclamation, Caption().toStdString());
            txtPassword_->setFocus();
            if (!txtPassword_->Text().isEmpty()) {
                // Selects the whole rejected password, so the next keystroke replaces it.
                txtPassword_->SelStart(0);
                txtPassword_->SelLength(static_cast<int>(txtPassword_->Text().size()));
            }
            return;
        }
        message += "The system will now exit after 3 failed logon attepmts." + vb::vbCrLf + vb::vbCrLf +
                   "Please contact the system administrator for assistance.";
        vb::MsgBox(message, vb::vbExclamation, Caption().toStdString());
        // Lowered again after the third failure, so the caller sees a refused logon and not a
        // cancel.
        canceled_ = false;
        Hide();
    } catch (const vb::Error& e) {
        modGen::HandleError("frmLogin", "cmdLogon_Click", e.number, e.description);
    }
}

void frmLogin::cmdCancel_Click() {
    // Clears any earlier success, so a form shown again and then cancelled does not still report a
    // logon.
    logged_on_ = false;
    Hide();
}

}  // namespace QX_Billing

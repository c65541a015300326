// The first administrator's password dialog.
#include "frmAdminPassword.h"

#include <tuple>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/App.h"
#include "ui/Dialog_Buttons.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

// Asks for the first administrator's password twice and hands it back as plain text through Ask.
// The constructor words the introduction by whether the target is a server or a file, then
// connects the buttons. cmdOK_Click stores the password only once both boxes agree, while Cancel
// empties it, so an empty result means that no password was chosen. Ask owns the dialog and reads
// the result after the modal show ends.
frmAdminPassword::frmAdminPassword(const std::string& admin_name, const First_Run::Target& target, QWidget* parent)
    : ui::Form(parent) {
    setObjectName(QStringLiteral("frmAdminPassword"));
    Caption(ui::App::Title() + QStringLiteral(" - First Administrator"));
    const QString admin = QString::fromStdString(admin_name);
    const QString where = QString::fromStdString(target.description);
    // A server's database is set up once for every desktop that shares it;
    // a file database is this desktop's own.
    const QString text =
        target.server
            ? QStringLiteral("%1 is setting up %2, which every desktop that names it shares.  Choose the password "
                             "of the first administrator, %3, who logs on with it from any of them.")
                  .arg(ui::App::Title(), where, admin)
            : QStringLiteral("This is the first start of %1 on this desktop, which keeps its own database, %2.  "
                             "Choose the password of the first administrator, %3.")
                  .arg(ui::App::Title(), where, admin);
    auto* intro = new QLabel(text, this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);
    txtPassword_ = new ui::TextBox(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtConfirm_ = new ui::TextBox(this);
    txtConfirm_->setObjectName(QStringLiteral("txtConfirm"));
    for (ui::TextBox* box : {txtPassword_, txtConfirm_}) box->setEchoMode(QLineEdit::Password);
    std::tie(cmdOK_, cmdCancel_) = ui::Make_OK_Cancel(*this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Password:"), txtPassword_);
    form->addRow(QStringLiteral("&Type it again:"), txtConfirm_);
    auto* buttons = ui::Button_Row({cmdOK_, cmdCancel_});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(2400));

    connect(cmdOK_, &QPushButton::clicked, this, &frmAdminPassword::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        password_.clear();
        Unload();
    });
}

void frmAdminPassword::cmdOK_Click() {
    const std::string first = txtPassword_->Text().toStdString();
    // Only a wholly empty box is refused; blanks count as a password, since nothing is trimmed.
    // This test comes first, because two empty boxes would pass the comparison below.
    if (first.empty()) {
        vb::MsgBox("Please enter a password.", vb::vbExclamation, ui::App::Title().toStdString());
        txtPassword_->setFocus();
        return;
    }
    if (txtConfirm_->Text().toStdString() != first) {
        vb::MsgBox("The two passwords differ.  Please type them again.", vb::vbExclamation,
                   ui::App::Title().toStdString());
        // Both boxes are emptied, since the typing mistake may be in either and the masked text
        // cannot be checked by eye.
        txtConfirm_->Text(QString());
        txtPassword_->Text(QString());
        txtPassword_->setFocus();
        return;
    }
    // The one place where a password is stored. Until both tests pass, password_ stays empty.
    password_ = first;
    // Hiding ends the modal show but keeps the form loaded; Ask unloads it after taking the
    // password.
    Hide();
}

std::string frmAdminPassword::Ask(const std::string& admin_name, const First_Run::Target& target) {
    frmAdminPassword dialog(admin_name, target);
    dialog.Show_Modal();
    // Copied before the unload, so the returned text does not depend on the dialog, which goes
    // when this method returns.
    std::string password = dialog.Password();
    dialog.Unload();
    return password;
}

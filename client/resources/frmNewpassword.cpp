// The password dialog: the old password first, then blank, then the match,
// then the store, each refusal emptying only the boxes it names.
#include "frmNewpassword.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "Window_Kit.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "ui/App.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

void Message(const char* text) {
    vb::MsgBox(text, vb::vbExclamation | vb::vbOKOnly, ui::App::Title().toStdString());
}

}  // namespace

frmNewpassword::frmNewpassword(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmNewpassword"));
    Caption(QStringLiteral("Change Password"));
    auto* grid = new QGridLayout;
    // Builds one labelled password box on the next row of the grid and wires it up. The three
    // boxes share the same limit, masking and handlers because they are all made here.
    auto box = [&](const char* name, const char* label) {
        auto* text = new ui::TextBox(this);
        text->setObjectName(QString::fromLatin1(name));
        text->MaxLength(50);
        text->setEchoMode(QLineEdit::Password);
        auto* caption = new QLabel(QString::fromLatin1(label), this);
        caption->setBuddy(text);
        const int row = grid->rowCount();
        grid->addWidget(caption, row, 0);
        grid->addWidget(text, row, 1);
        // Any edit sets the flag, and emptying a box again does not clear it; only a successful
        // password change does. Form_QueryUnload relies on it to decide whether to ask.
        connect(text, &ui::TextBox::Change, this, [this] { data_changed_ = true; });
        connect(text, &ui::TextBox::GotFocus, this, [text] { modGeneral::Select_Text(text); });
        return text;
    };
    txtOldPassword_ = box("txtOldPassword", "&Old Password:");
    txtNewpassword_ = box("txtNewpassword", "&New Password:");
    txtConfirmPassword_ = box("txtConfirmPassword", "Confirm &Password:");
    cmdOK_ = resources::Named_Button(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel_ = resources::Named_Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdOK_->setDefault(true);
    Cancel_Button(cmdCancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(ui::Button_Row({cmdOK_, cmdCancel_}));
    resize(ui::Twips_To_Pixels(4800), ui::Twips_To_Pixels(2000));
    connect(cmdOK_, &QPushButton::clicked, this, &frmNewpassword::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Client_Trap(".cmdCancel_Click", [&] { Unload(); }); });
}

void frmNewpassword::cmdOK_Click() {
    Client_Trap(".cmdOK_Click", [&] {
        const long user = session_.UserId();
        // The old password is verified before the new ones are even read, so a wrong one ends the
        // attempt with the new entries left in their boxes.
        if (!gobjSystemManager->User_VerifyPassword(user, txtOldPassword_->Text().toStdString())) {
            Message("Your old password does not match. Please try again.");
            txtOldPassword_->Text(QString());
            txtOldPassword_->setFocus();
            return;
        }
        const std::string fresh = txtNewpassword_->Text().toStdString();
        const std::string confirm = txtConfirmPassword_->Text().toStdString();
        // Trimming serves this test only: three spaces count as blank, but " ab " passes and is
        // stored with its spaces.
        if (vb::Trim(fresh).empty() || vb::Trim(confirm).empty()) {
            Message("Passwords can't be blank. Please try again.");
            txtNewpassword_->Text(QString());
            txtNewpassword_->setFocus();
            return;
        }
        // The comparison is exact, so "Abc" and "abc" differ, as do "abc" and "abc ". Both boxes
        // are emptied, since either could hold the typing error.
        if (fresh != confirm) {
            Message("The passwords you typed do not match.  Please type the new password and confirm it.");
            txtNewpassword_->Text(QString());
            txtConfirmPassword_->Text(QString());
            txtNewpassword_->setFocus();
            return;
        }
        if (gobjSystemManager->User_ChangePassword(user, fresh)) {
            // Reached only when the new password was stored; a refused change leaves the user's
            // change-required mark as it was.
            gobjSystemManager->User_Password_Change_Required(user, false);
            Message("Your password has been changed.");
            // Must come before Unload, or Form_QueryUnload would ask about changes that are
            // already stored. After a refused change the flag stays set and the question does
            // appear.
            data_changed_ = false;
        } else {
            Message("Your password was not changed.  Please continue to use your old password.");
        }
        Unload();
    });
}

// Lets the window go when nothing was typed or the user answers Yes. Any other answer sets Cancel,
// which keeps the window open with the focus in the new password box.
void frmNewpassword::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap(".Form_QueryUnload", [&] {
        if (!data_changed_) return;
        if (vb::MsgBox("You have made changes. Are you sure you want to continue?", vb::vbYesNo | vb::vbExclamation,
                       ui::App::Title().toStdString()) == vb::vbYes)
            return;
        txtNewpassword_->setFocus();
        Cancel = 1;
    });
}

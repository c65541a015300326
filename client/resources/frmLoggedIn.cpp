// The logged-in users window.  The list is read at load and after each
// reset; the mail goes through the client's shared mail session.
#include "frmLoggedIn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "Window_Kit.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUser.h"
#include "services/core/colUSers.h"
#include "services/search/clsFindComponent.h"
#include "ui/App.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

using resources::Q;

namespace {

// A missing options object, or a setting that vb::CBool cannot convert, counts as no e-mail, so
// callers need no error handling of their own.
bool Use_Email() {
    try {
        return gobjSystemOptions && vb::CBool(gobjSystemOptions->UseEmail);
    } catch (const vb::Error&) {
        return false;
    }
}

}  // namespace

frmLoggedIn::frmLoggedIn(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmLoggedIn"));
    Caption(QStringLiteral("Logged In Users"));
    ilsImages_.Add(QStringLiteral("User"), style()->standardIcon(QStyle::SP_FileIcon));
    lblLoggedIn_ = new QLabel(QStringLiteral("&Logged In Users"), this);
    lvwUsers_ = new ui::ListView(this);
    lvwUsers_->setObjectName(QStringLiteral("lvwUsers"));
    lvwUsers_->Set_Images(&ilsImages_);
    lvwUsers_->Add_Column(QStringLiteral("Login Name"), 1800);
    lvwUsers_->Add_Column(QStringLiteral("Surname"), 1800);
    lvwUsers_->Add_Column(QStringLiteral("Forename"), 1800);
    // The buddy makes the label's Alt+L mnemonic move the focus to the list.
    lblLoggedIn_->setBuddy(lvwUsers_);
    cmdResetLogin_ = new QPushButton(QStringLiteral("&Reset Login"), this);
    cmdResetLogin_->setObjectName(QStringLiteral("cmdResetLogin"));
    cmdMailUsers_ = new QPushButton(QStringLiteral("&Mail Users"), this);
    cmdMailUsers_->setObjectName(QStringLiteral("cmdMailUsers"));
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    // Without this a focused button could take over the Enter key as the dialog's default.
    for (QPushButton* button : {cmdResetLogin_, cmdMailUsers_, cmdClose_}) button->setAutoDefault(false);
    Cancel_Button(cmdClose_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdResetLogin_);
    buttons->addWidget(cmdMailUsers_);
    buttons->addStretch();
    buttons->addWidget(cmdClose_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lblLoggedIn_);
    all->addWidget(lvwUsers_, 1);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(6200), ui::Twips_To_Pixels(4200));
    connect(cmdResetLogin_, &QPushButton::clicked, this, &frmLoggedIn::cmdResetLogin_Click);
    connect(cmdMailUsers_, &QPushButton::clicked, this, &frmLoggedIn::cmdMailUsers_Click);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Client_Trap(".cmdClose_Click", [&] { Unload(); }); });
}

// Works in one direction: true marks the caption, greys the list and disables both action buttons,
// while false just records the flag and leaves the controls as they are.
void frmLoggedIn::ReadOnly(bool value) {
    read_only_ = value;
    if (!value) return;
    Caption(resources::Read_Only_Caption(Caption(), true));
    resources::Set_Background(*lvwUsers_, false);
    cmdMailUsers_->setEnabled(false);
    cmdResetLogin_->setEnabled(false);
}

void frmLoggedIn::Form_Load() {
    Client_Trap(".Form_Load", [&] {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        m_Load_Users_Into_Listview();
        // Level 1 is read only. In that case the mail button stays disabled whatever the e-mail
        // setting says, because Use_Email is consulted only in the other branch.
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), "frmLoggedIn") == 1)
            ReadOnly(true);
        else
            cmdMailUsers_->setEnabled(Use_Email());
    });
}

// Rebuilds the list from a fresh search, so it serves both the first load and the refresh after a
// reset. Any earlier selection is lost and the first row is chosen instead; an empty result leaves
// nothing selected.
void frmLoggedIn::m_Load_Users_Into_Listview() {
    Client_Trap(".m_Load_Users_Into_Listview", [&] {
        std::shared_ptr<colUSers> users = gobjFindComponent->Get_Users("*", true, true);
        ui::ListItems& items = lvwUsers_->ListItems();
        items.Clear();
        for (const auto& user : *users) {
            // The row's key carries the user id; both button handlers get it back with
            // List_Key_To_ID, so the two conversions must stay a pair.
            ui::ListItem& row = items.Add(0, Q(modGeneral::Make_List_Key(std::to_string(user->UserID))),
                                          Q(user->UserName), QStringLiteral("User"));
            row.SubItems(1, Q(user->Surname));
            row.SubItems(2, Q(user->ForeName));
        }
        if (items.Count() > 0) lvwUsers_->SelectedItem(&items.Item(1));
    });
}

void frmLoggedIn::cmdMailUsers_Click() {
    Client_Trap(".cmdMailUsers_Click", [&] {
        ui::Hourglass hourglass;
        if (!Use_Email()) return;
        // An existing mail session is reused and a login is tried only when there is none. The
        // login may not succeed, so EMail_Logged_On is asked before anything is sent.
        if (!gobjMAPISession) modGeneral::Login_EMail();
        if (!modGeneral::EMail_Logged_On()) return;
        const std::string text = "Could you please log off the " + ui::App::Title().toStdString() +
                                 " system.\r\rThanks. \rSystem Administrator";
        // Each row's address is read afresh; a row without one is not mailed.
        const int rows = lvwUsers_->ListItems().Count();
        // Goes through all the rows, selected or not, counting from 1. One trap surrounds the
        // whole loop, so an error that leaves it also ends the mailing for the rows that follow.
        for (int row = 1; row <= rows; ++row) {
            const long id = vb::CLng(vb::Variant(
                modGeneral::List_Key_To_ID(lvwUsers_->ListItems().Item(row).Key().toStdString())));
            modGeneral::Send_EMail_Notice(gobjSystemManager->User_Get(id)->Email, "Log off request.", text);
        }
    });
}

// Acts on the selected row alone and does nothing when there is none. The user's own id is refused
// with a message instead of being reset.
void frmLoggedIn::cmdResetLogin_Click() {
    Client_Trap(".cmdResetLogin_Click", [&] {
        ui::ListItem* selected = lvwUsers_->SelectedItem();
        if (!selected) return;
        const long id = vb::CLng(vb::Variant(modGeneral::List_Key_To_ID(selected->Key().toStdString())));
        if (id != session_.UserId())
            gobjSystemManager->User_Reset_Login(id);
        else
            vb::MsgBox("You can't reset your own login status.", vb::vbExclamation | vb::vbOKOnly,
                       ui::App::Title().toStdString());
        // Runs after a refusal as well as after a reset, so the list shows the current state
        // either way.
        m_Load_Users_Into_Listview();
    });
}

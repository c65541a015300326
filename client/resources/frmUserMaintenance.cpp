// The user window: find, create, edit and save one user, with the record
// lock, the audit capture at New, search and save, and the password box.
// A password the window stores is a temporary one, to be changed at the
// user's next logon; the record and its password are saved in one
// transaction, so a refused password saves nothing.
#include "frmUserMaintenance.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "Window_Kit.h"
#include "modAudit.h"
#include "modGeneral.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

using resources::Loading_Scope;
using resources::Q;

namespace {

// Serves as the window's object name and as the name under which Form_Load asks for the user's
// permission, so a change here also changes which permission is looked up.
constexpr const char* kForm_Name = "frmUserMaintenance";

// Heads the messages about validation and storing. The other messages use the window's caption,
// which can carry the read-only mark.
std::string Title() { return ui::App::Title().toStdString(); }

}  // namespace

// Builds and places the controls first and connects their signals last, so nothing done during
// construction reaches the edit handlers. No user is loaded here: m_objUser is set by a search or
// by New.
frmUserMaintenance::frmUserMaintenance(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), finders_(Resource_Finders::Search_Window(session)) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("User Maintenance"));
    // m_Store_User changes passwords through this function object and not by a direct call, so the
    // step can be replaced. A false result makes the whole save roll back.
    store_password_ = [](long id, const std::string& password) {
        return gobjSystemManager->User_ChangePassword(id, password);
    };

    tabUser_ = new ui::SSTab(this);
    tabUser_->setObjectName(QStringLiteral("tabUser"));
    for (const char* caption : {"General", "Address", "Contact Details", "Misc."})
        tabUser_->Add_Tab(QString::fromLatin1(caption));
    // One grid for each page, at the same index as its tab: 0 General, 1 Address, 2 Contact
    // Details, 3 Misc. The tab numbers in the rest of the class rely on this order.
    std::vector<QGridLayout*> grids;
    for (int tab = 0; tab < 4; ++tab) grids.push_back(new QGridLayout(&tabUser_->Page(tab)));
    // Puts a control in the next row of a tab's grid, so the order of the calls below is the order
    // on screen.
    auto place = [&](int tab, const char* label, QWidget* control) {
        QGridLayout* grid = grids[static_cast<size_t>(tab)];
        const int row = grid->rowCount();
        // An empty label is for controls that carry their own text, the check boxes and the Reset
        // button. They still go in column 1, in line with the boxes.
        if (*label) {
            auto* caption = new QLabel(QString::fromLatin1(label), &tabUser_->Page(tab));
            // The buddy is what makes the label's access key move the focus to the control.
            caption->setBuddy(control);
            grid->addWidget(caption, row, 0);
        }
        grid->addWidget(control, row, 1);
    };
    auto text_box = [&](int tab, const char* name, const char* label, int length) {
        auto* box = new ui::TextBox(&tabUser_->Page(tab));
        box->setObjectName(QString::fromLatin1(name));
        box->MaxLength(length);
        place(tab, label, box);
        return box;
    };
    txtLoginName_ = text_box(0, "txtLoginName", "&Login Name:", 30);
    cmdSearch_ = new QPushButton(QStringLiteral("..."), &tabUser_->Page(0));
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch_->setToolTip(QStringLiteral("User Search"));
    int login_row = 0, col = 0, rows = 0, cols = 0;
    // The search button belongs beside the login box, so that box's row is read back from the
    // grid. This has to follow the call that placed the box, or there would be no position to
    // find.
    grids[0]->getItemPosition(grids[0]->indexOf(txtLoginName_), &login_row, &col, &rows, &cols);
    grids[0]->addWidget(cmdSearch_, login_row, 2);
    txtUserID_ = text_box(0, "txtUserID", "&User Ref:", 20);
    txtForename_ = text_box(0, "txtForename", "&Forename:", 50);
    txtSurname_ = text_box(0, "txtSurname", "&Surname:", 50);
    cboTitles_ = new ui::ComboBox(&tabUser_->Page(0), ui::vbComboDropdown);
    cboTitles_->setObjectName(QStringLiteral("cboTitles"));
    place(0, "&Title:", cboTitles_);
    txtJobTitle_ = text_box(0, "txtJobTitle", "&JobTitle:", 30);
    chkActive_ = new ui::CheckBox(QStringLiteral("Acti&ve"), &tabUser_->Page(0));
    chkActive_->setObjectName(QStringLiteral("chkActive"));
    place(0, "", chkActive_);
    chkResource_ = new ui::CheckBox(QStringLiteral("&Create as Resource"), &tabUser_->Page(0));
    chkResource_->setObjectName(QStringLiteral("chkResource"));
    place(0, "", chkResource_);
    txtAddress_ = new ui::MultiLine_TextBox(&tabUser_->Page(1));
    txtAddress_->setObjectName(QStringLiteral("txtAddress"));
    txtAddress_->MaxLength(250);
    place(1, "A&ddress:", txtAddress_);
    txtPostcode_ = text_box(1, "txtPostcode", "&Postcode:", 10);
    txtEmail_ = text_box(2, "txtEmail", "E&Mail:", 60);
    txtTelNoHome_ = text_box(2, "txtTelNoHome", "Tel N&o (Home):", 15);
    txtTelNoInternal_ = text_box(2, "txtTelNoInternal", "Tel No (&Internal):", 15);
    txtFaxNo_ = text_box(2, "txtFaxNo", "Fa&x No:", 15);
    txtPassword_ = text_box(3, "txtPassword", "Pass&word:", 20);
    txtPassword_->setEchoMode(QLineEdit::Password);
    cmdResetPWD_ = new QPushButton(QStringLiteral("&Reset To Username"), &tabUser_->Page(3));
    cmdResetPWD_->setObjectName(QStringLiteral("cmdResetPWD"));
    cmdResetPWD_->setToolTip(QStringLiteral("Reset users password to their username."));
    place(3, "", cmdResetPWD_);
    // Runs after the last control is placed, since the stretch goes to the row behind the last
    // one, where it takes up the spare height and keeps the fields together at the top. Column 1
    // takes the spare width.
    for (QGridLayout* grid : grids) {
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(grid->rowCount(), 1);
    }

    cmdNewUser_ = new QPushButton(QStringLiteral("&New"), this);
    cmdNewUser_->setObjectName(QStringLiteral("cmdNewUser"));
    cmdApply_ = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Qt makes push buttons in a dialog auto-default, so Enter could press whichever has the
    // focus. With that off, the default is set by hand: Form_Activate gives it to cmdSearch_, and
    // a completed search takes it away.
    for (QPushButton* button : {cmdSearch_, cmdResetPWD_, cmdNewUser_, cmdApply_, cmdOK_, cmdCancel_})
        button->setAutoDefault(false);
    Cancel_Button(cmdCancel_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNewUser_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdApply_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabUser_, 1);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(6600), ui::Twips_To_Pixels(4600));

    // Ties a box to one string member of clsUser, so each change is written to the user in memory
    // as it is typed. Box and member pointer are captured by value because the connection outlives
    // this call.
    auto text_field = [this](ui::TextBox* box, std::string clsUser::*field) {
        connect(box, &ui::TextBox::Change, this,
                [this, box, field] { Field_Edit([&](clsUser& u) { u.*field = box->Text().toStdString(); }); });
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });
    };
    text_field(txtLoginName_, &clsUser::UserName);
    text_field(txtUserID_, &clsUser::Id);
    text_field(txtForename_, &clsUser::ForeName);
    text_field(txtSurname_, &clsUser::Surname);
    text_field(txtJobTitle_, &clsUser::JobTitle);
    text_field(txtPostcode_, &clsUser::Postcode);
    text_field(txtEmail_, &clsUser::Email);
    text_field(txtTelNoHome_, &clsUser::TelNoHome);
    text_field(txtTelNoInternal_, &clsUser::TelNoInternal);
    text_field(txtFaxNo_, &clsUser::FaxNo);
    connect(txtAddress_, &ui::MultiLine_TextBox::Change, this,
            [this] { Field_Edit([&](clsUser& u) { u.Address = txtAddress_->Text().toStdString(); }); });
    connect(txtAddress_, &ui::MultiLine_TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtAddress_); });
    // The key arrives by reference, and the converted one is written back into it for the box to
    // use.
    connect(txtPostcode_, &ui::TextBox::KeyPress, this,
            [](std::int16_t& key) { key = static_cast<std::int16_t>(modGeneral::Upper_Case_Key(key)); });
    // Connected to both Change and Click, so that typed titles and picked ones are stored alike.
    // If both arrive for one action, the second write just repeats the first.
    auto title = [this] { Field_Edit([&](clsUser& u) { u.Title = cboTitles_->Text().toStdString(); }); };
    connect(cboTitles_, &ui::ComboBox::Change, this, title);
    connect(cboTitles_, &ui::ComboBox::Click, this, title);
    connect(cboTitles_, &ui::ComboBox::GotFocus, this, [this] { modGeneral::Select_Text(cboTitles_); });
    connect(chkActive_, &ui::CheckBox::Click, this, [this] {
        // Active is text, "1" or "0", and m_Load_User_Details reads it back as a number.
        Field_Edit([&](clsUser& u) { u.Active = chkActive_->Value() == ui::vbChecked ? "1" : "0"; });
    });
    connect(chkResource_, &ui::CheckBox::Click, this, [this] {
        Field_Edit([&](clsUser& u) { u.CreateAsResource = chkResource_->Value() == ui::vbChecked; });
    });
    // The password is not copied into the user as the other fields are. An edit only marks the
    // window as changed, and m_Store_User reads the box at the save.
    connect(txtPassword_, &ui::TextBox::Change, this, [this] {
        if (!m_blnLoading && m_objUser) DataChanged(true);
    });
    connect(txtPassword_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtPassword_); });
    connect(cmdSearch_, &QPushButton::clicked, this, &frmUserMaintenance::cmdSearch_Click);
    connect(cmdNewUser_, &QPushButton::clicked, this, &frmUserMaintenance::cmdNewUser_Click);
    connect(cmdResetPWD_, &QPushButton::clicked, this, &frmUserMaintenance::cmdResetPWD_Click);
    // Apply saves and leaves the window open, so the result is not needed; cmdOK_Click uses it to
    // decide about closing.
    connect(cmdApply_, &QPushButton::clicked, this,
            [this] { Client_Trap("..FrmUserMaintenance..cmdOK_Click", [&] { Save_User_Details(); }); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmUserMaintenance::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmUserMaintenance::~frmUserMaintenance() = default;

long frmUserMaintenance::User_Id() const { return session_.UserId(); }

// The way by which the controls' edits reach the user. Loading blocks it because filling a box
// raises the same Change signal as typing, and a freshly loaded record would count as edited.
// Without a user there is nothing to write to, and a read-only record must not change in memory
// either.
void frmUserMaintenance::Field_Edit(const std::function<void(clsUser&)>& write) {
    if (m_blnLoading || !m_objUser || read_only_) return;
    write(*m_objUser);
    DataChanged(true);
}

void frmUserMaintenance::DataChanged(bool value) {
    // Calls made while a Loading_Scope is open are ignored, including DataChanged(false). Code
    // that wants to clear the flag has to do so after the scope has ended.
    if (m_blnLoading) return;
    data_changed_ = value;
    cmdApply_->setEnabled(value);
}

// The pages are switched as a whole first, then the exceptions are set again; in the other order
// the page pass could undo them. Turning the mode off leaves the caption alone, so the caller
// removes the read-only mark.
void frmUserMaintenance::ReadOnlyMode(bool value) {
    read_only_ = value;
    for (int tab = 0; tab < 4; ++tab) modGeneral::Set_Form_Read_Only(tabUser_->Page(tab), *this, !value, false);
    // Only New offers Create as Resource.
    chkResource_->setEnabled(false);
    // The search button lies on the first page and was just switched with it. It must stay usable
    // so that another user can be looked up from a read-only record.
    cmdSearch_->setEnabled(true);
    if (!value) return;
    Caption(resources::Read_Only_Caption(Caption(), true));
    cmdNewUser_->setEnabled(false);
    for (QPushButton* button : {cmdOK_, cmdCancel_, cmdSearch_}) button->setEnabled(true);
    tabUser_->setEnabled(true);
    // The tabs remain open so that the whole record can be read.
    for (int tab = 0; tab < 4; ++tab) tabUser_->TabEnabled(tab, true);
}

// Opens or closes the fields as one group: closed by Form_Load until there is a user, opened when
// one is loaded for editing. chkResource_ is left out because it follows its own rule.
void frmUserMaintenance::m_Enable_Fields(bool enabled) {
    for (ui::TextBox* box : {txtUserID_, txtLoginName_, txtSurname_, txtForename_, txtJobTitle_, txtPostcode_,
                             txtTelNoHome_, txtTelNoInternal_, txtFaxNo_, txtEmail_, txtPassword_}) {
        box->setEnabled(enabled);
        resources::Set_Background(*box, enabled);
    }
    txtAddress_->setEnabled(enabled);
    resources::Set_Background(*txtAddress_, enabled);
    cboTitles_->setEnabled(enabled);
    resources::Set_Background(*cboTitles_, enabled);
    chkActive_->setEnabled(enabled);
    // Starts at 1: the General tab holds the search button and has to stay reachable with no user
    // loaded.
    for (int tab = 1; tab < 4; ++tab) tabUser_->TabEnabled(tab, enabled);
}

void frmUserMaintenance::m_Load_Titles() {
    cboTitles_->Clear();
    for (const char* title : {"Mr", "Mrs", "Miss", "Ms", "Dr", "Professor", "Sir"})
        cboTitles_->AddItem(QString::fromLatin1(title));
}

void frmUserMaintenance::Form_Load() {
    Client_Trap("..FrmUserMaintenance..Form_Load", [&] {
        ui::Hourglass hourglass;
        m_Load_Titles();
        modGeneral::Centre_Form(*this, session_.Main_Window());
        {
            // The braces end the scope early, so the loading flag covers just these settings and
            // not the steps below.
            Loading_Scope loading(m_blnLoading);
            cmdOK_->setEnabled(true);
            cmdApply_->setEnabled(false);
            tabUser_->Tab(0);
        }
        Audit::Audit_Clear();
        // A result of 1 opens the window for viewing only. window_read_only_ records that the
        // restriction belongs to the window and not to one record, which is how cmdSearch_Click
        // knows not to lift it.
        if (gobjSystemManager->User_Has_Form_Permisison(User_Id(), kForm_Name) == 1) {
            window_read_only_ = true;
            ReadOnlyMode(true);
        } else {
            m_Enable_Fields(false);
        }
        chkResource_->setEnabled(false);
    });
}

void frmUserMaintenance::Form_Activate() {
    // Activation recurs whenever the window comes back to the front. The flag stops that from
    // pulling the focus and the default button back to the search in the middle of an edit.
    if (m_blnActivated) return;
    m_blnActivated = true;
    cmdSearch_->setDefault(true);
    cmdSearch_->setFocus();
}

// Copies m_objUser into the controls. The pointer is used unchecked, so callers set it first. The
// loading scope keeps the Change signals from writing back or marking the record as edited.
void frmUserMaintenance::m_Load_User_Details() {
    Client_Trap("..FrmUserMaintenance..m_Load_User_Details", [&] {
        Loading_Scope loading(m_blnLoading);
        if (!read_only_) m_Enable_Fields(true);
        const clsUser& u = *m_objUser;
        txtUserID_->Text(Q(u.Id));
        txtLoginName_->Text(Q(u.UserName));
        txtSurname_->Text(Q(u.Surname));
        txtForename_->Text(Q(u.ForeName));
        txtJobTitle_->Text(Q(u.JobTitle));
        cboTitles_->Text(Q(u.Title));
        txtAddress_->Text(Q(u.Address));
        txtPostcode_->Text(Q(u.Postcode));
        txtTelNoInternal_->Text(Q(u.TelNoInternal));
        txtTelNoHome_->Text(Q(u.TelNoHome));
        txtFaxNo_->Text(Q(u.FaxNo));
        txtEmail_->Text(Q(u.Email));
        // Val turns the text into a number: "1" gives a tick, while "0" and an empty text both
        // give 0 and no tick.
        chkActive_->Value(vb::Val(u.Active) == 1 ? ui::vbChecked : ui::vbUnchecked);
        // The box shows a fixed mask in place of a password. If the mask is still there at the
        // save, m_Store_User leaves the stored password alone.
        txtPassword_->Text(QString::fromLatin1(kPassword_Mask));
    });
}

void frmUserMaintenance::cmdSearch_Click() {
    Client_Trap(".cmdSearch_Click", [&] {
        // Comes before the record is replaced, because the edits live in m_objUser and would be
        // lost with it.
        if (!m_Check_Save_Changes()) return;
        std::shared_ptr<clsUser> found = finders_.Find_User(false);
        if (!found) return;
        // The search hands over what it listed; the window edits the stored record.
        m_objUser = gobjSystemManager->User_Get(found->UserID);
        // The release names the kind of lock and the user, not a record, so it has to come before
        // the new request or it would give up the new lock too. Done at this point, it also drops
        // the old lock when the user found turns out to be logged in.
        gobjSystemManager->Release_Lock(ltUserRecord, User_Id());
        m_Load_User_Details();
        // For someone who is logged in the record is shown read-only and no lock is asked for.
        if (gobjSystemManager->Is_User_Logged_In(m_objUser->UserName)) {
            // Titled with the caption as it now reads, read-only mark and all.
            ReadOnlyMode(true);
            QApplication::processEvents();
            vb::MsgBox("User '" + m_objUser->UserName + "' is currently logged in.\r\n\r\n"
                       "You will not be able to make any changes until they log out.",
                       vb::vbExclamation | vb::vbOKOnly, Caption().toStdString());
        } else {
            // Lifts a read-only state left by the record before, unless the window itself is for
            // viewing only. m_Load_User_Details ran while read_only_ was still set and skipped
            // opening the fields, so they are opened here.
            if (read_only_ && !window_read_only_) {
                ReadOnlyMode(false);
                m_Enable_Fields(true);
                Caption(resources::Read_Only_Caption(Caption(), false));
            }
            std::string holder;
            // When the lock is refused, holder supplies the name for the message, and the record
            // stays on view as read-only.
            if (!gobjSystemManager->Request_Lock(ltUserRecord, m_objUser->UserID, vb::Variant(User_Id()), holder)) {
                ReadOnlyMode(true);
                vb::MsgBox("The requested record is currently locked by user '" + holder + "'.\r\n\r\n"
                           "You unable to edit this record until it is released.",
                           vb::vbExclamation | vb::vbOKOnly, Caption().toStdString());
            }
            QApplication::processEvents();
        }
        Audit::Audit_View_Record(*this, User_Id(), "User ID:" + std::to_string(m_objUser->UserID));
        // With a record on screen, Enter in a field should no longer start another search.
        cmdSearch_->setDefault(false);
    });
}

void frmUserMaintenance::cmdNewUser_Click() {
    Client_Trap(".cmdNewUser_Click", [&] {
        if (!m_Check_Save_Changes()) return;
        m_objUser = std::make_shared<clsUser>();
        // Set before the load below, so that a new user starts with the Active box ticked.
        m_objUser->Active = "1";
        tabUser_->Tab(0);
        chkResource_->setEnabled(true);
        // Apply is opened directly and not through DataChanged(true), so a new user in whom
        // nothing was typed does not count as a pending change.
        cmdApply_->setEnabled(true);
        // Search and New stay closed until Save_User_Details opens them again after a successful
        // save.
        cmdSearch_->setEnabled(false);
        cmdNewUser_->setEnabled(false);
        m_Load_User_Details();
        txtLoginName_->setFocus();
        Audit::Audit_New_Record(*this, User_Id(), "New User");
    });
}

void frmUserMaintenance::cmdResetPWD_Click() {
    Client_Trap(".cmdResetPWD_Click", [&] {
        if (!m_objUser) return;
        if (vb::MsgBox("Please confirm that you wish to reset this users password to match their username.",
                       vb::vbYesNo | vb::vbQuestion, Caption().toStdString()) != vb::vbYes)
            return;
        // Only fills the box; the password is stored at the next save. UserName follows the login
        // box as it is typed, so an unsaved new name is the one used: "JSmith" gives "jsmith".
        txtPassword_->Text(Q(vb::LCase(m_objUser->UserName)));
        DataChanged(true);
    });
}

// Stops at the first rule that fails, so one message appears at a time. The checks on the boxes
// come before the two that ask the system manager.
bool frmUserMaintenance::Validate_User_Details() {
    auto refuse = [&](const char* message, int tab, QWidget* control) {
        vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, Title());
        // The tab is brought forward first, because a control on a hidden page cannot take the
        // focus.
        tabUser_->Tab(tab);
        control->setFocus();
        return false;
    };
    const std::string login = txtLoginName_->Text().toStdString();
    const std::string password = vb::Trim(txtPassword_->Text().toStdString());
    if (vb::Trim(login).empty()) return refuse("Please type in a login name for this user.", 0, txtLoginName_);
    if (vb::Trim(txtSurname_->Text().toStdString()).empty())
        return refuse("Please type in a Surname for this user.", 0, txtSurname_);
    if (vb::Trim(txtForename_->Text().toStdString()).empty())
        return refuse("Please type in a Forename for this user.", 0, txtForename_);
    // The text is trimmed beforehand, so spaces alone count as blank. The untouched mask passes,
    // as it means that the password is to stay.
    if (password != kPassword_Mask && password.empty())
        return refuse("Passwords can't be blank. Please re-enter the user password.", 3, txtPassword_);
    // Asked only when the user is also to become a resource, since the login name is then checked
    // against the resources too.
    if (chkResource_->Value() == ui::vbChecked && !gobjSystemManager->Is_Resource_Unique(login))
        return refuse("A Resource with this name already exists in the system.  Please type in a unique name or do "
                      "not create the user as a resource.",
                      0, txtLoginName_);
    if (!gobjSystemManager->Is_User_Unique(login, m_objUser->UserID))
        return refuse("This user login already exists in the system.  Please type in a unique login.", 0,
                      txtLoginName_);
    return true;
}

// The record and a new password land together or not at all: the save's
// own transaction is a savepoint inside this one.  Every password stored
// here is temporary.
bool frmUserMaintenance::m_Store_User() {
    // A copy of the user as it was before the save. A rollback undoes the database but not the
    // object in memory, so the copy puts the object back when the password step fails or an
    // exception is thrown.
    const clsUser before = *m_objUser;
    const std::string password = txtPassword_->Text().toStdString();
    std::string message;
    General::Transaction transaction(General::Connection());
    try {
        if (!gobjSystemManager->User_Save(m_objUser, message)) {
            transaction.Rollback();
            vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, Title());
            return false;
        }
        // With the mask still in the box, neither call is made. Otherwise the password is stored
        // first and then marked for change; if the first call fails the second is skipped, and a
        // failure of either one undoes the record as well.
        if (password != kPassword_Mask &&
            !(store_password_(m_objUser->UserID, password) &&
              gobjSystemManager->User_Password_Change_Required(m_objUser->UserID, true))) {
            // Rolled back before the message opens, so the transaction does not stay open while
            // someone reads it.
            transaction.Rollback();
            *m_objUser = before;
            vb::MsgBox("The new password could not be stored.  No changes have been saved.",
                       vb::vbExclamation | vb::vbOKOnly, Title());
            return false;
        }
        transaction.Commit();
        return true;
    } catch (...) {
        *m_objUser = before;
        // Passed on to the Client_Trap in Save_User_Details, which leaves saved at false.
        throw;
    }
}

// The result turns true only as the last step, so a missing user, a read-only record, a failed
// check, a refused store or an exception all come back as false. Callers take false as the sign to
// stay on the record.
bool frmUserMaintenance::Save_User_Details() {
    bool saved = false;
    Client_Trap("..FrmUserMaintenance..Save_User_Details", [&] {
        if (!m_objUser || read_only_ || !Validate_User_Details()) return;
        {
            ui::Hourglass hourglass;
            if (!m_Store_User()) return;
        }
        {
            // Removing the tick raises Click, which would mark the record just saved as changed
            // again. The scope blocks that, but it blocks the write to the user as well, so
            // CreateAsResource is cleared by hand below.
            Loading_Scope loading(m_blnLoading);
            chkResource_->Value(ui::vbUnchecked);
        }
        m_objUser->CreateAsResource = false;
        chkResource_->setEnabled(false);
        cmdSearch_->setEnabled(true);
        cmdNewUser_->setEnabled(true);
        cmdApply_->setEnabled(false);
        // Placed outside the loading scope, where it would have been ignored.
        DataChanged(false);
        Audit::Audit_View_Record(*this, User_Id(), "User ID:" + std::to_string(m_objUser->UserID));
        saved = true;
    });
    return saved;
}

// Hands over the flag together with the ways to save and to drop the changes. True lets the caller
// leave the current record; false means that it has to stay. Search, New and closing all pass
// through here.
bool frmUserMaintenance::m_Check_Save_Changes() {
    return resources::Check_Save_Changes(
        data_changed_, [this] { return Save_User_Details(); }, [this] { DataChanged(false); });
}

void frmUserMaintenance::cmdOK_Click() {
    Client_Trap("..FrmUserMaintenance..cmdOK_Click", [&] {
        // With nothing changed the window closes without a save. A failed save keeps it open with
        // the input intact, and a successful one has cleared the flag, so closing finds no pending
        // change.
        if (data_changed_ && !Save_User_Details()) return;
        Unload();
    });
}

void frmUserMaintenance::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap(".Form_QueryUnload", [&] {
        if (!m_Check_Save_Changes()) {
            // A nonzero Cancel keeps the window open.
            Cancel = 1;
            return;
        }
        // Released only once closing is settled; a window that stays open still needs the lock for
        // its record.
        gobjSystemManager->Release_Lock(ltUserRecord, User_Id());
    });
}

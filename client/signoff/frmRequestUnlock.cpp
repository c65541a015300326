// The unlock request window.  Reasons are kept by the row's key, so a
// column click that re-sorts the list cannot send one week's reason with
// another.  A request that cannot go (the logon or the send fails) is
// reported in the error window; only e-mail switched off, an empty list
// and a recipient without an address end Request without a word.
#include "frmRequestUnlock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "modFind.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUser.h"
#include "services/masterdata/clsResource.h"
#include "ui/App.h"
#include "ui/ImageList.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Gathers a recipient, a resource, one of its weeks and a reason, and turns them into an e-mail
// asking for that week to be unlocked. The constructor builds the controls and wires their
// signals. A resource search fills the list and decides whether a request can be made, while row
// clicks and typing keep the reason box and the map of reasons in step through the selected row's
// key. Request works from the selected row, the two ids held as text and the reason box as they
// stand when it is pressed, so both searches have to come first.
const QString kButton_Face = QStringLiteral("background: palette(button);");
// The two backgrounds show whether the reason box takes typing: the button colour while it is
// locked, the base colour while it is open. palette() takes both from the widget's palette, so no
// colour is fixed here.
const QString kWindow_Back = QStringLiteral("background: palette(base);");
// In twips. The resource search sets this width again after a load, or 1070 once the list holds 14
// rows or more.
constexpr int kStatus_Width = 1330;

// The window keeps its ids as text, so the request turns them back into numbers here, through Val
// and then CLng: "42" becomes 42.
long Number_Of(const QString& text) { return vb::CLng(vb::Variant(vb::Val(text.toStdString()))); }

// A grey, locked box that the tab key passes by.
ui::TextBox* Shown_Only(QWidget* parent, const char* name) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->Locked(true);
    // A click can still give the box focus, and the GotFocus handlers wired in the constructor
    // then select its text.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setStyleSheet(kButton_Face);
    return box;
}

QPushButton* Search_Button(QWidget* parent, const char* name, const char* tip) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QLatin1String(tip));
    // Qt lets Enter press an auto-default button of a dialog from another field; turned off, Enter
    // does not open a search by accident.
    button->setAutoDefault(false);
    // A twip is 1/1440 of an inch, so 375 twips come to 25 pixels at 96 dots per inch.
    button->setFixedWidth(ui::Twips_To_Pixels(375));
    return button;
}

}  // namespace

// Makes the controls first, then the layouts and the tab order, and connects the signals last, so
// nothing set up here reaches a handler. The widgets belong to their Qt parents and the member
// pointers only refer to them; the icon list is held by the window itself and must be there before
// Unlock_List::Setup.
frmRequestUnlock::frmRequestUnlock(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), ilsIcons_(std::make_unique<ui::ImageList>()) {
    setObjectName(QStringLiteral("frmRequestUnlock"));
    Caption(QStringLiteral("Request Timesheet Unlock"));

    auto* fraMain = new QGroupBox(QStringLiteral("Request Details"), this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    auto* lblUser = new QLabel(QStringLiteral("Email &User:"), fraMain);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    txtUserName_ = Shown_Only(fraMain, "txtUserName");
    cmdUserSearch_ = Search_Button(fraMain, "cmdUserSearch", "User Search");
    // The buddy is the button, not the box: Alt+U should lead to the search, since the box takes
    // no typing.
    lblUser->setBuddy(cmdUserSearch_);
    auto* lblResource = new QLabel(QStringLiteral("&Resource to Unlock:"), fraMain);
    lblResource->setObjectName(QStringLiteral("lblResource"));
    txtResourceName_ = Shown_Only(fraMain, "txtResourceName");
    cmdResourceSearch_ = Search_Button(fraMain, "cmdResourceSearch", "Resource Search");
    lblResource->setBuddy(cmdResourceSearch_);
    auto* lblTimesheets = new QLabel(QStringLiteral("&Timesheets:"), fraMain);
    lblTimesheets->setObjectName(QStringLiteral("lblTimesheets"));
    lvwTimesheets_ = new ui::ListView(fraMain);
    lvwTimesheets_->setObjectName(QStringLiteral("lvwTimesheets"));
    Unlock_List::Setup(*lvwTimesheets_, *ilsIcons_, kStatus_Width);
    lblTimesheets->setBuddy(lvwTimesheets_);
    auto* lblRequestReason = new QLabel(QStringLiteral("R&equest Reason:"), fraMain);
    lblRequestReason->setObjectName(QStringLiteral("lblRequestReason"));
    txtReason_ = new ui::MultiLine_TextBox(fraMain);
    txtReason_->setObjectName(QStringLiteral("txtReason"));
    txtReason_->MaxLength(255);
    txtReason_->ScrollBars(ui::vbVertical);
    txtReason_->setToolTip(QStringLiteral("The reason for the unlock request."));
    txtReason_->setFixedHeight(ui::Twips_To_Pixels(900));
    lblRequestReason->setBuddy(txtReason_);

    cmdRequest_ = new QPushButton(QStringLiteral("Request"), this);
    cmdRequest_->setObjectName(QStringLiteral("cmdRequest"));
    // Stays off until a load finds at least one week.
    cmdRequest_->setEnabled(false);
    cmdRequest_->setAutoDefault(false);
    cmdCancel_ = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);
    Cancel_Button(cmdCancel_);

    auto* grid = new QGridLayout(fraMain);
    grid->addWidget(lblUser, 0, 0);
    grid->addWidget(txtUserName_, 0, 1);
    grid->addWidget(cmdUserSearch_, 0, 2);
    grid->addWidget(lblResource, 1, 0);
    grid->addWidget(txtResourceName_, 1, 1);
    grid->addWidget(cmdResourceSearch_, 1, 2);
    grid->addWidget(lblTimesheets, 2, 0, 1, 3);
    grid->addWidget(lvwTimesheets_, 3, 0, 1, 3);
    grid->addWidget(lblRequestReason, 4, 0, 1, 3);
    grid->addWidget(txtReason_, 5, 0, 1, 3);
    // Spare width goes to the column of the name boxes and spare height to the list's row, so a
    // larger window shows longer names and more weeks.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRequest_);
    buttons->addWidget(cmdCancel_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraMain, 1);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(5820), ui::Twips_To_Pixels(6300));
    Set_Tab_Order();

    connect(cmdResourceSearch_, &QPushButton::clicked, this, &frmRequestUnlock::cmdResourceSearch_Click);
    connect(cmdUserSearch_, &QPushButton::clicked, this, &frmRequestUnlock::cmdUserSearch_Click);
    connect(cmdRequest_, &QPushButton::clicked, this, &frmRequestUnlock::cmdRequest_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
    connect(lvwTimesheets_, &ui::ListView::ItemClick, this, [this](ui::ListItem&) { lvwTimesheets_ItemClick(); });
    // A row reached with the arrow keys counts as clicked, as in the list
    // control the window was made for.
    connect(lvwTimesheets_, &ui::ListView::KeyUp, this, [this](std::int16_t&, std::int16_t) { lvwTimesheets_ItemClick(); });
    // The directions in m_intSortOrder belong to the window and no load resets them, so a column's
    // last direction carries over from one resource to the next.
    connect(lvwTimesheets_, &ui::ListView::ColumnClick, this, [this](int column) {
        Client_Trap(".frmRequestUnlock.lvwTimesheets_ColumnClick",
                    [&] { Unlock_List::Column_Click(*lvwTimesheets_, m_intSortOrder, column); });
    });
    connect(txtReason_, &ui::MultiLine_TextBox::Change, this, &frmRequestUnlock::txtReason_Change);
    connect(txtUserName_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtUserName_); });
    connect(txtResourceName_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtResourceName_); });
    connect(txtReason_, &ui::MultiLine_TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtReason_); });
}

// Defined here because the header only forward-declares ui::ImageList, and unique_ptr needs the
// complete type to delete it.
frmRequestUnlock::~frmRequestUnlock() = default;

void frmRequestUnlock::Form_Load() {
    Client_Trap(".frmRequestUnlock.Form_Load", [&] {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        Dis_Enable_Reason_Text(false);
        cmdRequest_->setEnabled(false);
    });
}

// Lock and colour are changed together so that callers cannot set one and forget the other. The
// text is left alone, so a locked box can still show a reason.
void frmRequestUnlock::Dis_Enable_Reason_Text(bool enable) {
    txtReason_->Locked(!enable);
    txtReason_->setStyleSheet(enable ? kWindow_Back : kButton_Face);
}

// Links the six stops pairwise, each to the one before it; the two name boxes are left out. All
// six pointers must be set by then, which is why the constructor calls this after making the last
// button.
void frmRequestUnlock::Set_Tab_Order() {
    QWidget* order[] = {cmdUserSearch_, cmdResourceSearch_, lvwTimesheets_, txtReason_, cmdRequest_, cmdCancel_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Uses the finder given through Finders, or else the search window for the session's user. The new
// id is stored before the load because the list key is built from it, and the column is fitted
// after the load because its width depends on the row count. A cancelled search leaves the earlier
// id, name and rows in place.
void frmRequestUnlock::cmdResourceSearch_Click() {
    Client_Trap(".frmRequestUnlock.cmdResourceSearch_Click", [&] {
        const std::shared_ptr<clsResource> chosen =
            resource_finder_ ? resource_finder_() : modFind::Find_User_Resource(session_, true, session_.UserId());
        if (chosen) {
            ui::Hourglass hourglass;
            m_objResource = chosen;
            m_strResourceID = QString::number(chosen->ResourceID);
            txtResourceName_->Text(QString::fromStdString(vb::Text(chosen->ResourceName)));
            Load_Resource_Timesheets(*lvwTimesheets_, modGeneral::Make_List_Key(m_strResourceID.toStdString()));
        } else {
            Dis_Enable_Reason_Text(false);
        }
        // Room for the vertical scroll bar.
        Unlock_List::Fit_Status_Column(*lvwTimesheets_, 14, 1070, kStatus_Width);
    });
}

// Wraps the shell's function of the same name with what this window needs: fresh reasons, the
// state of the box and button, and a current row. The modGeneral:: in the call matters, as the
// bare name would make this member call itself. With 0 rows the box is locked and Request is off;
// from 1 row on both are open.
void frmRequestUnlock::Load_Resource_Timesheets(ui::ListView& list, const std::string& key) {
    ui::Hourglass hourglass;
    // The rows are the unlock window's; a failure is reported there.
    modGeneral::Load_Resource_Timesheets(list, key);
    const int count = list.ListItems().Count();
    // The reasons go with the rows they were typed for, so searching for the same resource again
    // also starts with none.
    reasons_.clear();
    cmdRequest_->setEnabled(count > 0);
    Dis_Enable_Reason_Text(count > 0);
    // The first row is the current one, as the list control made it; the
    // box keeps its text until a row is clicked.
    if (count > 0) list.SelectedItem(&list.ListItems().Item(1));
}

// A cancel returns before anything changes, so an earlier recipient stands. The address is not
// kept here: cmdRequest_Click looks the user up again by id and takes the address from that
// record.
void frmRequestUnlock::cmdUserSearch_Click() {
    Client_Trap(".frmRequestUnlock.cmdUserSearch_Click", [&] {
        const std::shared_ptr<clsUser> chosen =
            user_finder_ ? user_finder_() : modFind::Find_User_With_Email(session_, true);
        if (!chosen) return;
        m_objUser = chosen;
        m_strUserId = QString::number(chosen->UserID);
        txtUserName_->Text(QString::fromStdString(chosen->UserName));
    });
}

// Runs for a mouse click and for KeyUp alike. It shows the reason stored under the row's key, or
// an empty box if there is none: type "Sick" on row X12, go to X15 and the box empties, go back to
// X12 and "Sick" returns.
void frmRequestUnlock::lvwTimesheets_ItemClick() {
    const ui::ListItem* row = lvwTimesheets_->SelectedItem();
    if (row && !row->Key().isEmpty()) {
        Dis_Enable_Reason_Text(true);
        const auto found = reasons_.find(row->Key());
        Show_Reason(found == reasons_.end() ? QString() : found->second);
    } else {
        Dis_Enable_Reason_Text(false);
    }
    Set_Tab_Order();
}

// Filling the box can raise Change, and txtReason_Change would store the text as if it had been
// typed, leaving an empty entry for a row that was merely clicked. The flag holds that off while
// the text is set.
void frmRequestUnlock::Show_Reason(const QString& text) {
    showing_reason_ = true;
    txtReason_->Text(text);
    showing_reason_ = false;
}

// Each edit replaces the selected row's entry, so no separate save is needed when the user moves
// to another row. Without a selected row the text is not stored.
void frmRequestUnlock::txtReason_Change() {
    if (showing_reason_) return;
    if (const ui::ListItem* row = lvwTimesheets_->SelectedItem()) reasons_[row->Key()] = txtReason_->Text();
}

// Each test must pass before the next is made, and nothing is sent until the last one has:
// recipient, row, mail option, logon, address. The missing recipient is reported only when a row
// is selected. The mail dates the week by the row's own text, the "Timesheet Date" column.
void frmRequestUnlock::cmdRequest_Click() {
    Client_Trap(".frmRequestUnlock.cmdRequest_Click", [&] {
        const ui::ListItem* row = lvwTimesheets_->SelectedItem();
        // The id is empty until a user search succeeds, but UserId can also set it from outside;
        // with Trim, an id of blanks counts as none.
        if (row && vb::Trim(m_strUserId.toStdString()).empty()) {
            vb::MsgBox("Please select a user to e-mail with your request.", vb::vbExclamation,
                       ui::App::Title().toStdString());
            cmdUserSearch_->setFocus();
            return;
        }
        if (!row || lvwTimesheets_->ListItems().Count() == 0) return;
        const auto& options = session_.Services().SystemOptions;
        // Options that are not there count as e-mail switched off, and the null test has to come
        // before UseEmail is read.
        if (!options || !vb::CBool(options->UseEmail)) return;
        // A logon that fails has said so itself (a cancelled one says
        // nothing): the request is not sent.
        if (!gobjMAPISession && !modGeneral::Login_EMail()) return;
        clsSystemManager& manager = session_.System_Manager();
        const std::shared_ptr<clsUser> recipient = manager.User_Get(Number_Of(m_strUserId));
        // A null recipient becomes an empty address, so the one test below covers both a missing
        // user and a blank address.
        const std::string address = recipient ? recipient->Email : std::string();
        if (vb::Trim(address).empty()) return;
        // A session an earlier logon left without a logon makes the send
        // fail, and the error window says so: a request never vanishes.
        modGeneral::Send_EMail_Notice(address, "Unlock Timesheet Request",
                                      "Please unlock the timesheet for resource " +
                                          manager.Get_ResourceName_From_ResourceID(Number_Of(m_strResourceID)) +
                                          " dated " + row->Text().toStdString() + "." + "\r" +
                                          "The reason given is " + txtReason_->Text().toStdString());
    });
}

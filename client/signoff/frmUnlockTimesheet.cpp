// The unlock window.  The week to unlock is the selected row's timesheet id
// (its key), and the notice goes to the resource the last search chose:
// a cancelled search keeps both the list and that resource.
#include "frmUnlockTimesheet.h"

#include <string>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "mail/Mail_Errors.h"
#include "modFind.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUserPermission.h"
#include "services/masterdata/clsResource.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "ui/ImageList.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Strings.h"

namespace {

// Unlocks a chosen resource's week and, when e-mail is on, tells the resource. A search stores the
// resource's id, loads its weeks and selects the first; Unlock then acts on the selected row,
// sends the notice and reloads the list. The list and the notice both work from m_lngResourceID,
// so they concern the same resource. m_blnReadOnly, set while the window loads, keeps Unlock out
// of reach for a user who may only look.
const QString kButton_Face = QStringLiteral("background: palette(button);");
// In twips, for a list of up to 15 rows; cmdResourceSearch_Click narrows the column to 1120 from
// 16 rows on.
constexpr int kStatus_Width = 1350;

}  // namespace

// The signals are connected last, when the controls and layouts are complete, so no handler runs
// on a half-built window. Qt parents own the widgets; the window itself holds only the icon list,
// which Unlock_List::Setup hands to the list view.
frmUnlockTimesheet::frmUnlockTimesheet(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), ilsIcons_(std::make_unique<ui::ImageList>()) {
    setObjectName(QStringLiteral("frmUnlockTimesheet"));
    Caption(QStringLiteral("Unlock Timesheet"));

    auto* lblResources = new QLabel(QStringLiteral("&Resource:"), this);
    lblResources->setObjectName(QStringLiteral("lblResources"));
    txtResourceName_ = new ui::TextBox(this);
    txtResourceName_->setObjectName(QStringLiteral("txtResourceName"));
    txtResourceName_->Locked(true);
    txtResourceName_->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    txtResourceName_->setStyleSheet(kButton_Face);
    cmdResourceSearch_ = new QPushButton(QStringLiteral("..."), this);
    cmdResourceSearch_->setObjectName(QStringLiteral("cmdResourceSearch"));
    cmdResourceSearch_->setToolTip(QStringLiteral("Resource Search"));
    cmdResourceSearch_->setAutoDefault(false);
    cmdResourceSearch_->setFixedWidth(ui::Twips_To_Pixels(375));
    // Alt+R leads to the search button, as the locked box beside the label takes no typing.
    lblResources->setBuddy(cmdResourceSearch_);

    auto* frame = new QGroupBox(QStringLiteral("Locked Timesheets"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* label = new QLabel(QStringLiteral("T&imesheets:"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    lvwTimesheets_ = new ui::ListView(frame);
    lvwTimesheets_->setObjectName(QStringLiteral("lvwTimesheets"));
    Unlock_List::Setup(*lvwTimesheets_, *ilsIcons_, kStatus_Width);
    label->setBuddy(lvwTimesheets_);

    cmdUnlock_ = new QPushButton(QStringLiteral("&Unlock"), this);
    cmdUnlock_->setObjectName(QStringLiteral("cmdUnlock"));
    cmdUnlock_->setEnabled(false);
    cmdUnlock_->setAutoDefault(false);
    cmdCancel_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);
    Cancel_Button(cmdCancel_);

    auto* resource_row = new QHBoxLayout;
    resource_row->addWidget(lblResources);
    resource_row->addWidget(txtResourceName_, 1);
    resource_row->addWidget(cmdResourceSearch_);
    auto* in_frame = new QVBoxLayout(frame);
    in_frame->addWidget(label);
    in_frame->addWidget(lvwTimesheets_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUnlock_);
    buttons->addWidget(cmdCancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(resource_row);
    // Only the frame stretches, and within it only the list, so a taller window shows more weeks.
    all->addWidget(frame, 1);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(5640), ui::Twips_To_Pixels(4800));

    connect(cmdResourceSearch_, &QPushButton::clicked, this, &frmUnlockTimesheet::cmdResourceSearch_Click);
    connect(cmdUnlock_, &QPushButton::clicked, this, &frmUnlockTimesheet::cmdUnlock_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
    connect(lvwTimesheets_, &ui::ListView::ItemClick, this, [this](ui::ListItem&) { lvwTimesheets_ItemClick(); });
    // A row reached with the arrow keys counts as clicked, as in the list
    // control the window was made for.
    connect(lvwTimesheets_, &ui::ListView::KeyUp, this, [this](std::int16_t&, std::int16_t) { lvwTimesheets_ItemClick(); });
    connect(lvwTimesheets_, &ui::ListView::ColumnClick, this, [this](int column) {
        Client_Trap(".frmUnlockTimesheet.lvwTimesheets_ColumnClick",
                    [&] { Unlock_List::Column_Click(*lvwTimesheets_, m_intSortOrder, column); });
    });
}

// The unique_ptr to ui::ImageList is destroyed here, where the type is complete; the header only
// declares it.
frmUnlockTimesheet::~frmUnlockTimesheet() = default;

// The permission is looked up by the form's name as a text, so renaming the class would not change
// which permission is read.
void frmUnlockTimesheet::Form_Load() {
    Client_Trap(".frmUnlockTimesheet.Form_Load", [&] {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        if (session_.System_Manager().User_Has_Form_Permisison(session_.UserId(), "frmUnlockTimesheet") ==
            fplReadOnly)
            Read_Only();
        // Off for full rights too: the button waits for a search that finds a week.
        cmdUnlock_->setEnabled(false);
    });
}

// The flag does the lasting work. Disabling the button alone would not hold, because the next
// search reaches lvwTimesheets_ItemClick, which would enable it again. The caption is added to,
// not replaced, so a second call would show " (Read Only)" twice.
void frmUnlockTimesheet::Read_Only() {
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    lvwTimesheets_->setStyleSheet(kButton_Face);
    cmdUnlock_->setEnabled(false);
    m_blnReadOnly = true;
}

// Gives up the window's share of the resource and leaves Cancel untouched, so the closing is not
// stopped here.
void frmUnlockTimesheet::Form_Unload(int& /*Cancel*/) { m_objResource.reset(); }

// The order counts: the id is stored before Load_List, which builds its key from it, and the
// column is fitted last, when the number of rows is known.
void frmUnlockTimesheet::cmdResourceSearch_Click() {
    Client_Trap(".frmUnlockTimesheet.cmdResourceSearch_Click", [&] {
        const std::shared_ptr<clsResource> chosen =
            finder_ ? finder_() : modFind::Find_User_Resource(session_, true, session_.UserId());
        if (!chosen) return;
        m_objResource = chosen;
        m_lngResourceID = chosen->ResourceID;
        txtResourceName_->Text(QString::fromStdString(vb::Text(chosen->ResourceName)));
        Load_List();
        Select_First_Row();
        // Room for the vertical scroll bar.
        Unlock_List::Fit_Status_Column(*lvwTimesheets_, 16, 1120, kStatus_Width);
    });
}

// Reads the weeks anew for the stored id, both after a search and after an unlock, so
// m_lngResourceID must be set first.
void frmUnlockTimesheet::Load_List() {
    modGeneral::Load_Resource_Timesheets(*lvwTimesheets_, modGeneral::Make_List_Key(std::to_string(m_lngResourceID)));
}

// Rows count from 1. The click handler is called directly so that a row selected by code passes
// the same read-only test as one the user clicks. An empty list, as after the last week is
// unlocked, turns the button off.
void frmUnlockTimesheet::Select_First_Row() {
    ui::ListItems& items = lvwTimesheets_->ListItems();
    if (items.Count() == 0) {
        cmdUnlock_->setEnabled(false);
        return;
    }
    lvwTimesheets_->SelectedItem(&items.Item(1));
    lvwTimesheets_ItemClick();
}

// A read-only window returns before the button is touched, so it stays as Read_Only left it. The
// count matters because KeyUp also arrives when the list is empty.
void frmUnlockTimesheet::lvwTimesheets_ItemClick() {
    if (m_blnReadOnly) return;
    cmdUnlock_->setEnabled(lvwTimesheets_->ListItems().Count() > 0);
}

// The unlock comes first and does not depend on the mail; if it throws, the notice and the reload
// are both skipped. The notice must go before the reload, because Do_Mail_Function reads the
// submit date from the selected row and the reload replaces the rows.
void frmUnlockTimesheet::cmdUnlock_Click() {
    Client_Trap(".frmUnlockTimesheet.cmdUnlock_Click", [&] {
        const ui::ListItem* row = lvwTimesheets_->SelectedItem();
        if (!row || m_blnReadOnly) return;
        ui::Hourglass hourglass;
        // The key is "X" and the timesheet id, so a row with key "X57" stands for timesheet 57.
        const long timesheet = vb::CLng(vb::Variant(vb::Val(modGeneral::List_Key_To_ID(row->Key().toStdString()))));
        session_.Services().TSGeneralManager->Timesheet_Unlock(timesheet);
        const auto& options = session_.Services().SystemOptions;
        if (options && vb::CBool(options->UseEmail)) {
            // The logon's result is not used here; EMail_Logged_On decides. A logon that returns
            // without success therefore costs only the notice, and the list is still reloaded.
            if (!gobjMAPISession) modGeneral::Login_EMail();
            if (modGeneral::EMail_Logged_On()) Do_Mail_Function();
        }
        Load_List();
        Select_First_Row();
    });
}

void frmUnlockTimesheet::Do_Mail_Function() {
    Client_Trap(".frmUnlockTimesheet.Do_Mail_Function", [&] {
        // The inner try sees an error before Client_Trap does: a cancel by the user ends here, and
        // other errors are thrown on to the trap.
        try {
            // The submit date, as the row shows it, not the week's Monday.
            const ui::ListItem* row = lvwTimesheets_->SelectedItem();
            // SubItems(1) is the second column, "Submit Date"; the first column is the row's own
            // text.
            const std::string submitted = row ? row->SubItems(1).toStdString() : std::string();
            clsSystemManager& manager = session_.System_Manager();
            const std::shared_ptr<clsResource> resource = manager.Resource_Get(m_lngResourceID);
            // A null resource gives an empty address and ends at the same test as a blank one. The
            // week is already unlocked by then, so only the notice is dropped.
            const std::string address = resource ? vb::Text(resource->Email) : std::string();
            if (vb::Trim(address).empty()) return;
            modGeneral::Send_EMail_Notice(address, "Timesheet unlocked.",
                                          "Your timesheet dated " + submitted + " was unlocked by " +
                                              manager.Get_UserName_From_UserID(session_.UserId()) + " on the  " +
                                              modGeneral::Format_Medium_Date(vb::Variant(vb::Today())) + ".");
        } catch (const vb::Error& e) {
            // The mail system says the user cancelled: end quietly.
            if (e.number != mail::MAPI_E_USER_CANCEL) throw;
        }
    });
}

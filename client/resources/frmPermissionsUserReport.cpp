// The report permissions window.  A read-only user (level 1) sees every
// user's grants, and no tick of his changes or is saved.
#include "frmPermissionsUserReport.h"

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
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/masterdata/colItems.h"
#include "services/search/clsFindComponent.h"
#include "ui/App.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

using resources::Q;

namespace {

// Shows one user's report grants as ticks in a list and writes the ticked set back on Apply or OK.
// Form_Load fills the list while no user is chosen and leaves it disabled; cmdSearch_Click then
// picks a user, reloads the ticks and enables it. The ticks, data_changed_ and unlisted_ all
// belong to the user in m_lngUserID, so pending changes are settled before that id moves on or the
// window closes.
constexpr const char* kForm_Name = "frmPermissionsUserReport";

}  // namespace

frmPermissionsUserReport::frmPermissionsUserReport(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), finders_(Resource_Finders::Search_Window(session)) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("User Report Permission Maintenance"));
    imlImages_.Add(QStringLiteral("Report"), style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto* lblEntity = new QLabel(QStringLiteral("User:"), this);
    txtName_ = new ui::TextBox(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->Locked(true);
    resources::Set_Background(*txtName_, false);
    cmdSearch_ = resources::Named_Button(this, "cmdSearch", QStringLiteral("..."));
    cmdSearch_->setToolTip(QStringLiteral("User Search"));
    auto* lblReports = new QLabel(QStringLiteral("Reports:"), this);
    lvwReports_ = new ui::ListView(this);
    lvwReports_->setObjectName(QStringLiteral("lvwReports"));
    lvwReports_->Checkboxes(true);
    lvwReports_->Set_Images(&imlImages_);
    lvwReports_->Add_Column(QStringLiteral("Report Name"), 4800);
    const resources::Dialog_Buttons buttons = resources::OK_Cancel_Apply(*this, QStringLiteral("Apply"));
    cmdOK_ = buttons.ok;
    cmdCancel_ = buttons.cancel;
    cmdApply_ = buttons.apply;
    auto* user_row = new QHBoxLayout;
    user_row->addWidget(lblEntity);
    user_row->addWidget(txtName_, 1);
    user_row->addWidget(cmdSearch_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(user_row);
    all->addWidget(lblReports);
    all->addWidget(lvwReports_, 1);
    all->addLayout(buttons.row);
    resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(6400));

    // The user's tick; a tick set by code raises nothing.
    connect(lvwReports_, &ui::ListView::ItemCheck, this, [this](ui::ListItem& item) {
        // In read-only mode a second flip puts the box back as it was, so the list itself can stay
        // enabled for scrolling.
        if (read_only_) item.Checked(!item.Checked());
    });
    connect(lvwReports_, &ui::ListView::MouseUp, this, [this](std::int16_t, std::int16_t, int, int) {
        // Until a user is chosen the id is 0 and there is nobody to save for, so the form stays
        // unchanged.
        if (!read_only_ && m_lngUserID != 0) DataChanged(true);
    });
    connect(cmdSearch_, &QPushButton::clicked, this, &frmPermissionsUserReport::cmdSearch_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] { Save_Details(); });
    // The unload follows even when the save fails. data_changed_ is then still set, so
    // Form_QueryUnload asks about the changes before the window can go.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        Save_Details();
        Unload();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

// Keeps Apply in step with data_changed_, so set the flag through here and not directly.
void frmPermissionsUserReport::DataChanged(bool value) {
    data_changed_ = value;
    cmdApply_->setEnabled(value);
}

void frmPermissionsUserReport::Form_Load() {
    Client_Trap("..Form_Load", [&] {
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kForm_Name) == 1) {
            read_only_ = true;
            Caption(resources::Read_Only_Caption(Caption(), true));
        }
        DataChanged(false);
        m_Set_Form_State(false);
        // The rows must exist before the grants are shown: m_Show_User_Permissions ticks by row
        // key and would put every grant into unlisted_ if the list were still empty.
        m_Populate_Report_ListView();
        m_Show_User_Permissions();
    });
}

void frmPermissionsUserReport::m_Populate_Report_ListView() {
    Client_Trap(".m_Populate_Report_ListView", [&] {
        ui::ListItems& items = lvwReports_->ListItems();
        items.Clear();
        const std::shared_ptr<colItems> reports = gobjFindComponent->Get_Reports();
        for (const auto& report : *reports)
            items.Add(0, Q(report->Key), Q(report->Value), QStringLiteral("Report"));
    });
}

void frmPermissionsUserReport::m_Set_Form_State(bool enabled) {
    Client_Trap(".m_Set_Form_State", [&] {
        lvwReports_->setEnabled(enabled);
        resources::Set_Background(*lvwReports_, enabled);
        lvwReports_->update();
    });
}

void frmPermissionsUserReport::m_Clear_Report_Checks() {
    ui::ListItems& items = lvwReports_->ListItems();
    for (int i = 1; i <= items.Count(); ++i) items.Item(i).Checked(false);
}

// Clears the ticks and unlisted_ first, so that no grant of the previous user is carried into the
// next save.
void frmPermissionsUserReport::m_Show_User_Permissions() {
    Client_Trap("..m_Show_User_Permissions", [&] {
        m_Clear_Report_Checks();
        unlisted_.clear();
        ui::ListItems& items = lvwReports_->ListItems();
        const std::shared_ptr<colReportNames> granted = gobjSystemManager->Report_Permissions_Get(m_lngUserID);
        for (const std::string& name : *granted) {
            // With rows A and B and stored grants A and C, A is ticked and C goes to unlisted_;
            // ticking B and saving then stores A, B and C.
            if (items.Exists(Q(name)))
                items.Item(Q(name)).Checked(true);
            else
                unlisted_.insert(name);
        }
    });
}

// Returns true when nothing is left to save, which includes a call with no changes or in read-only
// mode. A refused save shows the service's message and leaves data_changed_ set, so the same ticks
// can be tried again.
bool frmPermissionsUserReport::Save_Details() {
    bool saved = false;
    Client_Trap("..Save_Details", [&] {
        ui::Hourglass hourglass;
        if (data_changed_ && !read_only_) {
            auto reports = std::make_shared<colReportNames>();
            ui::ListItems& items = lvwReports_->ListItems();
            for (int i = 1; i <= items.Count(); ++i)
                if (items.Item(i).Checked()) reports->Add(items.Item(i).Text().toStdString(), items.Item(i).Key().toStdString());
            // An unlisted grant has no row to take a display text from, so its name serves as both
            // text and key.
            for (const std::string& name : unlisted_) reports->Add(name, name);
            std::string message;
            if (!gobjSystemManager->Report_Permissions_Save(m_lngUserID, reports, message)) {
                vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, ui::App::Title().toStdString());
                // This leaves only the lambda; saved is still false and becomes the method's
                // result.
                return;
            }
        }
        DataChanged(false);
        saved = true;
    });
    return saved;
}

// Returns false only when the user asked to save and the save failed; the caller must then stay
// with the current user or window. Answering No clears the flag without writing.
bool frmPermissionsUserReport::m_Check_Save_Changes() {
    if (!data_changed_) return true;
    if (vb::MsgBox("There are unsaved changes.  Do you wish to save them ?", vb::vbYesNo | vb::vbExclamation,
                   ui::App::Title().toStdString()) == vb::vbYes &&
        !Save_Details())
        return false;
    DataChanged(false);
    return true;
}

void frmPermissionsUserReport::cmdSearch_Click() {
    Client_Trap(".cmdSearch_Click", [&] {
        // Comes before the search because Save_Details writes to m_lngUserID, which must still be
        // the user whose ticks are shown.
        if (!m_Check_Save_Changes()) return;
        std::shared_ptr<clsUser> found = finders_.Find_User(false);
        if (!found) return;
        txtName_->Text(Q(found->UserName));
        m_lngUserID = found->UserID;
        ui::Hourglass hourglass;
        m_Show_User_Permissions();
        // A read-only user gets the list enabled too; the ItemCheck handler undoes his ticks.
        m_Set_Form_State(true);
    });
}

void frmPermissionsUserReport::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (!m_Check_Save_Changes()) Cancel = 1;
}

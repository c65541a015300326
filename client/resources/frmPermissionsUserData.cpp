// The user data permissions window.  Showing a client's projects changes
// nothing: a stored grant on a project that is no longer active stays, as
// the resource window keeps such grants.  The question about pending
// changes comes before another user is shown.
#include "frmPermissionsUserData.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "Data_Permission_Lists.h"
#include "Window_Kit.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/core/colUsersLite.h"
#include "services/masterdata/colItems.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

namespace lists = Data_Permission_Lists;
using resources::Q;

namespace {

// Edits the client and project grants of one user. Choosing a user ticks the clients the services
// report and selects the first one; selecting a client rebuilds the project list, ticks its stored
// grants and then lays the unsaved ticks over them. Those unsaved ticks live in m_dicProjects,
// keyed by project row, because the project list holds one client at a time. A save hands that
// dictionary over together with shown_user_, the user whose grants are on screen, who can differ
// from the combo box entry while a change of user is still being asked about.
constexpr const char* kForm_Name = "frmPermissionsUserData";

}  // namespace

frmPermissionsUserData::frmPermissionsUserData(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), finders_(Resource_Finders::Search_Window(session)) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("User Data Permissions"));
    auto* fraUser = new QGroupBox(QStringLiteral("User Selection"), this);
    auto* lblUser = new QLabel(QStringLiteral("&User:"), fraUser);
    cboUsers_ = new ui::ComboBox(fraUser);
    cboUsers_->setObjectName(QStringLiteral("cboUsers"));
    lblUser->setBuddy(cboUsers_);
    cmdUserSearch_ = resources::Named_Button(fraUser, "cmdUserSearch", QStringLiteral("..."));
    auto* user_row = new QHBoxLayout(fraUser);
    user_row->addWidget(lblUser);
    user_row->addWidget(cboUsers_, 1);
    user_row->addWidget(cmdUserSearch_);
    const resources::Dialog_Buttons buttons = resources::OK_Cancel_Apply(*this);
    cmdOK_ = buttons.ok;
    cmdCancel_ = buttons.cancel;
    cmdApply_ = buttons.apply;
    cmdApply_->setEnabled(false);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraUser);
    all->addWidget(lists::Permission_Lists(*this, lvwClients_, lvwProjects_), 1);
    all->addLayout(buttons.row);
    resize(ui::Twips_To_Pixels(8400), ui::Twips_To_Pixels(6400));

    // The new user's grants load only when the question lets the change go on, because
    // m_Display_Client_Permissions throws away the unsaved ticks of the previous one.
    connect(cboUsers_, &ui::ComboBox::Click, this, [this] {
        if (lists::Ask_Before_Change(*cboUsers_, user_index_, restoring_, [this] { return Ask_Save(); }))
            m_Display_Client_Permissions();
    });
    connect(lvwClients_, &ui::ListView::ItemClick, this, [this](ui::ListItem& row) { Client_Selected(row); });
    connect(lvwClients_, &ui::ListView::ItemCheck, this, [this](ui::ListItem& row) { Client_Checked(row); });
    connect(lvwProjects_, &ui::ListView::ItemCheck, this, [this](ui::ListItem& row) { Project_Checked(row); });
    connect(cmdUserSearch_, &QPushButton::clicked, this, &frmPermissionsUserData::cmdUserSearch_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] { Client_Trap(".cmdApply_Click", [&] { m_Save_Changes(); }); });
    // With nothing pending, saved stays true and OK simply closes. A save that fails inside the
    // trap gives false, so the window stays open with its ticks.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        bool saved = true;
        if (ChangesPending()) saved = Client_Trap(".cmdOK_Click", [&] { m_Save_Changes(); });
        if (saved) Hide();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        Client_Trap(".cmdCancel_Click", [&] {
            if (!Ask_Save()) return;
            // Cleared before hiding, so that a later unload does not ask about the same changes
            // again.
            ChangesPending(false);
            Hide();
        });
    });
}

frmPermissionsUserData::~frmPermissionsUserData() = default;

// Gives 0 when no entry is chosen; otherwise the id that m_Setup stored beside the entry.
long frmPermissionsUserData::UserId() const {
    const int index = cboUsers_->ListIndex();
    return index < 0 ? 0 : cboUsers_->ItemData(index);
}

void frmPermissionsUserData::ReadOnly(bool value) {
    read_only_ = value;
    Caption(resources::Read_Only_Caption(Caption(), value));
}

// The Apply button's enabled state is the pending flag itself; there is no separate field to keep
// in step with it.
bool frmPermissionsUserData::ChangesPending() const { return cmdApply_->isEnabled(); }

void frmPermissionsUserData::ChangesPending(bool value) { cmdApply_->setEnabled(value); }

// Callers stop when this gives false. The save runs inside Client_Trap so that its failure comes
// back as false and not as an exception through the question.
bool frmPermissionsUserData::Ask_Save() {
    return resources::Check_Save_Changes(
        ChangesPending(), [this] { return Client_Trap(".m_Save_Changes", [&] { m_Save_Changes(); }); },
        [this] { ChangesPending(false); });
}

void frmPermissionsUserData::Form_Load() {
    Client_Trap(".Form_Load", [&] {
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        // The level asked for is that of the logged-in user on this window, not that of the user
        // whose grants are edited.
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kForm_Name) == 1) ReadOnly(true);
        m_Setup();
    });
}

// Loads the users and clients, then chooses the first user. The client rows and an empty
// m_dicProjects must be in place before that choice, since showing a user's grants works on both.
void frmPermissionsUserData::m_Setup() {
    Client_Trap(".m_Setup", [&] {
        ui::Hourglass hourglass;
        clsRVServices services;
        const std::shared_ptr<colUsersLite> users = services.User_Get_All_Active();
        m_colClients = services.Clients_Get_All_Active();
        m_dicProjects = std::make_shared<Dictionary>();
        cboUsers_->Clear();
        for (const auto& user : *users) {
            // User name U7 with first name F and surname S shows as "U7 (F S)". Without a first
            // name the entry is "U7" alone, even if there is a surname.
            cboUsers_->AddItem(user->ForeName.empty()
                                   ? Q(user->UserName)
                                   : Q(user->UserName + " (" + user->ForeName + " " + user->Surname + ")"));
            cboUsers_->ItemData(cboUsers_->NewIndex(), user->UserID);
        }
        m_Display_Clients();
        // Entries count from 0, so -1 says that no entry's grants are on screen yet.
        user_index_ = -1;
        if (cboUsers_->ListCount() > 0) cboUsers_->ListIndex(0);
    });
}

void frmPermissionsUserData::m_Display_Clients() {
    Client_Trap(".m_Display_Clients", [&] { lists::Fill_Clients(*lvwClients_, *m_colClients, QString()); });
}

// Starts from a blank state: ticks, unsaved entries and the pending flag of the previous user all
// go before the new grants are read. The client rows themselves are kept and only their ticks
// change.
void frmPermissionsUserData::m_Display_Client_Permissions() {
    Client_Trap(".m_Display_Client_Permissions", [&] {
        ui::Hourglass hourglass;
        ui::ListItems& items = lvwClients_->ListItems();
        for (int i = 1; i <= items.Count(); ++i) items.Item(i).Checked(false);
        m_dicProjects->RemoveAll();
        ChangesPending(false);
        // Must be set before Client_Selected runs below, which reads the project grants for
        // shown_user_.
        shown_user_ = UserId();
        long count = 0;
        const auto granted = clsRVServices().User_Get_Permitted_Clients(shown_user_, count);
        for (long id : lists::Ids(granted, count)) {
            const QString key = lists::Key('C', id);
            // A granted client without a row in the list is skipped; looking up its key unchecked
            // would ask for a row that is not there.
            if (items.Exists(key)) items.Item(key).Checked(true);
        }
        if (ui::ListItem* first = lists::Reorder_Choose_First(*lvwClients_, *lvwProjects_)) Client_Selected(*first);
    });
}

void frmPermissionsUserData::Client_Selected(ui::ListItem& row) {
    Client_Trap(".lvwClients_ItemClick", [&] {
        lists::Fill_Projects(*lvwProjects_, lists::Id_Of(row), QString());
        m_Display_Project_Permissions(shown_user_);
    });
}

// Works in two passes over the rows Client_Selected has just filled: stored grants first, unsaved
// ticks second, so the user's latest choice wins when a client is left and selected again.
void frmPermissionsUserData::m_Display_Project_Permissions(long user_id) {
    Client_Trap(".m_Display_Project_Permissions", [&] {
        ui::Hourglass hourglass;
        ui::ListItem* client = lvwClients_->SelectedItem();
        if (!client) return;
        ui::ListItems& items = lvwProjects_->ListItems();
        long count = 0;
        const auto granted = clsRVServices().User_Get_Permitted_Projects(lists::Id_Of(*client), user_id, count);
        for (long id : lists::Ids(granted, count)) {
            const QString key = lists::Key('P', id);
            if (items.Exists(key)) items.Item(key).Checked(true);
        }
        for (int i = 1; i <= items.Count(); ++i) {
            ui::ListItem& row = items.Item(i);
            const std::string key = row.Key().toStdString();
            // Only the first letter counts here. For client 7, "Y7" ticks the row and "N7" clears
            // it even where the stored grant had ticked it.
            if (m_dicProjects->Exists(key)) row.Checked(vb::Text(m_dicProjects->Item(key)).starts_with('Y'));
        }
        lists::Reorder(*lvwProjects_);
    });
}

void frmPermissionsUserData::Client_Checked(ui::ListItem& client) {
    Client_Trap(".lvwClients_ItemCheck", [&] {
        // The client is selected and its projects are loaded first, because the loop below marks
        // whatever rows the project list holds. This also happens in read-only mode, where only
        // the tick is refused.
        lvwClients_->SelectedItem(&client);
        Client_Selected(client);
        const bool checked = client.Checked();
        if (read_only_) {
            // The event comes after the box has changed, so turning it round again restores the
            // earlier state.
            client.Checked(!checked);
            return;
        }
        ChangesPending(true);
        const std::string client_id = std::to_string(lists::Id_Of(client));
        ui::ListItems& projects = lvwProjects_->ListItems();
        for (int i = 1; i <= projects.Count(); ++i) {
            ui::ListItem& project = projects.Item(i);
            project.Checked(checked);
            // Ticking client 7 records "Y7" for each project listed under it, and unticking it
            // records "N7". The project key holds one value, so the last tick replaces an earlier
            // one.
            m_dicProjects->Item(project.Key().toStdString()) = vb::Variant((checked ? "Y" : "N") + client_id);
        }
    });
}

void frmPermissionsUserData::Project_Checked(ui::ListItem& project) {
    Client_Trap(".lvwProjects_ItemCheck", [&] {
        lvwProjects_->SelectedItem(&project);
        const bool checked = project.Checked();
        if (read_only_) {
            project.Checked(!checked);
            return;
        }
        ChangesPending(true);
        ui::ListItem* client = lvwClients_->SelectedItem();
        if (!client) return;
        // The client's tick follows its projects: with three listed, unticking two leaves it
        // ticked and unticking the third clears it.
        client->Checked(lists::Any_Checked(*lvwProjects_));
        m_dicProjects->Item(project.Key().toStdString()) =
            vb::Variant((checked ? "Y" : "N") + std::to_string(lists::Id_Of(*client)));
    });
}

// Has no trap of its own, so a failure reaches the caller's Client_Trap and the pending flag stays
// set. It saves for shown_user_ and not UserId(), since the combo box may already stand on the
// next user when the question leads here.
void frmPermissionsUserData::m_Save_Changes() {
    ui::Hourglass hourglass;
    clsRVServices().User_Save_All(shown_user_, m_dicProjects);
    ChangesPending(false);
    // Shows the chosen client's projects again from what is now stored.
    if (ui::ListItem* client = lists::Scroll_To_Chosen(*lvwClients_)) Client_Selected(*client);
}

void frmPermissionsUserData::cmdUserSearch_Click() {
    Client_Trap(".cmdUserSearch_Click", [&] {
        if (!Ask_Save()) return;
        std::shared_ptr<clsUser> found = finders_.Find_User(true);
        if (!found) return;
        ui::Hourglass hourglass;
        // Nothing may be pending when the combo box entry changes below, or its Click handler
        // would have a question to ask.
        ChangesPending(false);
        lists::Choose_Entry(*cboUsers_, found->UserID);
        m_Display_Clients();
        // Reads the user from the combo box, so it has to follow Choose_Entry.
        m_Display_Client_Permissions();
        ChangesPending(false);
    });
}

// A Cancel of 1 keeps the window open when the user backs out of the question or the save fails.
void frmPermissionsUserData::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap(".Form_QueryUnload", [&] {
        if (!Ask_Save()) Cancel = 1;
    });
}

// The resource data permissions window.  Check changes are the user's
// (the list's ItemCheck); what code shows raises nothing.  A question
// about pending changes comes before another entry's grants are shown, and
// a save always stores the entry whose grants are on the screen.
#include "frmPermissionsResourceData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "Data_Permission_Lists.h"
#include "Window_Kit.h"
#include "modGeneral.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/colItems.h"
#include "services/masterdata/colResources.h"
#include "ui/App.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace lists = Data_Permission_Lists;
using resources::Q;

namespace {

constexpr const char* kForm_Name = "frmPermissionsResourceData";
// These keys name the pictures in ilsGlyphs_ and also serve as state: Project_Checked compares a
// client's SmallIcon with kNone to see whether it has a grant picture yet.
const QString kThrough_Group = QStringLiteral("1");
const QString kOwn = QStringLiteral("2");
const QString kNone = QStringLiteral("3");

// Draws a filled disc 10 pixels wide with a 3 pixel margin on each side of the 16 pixel picture,
// outlined in a darker shade of the same colour.
QIcon Glyph(const QColor& colour) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    painter.drawEllipse(3, 3, 10, 10);
    return QIcon(picture);
}

}  // namespace

// Builds the controls and connects them, but reads no data; that waits for Form_Load. The
// connections come last, when the controls they name exist.
frmPermissionsResourceData::frmPermissionsResourceData(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), finders_(Resource_Finders::Search_Window(session)) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Resource Data Permissions Maintenance"));
    ilsGlyphs_.Add(kThrough_Group, Glyph(QColor(40, 90, 200)));
    ilsGlyphs_.Add(kOwn, Glyph(QColor(40, 160, 60)));
    ilsGlyphs_.Add(kNone, Glyph(QColor(200, 200, 200)));

    auto* picTitles = new QGroupBox(QStringLiteral("Group / Resource Selection"), this);
    auto* lblResGroup = new QLabel(QStringLiteral("Resource &Group:"), picTitles);
    cboResourceGroups_ = new ui::ComboBox(picTitles);
    cboResourceGroups_->setObjectName(QStringLiteral("cboResourceGroups"));
    lblResGroup->setBuddy(cboResourceGroups_);
    auto* Label1 = new QLabel(QStringLiteral("&Resource :"), picTitles);
    cboResource_ = new ui::ComboBox(picTitles);
    cboResource_->setObjectName(QStringLiteral("cboResource"));
    Label1->setBuddy(cboResource_);
    cmdRSearch_ = resources::Named_Button(picTitles, "cmdRSearch", QStringLiteral("..."));
    cmdRSearch_->setToolTip(QStringLiteral("Resource Search"));
    auto* choice = new QGridLayout(picTitles);
    choice->addWidget(lblResGroup, 0, 0);
    choice->addWidget(cboResourceGroups_, 0, 1);
    choice->addWidget(Label1, 1, 0);
    choice->addWidget(cboResource_, 1, 1);
    choice->addWidget(cmdRSearch_, 1, 2);
    choice->setColumnStretch(1, 1);


    const resources::Dialog_Buttons buttons = resources::OK_Cancel_Apply(*this);
    cmdOK_ = buttons.ok;
    cmdCancel_ = buttons.cancel;
    cmdApply_ = buttons.apply;
    // The enabled state of Apply is the window's only record of pending changes: ChangesPending
    // reads it and sets it. Enabling the button from elsewhere would make the window ask about
    // saving.
    cmdApply_->setEnabled(false);
    auto* all = new QVBoxLayout(this);
    all->addWidget(picTitles);
    // Permission_Lists assigns lvwClients_ and lvwProjects_ through its reference parameters, so
    // this must run before the images are set and the signals are connected below.
    all->addWidget(lists::Permission_Lists(*this, lvwClients_, lvwProjects_), 1);
    all->addLayout(buttons.row);
    for (ui::ListView* list : {lvwClients_, lvwProjects_}) list->Set_Images(&ilsGlyphs_);
    resize(ui::Twips_To_Pixels(8400), ui::Twips_To_Pixels(6600));

    // The combo already shows the new entry when Click arrives. Ask_Before_Change either accepts
    // it and moves group_index_ on, or puts the old entry back, and that second Click is ignored
    // through restoring_.
    connect(cboResourceGroups_, &ui::ComboBox::Click, this, [this] {
        if (lists::Ask_Before_Change(*cboResourceGroups_, group_index_, restoring_, [this] { return Ask_Save(); }))
            Group_Chosen();
    });
    connect(cboResource_, &ui::ComboBox::Click, this, [this] {
        if (lists::Ask_Before_Change(*cboResource_, resource_index_, restoring_, [this] { return Ask_Save(); }))
            Resource_Chosen();
    });
    connect(lvwClients_, &ui::ListView::ItemClick, this, [this](ui::ListItem& row) { Client_Selected(row); });
    connect(lvwClients_, &ui::ListView::ItemCheck, this, [this](ui::ListItem& row) { Client_Checked(row); });
    connect(lvwProjects_, &ui::ListView::ItemCheck, this, [this](ui::ListItem& row) { Project_Checked(row); });
    connect(cmdRSearch_, &QPushButton::clicked, this, &frmPermissionsResourceData::cmdRSearch_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] { Client_Trap(".cmdApply_Click", [&] { m_Save_Changes(); }); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        // A failed save keeps the window open with its changes.
        bool saved = true;
        // Client_Trap's result stands for the success of the save. With nothing pending no save is
        // made and the window simply hides.
        if (ChangesPending()) saved = Client_Trap(".cmdOK_Click", [&] { m_Save_Changes(); });
        if (saved) Hide();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        Client_Trap(".cmdCancel_Click", [&] {
            // False means that the user chose Cancel or that the save failed; in both cases the
            // window stays as it is.
            if (!Ask_Save()) return;
            ChangesPending(false);
            Hide();
        });
    });
}

frmPermissionsResourceData::~frmPermissionsResourceData() = default;

// The entry whose grants are shown decides, also while the question about
// its changes is asked with another entry already chosen.
bool frmPermissionsResourceData::IsGroupAdmin() const { return resource_index_ == 0; }

// The picture for a grant made in the present mode: the group's when the blank resource entry is
// shown, the resource's own otherwise.
QString frmPermissionsResourceData::Level_Glyph() const { return IsGroupAdmin() ? kThrough_Group : kOwn; }

void frmPermissionsResourceData::ReadOnly(bool value) {
    read_only_ = value;
    Caption(resources::Read_Only_Caption(Caption(), value));
}

bool frmPermissionsResourceData::ChangesPending() const { return cmdApply_->isEnabled(); }

// Clearing the flag also empties both dictionaries of unsaved project ticks, so flag and contents
// cannot disagree. The null tests are needed because m_Setup creates the dictionaries, and this
// may be called before it has run.
void frmPermissionsResourceData::ChangesPending(bool value) {
    cmdApply_->setEnabled(value);
    if (value) return;
    if (m_dicResourceProjects) m_dicResourceProjects->RemoveAll();
    if (m_dicGroupProjects) m_dicGroupProjects->RemoveAll();
}

void frmPermissionsResourceData::Form_Load() {
    Client_Trap(".Form_Load", [&] {
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kForm_Name) == 1) ReadOnly(true);
        m_Setup();
    });
}

// Loads the clients and groups and then sets off the whole display by choosing the first group.
// The dictionaries and the client rows must be in place before that, because the chain of Click
// handlers uses both.
void frmPermissionsResourceData::m_Setup() {
    Client_Trap(".m_Setup", [&] {
        ui::Hourglass hourglass;
        clsRVServices services;
        m_colClients = services.Clients_Get_All_Active();
        const std::shared_ptr<colItems> groups = services.Resource_Group_Get_All_Active();
        m_dicResourceProjects = std::make_shared<Dictionary>();
        m_dicGroupProjects = std::make_shared<Dictionary>();
        m_Display_Clients();
        cboResourceGroups_->Clear();
        cboResourceGroups_->AddItem(QStringLiteral("Ungrouped Resources"));
        // Id 0 stands for no group; Resource_Chosen and cmdRSearch_Click count on this entry being
        // at index 0.
        cboResourceGroups_->ItemData(0, 0);
        for (const auto& group : *groups) {
            cboResourceGroups_->AddItem(Q(group->Value));
            cboResourceGroups_->ItemData(cboResourceGroups_->NewIndex(), vb::CLng(group->Key));
        }
        // With -1 as the shown index, choosing entry 0 counts as a change. If it were still 0,
        // Ask_Before_Change would return false and the resources would not be loaded.
        group_index_ = -1;
        cboResourceGroups_->ListIndex(0);
    });
}

void frmPermissionsResourceData::m_Display_Clients() {
    Client_Trap(".m_Display_Clients", [&] { lists::Fill_Clients(*lvwClients_, *m_colClients, kNone); });
}

bool frmPermissionsResourceData::Ask_Save() {
    return resources::Check_Save_Changes(
        ChangesPending(), [this] { return Client_Trap(".m_Save_Changes", [&] { m_Save_Changes(); }); },
        [this] { ChangesPending(false); });
}

void frmPermissionsResourceData::Group_Chosen() {
    m_Display_Resources(cboResourceGroups_->ItemData(cboResourceGroups_->ListIndex()));
}

// Refills the resource combo for one group and chooses its first entry, whose Click leads on to
// Resource_Chosen. The blank entry at index 0 has id 0 and stands for the group itself, which is
// what IsGroupAdmin tests for.
void frmPermissionsResourceData::m_Display_Resources(long group_id) {
    Client_Trap(".m_Display_Resources", [&] {
        ui::Hourglass hourglass;
        cboResource_->Clear();
        const std::shared_ptr<colResources> resources = clsRVServices().Resource_Get_All_Active(group_id);
        cboResource_->AddItem(QString());
        cboResource_->ItemData(0, 0);
        for (const auto& resource : *resources) {
            const std::string surname = vb::Text(resource->Surname);
            const std::string forename = vb::Text(resource->ForeName);
            // Both name parts are needed for the "Surname, Forename" form; when either is empty
            // the ResourceName is shown instead.
            cboResource_->AddItem(!surname.empty() && !forename.empty() ? Q(surname + ", " + forename)
                                                                        : Q(resource->ResourceName));
            cboResource_->ItemData(cboResource_->NewIndex(), resource->ResourceID);
        }
        // Makes the choice of entry 0 below count as a change, even when the blank entry was also
        // the one shown for the previous group.
        resource_index_ = -1;
        cboResource_->ListIndex(0);
    });
}

void frmPermissionsResourceData::Resource_Chosen() {
    ChangesPending(false);
    // The blank resource under "Ungrouped Resources" is neither a group nor a resource, so there
    // is nothing to grant to and both lists are disabled.
    const bool editable = !(cboResourceGroups_->ListIndex() == 0 && cboResource_->ListIndex() == 0);
    lvwClients_->setEnabled(editable);
    lvwProjects_->setEnabled(editable);
    // The ids are copied because a later save can run when a combo already points at another
    // entry; m_Save_Changes uses these copies, not the combos.
    shown_resource_ = cboResource_->ItemData(cboResource_->ListIndex());
    shown_group_ = cboResourceGroups_->ItemData(cboResourceGroups_->ListIndex());
    m_Display_Client_Permissions(shown_resource_, shown_group_);
}

// Resets each client row, then marks the stored grants: the resource's own first and the group's
// second, so a client granted both ways ends with the group's picture and bold text. Bold means
// "through the group" throughout this window.
void frmPermissionsResourceData::m_Display_Client_Permissions(long resource_id, long group_id) {
    Client_Trap(".m_Display_Client_Permissions", [&] {
        ui::Hourglass hourglass;
        ui::ListItems& items = lvwClients_->ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            ui::ListItem& row = items.Item(i);
            row.Checked(false);
            row.SmallIcon(kNone);
            row.Bold(false);
        }
        clsRVServices services;
        long count = 0;
        const auto own = services.Resource_Get_Permitted_Clients(resource_id, count);
        // Each read overwrites count, so the ids must be taken out before the next read.
        const std::vector<long> own_ids = lists::Ids(own, count);
        const auto group = services.Resource_Group_Get_Permitted_Clients(group_id, count);
        const std::vector<long> group_ids = lists::Ids(group, count);
        hidden_resource_clients_.clear();
        hidden_group_clients_.clear();
        auto show = [&](const std::vector<long>& ids, std::set<long>& hidden, const QString& glyph, bool bold) {
            for (long id : ids) {
                const QString key = lists::Key('C', id);
                if (!items.Exists(key)) {
                    // A granted client without a row in the list cannot be shown as ticked. Its id
                    // is kept aside so that m_Save_Changes can hand it back; otherwise saving
                    // would drop the grant.
                    hidden.insert(id);
                    continue;
                }
                ui::ListItem& row = items.Item(key);
                row.Checked(true);
                row.SmallIcon(glyph);
                if (bold) row.Bold(true);
            }
        };
        show(own_ids, hidden_resource_clients_, kOwn, false);
        show(group_ids, hidden_group_clients_, kThrough_Group, true);
        // The choice made here by code does not run the click handler, so the projects of the
        // first client are loaded by an explicit call.
        if (ui::ListItem* first = lists::Reorder_Choose_First(*lvwClients_, *lvwProjects_)) Client_Selected(*first);
    });
}

// Replaces the project rows with those of the client and then marks their grants. The row must
// already be the list's selected item, because m_Display_Project_Permissions takes the client from
// the selection and not from this argument.
void frmPermissionsResourceData::Client_Selected(ui::ListItem& row) {
    Client_Trap(".lvwClients_ItemClick", [&] {
        lists::Fill_Projects(*lvwProjects_, lists::Id_Of(row), kNone);
        m_Display_Project_Permissions(shown_resource_, shown_group_);
    });
}

// Lays three sources over the freshly filled rows: the resource's stored grants, the group's
// stored grants, and last the unsaved ticks, which win. This is how edits survive when the user
// moves to another client and back.
void frmPermissionsResourceData::m_Display_Project_Permissions(long resource_id, long group_id) {
    Client_Trap(".m_Display_Project_Permissions", [&] {
        ui::Hourglass hourglass;
        ui::ListItem* client = lvwClients_->SelectedItem();
        if (!client) return;
        const long client_id = lists::Id_Of(*client);
        ui::ListItems& items = lvwProjects_->ListItems();
        clsRVServices services;
        long count = 0;
        auto show = [&](const clsRVServices::Row_Array& rows, const QString& glyph, bool bold) {
            // The lambda sees count by reference, so show has to follow its own read directly,
            // before the next read changes the number.
            for (long id : lists::Ids(rows, count)) {
                const QString key = lists::Key('P', id);
                if (!items.Exists(key)) continue;  // an inactive project: shown nowhere, kept stored
                ui::ListItem& row = items.Item(key);
                row.Checked(true);
                row.SmallIcon(glyph);
                if (bold) row.Bold(true);
            }
        };
        const auto own = services.Resource_Get_Permitted_Projects(client_id, resource_id, count);
        show(own, kOwn, false);
        const auto group = services.Resource_Group_Get_Permitted_Projects(client_id, group_id, count);
        show(group, kThrough_Group, true);
        for (int i = 1; i <= items.Count(); ++i) {
            ui::ListItem& row = items.Item(i);
            const std::string key = row.Key().toStdString();
            if (m_dicResourceProjects->Exists(key)) {
                // An entry can be false as well as true. If project 12 is stored as granted but
                // "P12" holds false, the box is cleared here although the stored grant had just
                // ticked it.
                const bool checked = vb::CBool(m_dicResourceProjects->Item(key));
                row.Checked(checked);
                row.SmallIcon(checked ? kOwn : kNone);
                row.Bold(false);
            }
            if (m_dicGroupProjects->Exists(key)) {
                const bool checked = vb::CBool(m_dicGroupProjects->Item(key));
                row.Checked(checked);
                row.SmallIcon(checked ? kThrough_Group : kNone);
                row.Bold(checked);
            }
        }
        lists::Reorder(*lvwProjects_);
    });
}

// Passes the user's tick on a client down to all of its listed projects. The box has already
// changed when this runs, so a refusal means setting it back.
void frmPermissionsResourceData::Client_Checked(ui::ListItem& client) {
    Client_Trap(".lvwClients_ItemCheck", [&] {
        // The client is selected and its projects loaded before anything is changed, since the
        // loop below works on whatever the project list holds. Ticking a box in an unselected row
        // would otherwise change another client's projects.
        lvwClients_->SelectedItem(&client);
        Client_Selected(client);
        const bool checked = client.Checked();
        if (read_only_) {
            client.Checked(!checked);
            return;
        }
        // While a single resource is shown, a grant that comes through its group cannot be
        // withdrawn here, so the box is ticked again.
        if (!IsGroupAdmin() && client.Bold()) {
            client.Checked(true);
            return;
        }
        ChangesPending(true);
        client.Bold(IsGroupAdmin());
        client.SmallIcon(checked ? Level_Glyph() : kNone);
        ui::ListItems& projects = lvwProjects_->ListItems();
        for (int i = 1; i <= projects.Count(); ++i) {
            ui::ListItem& project = projects.Item(i);
            project.Checked(checked);
            if (checked) {
                project.SmallIcon(Level_Glyph());
                project.Bold(IsGroupAdmin());
            } else {
                project.SmallIcon(kNone);
                client.Bold(false);
            }
            // Bold decides which dictionary takes the change. A cleared project keeps the bold it
            // was displayed with, so withdrawing a group's grant is recorded as false among the
            // group's changes.
            Dictionary& changes = project.Bold() ? *m_dicGroupProjects : *m_dicResourceProjects;
            changes.Item(project.Key().toStdString()) = vb::Variant(checked);
        }
    });
}

// Records the tick of one project and then brings its client into line. As with clients, the box
// has already changed, and read-only mode or a group's grant sets it back.
void frmPermissionsResourceData::Project_Checked(ui::ListItem& project) {
    Client_Trap(".lvwProjects_ItemCheck", [&] {
        lvwProjects_->SelectedItem(&project);
        const bool checked = project.Checked();
        if (read_only_) {
            project.Checked(!checked);
            return;
        }
        if (!IsGroupAdmin() && project.Bold()) {
            project.Checked(true);
            return;
        }
        ChangesPending(true);
        if (checked) {
            project.SmallIcon(Level_Glyph());
            project.Bold(IsGroupAdmin());
        } else {
            project.SmallIcon(kNone);
        }
        if (ui::ListItem* client = lvwClients_->SelectedItem()) {
            // A client stays ticked as long as one of its projects is. With two ticked projects,
            // clearing the first leaves the client ticked and clearing the second clears it too.
            if (lists::Any_Checked(*lvwProjects_)) {
                client->Checked(true);
                if (client->SmallIcon() == kNone) client->SmallIcon(Level_Glyph());
                client->Bold(IsGroupAdmin());
            } else {
                client->Checked(false);
                client->SmallIcon(kNone);
                client->Bold(false);
            }
        }
        // Read after the branches above: a tick has just set Bold for the present mode, while a
        // cleared row still has its former Bold and so goes to the dictionary its grant came from.
        Dictionary& changes = project.Bold() ? *m_dicGroupProjects : *m_dicResourceProjects;
        changes.Item(project.Key().toStdString()) = vb::Variant(checked);
    });
}

// Sends the full set of granted clients but only those projects that were changed, each with true
// or false. It has no trap of its own: an error must reach the caller's Client_Trap, whose result
// tells whether the save succeeded.
void frmPermissionsResourceData::m_Save_Changes() {
    ui::Hourglass hourglass;
    const bool group_mode = IsGroupAdmin();
    auto clients = std::make_shared<Dictionary>();
    const ui::ListItems& items = lvwClients_->ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        const ui::ListItem& row = items.Item(i);
        // Group mode takes the bold rows and resource mode the others. A client that a resource
        // has through its group is ticked but bold, so it is not stored as the resource's own.
        if (row.Checked() && row.Bold() == group_mode)
            clients->Add(row.Key().toStdString(), vb::Variant(row.Key().toStdString()));
    }
    // Adds the granted clients that have no row, so that the set sent is complete. The Exists test
    // keeps a key from being added twice.
    for (long id : group_mode ? hidden_group_clients_ : hidden_resource_clients_) {
        const std::string key = lists::Key('C', id).toStdString();
        if (!clients->Exists(key)) clients->Add(key, vb::Variant(key));
    }
    clsRVServices services;
    if (group_mode)
        services.Resource_Group_Save_All(shown_group_, clients, m_dicGroupProjects);
    else
        services.Resource_Save_All(shown_resource_, clients, m_dicResourceProjects);
    // Comes after the service call because it empties the dictionaries just passed. If the call
    // fails, this line is not reached and the changes stay pending.
    ChangesPending(false);
    // Loads the chosen client's projects again, so the rows now show what is stored.
    if (ui::ListItem* client = lists::Scroll_To_Chosen(*lvwClients_)) Client_Selected(*client);
}

// Settles pending changes before the search opens, then moves both combos to the resource found. A
// cancelled search leaves the entry shown as it was.
void frmPermissionsResourceData::cmdRSearch_Click() {
    Client_Trap(".cmdRSearch_Click", [&] {
        if (!Ask_Save()) return;
        std::shared_ptr<clsResource> found = finders_.Find_Resource(true);
        if (!found) return;
        ChangesPending(false);
        // Starts from the ungrouped entry, so a resource whose group is not in the combo leaves
        // the window there and not on an unrelated group.
        cboResourceGroups_->ListIndex(0);
        const long group = General::Whole_Number(found->ResourceGroupId);
        if (!lists::Choose_Entry(*cboResourceGroups_, group)) return;
        // The group has to be chosen first: its Click refills cboResource_, and only then can the
        // resource's id be found in it.
        lists::Choose_Entry(*cboResource_, found->ResourceID);
    });
}

// Cancel is set when the user chooses Cancel or the save fails, so the window does not close over
// unsaved changes.
void frmPermissionsResourceData::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap(".Form_QueryUnload", [&] {
        if (!Ask_Save()) Cancel = 1;
    });
}

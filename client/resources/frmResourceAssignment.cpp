// The assignment window.  Its moves gather one audit event each; a save
// writes the user's resources, groups and those events in one transaction
// (the services' own transactions nest inside it as savepoints), so a
// failure leaves all three as they were stored.  Changes discarded with No
// take their events with them.
#include "frmResourceAssignment.h"

#include <string>

#include <QGridLayout>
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
#include "services/core/colAuditTrailEvents.h"
#include "services/masterdata/colItems.h"
#include "ui/CheckBox.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/Update_Guard.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"

using resources::Q;

namespace {

// Moves resources and resource groups between an available and an assigned list for one chosen
// user. Four collections hold the working state, an assigned and an available one for each kind,
// and the check box decides which pair the lists show and the move buttons change. cmdSearch_Click
// loads all four; each move updates collections, lists and audit events together; Save_Details
// writes both kinds, whichever is on view. Pending moves are settled before another user is loaded
// or the window closes.
constexpr const char* kForm_Name = "frmResourceAssignment";
constexpr long kAction_Amended = 1;

QPushButton* Button(QWidget& parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), &parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a Qt dialog an auto-default button can answer Enter when it has the focus; with this off,
    // Enter does not trigger a move by accident.
    button->setAutoDefault(false);
    return button;
}

// Builds both lists alike: one column with its header hidden, since the label above each list
// already names the contents.
ui::ListView* List(QWidget& parent, const char* name) {
    auto* list = new ui::ListView(&parent);
    list->setObjectName(QString::fromLatin1(name));
    list->Add_Column(QStringLiteral("Name"), 2400);
    list->setHeaderHidden(true);
    return list;
}

}  // namespace

frmResourceAssignment::frmResourceAssignment(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), finders_(Resource_Finders::Search_Window(session)) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Resource Assignment"));
    // Icon() returns these two keys by name, so a key renamed here must be renamed there too.
    ImageList1_.Add(QStringLiteral("HumanResource"), style()->standardIcon(QStyle::SP_FileIcon));
    ImageList1_.Add(QStringLiteral("Group"), style()->standardIcon(QStyle::SP_DirIcon));

    lblEntity_ = new QLabel(QStringLiteral("&User:"), this);
    txtUser_ = new ui::TextBox(this);
    txtUser_->setObjectName(QStringLiteral("txtUser"));
    txtUser_->Locked(true);
    resources::Set_Background(*txtUser_, false);
    lblEntity_->setBuddy(txtUser_);
    cmdSearch_ = Button(*this, "cmdSearch", "...");
    cmdSearch_->setToolTip(QStringLiteral("User Search"));
    chkResourceGroup_ = new ui::CheckBox(QStringLiteral("By &Resource Group:"), this);
    chkResourceGroup_->setObjectName(QStringLiteral("chkResourceGroup"));
    chkResourceGroup_->setLayoutDirection(Qt::RightToLeft);
    // Ticked before Click is connected and before the lists exist, because chkResourceGroup_Click
    // fills both lists from collections that Form_Load creates.
    chkResourceGroup_->Value(ui::vbChecked);
    lblAvailableResources_ = new QLabel(QStringLiteral("&Available Resources"), this);
    lblAvailableResources_->setObjectName(QStringLiteral("lblAvailableResources"));
    lvwNotAssigned_ = List(*this, "lvwNotAssigned");
    lblAvailableResources_->setBuddy(lvwNotAssigned_);
    lblAssignedResources_ = new QLabel(QStringLiteral("A&ssigned Resources"), this);
    lblAssignedResources_->setObjectName(QStringLiteral("lblAssignedResources"));
    lvwAssigned_ = List(*this, "lvwAssigned");
    lblAssignedResources_->setBuddy(lvwAssigned_);
    for (ui::ListView* list : {lvwNotAssigned_, lvwAssigned_}) list->Set_Images(&ImageList1_);
    cmdAssignOne_ = Button(*this, "cmdAssignOne", ">");
    cmdAssignAll_ = Button(*this, "cmdAssignAll", ">>");
    cmdDeAssignOne_ = Button(*this, "cmdDeAssignOne", "<");
    cmdDeAssignAll_ = Button(*this, "cmdDeAssignAll", "<<");
    cmdOK_ = Button(*this, "cmdOK", "OK");
    cmdCancel_ = Button(*this, "cmdCancel", "Cancel");
    cmdApply_ = Button(*this, "cmdApply", "&Apply");
    cmdApply_->setEnabled(false);
    Cancel_Button(cmdCancel_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblEntity_, 0, 0);
    grid->addWidget(txtUser_, 0, 1);
    grid->addWidget(cmdSearch_, 0, 2);
    grid->addWidget(chkResourceGroup_, 0, 3, 1, 2, Qt::AlignRight);
    grid->addWidget(lblAvailableResources_, 1, 0, 1, 2);
    grid->addWidget(lblAssignedResources_, 1, 3, 1, 2);
    // Each list spans grid rows 2 to 7, with the four move buttons beside it in rows 3 to 6. Row 7
    // alone stretches, so spare height goes below the buttons and they stay together.
    grid->addWidget(lvwNotAssigned_, 2, 0, 6, 2);
    grid->addWidget(cmdAssignOne_, 3, 2);
    grid->addWidget(cmdAssignAll_, 4, 2);
    grid->addWidget(cmdDeAssignOne_, 5, 2);
    grid->addWidget(cmdDeAssignAll_, 6, 2);
    grid->addWidget(lvwAssigned_, 2, 3, 6, 2);
    grid->addLayout(ui::Button_Row({cmdOK_, cmdCancel_, cmdApply_}), 8, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(7, 1);
    resize(ui::Twips_To_Pixels(7800), ui::Twips_To_Pixels(5400));

    connect(cmdSearch_, &QPushButton::clicked, this, &frmResourceAssignment::cmdSearch_Click);
    connect(chkResourceGroup_, &ui::CheckBox::Click, this, &frmResourceAssignment::chkResourceGroup_Click);
    connect(cmdAssignOne_, &QPushButton::clicked, this, [this] { Move_One("..CmdAssignOne_Click", Direction::Assign); });
    connect(cmdDeAssignOne_, &QPushButton::clicked, this,
            [this] { Move_One("..cmdDeAssignOne_Click", Direction::DeAssign); });
    connect(cmdAssignAll_, &QPushButton::clicked, this, [this] { Move_All("..CmdAssignAll_Click", Direction::Assign); });
    connect(cmdDeAssignAll_, &QPushButton::clicked, this,
            [this] { Move_All("..cmdDeAssignAll_Click", Direction::DeAssign); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { Client_Trap("..Cmd_Apply_Click", [&] { Save_Details(); }); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        Client_Trap("..cmdOK_Click", [&] {
            // A failed save leaves data_changed_ set, so the unload that follows asks about the
            // changes again instead of dropping them silently.
            if (data_changed_) Save_Details();
            Unload();
        });
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmResourceAssignment::~frmResourceAssignment() = default;

// Ignored while m_blnLoading is set; otherwise Apply follows the flag.
void frmResourceAssignment::DataChanged(bool value) {
    if (m_blnLoading) return;
    data_changed_ = value;
    cmdApply_->setEnabled(value);
}

void frmResourceAssignment::ReadOnlyMode(bool value) {
    read_only_ = value;
    // Passing false only records the flag; it does not undo an earlier lock.
    if (!value) return;
    Caption(resources::Read_Only_Caption(Caption(), true));
    modGeneral::Set_Form_Read_Only(*this, *this, false, false);
    // Runs after the form is locked, and gives back what is needed to look: choosing a user,
    // switching between groups and resources, and closing. The move buttons and Apply are left out
    // on purpose of this list, so nothing can be changed.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdOK_, cmdCancel_, cmdSearch_, chkResourceGroup_,
                                                            lvwAssigned_, lvwNotAssigned_})
        control->setEnabled(true);
}

// Covers the controls that make sense only with a user chosen. Search, OK and Cancel are not among
// them, so they stay usable from the start, and Apply is governed by DataChanged.
void frmResourceAssignment::M_Set_Controls_Enabled(bool blnEnabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{txtUser_, chkResourceGroup_, lvwNotAssigned_, lvwAssigned_,
                                                            cmdAssignOne_, cmdAssignAll_, cmdDeAssignAll_,
                                                            cmdDeAssignOne_})
        control->setEnabled(blnEnabled);
}

void frmResourceAssignment::Form_Load() {
    Client_Trap("..Form_Load", [&] {
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        // DataChanged does nothing while this flag is set, so preparing the controls cannot count
        // as an edit.
        resources::Loading_Scope loading(m_blnLoading);
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kForm_Name) == 1)
            ReadOnlyMode(true);
        else
            M_Set_Controls_Enabled(false);
        // Empty collections stand in until a user is chosen. A read-only user can click the check
        // box before that, and filling the lists dereferences these pointers.
        m_colAssignedResources = std::make_shared<colItems>();
        m_colNotAssignedResources = std::make_shared<colItems>();
        m_colAssignedGroups = std::make_shared<colItems>();
        m_colNotAssignedGroups = std::make_shared<colItems>();
    });
}

// ---- loading and showing ---------------------------------------------------------------------

void frmResourceAssignment::M_Load_Resources() {
    // The second argument picks the half: true for what the user has, false for what he could be
    // given. Both halves are replaced together, so an item is not left over from the previous
    // user.
    m_colAssignedResources = gobjSystemManager->UserResources_Get(m_lngUserID, true, false);
    m_colNotAssignedResources = gobjSystemManager->UserResources_Get(m_lngUserID, false, false);
}

void frmResourceAssignment::M_Load_Assigned_ResourceGroups() {
    m_colAssignedGroups = gobjSystemManager->UserResourceGroups_Get(m_lngUserID, true, false);
    m_colNotAssignedGroups = gobjSystemManager->UserResourceGroups_Get(m_lngUserID, false, true);
}

QString frmResourceAssignment::Icon() const {
    return chkResourceGroup_->Value() == ui::vbChecked ? QStringLiteral("Group") : QStringLiteral("HumanResource");
}

namespace {

// Row keys are made from the item keys by Make_List_Key, and Move_Item turns them back with
// List_Key_To_ID, so the two must stay a pair. The guard spans the clearing and refilling of the
// rows.
void Populate(ui::ListView& list, const colItems& items, const QString& icon) {
    ui::ListItems& rows = list.ListItems();
    ui::Update_Guard guard(rows);
    rows.Clear();
    for (const auto& item : items)
        rows.Add(0, Q(modGeneral::Make_List_Key(vb::Text(item->Key))), Q(item->Value), icon);
}

}  // namespace

void frmResourceAssignment::M_Populate_Assigned_Listview() {
    Client_Trap("..M_Populate_Assigned_Listview", [&] {
        const bool groups = chkResourceGroup_->Value() == ui::vbChecked;
        Populate(*lvwAssigned_, groups ? *m_colAssignedGroups : *m_colAssignedResources, Icon());
    });
}

void frmResourceAssignment::M_Populate_UnAssigned_Listview() {
    Client_Trap("..M_Populate_UnAssigned_Listview", [&] {
        const bool groups = chkResourceGroup_->Value() == ui::vbChecked;
        Populate(*lvwNotAssigned_, groups ? *m_colNotAssignedGroups : *m_colNotAssignedResources, Icon());
    });
}

// Also called directly by cmdSearch_Click to show a newly loaded user. It redraws from the
// collections and loads nothing, so unsaved moves survive a switch: a resource assigned before
// ticking the box is still assigned after unticking it.
void frmResourceAssignment::chkResourceGroup_Click() {
    Client_Trap("..chkResourceGroup_Click", [&] {
        const bool groups = chkResourceGroup_->Value() == ui::vbChecked;
        lblAssignedResources_->setText(groups ? QStringLiteral("A&ssigned Groups") : QStringLiteral("A&ssigned Resources"));
        lblAvailableResources_->setText(groups ? QStringLiteral("A&vailable Groups")
                                               : QStringLiteral("A&vailable Resources"));
        M_Populate_Assigned_Listview();
        M_Populate_UnAssigned_Listview();
    });
}

void frmResourceAssignment::cmdSearch_Click() {
    Client_Trap("..cmdSearch_Click", [&] {
        // Must come first: a save here still needs the old m_lngUserID and the old user's
        // collections.
        if (!m_Check_Save_Changes()) return;
        const std::shared_ptr<clsUser> user = finders_.Find_User(true);
        if (!user) return;
        // Set before the loads below, which read the user from this member.
        m_lngUserID = user->UserID;
        txtUser_->Text(Q(user->UserName));
        // A failed load ends the click here, before the lists are redrawn or the move buttons
        // enabled.
        if (!Client_Trap("..M_Load_Resources", [&] { M_Load_Resources(); })) return;
        if (!Client_Trap("..M_Load_Assigned_ResourceGroups", [&] { M_Load_Assigned_ResourceGroups(); })) return;
        chkResourceGroup_Click();
        // Enabling this set in read-only mode would bring the move buttons back.
        if (!read_only_) M_Set_Controls_Enabled(true);
        // With no row selected, the single-move buttons do nothing until the user picks one.
        lvwAssigned_->SelectedItem(nullptr);
        lvwNotAssigned_->SelectedItem(nullptr);
    });
}

// ---- moves ----------------------------------------------------------------------------------

std::shared_ptr<colItems>& frmResourceAssignment::Source(Direction direction) {
    // Returns the member pointer by reference, so that Move_All can replace the collection itself.
    // With the box ticked, Assign gives m_colNotAssignedGroups and DeAssign gives
    // m_colAssignedGroups.
    const bool groups = chkResourceGroup_->Value() == ui::vbChecked;
    if (direction == Direction::Assign) return groups ? m_colNotAssignedGroups : m_colNotAssignedResources;
    return groups ? m_colAssignedGroups : m_colAssignedResources;
}

// The target of a move is the source of the opposite move, so the choice of collection is made
// only in Source.
std::shared_ptr<colItems>& frmResourceAssignment::Target(Direction direction) {
    return Source(direction == Direction::Assign ? Direction::DeAssign : Direction::Assign);
}

// Move_Item uses the event collection without a check, so this must run before it. Later moves add
// to the same collection until a save or a discard resets it.
void frmResourceAssignment::Start_Events() {
    if (!m_colAuditTrailEvents) m_colAuditTrailEvents = std::make_shared<colAuditTrailEvents>();
}

// Copies the item into the target collection and list and records the event, but does not take it
// out of the source. The callers do that afterwards, which lets Move_All walk the source rows by
// index without their shifting.
void frmResourceAssignment::Move_Item(const QString& list_key, Direction direction) {
    const std::string key = modGeneral::List_Key_To_ID(list_key.toStdString());
    const std::shared_ptr<clsItem> item = Source(direction)->Item(key);
    Target(direction)->Add(item->Key, item->Value, item->Active, vb::Variant(std::string()), key);
    ui::ListView& target = direction == Direction::Assign ? *lvwAssigned_ : *lvwNotAssigned_;
    target.ListItems().Add(0, list_key, Q(item->Value), Icon());
    const bool assign = direction == Direction::Assign;
    // The event holds the old state, then the new one: assigning writes "Not Assigned" and
    // "Assigned", and the reverse move swaps them. Moving an item over and back therefore leaves
    // two events, not none.
    m_colAuditTrailEvents->Add(kAction_Amended, "User: " + txtUser_->Text().toStdString(), vb::Now(),
                               session_.UserId(), vb::Text(item->Value), assign ? "Not Assigned" : "Assigned",
                               assign ? "Assigned" : "Not Assigned");
}

void frmResourceAssignment::Move_One(const char* procedure, Direction direction) {
    Client_Trap(procedure, [&] {
        ui::ListView& source = direction == Direction::Assign ? *lvwNotAssigned_ : *lvwAssigned_;
        ui::ListItem* selected = source.SelectedItem();
        // Leaves before DataChanged, so a click with nothing selected does not enable Apply.
        if (!selected) return;
        DataChanged(true);
        Start_Events();
        // Taken as a copy because the key is still needed while its row is being removed.
        const QString list_key = selected->Key();
        Move_Item(list_key, direction);
        // Only after Move_Item, which looks the item up in this same collection.
        Source(direction)->Remove(modGeneral::List_Key_To_ID(list_key.toStdString()));
        source.ListItems().Remove(list_key);
        source.SelectedItem(nullptr);
    });
}

void frmResourceAssignment::Move_All(const char* procedure, Direction direction) {
    Client_Trap(procedure, [&] {
        DataChanged(true);
        Start_Events();
        ui::ListView& source = direction == Direction::Assign ? *lvwNotAssigned_ : *lvwAssigned_;
        ui::ListView& target = direction == Direction::Assign ? *lvwAssigned_ : *lvwNotAssigned_;
        {
            ui::Update_Guard guard(target.ListItems());
            // Rows count from 1 and the source stays untouched during the loop. With three
            // available items, i runs from 1 to 3, giving three additions to the target and three
            // events.
            const ui::ListItems& rows = source.ListItems();
            for (int i = 1; i <= rows.Count(); ++i) Move_Item(rows.Item(i).Key(), direction);
        }
        // Every item of the list was the whole collection: both are empty now.
        Source(direction) = std::make_shared<colItems>();
        source.ListItems().Clear();
        source.SelectedItem(nullptr);
        // After assigning all, the first assigned row is selected if there is one; after the
        // reverse move nothing is selected.
        target.SelectedItem(direction == Direction::Assign && target.ListItems().Count() > 0
                                ? &target.ListItems().Item(1)
                                : nullptr);
    });
}

// ---- saving and closing ---------------------------------------------------------------------------

bool frmResourceAssignment::Save_Details() {
    // Declared outside the trap and handed to it as well, so that it outlives the lambda whose
    // failure it has to cover.
    Client_Transaction transaction;
    const bool saved = Client_Trap(
        "..Save_Details",
        [&] {
            ui::Hourglass hourglass;
            // Both kinds are written each time, because moves may have been made in the view that
            // is now hidden.
            gobjSystemManager->UserResources_Save(m_lngUserID, m_colAssignedResources);
            gobjSystemManager->UserResourceGroups_Save(m_lngUserID, m_colAssignedGroups);
            // A false result is turned into an error so that the commit below is skipped. With no
            // events collected the audit call is left out and the save goes on.
            if (m_colAuditTrailEvents && !gobjSystemManager->Save_Audit_Trail(kForm_Name, m_colAuditTrailEvents))
                vb::Raise(vb::vbErrApplication, kForm_Name, "The audit trail could not be saved.");
            transaction.Commit();
        },
        &transaction);
    // On failure the events and data_changed_ are kept, so a second try writes the same moves with
    // their audit trail.
    if (!saved) return false;
    // Dropped once committed; otherwise the next save would write the same events again.
    m_colAuditTrailEvents.reset();
    cmdApply_->setEnabled(false);
    DataChanged(false);
    return true;
}

// The first callback saves, the second discards. A false result makes cmdSearch_Click keep the
// current user and Form_QueryUnload keep the window open.
bool frmResourceAssignment::m_Check_Save_Changes() {
    return resources::Check_Save_Changes(data_changed_, [this] { return Save_Details(); }, [this] {
        // The changes are given up, and the events that recorded them.
        m_colAuditTrailEvents.reset();
        DataChanged(false);
    });
}

void frmResourceAssignment::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap("..Form_Unload", [&] {
        if (!m_Check_Save_Changes()) Cancel = 1;
    });
}

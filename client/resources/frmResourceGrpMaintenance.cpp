// The resource group window: find, create, edit and save one group, with
// the audit capture at New, search, save and close.  A new group whose name
// another group has (trimmed, without regard to case) is refused here; an
// existing group renamed so is refused by the services at the save.
#include "frmResourceGrpMaintenance.h"

#include <string>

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
#include "services/masterdata/clsResourceGroup.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

using resources::Loading_Scope;
using resources::Q;

namespace {

// The same text serves as the object name and as the form name in the permission query of
// Form_Load, so a change here changes what the permission is looked up under.
constexpr const char* kForm_Name = "frmResourceGrpMaintenance";

std::string Title() { return ui::App::Title().toStdString(); }

}  // namespace

// Builds the controls first and connects the signals last, so that nothing raised while building
// reaches a handler. The search starts out as the session's own search window and can be replaced
// through Finders.
frmResourceGrpMaintenance::frmResourceGrpMaintenance(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session), finders_(Resource_Finders::Search_Window(session)) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Resource Group Maintenance"));

    tabResGrp_ = new ui::SSTab(this);
    tabResGrp_->setObjectName(QStringLiteral("tabResGrp"));
    tabResGrp_->Add_Tab(QStringLiteral("General"));
    QWidget& page = tabResGrp_->Page(0);
    lblName_ = new QLabel(QStringLiteral("&Group:"), &page);
    txtName_ = new ui::TextBox(&page);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->MaxLength(20);
    lblName_->setBuddy(txtName_);
    cmdSearchGroup_ = new QPushButton(QStringLiteral("..."), &page);
    cmdSearchGroup_->setObjectName(QStringLiteral("cmdSearchGroup"));
    cmdSearchGroup_->setToolTip(QStringLiteral("Group Search"));
    lblDescription_ = new QLabel(QStringLiteral("&Description:"), &page);
    txtDescription_ = new ui::TextBox(&page);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->MaxLength(80);
    lblDescription_->setBuddy(txtDescription_);
    chkActive_ = new ui::CheckBox(QStringLiteral("A&ctive:"), &page);
    chkActive_->setObjectName(QStringLiteral("chkActive"));
    chkActive_->setLayoutDirection(Qt::RightToLeft);
    auto* grid = new QGridLayout(&page);
    grid->addWidget(lblName_, 0, 0);
    grid->addWidget(txtName_, 0, 1);
    grid->addWidget(cmdSearchGroup_, 0, 2);
    grid->addWidget(lblDescription_, 1, 0);
    grid->addWidget(txtDescription_, 1, 1, 1, 2);
    grid->addWidget(chkActive_, 2, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);

    cmdNewGroup_ = new QPushButton(QStringLiteral("&New"), this);
    cmdNewGroup_->setObjectName(QStringLiteral("cmdNewGroup"));
    cmdApply_ = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdClose_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    // Qt makes the push buttons of a dialog auto-default. With that turned off, Enter goes to the
    // button given setDefault, which is the search button until the first search has run.
    for (QPushButton* button : {cmdSearchGroup_, cmdNewGroup_, cmdApply_, cmdOK_, cmdClose_}) button->setAutoDefault(false);
    Cancel_Button(cmdClose_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNewGroup_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdClose_);
    buttons->addWidget(cmdApply_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabResGrp_, 1);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(3000));

    // Each edit goes straight into the held group, so a save needs no separate step to collect the
    // fields. The two early exits keep out text that the window itself is loading and changes made
    // while no group is held.
    connect(txtName_, &ui::TextBox::Change, this, [this] {
        if (m_blnLoading || !m_objResourceGroup) return;
        m_objResourceGroup->GroupName = txtName_->Text().toStdString();
        DataChanged(true);
    });
    connect(txtDescription_, &ui::TextBox::Change, this, [this] {
        if (m_blnLoading || !m_objResourceGroup) return;
        m_objResourceGroup->Description = txtDescription_->Text().toStdString();
        DataChanged(true);
    });
    connect(chkActive_, &ui::CheckBox::Click, this, [this] {
        if (m_blnLoading || !m_objResourceGroup) return;
        // The box's value is stored as a small number, while New stores the text "1". Showing the
        // group reads the field through Whole_Number, so both forms come back as checked.
        m_objResourceGroup->Active = vb::Variant(static_cast<std::int16_t>(chkActive_->Value()));
        DataChanged(true);
    });
    for (ui::TextBox* box : {txtName_, txtDescription_})
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });
    connect(cmdSearchGroup_, &QPushButton::clicked, this, &frmResourceGrpMaintenance::cmdSearchGroup_Click);
    connect(cmdNewGroup_, &QPushButton::clicked, this, &frmResourceGrpMaintenance::cmdNewGroup_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmResourceGrpMaintenance::cmdApply_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmResourceGrpMaintenance::cmdOK_Click);
    // Cancel does not discard edits by itself; the question about unsaved changes is asked in
    // Form_QueryUnload.
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmResourceGrpMaintenance::~frmResourceGrpMaintenance() = default;

long frmResourceGrpMaintenance::User_Id() const { return session_.UserId(); }

// The Apply button follows the flag, so the two must be set together here. During loading the call
// does nothing, whichever value is passed, so a caller has to wait until its loading scope has
// ended.
void frmResourceGrpMaintenance::DataChanged(bool value) {
    if (m_blnLoading) return;
    data_changed_ = value;
    cmdApply_->setEnabled(value);
}

// Only switching on has an effect on the controls: passing false clears the flag but gives back
// neither the caption nor the fields.
void frmResourceGrpMaintenance::ReadOnlyMode(bool value) {
    read_only_ = value;
    if (!value) return;
    Caption(resources::Read_Only_Caption(Caption(), true));
    modGeneral::Set_Form_Read_Only(tabResGrp_->Page(0), *this, false, false);
    chkActive_->setEnabled(false);
    cmdNewGroup_->setEnabled(false);
    // These lines must follow Set_Form_Read_Only, because they open again what a reader still
    // needs: searching for a group, leaving the window and the tab itself.
    for (QPushButton* button : {cmdOK_, cmdClose_, cmdSearchGroup_}) button->setEnabled(true);
    tabResGrp_->setEnabled(true);
    tabResGrp_->TabEnabled(0, true);
}

// The background and the enabled state change together, so that a closed field also looks closed.
void frmResourceGrpMaintenance::m_Enable_Fields(bool enabled) {
    for (ui::TextBox* box : {txtName_, txtDescription_}) {
        resources::Set_Background(*box, enabled);
        box->setEnabled(enabled);
    }
    chkActive_->setEnabled(enabled);
}

// No group is held yet, so the fields open disabled and wait for a search or New. An answer of 1
// from the permission query means read-only; with another answer the fields are merely closed
// until a group is shown.
void frmResourceGrpMaintenance::Form_Load() {
    Client_Trap("..frmResourceGrpMaintenance..Form_Load", [&] {
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        Loading_Scope loading(m_blnLoading);
        cmdOK_->setEnabled(true);
        cmdApply_->setEnabled(false);
        if (gobjSystemManager->User_Has_Form_Permisison(User_Id(), kForm_Name) == 1)
            ReadOnlyMode(true);
        else
            m_Enable_Fields(false);
    });
}

// Works on the first activation only. Without the flag, coming back from another window would pull
// the focus out of the field being edited and make the search the default button again.
void frmResourceGrpMaintenance::Form_Activate() {
    if (m_blnActivated) return;
    m_blnActivated = true;
    cmdSearchGroup_->setDefault(true);
    cmdSearchGroup_->setFocus();
}

// Copies the held group into the fields; a group must be held before the call. Both the search and
// New show their record through here.
void frmResourceGrpMaintenance::m_Load_Resource_Group_Details() {
    const bool shown = Client_Trap("..FrmResourceGrpMaintenance..m_Load_Resource_Group_Details", [&] {
        Loading_Scope loading(m_blnLoading);
        // In read-only mode the fields stay closed, although they still receive the group's
        // values.
        if (!read_only_) m_Enable_Fields(true);
        txtName_->Text(Q(m_objResourceGroup->GroupName));
        txtDescription_->Text(Q(m_objResourceGroup->Description));
        chkActive_->Value(General::Whole_Number(m_objResourceGroup->Active) == 1 ? ui::vbChecked : ui::vbUnchecked);
    });
    // This stands outside the trapped block because the loading scope must have ended, otherwise
    // DataChanged would return at once and the flag of the earlier record would stay. After an
    // error the flag is left as it was.
    if (shown) DataChanged(false);
}

// Starts the audit's view of the group under its present name, so after a renaming save the next
// snapshot carries the new name. A group must be held.
void frmResourceGrpMaintenance::Snapshot() {
    Audit::Audit_View_Record(*this, User_Id(), "Reasource Group:" + vb::Text(m_objResourceGroup->GroupName));
}

void frmResourceGrpMaintenance::cmdSearchGroup_Click() {
    Client_Trap(".cmdSearchGroup_Click", [&] {
        // Unsaved edits are settled before anything else, since a found group replaces the object
        // that holds them.
        if (!m_Check_Save_Changes()) return;
        Audit::Audit_Save_Record(*this, User_Id(), true);
        // An empty result leaves the held group and the fields as they were. The audit record of
        // the old group is stored before this, while that group is still the one shown.
        if (std::shared_ptr<clsResourceGroup> found = finders_.Find_Resource_Group()) {
            m_objResourceGroup = std::move(found);
            m_Load_Resource_Group_Details();
            Snapshot();
        }
        // After the first search Enter should no longer open the search window while the user is
        // typing in the fields.
        cmdSearchGroup_->setDefault(false);
    });
}

void frmResourceGrpMaintenance::cmdNewGroup_Click() {
    Client_Trap(".cmdNewGroup_Click", [&] {
        if (!m_Check_Save_Changes()) return;
        m_objResourceGroup = std::make_shared<clsResourceGroup>();
        // Set before the group is shown, so that the Active box of a new group appears checked.
        m_objResourceGroup->Active = "1";
        // Search and New stay closed until Save_Details succeeds and opens them again, so an
        // unsaved new group cannot be replaced by another through these buttons.
        cmdSearchGroup_->setEnabled(false);
        cmdNewGroup_->setEnabled(false);
        cmdApply_->setEnabled(true);
        m_Load_Resource_Group_Details();
        Audit::Audit_New_Record(*this, User_Id(), "New Resource Group");
        // Works only after the group has been shown, because that step enables the name box and Qt
        // gives no focus to a disabled widget.
        txtName_->setFocus();
    });
}

// The result starts as false and becomes true only at the end of the trapped block, so a refusal
// and an error on the way both stop the save.
bool frmResourceGrpMaintenance::Validate_Details() {
    bool valid = false;
    Client_Trap(".Validate_Details", [&] {
        auto refuse = [&](const char* message) {
            vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, Title());
            txtName_->setFocus();
        };
        const std::string name = txtName_->Text().toStdString();
        // Blanks alone do not count as a name: three spaces trim to an empty text and are refused
        // before the service is asked.
        if (vb::Trim(name).empty()) return refuse("Please type in a name for this resource group.");
        // A group id of 0 marks a group not yet stored. For a group with id 7 the first condition
        // is false, so the uniqueness query is not made at all.
        if (General::Whole_Number(m_objResourceGroup->GroupID) == 0 &&
            !gobjSystemManager->Is_ResourceGroup_Unique(name))
            return refuse("This resource group already exists.  Please type in a unique resource group name.");
        valid = true;
    });
    return valid;
}

bool frmResourceGrpMaintenance::Save_Details() {
    bool saved = false;
    Client_Trap("..Save_Details", [&] {
        // The order matters, because Validate_Details reads the held group and must not run
        // without one.
        if (!m_objResourceGroup || !Validate_Details()) return;
        std::string message;
        bool ok = false;
        {
            // The inner block ends the hourglass before a refusal is shown, so the message box
            // does not appear under a waiting pointer.
            ui::Hourglass hourglass;
            ok = gobjSystemManager->ResourceGroup_Save(m_objResourceGroup, message);
        }
        // The services give their reason in the message text. The edits and the changed flag are
        // kept, so the user can correct the name and save again.
        if (!ok) {
            vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, Title());
            txtName_->setFocus();
            return;
        }
        // The pending audit record is settled against the saved state first; only then does
        // Snapshot start a new one. The other way round, the comparison would begin from the state
        // just saved and the edits would be lost to the audit.
        Audit::Audit_Save_Record(*this, User_Id(), false);
        Snapshot();
        cmdSearchGroup_->setEnabled(true);
        // A read-only user does not get New back after a save.
        cmdNewGroup_->setEnabled(!read_only_);
        cmdApply_->setEnabled(false);
        DataChanged(false);
        saved = true;
    });
    return saved;
}

// Hands the shared routine the changed flag, a way to save and a way to drop the flag. A false
// result tells the caller to stop: the search, New or the close then does not go on.
bool frmResourceGrpMaintenance::m_Check_Save_Changes() {
    return resources::Check_Save_Changes(
        data_changed_, [this] { return Save_Details(); }, [this] { DataChanged(false); });
}

void frmResourceGrpMaintenance::cmdApply_Click() {
    // The result is not needed here: the window stays open either way, and a refusal has already
    // been shown.
    Client_Trap("..Cmd_Apply_Click", [&] { Save_Details(); });
}

void frmResourceGrpMaintenance::cmdOK_Click() {
    Client_Trap("..FrmResourceGroupMaintenance..cmdOK_Click", [&] {
        // With nothing changed, OK just closes. Pressing New and then OK without typing therefore
        // stores no group, as showing the blank group cleared the flag. After a failed save the
        // window stays open.
        if (data_changed_ && !Save_Details()) return;
        Unload();
    });
}

// The pending snapshot is stored, without comparing, only when the window
// really closes; a cancelled close keeps it for the edits to come.
void frmResourceGrpMaintenance::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap(".Form_Unload", [&] {
        if (!m_Check_Save_Changes()) {
            // A nonzero Cancel keeps the window open.
            Cancel = 1;
            return;
        }
        Audit::Audit_Save_Record(*this, User_Id(), true);
    });
}

// The audit options window.  A form node switches the form and all of its
// options together; an option node switches one option and pulls the form's
// own switch along (on with the first option, off with the last).  "X"
// marks an option the form does not have: it gets no node and never changes.
#include "frmAuditMaint.h"

#include <algorithm>

#include <QGroupBox>
#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "modGeneral.h"
#include "services/core/clsFormAudit.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUserPermission.h"
#include "services/core/colAuditForms.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

namespace {

// Shows the audit switches as a two-level tree of check boxes and keeps each edit in forms_, the
// list fetched from gobjSystemManager, until the list is saved as a whole. Form_Load settles
// read-only mode first, then the list is fetched and the nodes are built from it. A root node's
// key is the form's name and a child's key is an option prefix plus that name, which is how a
// clicked node finds its object again. A click also sets changes_pending_, which drives the status
// text, the Apply button and the question on closing. OK, Apply and that question all save through
// m_Apply_Changes.
constexpr const char* kForm_Name = "frmAuditMaint";

// The option nodes, in the order they are added under a form.
struct Option {
    const char* prefix;
    const char* text;
    std::string clsFormAudit::*flag;
};
// Both the building of child nodes and the handling of their clicks read this table, so a new row
// gives an option its node and its switch together. AuditViewRecord has no row and so no node;
// only the form's own switch changes it.
const Option kOptions[] = {
    {"AM_", "Audit Record Amendment", &clsFormAudit::AuditAmendRecord},
    {"DE_", "Audit Record Deletion", &clsFormAudit::AuditDeleteRecord},
    {"NW_", "Audit Record Creation", &clsFormAudit::AuditNewRecord},
};

// Looks at the prefix alone, so "DE_frmAuditTrail" gives the deletion row; a key with no known
// prefix gives null. Ask only for child nodes, since a root key is a bare form name.
const Option* Option_Of(const QString& key) {
    for (const Option& option : kOptions)
        if (key.startsWith(QLatin1String(option.prefix))) return &option;
    return nullptr;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Layout, in twips.  The numbers are for the outer window, its border and
// caption included; the form's own size is the inner area.
constexpr int kBorder_Width = 120;
constexpr int kBorder_Height = 405;
constexpr int kMargin = 120;
constexpr int kFrameCaption = 270;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

using ui::Place;

}  // namespace

// Builds and connects the controls only. The permission check, the data and the positions wait for
// Form_Load, which needs user_id_ stored here.
frmAuditMaint::frmAuditMaint(long user_id, QWidget* parent) : ui::Form(parent), user_id_(user_id) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Audit Maintenance"));

    fraEvents_ = new QGroupBox(QStringLiteral("Details"), this);
    fraEvents_->setObjectName(QStringLiteral("fraEvents"));
    treAuditControl_ = new ui::TreeView(fraEvents_);
    treAuditControl_->setObjectName(QStringLiteral("treAuditControl"));
    treAuditControl_->setHeaderHidden(true);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdApply_ = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    cmdApply_->setEnabled(false);
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    Cancel_Button(cmdCancel_);

    stbAudit_ = new ui::StatusBar(this);
    stbAudit_->setObjectName(QStringLiteral("stbAudit"));
    stbAudit_->setSizeGripEnabled(false);
    stbAudit_->Add_Panel();

    resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(5000));

    connect(treAuditControl_, &ui::TreeView::NodeCheck, this, &frmAuditMaint::treAuditControl_NodeCheck);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAuditMaint::cmdOK_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] { m_Apply_Changes(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmAuditMaint::~frmAuditMaint() = default;

// The flag, the status text and the Apply button change together here; setting changes_pending_
// directly would let them drift apart.
void frmAuditMaint::ChangesPending(bool pending) {
    changes_pending_ = pending;
    stbAudit_->Panel_Text(1, pending ? QStringLiteral("Changes pending.") : QStringLiteral("All changes saved."));
    cmdApply_->setEnabled(pending);
}

// ---- load ---------------------------------------------------------------------------------

void frmAuditMaint::Form_Load() {
    // The limits are outer sizes, so the border comes off first: 4755 - 120 = 4635 twips wide and
    // 2265 - 405 = 1860 high.
    setMinimumSize(ui::Twips_To_Pixels(kMinWidth - kBorder_Width), ui::Twips_To_Pixels(kMinHeight - kBorder_Height));
    Client_Trap(".frmAuditMaint.Form_Load", [&] {
        // Only fplReadOnly locks the window. OK stays enabled as the way out: with the tree
        // disabled nothing becomes pending, so it just unloads.
        if (gobjSystemManager->User_Has_Form_Permisison(user_id_, kForm_Name) == fplReadOnly) {
            read_only_ = true;
            treAuditControl_->setEnabled(false);
            cmdApply_->setEnabled(false);
            cmdCancel_->setEnabled(false);
            Caption(Caption() + QStringLiteral(" (Read Only)"));
        }
    });
    modGeneral::Set_Tree_State_Images(*treAuditControl_);
    m_Load_Data();
    // The constructor gives the controls no positions, so they are laid out here once before the
    // saved position is restored.
    Form_Resize();
    Client_Trap(".frmAuditMaint.Form_Load", [&] { modGeneral::Restore_Form_Position(*this); });
}

void frmAuditMaint::m_Load_Data() {
    Client_Trap(".frmAuditMaint.m_Load_Data", [&] {
        // The fetch has to come first because the rebuild reads forms_. If it throws, the rebuild
        // is skipped and the old list and tree stay.
        forms_ = gobjSystemManager->Get_All_Audit_Forms();
        m_Refresh_From_Object();
    });
}

// Rebuilds the tree from forms_ without asking the service again, so edits already made in the
// objects show in the new nodes. With no list the tree is left empty.
void frmAuditMaint::m_Refresh_From_Object() {
    ui::Screen::MousePointer(ui::vbHourglass);
    Client_Trap(".frmAuditMaint.m_Refresh_From_Object", [&] {
        ui::Nodes& nodes = treAuditControl_->Nodes();
        nodes.Clear();
        if (forms_) {
            for (const auto& form : *forms_) {
                // The root must exist before m_Set_Form_Auditing_State runs, because the option
                // nodes are hung under its key.
                ui::Node& node = nodes.Add({}, ui::tvwLast, Q(form->Name), Q(form->Description));
                node.Checked(form->AuditEnabled == "Y");
                m_Set_Form_Auditing_State(form->Name);
            }
        }
        // Nodes count from 1, and an empty tree has no first node to select.
        if (nodes.Count() > 0) nodes.SelectedItem(&nodes.Item(1));
        stbAudit_->Panel_Text(1, QStringLiteral("All audit options loaded."));
    });
    // Placed after the trap, so the pointer is restored also when the rebuild failed.
    ui::Screen::MousePointer(ui::vbDefault);
}

// With amendment "Y", deletion "X" and creation "N", the form gets two children: a checked "AM_"
// node and an unchecked "NW_" node.
void frmAuditMaint::m_Set_Form_Auditing_State(const std::string& form_name) {
    const std::shared_ptr<clsFormAudit> form = Form_Of(Q(form_name));
    if (!form) return;
    ui::Nodes& nodes = treAuditControl_->Nodes();
    for (const Option& option : kOptions) {
        const std::string& flag = (*form).*option.flag;
        if (flag == "X") continue;
        const QString key = QLatin1String(option.prefix) + Q(form->Name);
        ui::Node& child = nodes.Add(Q(form->Name), ui::tvwChild, key, QString::fromLatin1(option.text));
        child.Checked(flag == "Y");
    }
}

// Compares names exactly, case included, and returns the object held in forms_ itself, so the
// caller's edits are what gets saved. Null means no list or no such form.
std::shared_ptr<clsFormAudit> frmAuditMaint::Form_Of(const QString& name) const {
    if (!forms_) return nullptr;
    const std::string wanted = name.toStdString();
    for (const auto& form : *forms_)
        if (form->Name == wanted) return form;
    return nullptr;
}

// ---- the switches -------------------------------------------------------------------------

void frmAuditMaint::treAuditControl_NodeCheck(ui::Node& node) {
    // A root node is a form, whatever its name; a form named without the
    // usual "frm" prefix must be switchable too.
    ui::Node& form_node = node.Parent() ? *node.Parent() : node;
    const std::shared_ptr<clsFormAudit> form = Form_Of(form_node.Key());
    const Option* option = node.Parent() ? Option_Of(node.Key()) : nullptr;
    // Leaves before anything is marked, so a node that matches no form or option does not make
    // changes pending.
    if (!form || (node.Parent() && !option)) return;

    ChangesPending(true);
    // Old and new values are not compared: switching an option on and off again still counts as a
    // change.
    form->Changed = true;
    const std::string flag = node.Checked() ? "Y" : "N";

    if (!node.Parent()) {
        form->AuditEnabled = flag;
        // The view flag follows the form although it has no node. Switching on a form with
        // creation "N", view "X", deletion "N" and amendment "N" gives "Y", "X", "Y", "Y".
        for (std::string* each : {&form->AuditNewRecord, &form->AuditViewRecord, &form->AuditDeleteRecord,
                                  &form->AuditAmendRecord})
            if (*each != "X") *each = flag;
        for (ui::Node* child : node.Child_Nodes()) child->Checked(node.Checked());
        return;
    }

    (*form).*option->flag = flag;
    // One option is enough to audit the form; its other options keep their own state.
    if (node.Checked()) {
        form_node.Checked(true);
        form->AuditEnabled = "Y";
        return;
    }
    // Counts the check boxes, not the flags, so the view flag cannot hold the form on. If deletion
    // was the only box checked, clearing it finds none left and sets the form to "N".
    bool any = false;
    for (const ui::Node* child : form_node.Child_Nodes()) any = any || child->Checked();
    if (!any) {
        form_node.Checked(false);
        form->AuditEnabled = "N";
    }
}

bool frmAuditMaint::m_Apply_Changes() {
    ui::Screen::MousePointer(ui::vbHourglass);
    const bool saved = Client_Trap(".frmAuditMaint.m_Apply_Changes", [&] {
        if (forms_) {
            // The marks are cleared only once the save has returned. If it throws, each Changed
            // flag and the pending state stay, so the user can try again.
            gobjSystemManager->Save_Audit_Control(forms_);
            for (const auto& form : *forms_) form->Changed = false;
        }
        ChangesPending(false);
    });
    ui::Screen::MousePointer(ui::vbDefault);
    return saved;
}

// ---- closing ------------------------------------------------------------------------------

void frmAuditMaint::cmdOK_Click() {
    // A save that failed keeps the window open with its changes, rather
    // than closing on them (the close would only ask to save them again).
    if (changes_pending_ && !m_Apply_Changes()) return;
    // Nothing is pending at this point, so Form_QueryUnload lets the window go without a question.
    Unload();
}

// Setting Cancel to 1 keeps the window open. Yes closes only if the save succeeds, No closes
// without saving, and any other answer returns to the window.
void frmAuditMaint::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (!changes_pending_) return;
    switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbYes:
            if (!m_Apply_Changes()) Cancel = 1;
            break;
        case vb::vbNo: break;
        default: Cancel = 1; break;
    }
}

void frmAuditMaint::Form_Unload(int& /*Cancel*/) {
    Client_Trap(".frmAuditMaint.Form_Unload", [&] { modGeneral::Save_Form_Position(*this); });
}

// ---- layout -------------------------------------------------------------------------------

void frmAuditMaint::Form_Resize() {
    // The inner size is turned into the outer one and held at the minimum. An inner width of 6000
    // gives 6120, a frame of 5760, and Apply, Cancel and OK at 4650, 3360 and 2070; the step of
    // 1290 is a button plus a gap of 75.
    const int width = std::max(ScaleWidth() + kBorder_Width, kMinWidth);
    const int height = std::max(ScaleHeight() + kBorder_Height, kMinHeight);
    const int frame_width = width - 360;
    const int frame_height = height - 1230;
    Place(*fraEvents_, kMargin, kMargin, frame_width, frame_height);
    Place(*treAuditControl_, kMargin, kFrameCaption, frame_width - 240, frame_height - 390);
    const int top = height - 1065;
    const int apply = width - 1470;
    Place(*cmdApply_, apply, top, kButtonWidth, kButtonHeight);
    Place(*cmdCancel_, apply - 1290, top, kButtonWidth, kButtonHeight);
    Place(*cmdOK_, apply - 2 * 1290, top, kButtonWidth, kButtonHeight);
    const int bar = stbAudit_->sizeHint().height();
    // The bar's height is already in pixels, so the twips are converted before it is subtracted to
    // set the bar on the bottom edge.
    stbAudit_->setGeometry(0, ui::Twips_To_Pixels(height - kBorder_Height) - bar,
                           ui::Twips_To_Pixels(width - kBorder_Width), bar);
}

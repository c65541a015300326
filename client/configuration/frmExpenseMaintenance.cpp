// The expense categories window: layout, load, the tree and the node shown
// beside it, new groups and categories, the save and closing.  The field
// edits and their focus-leave checks are in frmExpenseMaintenance_Edit.cpp.
#include "frmExpenseMaintenance.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "Expense_Icons.h"
#include "frmNewExpCategory.h"
#include "frmNewExpenseCatGrp.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "ui/CheckBox.h"
#include "ui/Dialog_Buttons.h"
#include "ui/Frame.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"
#include "ui/Validation.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"

namespace {

// Each tree node carries one of these words in its tag. Select_Node and the click handler compare
// against them to tell a group from a category.
constexpr const char* kGroup_Node = "GROUPNODE";
constexpr const char* kCategory_Node = "CATEGORYNODE";

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog Qt would otherwise let a focused button become the default one that Enter
    // presses.
    button->setAutoDefault(false);
    return button;
}

ui::TextBox* Box(QWidget* parent, const char* name, int max_length) {
    auto* box = new ui::TextBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->MaxLength(max_length);
    return box;
}

// The buddy makes the caption's Alt key move the focus to the box, as a label cannot take it
// itself.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// Builds and wires the controls only. The groups are fetched and the tree is filled in Form_Load.
frmExpenseMaintenance::frmExpenseMaintenance(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmExpenseMaintenance"));
    Caption(QStringLiteral("Expense Category Maintenance"));
    imlList_.Add(QStringLiteral("Group"), Expense_Icons::Group());
    imlList_.Add(QStringLiteral("Category"), Expense_Icons::Category());

    treExpenses_ = new ui::TreeView(this);
    treExpenses_->setObjectName(QStringLiteral("treExpenses"));
    treExpenses_->Set_Images(&imlList_);
    treExpenses_->LineStyle(ui::tvwRootLines);
    treRefresh_ = new ui::TreeView(this);
    treRefresh_->setObjectName(QStringLiteral("treRefresh"));
    // This second tree is only a cover laid over the real one during a rebuild; without a focus
    // policy it cannot take the focus by click or Tab.
    treRefresh_->setFocusPolicy(Qt::NoFocus);
    treRefresh_->hide();

    fraGroup_ = new ui::Frame(QStringLiteral("Group Details"), this);
    fraGroup_->setObjectName(QStringLiteral("fraGroup"));
    txtGroupName_ = Box(fraGroup_, "txtGroupName", 50);
    auto* group_grid = new QGridLayout(fraGroup_);
    group_grid->addWidget(Label(fraGroup_, "Label1", QStringLiteral("&Name:"), txtGroupName_), 0, 0);
    group_grid->addWidget(txtGroupName_, 0, 1);
    group_grid->setRowStretch(1, 1);

    fraType_ = new ui::Frame(QStringLiteral("Expense Category Details"), this);
    fraType_->setObjectName(QStringLiteral("fraType"));
    txtTypeName_ = Box(fraType_, "txtTypeName", 50);
    txtNominalCode_ = Box(fraType_, "txtNominalCode", 0);
    // The box shows a code that is not typed in, so it is locked and drawn in the button colour.
    // The id behind the code is kept in the box's tag.
    txtNominalCode_->Locked(true);
    QPalette face = txtNominalCode_->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtNominalCode_->setPalette(face);
    cmdNCSearch_ = Button(fraType_, "cmdNCSearch", QStringLiteral("..."));
    cmdNCSearch_->setToolTip(QStringLiteral("Nominal Code Search"));
    // Six characters are just enough for "100.00", the highest tax rate the window accepts.
    txtUnitRate_ = Box(fraType_, "txtUnitRate", 6);
    txtTaxRate_ = Box(fraType_, "txtTaxRate", 6);
    for (ui::TextBox* rate : {txtUnitRate_, txtTaxRate_}) rate->setAlignment(Qt::AlignRight);
    chkIncludeTax_ = new ui::CheckBox(QStringLiteral("&Include Tax:"), fraType_);
    chkIncludeTax_->setObjectName(QStringLiteral("chkIncludeTax"));
    chkActive_ = new ui::CheckBox(QStringLiteral("Acti&ve:"), fraType_);
    chkActive_->setObjectName(QStringLiteral("chkActive"));
    for (ui::CheckBox* check : {chkIncludeTax_, chkActive_}) {
        check->setTristate(false);
        check->setLayoutDirection(Qt::RightToLeft);  // the caption before the box
    }
    auto* type_grid = new QGridLayout(fraType_);
    type_grid->addWidget(Label(fraType_, "lblName", QStringLiteral("&Name:"), txtTypeName_), 0, 0);
    type_grid->addWidget(txtTypeName_, 0, 1, 1, 2);
    type_grid->addWidget(Label(fraType_, "lblNominalCode", QStringLiteral("N&ominal Code:"), txtNominalCode_), 1, 0);
    type_grid->addWidget(txtNominalCode_, 1, 1);
    type_grid->addWidget(cmdNCSearch_, 1, 2);
    type_grid->addWidget(Label(fraType_, "lblUnitRate", QStringLiteral("&Unit Rate:"), txtUnitRate_), 2, 0);
    type_grid->addWidget(txtUnitRate_, 2, 1);
    type_grid->addWidget(Label(fraType_, "lblTaxRate", QStringLiteral("&Tax Rate %:"), txtTaxRate_), 3, 0);
    type_grid->addWidget(txtTaxRate_, 3, 1);
    type_grid->addWidget(chkIncludeTax_, 4, 0, 1, 2, Qt::AlignLeft | Qt::AlignAbsolute);
    type_grid->addWidget(chkActive_, 5, 0, 1, 2, Qt::AlignLeft | Qt::AlignAbsolute);
    type_grid->setRowStretch(6, 1);
    type_grid->setColumnStretch(1, 1);
    cmdNCSearch_->setMaximumWidth(ui::Twips_To_Pixels(400));

    cmdNewGroup_ = Button(this, "cmdNewGroup", QStringLiteral("New &Group"));
    cmdNew_ = Button(this, "cmdNew", QStringLiteral("New &Category"));
    // Populate_Tree enables this once the tree has nodes to work with.
    cmdNew_->setEnabled(false);
    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("&Apply"));
    cmdApply_->setEnabled(false);
    Cancel_Button(cmdCancel_);

    // Both frames share one place beside the tree; one shows at a time.
    auto* details = new QGridLayout;
    details->addWidget(fraGroup_, 0, 0);
    details->addWidget(fraType_, 0, 0);
    for (ui::Frame* frame : {fraGroup_, fraType_}) {
        // The same fixed size for both frames keeps the tree from changing width when one replaces
        // the other.
        frame->setFixedSize(ui::Twips_To_Pixels(4065), ui::Twips_To_Pixels(3825));
        frame->hide();
    }
    auto* trees = new QGridLayout;
    trees->addWidget(treExpenses_, 0, 0);
    // The cover shares the real tree's layout cell, so it has the same place and size when shown.
    trees->addWidget(treRefresh_, 0, 0);
    auto* top = new QHBoxLayout;
    top->setSpacing(ui::Twips_To_Pixels(60));
    top->addLayout(trees, 1);
    top->addLayout(details);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    QHBoxLayout* buttons = ui::Button_Row({cmdOK_, cmdCancel_, cmdApply_});
    buttons->insertWidget(0, cmdNewGroup_);
    buttons->insertWidget(1, cmdNew_);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(8400), ui::Twips_To_Pixels(5000));

    connect(treExpenses_, &ui::TreeView::NodeClick, this, [this](ui::Node& node) { treExpenses_NodeClick(&node); });
    // Moving through the tree with the keys shows each node as a click does.
    connect(&treExpenses_->Nodes(), &ui::Nodes::Selection_Changed, this, [this] {
        // Selections made while the tree lacks the focus or is being rebuilt are ignored here.
        // Code that selects a node therefore calls the click handler itself, as Select_Node does.
        if (treExpenses_->hasFocus() && !m_blnLoading) treExpenses_NodeClick(treExpenses_->SelectedItem());
    });

    connect(txtGroupName_, &ui::TextBox::KeyUp, this, [this](std::int16_t&, std::int16_t) {
        m_blnGroupNameEdited = true;
        DataChanged(true);
    });
    ui::On_Validate(*txtGroupName_, [this](bool& Cancel) { txtGroupName_Validate(Cancel); });
    connect(txtTypeName_, &ui::TextBox::KeyPress, this, [this](std::int16_t&) {
        m_blnCategoryNameEdited = true;
        DataChanged(true);
    });
    ui::On_Validate(*txtTypeName_, [this](bool& Cancel) { txtTypeName_Validate(Cancel); });
    // Pairing each box with a pointer to its member lets one set of handlers serve both rates; the
    // pair decides which field of the category Rate_KeyUp is given.
    for (auto [box, field] : {std::pair{txtTaxRate_, &clsExpenseCategory::TaxRate},
                              std::pair{txtUnitRate_, &clsExpenseCategory::UnitRate}}) {
        // The key is a reference, so what the filter returns replaces the typed key before the box
        // uses it. The filter is also given the text already in the box.
        connect(box, &ui::TextBox::KeyPress, this, [box](std::int16_t& key) {
            key = static_cast<std::int16_t>(modGeneral::Decimal_KeyPress(key, S(box->Text()), 0));
        });
        connect(box, &ui::TextBox::KeyUp, this,
                [this, box, field](std::int16_t&, std::int16_t) { Rate_KeyUp(*box, field); });
        ui::On_Validate(*box, [this, box](bool& Cancel) { Rate_Validate(*box, Cancel); });
    }
    // As with the rates, the member pointer says which flag of the category a box stands for.
    for (auto [check, field] : {std::pair{chkIncludeTax_, &clsExpenseCategory::IncludeTax},
                                std::pair{chkActive_, &clsExpenseCategory::Active}}) {
        // A key's KeyUp comes before the space bar ticks the box; the
        // release that follows reads the state after it.
        connect(check, &QAbstractButton::released, this, [this, check, field] { Check_Up(*check, field); });
        connect(check, &ui::CheckBox::KeyUp, this,
                [this, check, field](std::int16_t&, std::int16_t) { Check_Up(*check, field); });
    }
    connect(txtNominalCode_, &ui::TextBox::LostFocus, this, [this] { Nominal_Code_Update(); });
    for (ui::TextBox* box : {txtGroupName_, txtTypeName_, txtNominalCode_, txtTaxRate_, txtUnitRate_})
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });

    connect(cmdNCSearch_, &QPushButton::clicked, this, &frmExpenseMaintenance::cmdNCSearch_Click);
    connect(cmdNewGroup_, &QPushButton::clicked, this, &frmExpenseMaintenance::cmdNewGroup_Click);
    connect(cmdNew_, &QPushButton::clicked, this, &frmExpenseMaintenance::cmdNew_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        // The save runs only if the checks pass, so an edit in the box that still has the focus is
        // checked first.
        if (ValidateControls()) Save_Details();
    });
    connect(cmdOK_, &QPushButton::clicked, this, &frmExpenseMaintenance::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmExpenseMaintenance::~frmExpenseMaintenance() = default;

// Works in one direction: false only clears the flag and gives no control back. Each call with
// true adds to the caption again, so it should be made once. OK and Cancel stay enabled so that
// the window can be closed.
void frmExpenseMaintenance::ReadOnlyMode(bool value) {
    read_only_ = value;
    if (!value) return;
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    for (ui::Frame* frame : {fraGroup_, fraType_}) modGeneral::Set_Form_Read_Only(*frame, *this, false, false);
    for (QPushButton* button : {cmdNew_, cmdNewGroup_, cmdNCSearch_, cmdApply_}) button->setEnabled(false);
}

// Keeps the changed flag and the Apply button in step. Calls are ignored, with false as well as
// true, while loading or in read-only mode, so filling the window never counts as an edit.
void frmExpenseMaintenance::DataChanged(bool value) {
    if (m_blnLoading || read_only_) return;
    data_changed_ = value;
    cmdApply_->setEnabled(value);
}

void frmExpenseMaintenance::Form_Load() {
    Client_Trap(".frmExpenseMaintenance.Form_Load", [&] {
        ui::Hourglass hourglass;
        m_blnLoading = true;
        // The guard ends the loading state on every way out of the block, an exception included; a
        // flag left on would make DataChanged ignore all later edits.
        const auto loaded = qScopeGuard([this] { m_blnLoading = false; });
        modGeneral::Centre_Form(*this, session_.Main_Window());
        // A result of 1 means read only. It must be settled before Populate_Tree, which enables
        // New Category only when the window can be edited.
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), "frmExpenseMaintenance") == 1)
            ReadOnlyMode(true);
        // This collection is the working copy: new groups and categories go into it, the tree is
        // built from it, and Save_Details hands it to the service.
        groups_ = gobjSystemManager->ExpensesCatGroups_Get(false);
        Populate_Tree();
    });
}

// ---- the tree ---------------------------------------------------------------------------

std::string frmExpenseMaintenance::Item(const ui::Node& node, const char* key) const {
    // A node holds no pointer to its group or category, only text in its tag with the type and the
    // id; the key picks one of them.
    return m_objTags.Get_Text_Item(S(node.Tag()), key);
}

// Rebuilds the whole tree from groups_. Clearing destroys the old nodes and the selection, so
// callers must not keep a node across this call and have to select one again afterwards.
void frmExpenseMaintenance::Populate_Tree() {
    Client_Trap(".frmExpenseMaintenance.Populate_Tree", [&] {
        ui::Hourglass hourglass;
        // The cover hides the tree while it is rebuilt.
        treRefresh_->show();
        treRefresh_->raise();
        // Takes the cover off on every way out, the early return without groups included.
        const auto uncover = qScopeGuard([this] { treRefresh_->hide(); });
        ui::Nodes& nodes = treExpenses_->Nodes();
        // Holds back the selection handler during the rebuild. The former value is restored rather
        // than false, because Form_Load calls this while its own loading state must go on.
        const bool was_loading = std::exchange(m_blnLoading, true);
        const auto restore = qScopeGuard([this, was_loading] { m_blnLoading = was_loading; });
        nodes.Clear();
        if (!groups_) return;
        for (const auto& group : *groups_) {
            ui::Node& group_node = nodes.Add(QString(), ui::tvwLast, QString(), Q(group->GroupName), "Group");
            // The inner call starts an empty tag with the id and the outer one adds the node type.
            // Category nodes are tagged the same way under their own id key.
            group_node.Tag(Q(m_objTags.Update_Text_Item(m_objTags.Update_Text_Item("", "GROUPID[", group->GroupID),
                                                        "NODETYPE[", kGroup_Node)));
            // A group without a category collection still gets its node, only with no children.
            if (group->colCategories)
                for (const auto& category : *group->colCategories) {
                    ui::Node& node =
                        nodes.Add(group_node, ui::tvwChild, QString(), Q(category->CategoryName), "Category");
                    node.Tag(Q(m_objTags.Update_Text_Item(
                        m_objTags.Update_Text_Item("", "CATEGORYID[", category->CategoryID), "NODETYPE[",
                        kCategory_Node)));
                }
            group_node.Expanded(true);
        }
        // The count takes in groups and categories alike: a new group comes with one category, so
        // it makes two nodes and is enough to enable the button.
        if (!read_only_ && nodes.Count() > 1) cmdNew_->setEnabled(true);
    });
}

// Expects a group node, since only those carry a group id, and a groups_ that has been loaded.
std::shared_ptr<clsExpCategoryGrp> frmExpenseMaintenance::Group_Of(const ui::Node& group_node) const {
    return groups_->Item(Item(group_node, "GROUPID["));
}

std::shared_ptr<clsExpenseCategory> frmExpenseMaintenance::Category_Of(const ui::Node& node) const {
    // Group nodes are added without a parent, so they give null here. For a category the parent
    // node tells which group's collection to search.
    if (!node.Parent()) return nullptr;
    return Group_Of(*node.Parent())->colCategories->Item(Item(node, "CATEGORYID["));
}

std::shared_ptr<clsExpenseCategory> frmExpenseMaintenance::Selected_Category() const {
    // Gives null both when nothing is selected and when the selected node is a group, so callers
    // need only one test.
    const ui::Node* node = treExpenses_->SelectedItem();
    return node ? Category_Of(*node) : nullptr;
}

// Shows the frame that fits the node and fills it from the working copy. It serves clicks, key
// movement and selections made by code alike, and does nothing for a null node.
void frmExpenseMaintenance::treExpenses_NodeClick(ui::Node* node) {
    Client_Trap(".frmExpenseMaintenance..treExpenses_NodeClick", [&] {
        if (!node) return;
        if (Item(*node, "NODETYPE[") == kGroup_Node) {
            fraGroup_->show();
            fraType_->hide();
            txtGroupName_->Text(node->Text());
            return;
        }
        fraType_->show();
        fraGroup_->hide();
        const std::shared_ptr<clsExpenseCategory> category = Category_Of(*node);
        if (!category) return;
        txtTypeName_->Text(Q(category->CategoryName));
        txtNominalCode_->Text(
            Q(gobjSystemManager->Get_NominalCode_From_Id(static_cast<long>(vb::Val(category->NominalCodeId)))));
        // The box shows the code looked up for the id, while the tag keeps the id itself, which is
        // what the category stores.
        txtNominalCode_->Tag(Q(category->NominalCodeId));
        // The rates are stored as text, so they are turned into numbers and given two decimals:
        // "17.5" shows as "17.50" and an empty rate as "0.00".
        txtTaxRate_->Text(Q(vb::Format(vb::Variant(vb::Val(category->TaxRate)), "0.00")));
        txtUnitRate_->Text(Q(vb::Format(vb::Variant(vb::Val(category->UnitRate)), "0.00")));
        // The flags are text too: "1" ticks the box, while "0" or empty text leaves it clear.
        chkIncludeTax_->Value(vb::Val(category->IncludeTax) != 0 ? ui::vbChecked : ui::vbUnchecked);
        chkActive_->Value(vb::Val(category->Active) != 0 ? ui::vbChecked : ui::vbUnchecked);
    });
}

// Finds a node again by type and id after a rebuild, selects it and shows its details. If none
// matches, the selection stays as it is.
void frmExpenseMaintenance::Select_Node(const std::string& node_type, const std::string& id) {
    const char* id_key = node_type == kGroup_Node ? "GROUPID[" : "CATEGORYID[";
    ui::Nodes& nodes = treExpenses_->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i) {
        ui::Node& node = nodes.Item(i);
        // The type is compared as well as the id, so a group is never taken for a category.
        if (Item(node, "NODETYPE[") == node_type && Item(node, id_key) == id) {
            treExpenses_->SelectedItem(&node);
            treExpenses_NodeClick(&node);
            return;
        }
    }
}

// ---- new groups and categories ----------------------------------------------------------

void frmExpenseMaintenance::cmdNewGroup_Click() {
    Client_Trap(".frmExpenseMaintenance.cmdNewGroup_Click", [&] {
        std::string name;
        {
            frmNewExpenseCatGrp dialog(session_, *this);
            dialog.Show_Modal();
            // The name must be read while the dialog object still exists; the inner block destroys
            // it before the tree is rebuilt. An empty name adds nothing.
            name = S(dialog.GroupName());
            dialog.Unload();
        }
        if (name.empty()) return;
        const std::string key = Add_Group_To_Collection(name);
        // An empty key means that the group was not added, so neither the tree nor the changed
        // state is touched.
        if (key.empty()) return;
        Populate_Tree();
        Select_Node(kGroup_Node, key);
        DataChanged(true);
    });
}

void frmExpenseMaintenance::cmdNew_Click() {
    Client_Trap(".frmExpenseMaintenance.cmdNew_Click", [&] {
        std::string preset;
        // The dialog starts with the group the user is in: the selected group itself, or the
        // parent of the selected category. With no selection the preset stays empty.
        if (const ui::Node* node = treExpenses_->SelectedItem()) {
            // "Group" is the image key Populate_Tree gives to group nodes, so the two must stay
            // the same.
            if (node->Image() == QStringLiteral("Group")) preset = Item(*node, "GROUPID[");
            else if (node->Parent()) preset = Item(*node->Parent(), "GROUPID[");
        }
        std::string group, name;
        {
            frmNewExpCategory dialog(session_, *this);
            dialog.SelectedGroup(Q(preset));
            dialog.Show_Modal();
            // The group is read back because the dialog may return another one than the preset;
            // its id decides where the category is added.
            group = S(dialog.SelectedGroup());
            name = S(dialog.CategoryName());
            dialog.Unload();
        }
        if (name.empty()) return;
        const std::string key = Add_Expense_Category_To_Collection(group, name);
        if (key.empty()) return;
        Populate_Tree();
        Select_Node(kCategory_Node, key);
        DataChanged(true);
    });
}

std::string frmExpenseMaintenance::Add_Group_To_Collection(const std::string& name) {
    std::string key;
    Client_Trap(".frmExpenseMaintenance.Add_Group_To_Collection", [&] {
        // The counter makes a temporary key. If it stands at 0, the first group becomes "New1" and
        // its category "CatNew1"; a group named Travel gets a category called "Travel Category".
        const std::string group_key = "New" + std::to_string(++new_groups_);
        const auto group = groups_->Add(group_key, name, std::make_shared<colExpenseCategories>(), group_key);
        const std::string category_key = "Cat" + group_key;
        group->colCategories->Add(category_key, name + " Category", true, "1", "", "0", "0", "0", group_key,
                                  category_key);
        // Set last, so the caller gets a key only when both the group and its first category were
        // added.
        key = group_key;
    });
    return key;
}

std::string frmExpenseMaintenance::Add_Expense_Category_To_Collection(const std::string& group_id,
                                                                      const std::string& name) {
    std::string key;
    Client_Trap(".frmExpenseMaintenance.Add_Expense_Category_To_Collection", [&] {
        // The key joins the group's id and a counter of its own: the first category added to group
        // "New1" becomes "New1CatNew1", which differs from the "CatNew1" that came with the group.
        const std::string category_key = group_id + "CatNew" + std::to_string(++new_categories_);
        groups_->Item(group_id)->colCategories->Add(category_key, name, true, "1", "", "0", "0", "0", group_id,
                                                    category_key);
        key = category_key;
    });
    return key;
}

// ---- saving and closing -----------------------------------------------------------------

// A rate typed into the box is stored at each key release, before the
// box's own check, so a save could otherwise write a tax rate the check
// refuses: every category the save will write is checked here.
bool frmExpenseMaintenance::Tax_Rates_Valid() {
    for (const auto& group : *groups_) {
        if (!group->colCategories) continue;
        for (const auto& category : *group->colCategories) {
            // Only categories marked as updated are checked, and 100 itself passes: 100.01 is
            // refused, while an old rate in a category nobody changed does not block the save.
            if (!category->Updated || vb::Val(category->TaxRate) <= 100) continue;
            vb::MsgBox(kTax_Rate_Refused, vb::vbExclamation);
            // The category is selected first so that its frame is showing; the focus can then go
            // to the rate that was refused.
            Select_Node(kCategory_Node, category->CategoryID);
            if (txtTaxRate_->isVisible()) txtTaxRate_->setFocus();
            return false;
        }
    }
    return true;
}

// Checks the rates, saves the working copy, fetches it afresh and rebuilds the tree. The result is
// true only if the save went through, and the callers use it to decide whether the window may
// close.
bool frmExpenseMaintenance::Save_Details() {
    bool saved = false;
    Client_Trap("..frmExpenseMaintenance..Save_Details", [&] {
        ui::Hourglass hourglass;
        if (!Tax_Rates_Valid()) return;
        std::string message;
        // The service refuses by returning false with its reason in the message. The working copy
        // is kept, so the user can correct it and save again.
        if (!vb::CBool(gobjSystemManager->ExpensesCatGroups_Save(groups_, message))) {
            vb::MsgBox(message, vb::vbExclamation);
            return;
        }
        if (groups_->Count() > 0) {
            const ui::Node* selected = treExpenses_->SelectedItem();
            // The position has to be noted before Populate_Tree destroys the nodes. The temporary
            // ids of new entries may not survive the reload, so the selection is restored by
            // place: node 3 before gives node 3 after.
            const int index = selected ? selected->Index() : 0;
            groups_ = gobjSystemManager->ExpensesCatGroups_Get(false);
            Populate_Tree();
            ui::Nodes& nodes = treExpenses_->Nodes();
            // The new tree may be shorter than the old one, so the index is tested before use; 0
            // means that nothing was selected.
            if (nodes.Count() > 0 && index > 0 && index <= nodes.Count()) {
                treExpenses_->SelectedItem(&nodes.Item(index));
                treExpenses_NodeClick(&nodes.Item(index));
            }
            // Comes after Populate_Tree has restored the loading flag, as DataChanged does nothing
            // while it is set.
            DataChanged(false);
        }
        saved = true;
    });
    return saved;
}

void frmExpenseMaintenance::cmdOK_Click() {
    // In read-only mode there is nothing to check or save, so OK simply closes the window.
    if (read_only_) {
        Unload();
        return;
    }
    // OK pressed without taking the focus checks the box that has it.
    if (!ValidateControls()) return;
    if (Save_Details()) {
        // Save_Details clears the changed state only when there are groups. Clearing it here as
        // well keeps Form_QueryUnload from asking about changes already saved.
        DataChanged(false);
        Unload();
    }
}

// Decides whether the window may close. Setting Cancel to 1 keeps it open; leaving it alone lets
// it close, as happens at once when nothing was changed.
void frmExpenseMaintenance::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (!data_changed_) return;
    switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbCancel: Cancel = 1; return;
        // The flag is cleared directly so that a further attempt to close does not ask again; the
        // edits go with the working copy.
        case vb::vbNo: data_changed_ = false; return;
        default: break;
    }
    // Closing by Escape or the close box moves no focus: the box being
    // edited is checked (and its edit stored) before the save.
    if (!ValidateControls()) {
        Cancel = 1;
        return;
    }
    // This tests the text on the screen, whereas Tax_Rates_Valid tests the stored rates of updated
    // categories. The frame must be visible, or the text would belong to a category no longer
    // shown.
    if (fraType_->isVisible() && vb::Val(S(txtTaxRate_->Text())) > 100) {
        vb::MsgBox(kTax_Rate_Refused, vb::vbExclamation);
        txtTaxRate_->setFocus();
        Cancel = 1;
        return;
    }
    // A refused or failed save keeps the window open, so the edits are not lost.
    if (!Save_Details()) Cancel = 1;
}

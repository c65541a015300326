// The new category dialog: the groups of the window's collection in a
// list, a name that is not blank and not, ignoring case, the name of a
// category the window shows under the chosen group.
#include "frmNewExpCategory.h"

#include <QGridLayout>
#include <QLabel>

#include "Expense_Icons.h"
#include "frmExpenseMaintenance.h"
#include "modGeneral.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "ui/ImageCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"

namespace {

// Lets the user name a new expense category and pick its group, then leaves both answers in fields
// for the caller to read. Form_Load fills the combo from the owner window's groups and selects
// one; cmdOK_Click checks the name against the tree of that window. The answers are set only after
// the checks have passed, and the dialog is then hidden, not closed, so they can still be read.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmNewExpCategory::frmNewExpCategory(Client_Session& session, const frmExpenseMaintenance& owner, QWidget* parent)
    : Expense_Name_Dialog(
          session, owner,
          QStringLiteral("Type in a name for the new expense category and specify which group it belongs to."),
          parent) {
    setObjectName(QStringLiteral("frmNewExpCategory"));
    Caption(QStringLiteral("New Expense Category"));
    // The key "Group" is the image name Form_Load gives each combo entry, so the two must match.
    imlList_.Add(QStringLiteral("Group"), Expense_Icons::Group());
    imgcboGroup_ = new ui::ImageCombo(this);
    imgcboGroup_->setObjectName(QStringLiteral("imgcboGroup"));
    imgcboGroup_->Set_Images(&imlList_);
    auto* lblGroup = new QLabel(QStringLiteral("&Group:"), this);
    lblGroup->setObjectName(QStringLiteral("lblGroup"));
    lblGroup->setBuddy(imgcboGroup_);
    fields_->addWidget(lblGroup, 1, 0);
    fields_->addWidget(imgcboGroup_, 1, 1);
    resize(ui::Twips_To_Pixels(4800), ui::Twips_To_Pixels(2400));
}

frmNewExpCategory::~frmNewExpCategory() = default;

// A failure here ends the load quietly with the list as far as it got.
void frmNewExpCategory::Form_Load() {
    Expense_Name_Dialog::Form_Load();
    try {
        if (const auto& groups = owner_.colGroups())
            for (const auto& group : *groups)
                imgcboGroup_->Add(0, Q(modGeneral::Make_List_Key(group->GroupID)), Q(group->GroupName),
                                  QStringLiteral("Group"));
        if (imgcboGroup_->Count() == 0) return;
        // The ids become list keys here as they did when the entries were added. An empty or
        // unknown preset falls back to the first entry; positions start at 1.
        const QString preset = Q(modGeneral::Make_List_Key(selected_group_.toStdString()));
        if (!selected_group_.isEmpty() && imgcboGroup_->Index_Of(preset) > 0) imgcboGroup_->Select(preset);
        else imgcboGroup_->Select(1);
    } catch (...) {
    }
}

void frmNewExpCategory::cmdOK_Click() {
    const QString typed = txtName_->Text();
    // Trimming serves only this test; the name is kept as typed.
    if (typed.trimmed().isEmpty()) return Refuse("Please type in a category name.");
    if (!imgcboGroup_->Has_Selection()) return;
    const std::string group_id = modGeneral::List_Key_To_ID(imgcboGroup_->SelectedItem().Key.toStdString());
    const TagTools& tags = owner_.Tags();
    const QString folded = typed.toUpper();
    for (const ui::Node* root : owner_.treExpenses().Nodes().Roots()) {
        // Only the chosen group's children are compared, so the same category name may exist under
        // another group.
        if (tags.Get_Text_Item(root->Tag().toStdString(), "GROUPID[") != group_id) continue;
        for (const ui::Node* node : root->Child_Nodes())
            if (node->Text().toUpper() == folded)
                return Refuse(frmExpenseMaintenance::kCategory_Exists);
    }
    selected_group_ = Q(group_id);
    category_name_ = typed;
    Hide();
}

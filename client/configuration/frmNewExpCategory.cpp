// The new category dialog: the groups of the window's collection in a
// list, a name that is not blank and not, ignoring case, the name of a
// category the window shows under the chosen group.
#include "frmNewExpCategory.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Expense_Icons.h"
#include "frmExpenseMaintenance.h"
#include "modGeneral.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "ui/Dialog_Buttons.h"
#include "ui/ImageCombo.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmNewExpCategory::frmNewExpCategory(Client_Session& session, const frmExpenseMaintenance& owner, QWidget* parent)
    : ui::Form(parent), session_(session), owner_(owner) {
    setObjectName(QStringLiteral("frmNewExpCategory"));
    Caption(QStringLiteral("New Expense Category"));
    imlList_.Add(QStringLiteral("Group"), Expense_Icons::Group());
    auto* Label2 = new QLabel(
        QStringLiteral("Type in a name for the new expense category and specify which group it belongs to."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    txtName_ = new ui::TextBox(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->MaxLength(50);
    auto* Label1 = new QLabel(QStringLiteral("&Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(txtName_);
    imgcboGroup_ = new ui::ImageCombo(this);
    imgcboGroup_->setObjectName(QStringLiteral("imgcboGroup"));
    imgcboGroup_->Set_Images(&imlList_);
    auto* lblGroup = new QLabel(QStringLiteral("&Group:"), this);
    lblGroup->setObjectName(QStringLiteral("lblGroup"));
    lblGroup->setBuddy(imgcboGroup_);
    auto [cmdOK, cmdCancel] = ui::Make_OK_Cancel(*this);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtName_, 0, 1);
    fields->addWidget(lblGroup, 1, 0);
    fields->addWidget(imgcboGroup_, 1, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label2);
    all->addLayout(fields);
    all->addLayout(ui::Button_Row({cmdOK, cmdCancel}));
    resize(ui::Twips_To_Pixels(4800), ui::Twips_To_Pixels(2400));

    connect(cmdOK, &QPushButton::clicked, this, &frmNewExpCategory::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        category_name_.clear();
        Hide();
    });
}

frmNewExpCategory::~frmNewExpCategory() = default;

// A failure here ends the load quietly with the list as far as it got.
void frmNewExpCategory::Form_Load() {
    modGeneral::Centre_Form(*this, session_.Main_Window());
    try {
        if (const auto& groups = owner_.colGroups())
            for (const auto& group : *groups)
                imgcboGroup_->Add(0, Q(modGeneral::Make_List_Key(group->GroupID)), Q(group->GroupName),
                                  QStringLiteral("Group"));
        if (imgcboGroup_->Count() == 0) return;
        const QString preset = QStringLiteral("X") + selected_group_;
        if (!selected_group_.isEmpty() && imgcboGroup_->Index_Of(preset) > 0) imgcboGroup_->Select(preset);
        else imgcboGroup_->Select(1);
    } catch (...) {
    }
}

void frmNewExpCategory::cmdOK_Click() {
    const QString typed = txtName_->Text();
    if (typed.trimmed().isEmpty()) {
        vb::MsgBox("Please type in a category name.", vb::vbExclamation);
        txtName_->setFocus();
        return;
    }
    if (!imgcboGroup_->Has_Selection()) return;
    const QString key = imgcboGroup_->SelectedItem().Key;
    const std::string group_id = modGeneral::List_Key_To_ID(key.toStdString());
    const TagTools& tags = owner_.Tags();
    const QString folded = typed.toUpper();
    for (const ui::Node* root : owner_.treExpenses().Nodes().Roots()) {
        if (tags.Get_Text_Item(root->Tag().toStdString(), "GROUPID[") != group_id) continue;
        for (const ui::Node* node : root->Child_Nodes())
            if (node->Text().toUpper() == folded) {
                vb::MsgBox(
                    "This category already exists for this group.  Please type in a unique category name for this "
                    "group!",
                    vb::vbExclamation);
                return;
            }
    }
    selected_group_ = Q(group_id);
    category_name_ = typed;
    Hide();
}

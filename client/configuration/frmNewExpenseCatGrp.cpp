// The new group dialog: a name that is not blank and not the name of a
// group the window shows (ignoring case and surrounding blanks).
#include "frmNewExpenseCatGrp.h"

#include "frmExpenseMaintenance.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"

frmNewExpenseCatGrp::frmNewExpenseCatGrp(Client_Session& session, const frmExpenseMaintenance& owner,
                                         QWidget* parent)
    : Expense_Name_Dialog(session, owner, QStringLiteral("Type in a name for the new expense category group."),
                          parent) {
    setObjectName(QStringLiteral("frmNewExpenseCatGrp"));
    Caption(QStringLiteral("New Group"));
    resize(ui::Twips_To_Pixels(4800), ui::Twips_To_Pixels(1800));
}

frmNewExpenseCatGrp::~frmNewExpenseCatGrp() = default;

void frmNewExpenseCatGrp::cmdOK_Click() {
    const QString typed = txtName_->Text();
    if (typed.trimmed().isEmpty()) return Refuse("Please type in a group name.");
    const QString folded = typed.trimmed().toUpper();
    for (const ui::Node* root : owner_.treExpenses().Nodes().Roots())
        if (root->Children() > 0 && root->Text().trimmed().toUpper() == folded)
            return Refuse(frmExpenseMaintenance::kGroup_Exists);
    group_name_ = typed;
    Hide();
}

// The expense categories window's field edits: names checked when the focus
// leaves their box (a refusal keeps the focus there and stores nothing),
// rates and flags stored into the selected category as they are typed or
// clicked, and the nominal code picked through the code search.
#include <QString>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "frmExpenseMaintenance.h"
#include "modExpenses.h"
#include "modGeneral.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "ui/CheckBox.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The name as the checks compare it.
QString Folded(const QString& name, bool trimmed) { return (trimmed ? name.trimmed() : name).toUpper(); }

// A check's refusal: the message, and the focus kept in the box.
void Refuse(ui::TextBox& box, const char* message, bool& Cancel) {
    vb::MsgBox(message, vb::vbExclamation);
    box.setFocus();
    Cancel = true;
}

}  // namespace

void frmExpenseMaintenance::txtGroupName_Validate(bool& Cancel) {
    if (!m_blnGroupNameEdited) return;
    ui::Node* selected = treExpenses_->SelectedItem();
    const QString typed = txtGroupName_->Text();
    if (typed.trimmed().isEmpty()) return Refuse(*txtGroupName_, "Please type in a group name.", Cancel);
    for (const ui::Node* root : treExpenses_->Nodes().Roots())
        if (root->Children() > 0 && (!selected || root->Tag() != selected->Tag()) &&
            Folded(root->Text(), true) == Folded(typed, true))
            return Refuse(*txtGroupName_, kGroup_Exists, Cancel);
    if (!selected) return;
    Client_Trap(".frmExpenseMaintenance.txtGroupName_Validate", [&] {
        Group_Of(*selected)->GroupName = S(typed);
        selected->Text(typed);
        m_blnGroupNameEdited = false;
        DataChanged(true);
    });
}

void frmExpenseMaintenance::txtTypeName_Validate(bool& Cancel) {
    const QString typed = txtTypeName_->Text();
    if (typed.trimmed().isEmpty()) return Refuse(*txtTypeName_, "Please type in an expense category name.", Cancel);
    if (!m_blnCategoryNameEdited) return;
    ui::Node* selected = treExpenses_->SelectedItem();
    if (!selected || !selected->Parent()) return;
    for (const ui::Node* node : selected->Parent()->Child_Nodes())
        if (node != selected && Folded(node->Text(), false) == Folded(typed, false))
            return Refuse(*txtTypeName_, kCategory_Exists, Cancel);
    Client_Trap(".frmExpenseMaintenance.txtTypeName_Validate", [&] {
        const std::shared_ptr<clsExpenseCategory> category = Category_Of(*selected);
        category->CategoryName = S(typed);
        category->Updated = true;
        selected->Text(typed);
        m_blnCategoryNameEdited = false;
        DataChanged(true);
    });
}

// The box shows the rate with two decimals; the category keeps the text
// of the last key release.
void frmExpenseMaintenance::Rate_Validate(ui::TextBox& box, bool& Cancel) {
    const double rate = vb::Val(S(box.Text()));
    if (&box == txtTaxRate_ && rate > 100) Refuse(box, kTax_Rate_Refused, Cancel);
    box.Text(Q(vb::Format(vb::Variant(rate), "0.00")));
}

void frmExpenseMaintenance::Rate_KeyUp(ui::TextBox& box, std::string clsExpenseCategory::*field) {
    if (m_blnLoading || read_only_) return;
    Client_Trap(".frmExpenseMaintenance." + S(box.objectName()) + "_KeyUp", [&] {
        const std::shared_ptr<clsExpenseCategory> category = Selected_Category();
        if (!category) return;
        (*category).*field = S(box.Text());
        category->Updated = true;
        DataChanged(true);
    });
}

// Every release over the box counts, whether or not it changed the tick.
void frmExpenseMaintenance::Check_Up(ui::CheckBox& box, std::string clsExpenseCategory::*field) {
    if (m_blnLoading || read_only_) return;
    Client_Trap(".frmExpenseMaintenance." + S(box.objectName()) + "_MouseUp", [&] {
        const std::shared_ptr<clsExpenseCategory> category = Selected_Category();
        if (!category) return;
        (*category).*field = box.Value() == ui::vbChecked ? "1" : "0";
        category->Updated = true;
        DataChanged(true);
    });
}

void frmExpenseMaintenance::Nominal_Code_Update() {
    if (m_blnLoading) return;
    Client_Trap(".frmExpenseMaintenance.txtNominalCode_LostFocus", [&] {
        const std::shared_ptr<clsExpenseCategory> category = Selected_Category();
        if (!category) return;
        category->NominalCodeId = S(txtNominalCode_->Tag());
        category->Updated = true;
        DataChanged(true);
    });
}

void frmExpenseMaintenance::cmdNCSearch_Click() {
    Client_Trap(".frmExpenseMaintenance.cmdNCSearch_Click", [&] {
        long id = 0;
        std::string code, description;
        if (!modExpenses::Find_Nominal_Code(session_, id, code, description)) return;
        txtNominalCode_->Text(Q(code));
        txtNominalCode_->Tag(Q(std::to_string(id)));
        Nominal_Code_Update();
    });
}

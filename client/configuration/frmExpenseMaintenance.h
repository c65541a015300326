// frmExpenseMaintenance: the expense category groups and their categories
// as a two-level tree, with the selected node's details beside it.  Every
// edit goes straight into the loaded collection; a save hands the whole
// collection to the services in one transaction and reloads it.
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "tagtools/TagTools.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class QPushButton;
class clsExpCategoryGrp;
class clsExpenseCategory;
class colExpenseCatGroups;

namespace ui {
class CheckBox;
class Frame;
class Node;
class TextBox;
class TreeView;
}  // namespace ui

class frmExpenseMaintenance : public ui::Form {
    Q_OBJECT

public:
    // The refusals the window and its two dialogs share.
    static constexpr const char* kGroup_Exists =
        "This group name already exists.  Please type in a unique group name !";
    static constexpr const char* kCategory_Exists =
        "This category already exists for this group.  Please type in a unique category name for this group!";
    static constexpr const char* kTax_Rate_Refused = "Tax Rate must be a value between 0 and 100";

    explicit frmExpenseMaintenance(Client_Session& session, QWidget* parent = nullptr);
    ~frmExpenseMaintenance() override;

    // Every group with all its categories, as loaded and as edited; the new
    // category dialog lists its groups from it.
    const std::shared_ptr<colExpenseCatGroups>& colGroups() const { return groups_; }
    // The tree the new group and category dialogs check names against.
    const ui::TreeView& treExpenses() const { return *treExpenses_; }
    const TagTools& Tags() const { return m_objTags; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    bool ReadOnlyMode() const { return read_only_; }
    void ReadOnlyMode(bool value);
    bool DataChanged() const { return data_changed_; }
    void DataChanged(bool value);

    void Populate_Tree();
    void treExpenses_NodeClick(ui::Node* node);
    void Select_Node(const std::string& node_type, const std::string& id);
    std::shared_ptr<clsExpCategoryGrp> Group_Of(const ui::Node& group_node) const;
    std::shared_ptr<clsExpenseCategory> Category_Of(const ui::Node& node) const;
    std::shared_ptr<clsExpenseCategory> Selected_Category() const;
    std::string Item(const ui::Node& node, const char* key) const;

    void txtGroupName_Validate(bool& Cancel);
    void txtTypeName_Validate(bool& Cancel);
    void Rate_Validate(ui::TextBox& box, bool& Cancel);
    void Rate_KeyUp(ui::TextBox& box, std::string clsExpenseCategory::*field);
    void Check_Up(ui::CheckBox& box, std::string clsExpenseCategory::*field);
    void Nominal_Code_Update();
    void cmdNCSearch_Click();
    void cmdNewGroup_Click();
    void cmdNew_Click();
    void cmdOK_Click();
    std::string Add_Group_To_Collection(const std::string& name);
    std::string Add_Expense_Category_To_Collection(const std::string& group_id, const std::string& name);
    bool Tax_Rates_Valid();
    bool Save_Details();

    Client_Session& session_;
    std::shared_ptr<colExpenseCatGroups> groups_;
    TagTools m_objTags;
    bool read_only_ = false;
    bool data_changed_ = false;
    bool m_blnLoading = false;
    bool m_blnGroupNameEdited = false;
    bool m_blnCategoryNameEdited = false;
    long new_groups_ = 0, new_categories_ = 0;

    ui::ImageList imlList_;
    ui::TreeView *treExpenses_, *treRefresh_;
    ui::Frame *fraGroup_, *fraType_;
    ui::TextBox *txtGroupName_, *txtTypeName_, *txtNominalCode_, *txtUnitRate_, *txtTaxRate_;
    ui::CheckBox *chkIncludeTax_, *chkActive_;
    QPushButton *cmdNCSearch_, *cmdNewGroup_, *cmdNew_, *cmdOK_, *cmdApply_, *cmdCancel_;
};

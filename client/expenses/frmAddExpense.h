// frmAddExpense, "Add Expense": the modal dialog that enters one expense
// claim line for a resource or edits one, working out amount, tax and
// value from the category's defaults and what the user types.  Its public
// members are Qt properties, set by name before it loads.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDate>

#include "services/expenses/clsExpense.h"
#include "Expense_Form.h"

class Client_Session;
class QPushButton;
class clsClient;
class clsProject;
class clsPhase;
class clsResource;
class clsTask;
class colExpenseCatGroups;
class clsExpenseCategory;

namespace ui {
// The members below are references and pointers to these types, so declarations are enough here.
// The full headers are needed where the widgets are created and where the image list is destroyed.
class CheckBox;
class DTPicker;
class ImageCombo;
class ImageList;
class TextBox;
}  // namespace ui

// The owner sets presets, EditMode and, for an edit, ExpenseToEdit before loading. frmViewExpenses
// then loads an edit dialog explicitly, reads Permissions_Error, and shows the dialog modally when
// that is false.
class frmAddExpense : public Expense_Form {
    Q_OBJECT
    Q_PROPERTY(bool Updates READ Updates WRITE Updates)
    Q_PROPERTY(bool Permissions_Error READ Permissions_Error WRITE Permissions_Error)
    Q_PROPERTY(bool User_Cancelled_EMail_Login MEMBER User_Cancelled_EMail_Login_)
    Q_PROPERTY(bool GlobalTask READ GlobalTask WRITE GlobalTask)
    Q_PROPERTY(bool GlobalPhase READ GlobalPhase WRITE GlobalPhase)
    Q_PROPERTY(bool EditMode READ EditMode WRITE EditMode)
    Q_PROPERTY(bool UnloadNow MEMBER UnloadNow_)

public:
    // The resource search behind cmdSearchResource (the search window unless
    // a test sets its own); none when the user found nobody.
    using Resource_Finder = std::function<std::shared_ptr<clsResource>()>;

    // The session is held by reference, so it must outlive the dialog. With no parent given, the
    // caller owns the dialog, as frmViewExpenses does through a unique_ptr.
    explicit frmAddExpense(Client_Session& session, QWidget* parent = nullptr);
    // Defined out of line because images_ is a unique_ptr to a type that is incomplete here; an
    // inline destructor could not delete it.
    ~frmAddExpense() override;

    // ---- public members ----
    const std::shared_ptr<clsExpense>& ExpenseToEdit() const { return expense_to_edit_; }
    // Shares ownership of the claim instead of copying it, so caller and dialog hold the same
    // object. Set it before Load, as cmdEdit_Click in frmViewExpenses does.
    void ExpenseToEdit(std::shared_ptr<clsExpense> claim) { expense_to_edit_ = std::move(claim); }
    // Reader and writer share one name and differ by their parameter; the READ and WRITE entries
    // of Q_PROPERTY each pick the matching overload. The pairs that follow work the same way, so
    // renaming one means changing its property line too.
    bool Updates() const { return updates_; }
    void Updates(bool on) { updates_ = on; }
    // Read by the caller after Load and before Show_Modal. When it is true the edit dialog is
    // unloaded without being shown.
    bool Permissions_Error() const { return permissions_error_; }
    void Permissions_Error(bool on) { permissions_error_ = on; }
    bool GlobalTask() const { return global_task_; }
    void GlobalTask(bool on) { global_task_ = on; }
    bool GlobalPhase() const { return global_phase_; }
    void GlobalPhase(bool on) { global_phase_ = on; }
    bool EditMode() const { return edit_mode_; }
    void EditMode(bool on) { edit_mode_ = on; }
    // The claim the dialog last stored (none until a save landed).
    const std::shared_ptr<clsExpense>& Current_Claim() const { return current_; }
    void Finder(Resource_Finder finder) { finder_ = std::move(finder); }

    // ---- controls, by their names ----
    QPushButton& cmdSearchResource() { return *cmdSearchResource_; }
    QPushButton& cmdSearchClient() { return *cmdSearchClient_; }
    QPushButton& cmdProjectSearch() { return *cmdProjectSearch_; }
    QPushButton& cmdPhaseSearch() { return *cmdPhaseSearch_; }
    QPushButton& cmdTaskSearch() { return *cmdTaskSearch_; }
    ui::ImageCombo& imgcboGroup() { return *imgcboGroup_; }
    ui::DTPicker& dtpDate() { return *dtpDate_; }
    ui::ImageCombo& imgcboCategory() { return *imgcboCategory_; }
    ui::TextBox& txtNominalCode() { return *txtNominalCode_; }
    QPushButton& cmdNCSearch() { return *cmdNCSearch_; }
    ui::TextBox& txtDescription() { return *txtDescription_; }
    ui::TextBox& txtQuantity() { return *txtQuantity_; }
    ui::TextBox& txtEach() { return *txtEach_; }
    ui::CheckBox& chkIncludeTax() { return *chkIncludeTax_; }
    ui::TextBox& txtTaxRate() { return *txtTaxRate_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    ui::TextBox& txtAmount() { return *txtAmount_; }
    ui::TextBox& txtTaxAmount() { return *txtTaxAmount_; }
    ui::TextBox& txtTotalValue() { return *txtTotalValue_; }
    ui::TextBox& txtResource() { return *txtResource_; }
    ui::TextBox& txtClient() { return *txtClient_; }
    ui::TextBox& txtProject() { return *txtProject_; }
    ui::TextBox& txtPhase() { return *txtPhase_; }
    ui::TextBox& txtTask() { return *txtTask_; }

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:

    void Add_Expense_Groups();
    void imgcboGroup_Click();
    void imgcboCategory_Click();
    std::shared_ptr<clsExpenseCategory> Selected_Category() const;
    void Update_Defaults(const clsExpenseCategory& category);
    void chkIncludeTax_Click();
    void Calculate_Amount();
    void Calculate_Value();
    void Display_Expense();
    bool Validate_Resource();
    // True when the claim landed; otherwise the user was told and the
    // dialog keeps every edit.
    bool SaveExpense(int state);
    void Set_Read_Only(bool read_only);
    void cmdOK_Click();
    void cmdSearchResource_Click();
    void cmdSearchClient_Click();
    void cmdProjectSearch_Click();
    void cmdPhaseSearch_Click();
    void cmdTaskSearch_Click();
    void cmdNCSearch_Click();
    void txtTaxRate_Change();
    void Clear_Phase();
    void Clear_Task();
    void Dirty();

    // A reference cannot be reseated, so a dialog stays with one session for its whole life.
    Client_Session& session_;
    Resource_Finder finder_;
    // The claim handed in for editing, kept apart from current_ so that the input and the last
    // stored claim can be told apart.
    std::shared_ptr<clsExpense> expense_to_edit_;
    std::shared_ptr<clsExpense> current_;
    std::shared_ptr<clsResource> resource_;
    std::shared_ptr<colExpenseCatGroups> groups_;
    // The ids start at 0, which is therefore the value before a client, project, phase or task has
    // been set.
    long client_id_ = 0, project_id_ = 0, phase_id_ = 0, task_id_ = 0;
    bool loading_ = false;
    bool read_only_ = false;
    bool updates_ = false;
    bool permissions_error_ = false;
    // Has no accessor pair: the MEMBER property exposes the field itself, so outside code reaches
    // it by its property name, without the trailing underscore.
    bool User_Cancelled_EMail_Login_ = false;
    bool global_task_ = false;
    bool global_phase_ = false;
    bool edit_mode_ = false;
    // Also a MEMBER property, so a write by name lands here directly and runs no code of the
    // dialog.
    bool UnloadNow_ = false;

    // Held by unique_ptr, unlike the widgets below, so it is freed when the dialog's members are
    // destroyed.
    std::unique_ptr<ui::ImageList> images_;
    // These widget pointers have no initialiser, and the accessors above dereference them
    // unchecked. The constructor must therefore set each of them before an accessor is called.
    QPushButton* cmdSearchResource_;
    QPushButton* cmdSearchClient_;
    QPushButton* cmdProjectSearch_;
    QPushButton* cmdPhaseSearch_;
    QPushButton* cmdTaskSearch_;
    ui::ImageCombo* imgcboGroup_;
    ui::DTPicker* dtpDate_;
    ui::ImageCombo* imgcboCategory_;
    ui::TextBox* txtNominalCode_;
    QPushButton* cmdNCSearch_;
    ui::TextBox* txtDescription_;
    ui::TextBox* txtQuantity_;
    ui::TextBox* txtEach_;
    ui::CheckBox* chkIncludeTax_;
    ui::TextBox* txtTaxRate_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    ui::TextBox* txtAmount_;
    ui::TextBox* txtTaxAmount_;
    ui::TextBox* txtTotalValue_;
    ui::TextBox* txtResource_;
    ui::TextBox* txtClient_;
    ui::TextBox* txtProject_;
    ui::TextBox* txtPhase_;
    ui::TextBox* txtTask_;
};

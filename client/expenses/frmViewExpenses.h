// frmViewExpenses, "View Expenses": the claims of the user's resources,
// filtered by dates, one resource and the claim states, with their totals,
// and Add, Edit, Delete and Submit.  Opened from the main window in general
// mode, or from the timesheet entry dialog with the seven presets (Qt
// properties, set by name before it loads), which fix the filters.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDate>

#include "Expense_Form.h"
#include "vb/Date.h"

class Client_Session;
class QPushButton;
class clsExpense;
class clsResource;
class frmAddExpense;

namespace ui {
class CheckBox;
class ComboBox;
class DTPicker;
class ImageList;
class ListItem;
class ListView;
class Menus;
class TextBox;
class ToolBar;
}  // namespace ui

class frmViewExpenses : public Expense_Form {
    Q_OBJECT

public:
    // The columns of lvwExpenses, 1-based.
    enum Column : int {
        colDate = 1, colStatus, colClient, colProject, colPhase, colTask, colAmount, colCostEach, colDescription,
        colGroup, colCategory, colIncludeTax, colNominalCode, colQuantity, colTaxRate, colValue, colTaxAmount,
        colResource, colStatusID, colDateSort
    };
    // The resource search behind cmdResourceSearch (the search window
    // unless a test sets its own).
    using Resource_Finder = std::function<std::shared_ptr<clsResource>()>;
    // Each entry dialog this window opens, before it is shown (tests).
    using Dialog_Hook = std::function<void(frmAddExpense&)>;

    explicit frmViewExpenses(Client_Session& session, QWidget* parent = nullptr);
    ~frmViewExpenses() override;

    // ---- public members ----
    static vb::Date End_Of_Month(int months);
    static vb::Date Start_Of_Month(int months);
    void Do_Mail_Function(const clsExpense& claim, bool approve);

    void Finder(Resource_Finder finder) { finder_ = std::move(finder); }
    void On_Dialog(Dialog_Hook hook) { dialog_hook_ = std::move(hook); }

    // Reloads the list; false when the reload failed (reported).
    bool Refresh_ListView();
    // Enables Edit, Delete and Submit after the focused and selected claims.
    void Set_Buttons();

    // ---- controls, by their names ----
    ui::ComboBox& cboDateFilter() { return *cboDateFilter_; }
    ui::DTPicker& dtpFilterDateFrom() { return *dtpFilterDateFrom_; }
    ui::DTPicker& dtpFilterDateTo() { return *dtpFilterDateTo_; }
    ui::CheckBox& chkResourceFilter() { return *chkResourceFilter_; }
    ui::TextBox& txtResource() { return *txtResource_; }
    QPushButton& cmdResourceSearch() { return *cmdResourceSearch_; }
    ui::ToolBar& tlbView() { return *tlbView_; }
    ui::ListView& lvwExpenses() { return *lvwExpenses_; }
    ui::TextBox& txtTotalTax() { return *txtTotalTax_; }
    ui::TextBox& txtTotalValue() { return *txtTotalValue_; }
    QPushButton& cmdAdd() { return *cmdAdd_; }
    QPushButton& cmdEdit() { return *cmdEdit_; }
    QPushButton& cmdDelete() { return *cmdDelete_; }
    QPushButton& cmdSubmit() { return *cmdSubmit_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    ui::Menus& Menus() { return *menus_; }

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:

    void Init_Form_For_General();
    void Init_Form_For_Timesheet_Entry();
    void Load_Expenses(long resource, bool range, vb::Date from, vb::Date to);
    void Date_Filter_Change();
    void Date_Changed(bool from);
    void chkResourceFilter_Click();
    void cmdResourceSearch_Click();
    void txtResource_Change();
    void tlbView_ButtonClick(const QString& key);
    void Menu_Click(const QString& name);
    void lvwExpenses_ColumnClick(int column);
    void lvwExpenses_DblClick();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSubmit_Click();
    void Send_Expense_Submitted_EMail(long count, const std::string& summary);
    // Reports a claim that moved on another desktop in the services' own
    // words; true when the error was one of those.
    bool Report_Stale(long number, const std::string& text);
    bool Can_Change_Claims() const;
    std::unique_ptr<frmAddExpense> New_Dialog(const Expense_Presets& presets, bool edit_mode);

    Client_Session& session_;
    Resource_Finder finder_;
    Dialog_Hook dialog_hook_;
    bool m_blnLoading = false;
    bool m_blnReadOnly = false;
    bool m_blnAddAllowed = true;   // level on "frmAddExpense" above 0
    std::string m_strResourceFilterID = "-1";
    vb::Date m_dtmPreviousFrom;
    vb::Date m_dtmPreviousTo;
    std::shared_ptr<clsResource> m_objResource;

    std::unique_ptr<ui::ImageList> ilsIcons_;
    std::unique_ptr<ui::ImageList> ilsListview_Icons_;
    ui::ComboBox* cboDateFilter_;
    ui::DTPicker* dtpFilterDateFrom_;
    ui::DTPicker* dtpFilterDateTo_;
    ui::CheckBox* chkResourceFilter_;
    ui::TextBox* txtResource_;
    QPushButton* cmdResourceSearch_;
    ui::ToolBar* tlbView_;
    ui::ListView* lvwExpenses_;
    ui::TextBox* txtTotalTax_;
    ui::TextBox* txtTotalValue_;
    QPushButton* cmdAdd_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    QPushButton* cmdSubmit_;
    QPushButton* cmdOK_;
    ui::Menus* menus_;
};

// frmApproveExpenses, "Approve Expenses": the claims waiting for the user's
// expense sign-off, approved or rejected a batch at a time, with the
// notices, and the totals of the listed claims.
#pragma once

#include "Signoff_Window.h"

class clsExpense;

class frmApproveExpenses : public Signoff_Window {
    Q_OBJECT

public:
    // The columns of lvwExpenses, 1-based; the last one is the hidden date
    // sort key.
    enum Column : int {
        colDate = 1, colSignOffLevel, colClient, colProject, colPhase, colTask, colCostEach, colDescription, colGroup,
        colCategory, colIncludeTax, colNominalCode, colQuantity, colTaxRate, colValue, colTaxAmount, colAmount,
        colResource, colDateSort
    };

    explicit frmApproveExpenses(Client_Session& session, QWidget* parent = nullptr);
    ~frmApproveExpenses() override;

    // ---- public members ----
    static vb::Date End_Of_Month(int months);
    static vb::Date Start_Of_Month(int months);
    void Do_Mail_Function(const clsExpense& claim, bool approve);

    ui::ListView& lvwExpenses() { return List(); }
    QPushButton& cmdCancel() { return Close_Button(); }
    ui::TextBox& txtTotalValue() { return *txtTotalValue_; }
    ui::TextBox& txtTotalTax() { return *txtTotalTax_; }

protected:
    void Add_Columns(ui::ListView& list) override;
    void Add_Below_List(QGroupBox& frame, QVBoxLayout& layout) override;
    int Fill_List(ui::ListItems& items, long resource, const std::array<bool, 4>& levels, const vb::Variant& from,
                  const vb::Variant& to) override;
    void After_Load() override;
    std::vector<std::function<void()>> Save_Batch(bool approve, const std::vector<const ui::ListItem*>& rows) override;
    bool Refused(long number) const override;

private:
    ui::TextBox* txtTotalValue_ = nullptr;
    ui::TextBox* txtTotalTax_ = nullptr;
};

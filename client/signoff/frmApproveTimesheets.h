// frmApproveTimesheets, "Approve Timesheets": the submitted weeks waiting
// for the user's sign-off (as a level's approver or the resource's
// timesheet administrator), approved or rejected a batch at a time, with
// the notices to the next approver and the resource.
#pragma once

#include "Signoff_Window.h"

class clsTimesheet;

class frmApproveTimesheets : public Signoff_Window {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE ReadOnly)

public:
    // The columns of lvwTimesheets, 1-based.
    enum Column : int { colResource = 1, colDate, colDateSubmitted, colSignOffLevel, colTotalHours };

    explicit frmApproveTimesheets(Client_Session& session, QWidget* parent = nullptr);
    ~frmApproveTimesheets() override;

    // ---- public members ----
    static vb::Date End_Of_Month(int months);
    static vb::Date Start_Of_Month(int months);
    void Do_Mail_Function(const clsTimesheet& timesheet, bool approve);
    bool ReadOnly() const { return Read_Only(); }
    void ReadOnly(bool on) { Read_Only(on); }

    ui::ListView& lvwTimesheets() { return List(); }
    QPushButton& cmdView() { return *cmdView_; }
    QPushButton& cmdClose() { return Close_Button(); }

protected:
    void Add_Columns(ui::ListView& list) override;
    int Fill_List(ui::ListItems& items, long resource, const std::array<bool, 4>& levels, const vb::Variant& from,
                  const vb::Variant& to) override;
    std::vector<std::function<void()>> Save_Batch(bool approve, const std::vector<const ui::ListItem*>& rows) override;
    bool Refused(long number) const override;
    void View_Row(const ui::ListItem& row) override;
};

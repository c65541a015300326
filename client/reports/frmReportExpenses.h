// frmReportExpenses, "Report Expenses": expense claims through "Expenses
// Details.rpt" or "Expenses Summary.rpt", narrowed by the filter rows, the
// claim state and a date range, in the chosen order.  Each run opens the
// template afresh.
#pragma once

#include <memory>

#include "Report_Preview.h"
#include "Report_Query.h"
#include "ui/Form.h"

class Client_Session;
class QPushButton;
class Report_Date_Filter;
class Report_Filter_Rows;

namespace reports {
class Application;
class Preview_Window;
class Report;
class View;
}  // namespace reports

namespace ui {
class CheckBox;
class ImageCombo;
}  // namespace ui

class frmReportExpenses : public ui::Form {
    Q_OBJECT

public:
    explicit frmReportExpenses(Client_Session& session, QWidget* parent = nullptr);
    ~frmReportExpenses() override;

    void m_Build_Filter_Text(std::string& names, std::string& values) const;
    Report_Query::Expense_State State() const;
    // 0 "Open", 1-4 "Sign Off - n", 5 "Approved", 6 "Rejected", else "Invalid".
    static const char* Status_Text(int state);
    void cboDatesType_Click();

    Report_Filter_Rows& Filters() { return *filters_; }
    Report_Date_Filter& Dates() { return *dates_; }
    ui::ImageCombo& cboStatus() { return *cboStatus_; }
    ui::ImageCombo& imgcboGroup() { return *imgcboGroup_; }
    ui::CheckBox& chkDetailed() { return *chkDetailed_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdClear() { return *cmdClear_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    reports::Report* Report() const { return report_.get(); }
    reports::View* View() const { return preview_.View(); }
    reports::Preview_Window* mobjPreviewWindow() const { return preview_.Window(); }

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdOK_Click();
    void cmdClear_Click();

    Client_Session& session_;
    std::unique_ptr<reports::Application> application_;
    std::shared_ptr<reports::Report> report_;
    Report_Preview preview_;  // the view and mobjPreviewWindow

    Report_Filter_Rows* filters_;
    ui::ImageCombo* cboStatus_;
    Report_Date_Filter* dates_;
    ui::ImageCombo* imgcboGroup_;
    ui::CheckBox* chkDetailed_;
    QPushButton* cmdOK_;
    QPushButton* cmdClear_;
    QPushButton* cmdCancel_;
};

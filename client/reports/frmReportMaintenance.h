// frmReportMaintenance: the client, project, phase or task list
// (`ReportType` 1 to 4), as a summary or detailed list, narrowed by the
// hierarchy rows, the active flag and, for phases and tasks, the global
// records.  Each run opens its template afresh and holds it only while it
// runs.
#pragma once

#include <memory>

#include "Report_Query.h"
#include "ui/Form.h"

class Client_Session;
class QGroupBox;
class QLabel;
class QPushButton;
class Report_Filter_Rows;

namespace reports {
class Application;
class View;
}  // namespace reports

namespace ui {
class CheckBox;
class ComboBox;
}  // namespace ui

class frmReportMaintenance : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportType WRITE ReportType)

public:
    explicit frmReportMaintenance(Client_Session& session, QWidget* parent = nullptr);
    ~frmReportMaintenance() override;

    int ReportType() const { return report_type_; }
    void ReportType(int type) { report_type_ = type; }

    void m_Set_State();
    void m_Clear();
    void m_Build_Filter_Text(std::string& names, std::string& values) const;
    void m_Display_Client_Report();
    void m_Display_Project_Report();
    void m_Display_Phase_Report();
    void m_Display_Task_Report();
    Report_Query::Maintenance_State State() const;

    Report_Filter_Rows& Filters() { return *filters_; }
    QGroupBox& fraFilters() { return *fraFilters_; }
    QGroupBox& fraDetail() { return *fraDetail_; }
    QLabel& lblState() { return *lblState_; }
    ui::ComboBox& cboState() { return *cboState_; }
    ui::ComboBox& cboPhaseGlobals() { return *cboPhaseGlobals_; }
    ui::ComboBox& cboTaskGlobals() { return *cboTaskGlobals_; }
    ui::CheckBox& chkDetail() { return *chkDetail_; }
    QPushButton& cmdReport() { return *cmdReport_; }
    QPushButton& cmdClear() { return *cmdClear_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    reports::View* View() const { return view_.get(); }

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdReport_Click();
    void cmdCancel_Click();
    void Make_Project_Invisible();
    void Make_Phase_Invisible();
    void Make_Task_Invisible();
    // One list's run: its procedure's name for the error's source.
    void Display_Report(const char* procedure);

    Client_Session& session_;
    int report_type_ = 0;
    std::unique_ptr<reports::Application> application_;
    std::shared_ptr<reports::View> view_;

    QGroupBox* fraFilters_;
    Report_Filter_Rows* filters_;
    QLabel* lblPhaseGlobal_;
    ui::ComboBox* cboPhaseGlobals_;
    QLabel* lblTaskGlobal_;
    ui::ComboBox* cboTaskGlobals_;
    QGroupBox* fraDetail_;
    QLabel* lblState_;
    ui::ComboBox* cboState_;
    ui::CheckBox* chkDetail_;
    QPushButton* cmdClear_;
    QPushButton* cmdReport_;
    QPushButton* cmdCancel_;
};

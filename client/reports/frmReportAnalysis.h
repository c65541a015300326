// frmReportAnalysis: time, charge or cost booked, by client, project, phase
// or task ("Analysis Reports by <type>.rpt"), narrowed by the filter rows
// and a date range, through the print engine.  The template is opened once
// at load and its query rewritten for every run.
#pragma once

#include <memory>

#include "Report_Preview.h"
#include "Report_Query.h"
#include "ui/Form.h"

class Client_Session;
class QGroupBox;
class QLabel;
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
class ComboBox;
}

class frmReportAnalysis : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int Analysis_Type READ Analysis_Type WRITE Analysis_Type)

public:
    explicit frmReportAnalysis(Client_Session& session, QWidget* parent = nullptr);
    ~frmReportAnalysis() override;

    int Analysis_Type() const { return analysis_type_; }
    void Analysis_Type(int type) { analysis_type_ = type; }

    // Opens the type's template and lays the window out; false (reported)
    // when it cannot.
    bool m_Prepare_Report();
    void m_Build_Filter_Text(std::string& names, std::string& values) const;
    // The window's choices, as the query builders take them.
    Report_Query::Analysis_State State() const;

    Report_Filter_Rows& Filters() { return *filters_; }
    Report_Date_Filter& Dates() { return *dates_; }
    ui::ComboBox& cboDetailType() { return *cboDetailType_; }
    QGroupBox& fraFilters() { return *fraFilters_; }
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
    void Set_Tabs(int type);

    Client_Session& session_;
    int analysis_type_ = 0;
    bool m_blnLoading = false;
    std::unique_ptr<reports::Application> application_;
    std::shared_ptr<reports::Report> report_;
    Report_Preview preview_;  // the view and mobjPreviewWindow

    QGroupBox* fraFilters_;
    Report_Filter_Rows* filters_;
    QGroupBox* fraDetailType_;
    QLabel* lblDisplayAs_;
    ui::ComboBox* cboDetailType_;
    Report_Date_Filter* dates_;
    QPushButton* cmdOK_;
    QPushButton* cmdClear_;
    QPushButton* cmdCancel_;
};

// frmTimesheetPrint, "Print Timesheet": one week of a resource through
// "Reports/TimeSheet.rpt" to the preview, the default printer or a file.
// Every output goes through the one print engine; the week's rows are
// built into tblReportTimeSheetData before a run and removed after it
// (a File run keeps them until the next run or the window closes).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDate>
#include <QPointer>
#include <QString>

#include "ui/Form.h"
#include "ui/ImageList.h"
#include "reports/Preview_Window.h"
#include "vb/Date.h"

class Client_Session;
class QLabel;
class QPushButton;
class clsResource;

namespace reports {
class Application;
class Report;
class View;
}  // namespace reports

namespace ui {
class ComboBox;
class CommonDialog;
class DTPicker;
class ListView;
class TextBox;
}  // namespace ui

class frmTimesheetPrint : public ui::Form {
    Q_OBJECT

public:
    // The resource search behind "..." (the search window unless a test
    // sets its own); none when the user found nobody.
    using Resource_Finder = std::function<std::shared_ptr<clsResource>(frmTimesheetPrint& window)>;

    explicit frmTimesheetPrint(Client_Session& session, QWidget* parent = nullptr);
    ~frmTimesheetPrint() override;

    // Previews that week without showing the window, then unloads it.
    void Preview_TimeSheet(long resource_id, const QString& resource_name, vb::Date timesheet_date, long timesheet_id);
    // Opens on that resource with that week selected, the date range widened
    // to take it when needed (the timesheet window's Print).
    Q_INVOKABLE void Start_On(int resource_id, QDate week);
    // Runs the print for the selected week.
    void SetWarParams();
    // The first day of the month `offset` months from today, and the last.
    static vb::Date Start_Of_Month(int offset);
    static vb::Date End_Of_Month(int offset);

    QString SelectedResourceID() const { return selected_resource_id_; }
    void SelectedResourceID(const QString& id);
    void Finder(Resource_Finder finder) { finder_ = std::move(finder); }

    ui::TextBox& txtResourceName() { return *txtResourceName_; }
    QPushButton& cmdSearch() { return *cmdSearch_; }
    ui::DTPicker& dtpFrom() { return *dtpFrom_; }
    ui::DTPicker& dtpTo() { return *dtpTo_; }
    ui::ListView& lvwTimesheets() { return *lvwTimesheets_; }
    ui::ComboBox& cboOutputOptions() { return *cboOutputOptions_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    // The File output's save dialog ("cmdSaveReport.ShowSave" in tests).
    ui::CommonDialog& cmdSaveReport() { return *cmdSaveReport_; }
    // The last preview, while it is open.
    reports::Preview_Window* m_objPreviewWindow() const { return m_objPreviewWindow_; }

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdSearch_Click();
    void cmdOK_Click();
    void Date_Changed(bool from_changed);
    void lvwTimesheets_ColumnClick(int column);
    void m_Load_Resource_Details();
    void Load_Resource_Timesheets();
    void Fill_After_Search();
    // The start day (2), or none when the build failed (reported).
    std::optional<int> BuildReportTable();
    bool SaveToFile(reports::Report& report);
    void m_objPreviewWindow_ClosePrintWindow();
    std::shared_ptr<clsResource> Find_User_Resource();
    long Resource_Number() const;

    Client_Session& session_;
    QString selected_resource_id_;
    std::shared_ptr<clsResource> resource_;
    int sort_directions_[2] = {0, 0};
    Resource_Finder finder_;
    std::unique_ptr<reports::Application> application_;
    std::shared_ptr<reports::View> view_;
    QPointer<reports::Preview_Window> m_objPreviewWindow_;

    QLabel* lblResourceName_;
    ui::TextBox* txtResourceName_;
    QPushButton* cmdSearch_;
    QLabel* lblFrom_;
    ui::DTPicker* dtpFrom_;
    QLabel* lblTo_;
    ui::DTPicker* dtpTo_;
    QLabel* lblTimesheets_;
    ui::ListView* lvwTimesheets_;
    ui::ImageList ilsIcons_;  // the sort arrows of the list's headings
    QLabel* lblOutput_;
    ui::ComboBox* cboOutputOptions_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    ui::CommonDialog* cmdSaveReport_;
};

// frmTimesheetView, the read-only timesheet viewer: one resource's week as
// stored, a row per line with the seven days and the line's total, the
// standard and overtime totals of each day, the week's grand total and
// state; steps between the resource's weeks, a week from a list, another
// resource, and the week printed as a table with a head and foot on every
// page.  It takes no edit lock and writes nothing except a resource's
// unset first week.
//
// frmTimesheetView.cpp: the window, loading and stepping.
// frmTimesheetView_Print.cpp: the print.
#pragma once

#include <functional>
#include <memory>

#include <QRectF>

#include "Timesheet_Viewer.h"
#include "ui/Form.h"
#include "vb/Date.h"

class Client_Session;
class QLabel;
class QPainter;
class QPushButton;
class clsResource;

namespace ui {
class FlexGrid;
class Frame;
class TextBox;
}  // namespace ui

class frmTimesheetView : public ui::Form, public Timesheet_Viewer {
    Q_OBJECT

public:
    explicit frmTimesheetView(Client_Session& session, QWidget* parent = nullptr);
    ~frmTimesheetView() override;

    void DisplayTimeSheet(long p_lngResourceID, bool p_blnPrint, vb::Date p_dtmDate) override;
    void m_Refresh();
    void m_Setup_Grid();
    // The head and foot of one printed page; `page` is the paper in twips.
    void PrintCommonDetails(QPainter& painter, const QRectF& page, int p_intPage);

    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdPreviousTSList_Click();
    void cmdResourceSearch_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    // The resource search (modFind's by default); tests answer it.
    using Resource_Finder = std::function<std::shared_ptr<clsResource>()>;
    void Finder(Resource_Finder finder) { finder_ = std::move(finder); }

    // ---- state and controls, as the window's own procedures see them ----
    vb::Date m_dtmWeek() const { return week_; }
    vb::Date m_dtmFirstWeek() const { return first_week_; }
    vb::Date m_dtmLastWeek() const { return last_week_; }
    long m_lngStatus() const { return status_; }
    int m_intColWidth() const { return col_width_; }
    int m_intFirstDayCol() const { return first_day_col_; }
    int m_intRowCount() const { return row_count_; }
    const std::shared_ptr<clsResource>& m_objResource() const { return resource_; }
    ui::FlexGrid& vflxTimesheet() { return *vflxTimesheet_; }
    ui::FlexGrid& vflxTotals() { return *vflxTotals_; }
    ui::TextBox& txtResource() { return *txtResource_; }
    ui::TextBox& txtStatus() { return *txtStatus_; }
    ui::TextBox& txtDate() { return *txtDate_; }
    ui::TextBox& txtTotal() { return *txtTotal_; }

private:
    void Build_Controls();
    // The step, list and print buttons: on only while a week is shown.
    void Week_Buttons(bool on);
    void Step_To(vb::Date week, const char* place);
    void Place_Totals(bool scroll_bar);
    // The print's one run; false when the printer dialog was cancelled.
    bool m_Print_Week();

    Client_Session& session_;
    Resource_Finder finder_;
    std::shared_ptr<clsResource> resource_;
    vb::Date week_, first_week_, last_week_;
    long status_ = 0;
    int col_width_ = 0;
    int first_day_col_ = 5;
    int row_count_ = 1;

    ui::Frame* fraResource_;
    ui::TextBox* txtResource_;
    QPushButton* cmdResourceSearch_;
    ui::Frame* fraStatus_;
    ui::TextBox* txtStatus_;
    ui::Frame* fraTimesheet_;
    ui::TextBox* txtDate_;
    QPushButton* cmdFirst_;
    QPushButton* cmdPrevious_;
    QPushButton* cmdNext_;
    QPushButton* cmdLast_;
    QPushButton* cmdPreviousTSList_;
    ui::FlexGrid* vflxTimesheet_;
    ui::FlexGrid* vflxTotals_;
    QLabel* lblTotal_;
    ui::TextBox* txtTotal_;
    QPushButton* cmdPrint_;
    QPushButton* cmdClose_;
};

// frmPreviousTimesheets ("Timesheet Selection"): every week of one
// resource, newest first, one to pick.  The caller sets ResourceID and
// FromDate, shows it modally, reads UserCanceled and then the chosen week
// and timesheet id, and unloads it.  Each entry keeps its timesheet's id
// and date beside the long-date text, which is never read back.
#pragma once

#include <cstdint>

#include <QDateTime>

#include "ui/Form.h"
#include "vb/Date.h"

class QPushButton;

namespace ui {
class ListBox;
}

class frmPreviousTimesheets : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QDateTime FromDate READ FromDate_Time WRITE FromDate_Time)
    Q_PROPERTY(int ResourceID READ ResourceID_Int WRITE ResourceID_Int)
    Q_PROPERTY(QDateTime SelectedWeek READ SelectedWeek_Time)
    Q_PROPERTY(int SelectedTimesheetID READ SelectedTimesheetID_Int)
    Q_PROPERTY(bool UserCanceled READ UserCanceled)

public:
    explicit frmPreviousTimesheets(QWidget* parent = nullptr);
    ~frmPreviousTimesheets() override;

    void FromDate(vb::Date date) { from_date_ = date; }
    void ResourceID(long id) { resource_id_ = id; }
    // The chosen week and its timesheet; the zero date and 0 when cancelled.
    vb::Date SelectedWeek() const;
    long SelectedTimesheetID() const;
    bool UserCanceled() const { return user_canceled_; }

    void cmdOK_Click();
    void m_Refresh();

    ui::ListBox& lstWeeks() { return *lstWeeks_; }

protected:
    void Form_Load() override;

private:
    QDateTime FromDate_Time() const;
    void FromDate_Time(const QDateTime& date);
    int ResourceID_Int() const { return static_cast<int>(resource_id_); }
    void ResourceID_Int(int id) { resource_id_ = id; }
    QDateTime SelectedWeek_Time() const;
    int SelectedTimesheetID_Int() const { return static_cast<int>(SelectedTimesheetID()); }

    vb::Date from_date_;
    long resource_id_ = 0;
    bool user_canceled_ = true;
    ui::ListBox* lstWeeks_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

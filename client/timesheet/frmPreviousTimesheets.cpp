// The week list: the resource's weeks from the stored query, the week the
// caller shows preselected (else the first), OK also by double-click on a
// week, never on "No Previous Timesheets".
#include "frmPreviousTimesheets.h"

#include <tuple>

#include <QPushButton>

#include "Client_Trap.h"
#include "services/masterdata/clsRVServices.h"
#include "ui/Dialog_Buttons.h"
#include "ui/ListBox.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace {

// Gives midnight at the start of the date's day, because the Qt properties deal in QDateTime while
// the form works with vb::Date. A cancelled pick goes through here as the zero date, so a reader
// of SelectedWeek has to check UserCanceled first.
QDateTime To_Time(vb::Date d) { return QDateTime(QDate(vb::Year(d), vb::Month(d), vb::Day(d)), QTime(0, 0)); }

}  // namespace

frmPreviousTimesheets::frmPreviousTimesheets(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmPreviousTimesheets"));
    Caption(QStringLiteral("Timesheet Selection"));
    lstWeeks_ = new ui::ListBox(this);
    lstWeeks_->setObjectName(QStringLiteral("lstWeeks"));
    std::tie(cmdOK_, cmdCancel_) = ui::Make_OK_Cancel(*this);
    Move(0, 0, 3690, 3825);
    ui::Place(*lstWeeks_, 120, 120, 3450, 3000);
    ui::Place(*cmdOK_, 1200, 3240, 1095, 375);
    ui::Place(*cmdCancel_, 2400, 3240, 1095, 375);
    connect(cmdOK_, &QPushButton::clicked, this, &frmPreviousTimesheets::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Hide(); });
    connect(lstWeeks_, &ui::ListBox::DblClick, this, [this] {
        const int i = lstWeeks_->ListIndex();
        // Only week entries are given an Item_Value, so the test rejects the placeholder line,
        // where a double-click would otherwise get past the disabled OK button.
        if (i >= 0 && lstWeeks_->Item_Value(i).isValid()) cmdOK_Click();
    });
}

frmPreviousTimesheets::~frmPreviousTimesheets() = default;

void frmPreviousTimesheets::Form_Load() {
    user_canceled_ = true;
    m_Refresh();
}

// Resets the cancelled flag before the query, so a failed load, Cancel or a plain close all read
// as cancelled. Only cmdOK_Click clears it.
void frmPreviousTimesheets::m_Refresh() {
    Client_Trap(".frmPreviousTimesheets.m_Refresh", [&] {
        ui::Hourglass hourglass;
        user_canceled_ = true;
        long count = 0;
        const clsRVServices::Row_Array rows = clsRVServices().Timesheet_Get_All_Weeks(resource_id_, count);
        lstWeeks_->Clear();
        int chosen = 0;
        if (count < 1 || !rows) {
            lstWeeks_->AddItem(QStringLiteral("No Previous Timesheets"));
            cmdOK_->setEnabled(false);
        } else {
            for (long r = 0; r < count; ++r) {
                // The array is indexed column first: column 0 holds the timesheet id and column 1
                // the week's date.
                const vb::Date week = vb::CDate((*rows)(1, r));
                const int i = lstWeeks_->AddItem(QString::fromStdString(vb::Format(vb::Variant(week), "Long Date")));
                lstWeeks_->ItemData(i, static_cast<std::int32_t>(vb::CLng((*rows)(0, r))));
                lstWeeks_->Item_Value(i, week.Serial());
                // The comparison is exact, so a from_date_ with a time part matches no midnight
                // week. With no match chosen stays 0 and the first entry is selected.
                if (week == from_date_) chosen = i;
            }
            cmdOK_->setEnabled(true);
        }
        lstWeeks_->ListIndex(chosen);
    });
}

void frmPreviousTimesheets::cmdOK_Click() {
    user_canceled_ = false;
    // Hiding rather than unloading keeps the list filled, since SelectedWeek and
    // SelectedTimesheetID read the chosen entry afterwards.
    Hide();
}

vb::Date frmPreviousTimesheets::SelectedWeek() const {
    const int i = lstWeeks_->ListIndex();
    if (user_canceled_ || i < 0 || !lstWeeks_->Item_Value(i).isValid()) return vb::Date();
    return vb::Date(lstWeeks_->Item_Value(i).toDouble());
}

long frmPreviousTimesheets::SelectedTimesheetID() const {
    const int i = lstWeeks_->ListIndex();
    return user_canceled_ || i < 0 ? 0 : lstWeeks_->ItemData(i);
}

QDateTime frmPreviousTimesheets::FromDate_Time() const { return To_Time(from_date_); }

void frmPreviousTimesheets::FromDate_Time(const QDateTime& date) {
    // Drops the time of day, so that the week comparison in m_Refresh can succeed.
    const QDate d = date.date();
    from_date_ = vb::DateSerial(d.year(), d.month(), d.day());
}

QDateTime frmPreviousTimesheets::SelectedWeek_Time() const { return To_Time(SelectedWeek()); }

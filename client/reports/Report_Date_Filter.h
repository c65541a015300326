// The "Date Filter" frame of the analysis and expense report windows:
// "All" or "Range" (cboDatesType) with the From and To pickers, which
// keep From never after To and are enabled only for "Range".
#pragma once

#include <QObject>

#include "Report_Query.h"

class QGroupBox;
class QLabel;
class QWidget;

namespace ui {
class ComboBox;
class DTPicker;
}  // namespace ui

class Report_Date_Filter : public QObject {
    Q_OBJECT

public:
    // Makes fraDates with its controls inside `window`, at `top` (twips).
    Report_Date_Filter(QWidget& window, int left, int top, int width);

    // Today less 28 days to today, the limits set, "All" chosen under the
    // loading guard, then the choice handler run once.
    void Reset();
    // "All" chosen and both pickers disabled; their dates stay.
    void Choose_All();
    // The click handler: both pickers enabled for "Range", else disabled;
    // nothing while loading.
    void cboDatesType_Click();

    Report_Query::Date_Filter Filter() const;

    QGroupBox& fraDates() const { return *fraDates_; }
    ui::ComboBox& cboDatesType() const { return *cboDatesType_; }
    ui::DTPicker& dtpDateFrom() const { return *dtpDateFrom_; }
    ui::DTPicker& dtpDateTo() const { return *dtpDateTo_; }
    QLabel& lblDatesType() const { return *lblDatesType_; }
    QLabel& lblFrom() const { return *lblFrom_; }
    QLabel& lblTo() const { return *lblTo_; }

private:
    QGroupBox* fraDates_;
    QLabel* lblDatesType_;
    ui::ComboBox* cboDatesType_;
    QLabel* lblFrom_;
    ui::DTPicker* dtpDateFrom_;
    QLabel* lblTo_;
    ui::DTPicker* dtpDateTo_;
    bool loading_ = false;
};

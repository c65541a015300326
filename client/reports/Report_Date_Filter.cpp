// The report windows' date filter frame.
#include "Report_Date_Filter.h"

#include <QGroupBox>
#include <QLabel>

#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"

// Builds a date filter frame inside a report window and turns its state into a filter value for a
// report query. The constructor makes the controls and links the two pickers, but leaves the type
// list empty, so Reset has to run before a choice can be made. From then on the text of the type
// list is the single source for whether a range applies: the click handler uses it to enable the
// pickers, and Filter reads it again when asked.
Report_Date_Filter::Report_Date_Filter(QWidget& window, int left, int top, int width) : QObject(&window) {
    // The window owns the frame and the frame owns the controls through Qt's parent links, so
    // nothing here is deleted by hand.
    fraDates_ = new QGroupBox(QStringLiteral("Date Filter"), &window);
    fraDates_->setObjectName(QStringLiteral("fraDates"));
    ui::Place(*fraDates_, left, top, width, 1065);
    lblDatesType_ = new QLabel(QStringLiteral("T&ype:"), fraDates_);
    lblDatesType_->setObjectName(QStringLiteral("lblDatesType"));
    cboDatesType_ = new ui::ComboBox(fraDates_);
    cboDatesType_->setObjectName(QStringLiteral("cboDatesType"));
    // A label's "&" shortcut moves the focus to its buddy, so Alt+Y reaches the list.
    lblDatesType_->setBuddy(cboDatesType_);
    lblFrom_ = new QLabel(QStringLiteral("&From:"), fraDates_);
    lblFrom_->setObjectName(QStringLiteral("lblFrom"));
    dtpDateFrom_ = new ui::DTPicker(fraDates_);
    dtpDateFrom_->setObjectName(QStringLiteral("dtpDateFrom"));
    lblTo_ = new QLabel(QStringLiteral("T&o:"), fraDates_);
    lblTo_->setObjectName(QStringLiteral("lblTo"));
    dtpDateTo_ = new ui::DTPicker(fraDates_);
    dtpDateTo_->setObjectName(QStringLiteral("dtpDateTo"));
    for (ui::DTPicker* picker : {dtpDateFrom_, dtpDateTo_}) {
        // The custom format has to be selected for the pattern on the next line to be used.
        picker->Format(ui::dtpCustom);
        picker->CustomFormat(QStringLiteral("dd MMM yyyy"));
    }
    lblFrom_->setBuddy(dtpDateFrom_);
    lblTo_->setBuddy(dtpDateTo_);
    ui::Place(*lblDatesType_, 120, 330, 900, 255);
    ui::Place(*cboDatesType_, 1080, 300, 1800, 315);
    ui::Place(*lblFrom_, 120, 690, 900, 255);
    ui::Place(*dtpDateFrom_, 1080, 660, 1800, 315);
    ui::Place(*lblTo_, 3060, 690, 500, 255);
    ui::Place(*dtpDateTo_, 3600, 660, 1800, 315);

    connect(cboDatesType_, &ui::ComboBox::Click, this, &Report_Date_Filter::cboDatesType_Click);
    // The bounds follow each other, so From never lies after To.
    connect(dtpDateFrom_, &ui::DTPicker::Change, this,
            [this] { dtpDateTo_->MinDate(vb::CDate(dtpDateFrom_->Value())); });
    // The opposite direction of the link above: choosing 10 March as To makes it the latest day
    // From can take.
    connect(dtpDateTo_, &ui::DTPicker::Change, this,
            [this] { dtpDateFrom_->MaxDate(vb::CDate(dtpDateTo_->Value())); });
}

void Report_Date_Filter::Reset() {
    const vb::Date today = vb::Today();
    // Goes back four full weeks, so From falls on the same weekday as today: on 29 March it
    // becomes 1 March.
    dtpDateFrom_->Value(vb::Variant(vb::DateAdd("d", -28, today)));
    dtpDateTo_->Value(vb::Variant(today));
    dtpDateFrom_->MaxDate(vb::CDate(dtpDateTo_->Value()));
    dtpDateTo_->MinDate(vb::CDate(dtpDateFrom_->Value()));
    // Filling the list and choosing an entry may raise Click while the list is half built. The
    // flag makes the handler return at once, and it is lifted before the direct call at the end.
    loading_ = true;
    cboDatesType_->Clear();
    cboDatesType_->AddItem(QStringLiteral("All"));
    cboDatesType_->AddItem(QStringLiteral("Range"));
    cboDatesType_->ListIndex(0);
    loading_ = false;
    // Sets the pickers' enabled state for "All", which the guarded steps above left untouched.
    cboDatesType_Click();
}

void Report_Date_Filter::Choose_All() {
    // Index 0 is "All" through the order in which Reset adds the entries, so the two must change
    // together.
    cboDatesType_->ListIndex(0);
    // Called directly so that the pickers are disabled whether or not the line above raised Click.
    // Running it twice does no harm, as it just sets the state again from the text.
    cboDatesType_Click();
}

void Report_Date_Filter::cboDatesType_Click() {
    if (loading_) return;
    // Any other text, an empty one included, disables both pickers.
    const bool range = cboDatesType_->Text() == QLatin1String("Range");
    dtpDateFrom_->setEnabled(range);
    dtpDateTo_->setEnabled(range);
}

Report_Query::Date_Filter Report_Date_Filter::Filter() const {
    Report_Query::Date_Filter f;
    f.range = cboDatesType_->Text() == QLatin1String("Range");
    // Both dates are filled in for "All" too, so the receiver must test range before using them.
    // The To date is passed as picked, with no day added.
    f.from = vb::CDate(dtpDateFrom_->Value());
    f.to = vb::CDate(dtpDateTo_->Value());
    return f;
}

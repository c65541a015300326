// The budget entry control: its boxes, the days/hours arithmetic against the
// daily rate with the 9999-day ceiling, the key filter, and the change flag
// that raises BudgetChanged.
#include "utlBudgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Strings.h"

namespace {

constexpr std::int16_t kBackspace = 8;
constexpr std::int16_t kPoint = 46;
// The most days the hours box can stand for; DailyRate turns it into a ceiling in hours for the
// current rate.
constexpr std::int32_t kMaximumDays = 9999;

// A whole number that must fit 32 bits; beyond that, overflow (error 6).
std::int32_t Whole_Number(double value) {
    // A half goes to the even neighbour, so 74992.5 becomes 74992.
    const double whole = vb::Round(value, 0);
    // Written as "not within range" so that a NaN, which fails both comparisons, is also raised as
    // overflow.
    if (!(whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max()))
        vb::Raise(vb::vbErrOverflow);
    return static_cast<std::int32_t>(whole);
}

// The whole minutes of a number of hours.  The box handlers run from the
// keyboard, where an error has no caller to go to, so a figure beyond the
// 32-bit range (only a pasted text or an absurd daily rate gets there) is
// held at the range's end instead.
std::int32_t Whole_Minutes(double hours) {
    // 1.005 hours is 60.3 minutes and gives 60. The clamp works on doubles, before the cast,
    // because converting an out-of-range double to an integer is undefined in C++.
    const double minutes = vb::Round(hours * 60.0, 0);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(minutes, lowest, highest));
}

std::string Std(const QString& text) { return text.toStdString(); }

// A box's number: its leading numeric part, so a pasted text that is not a
// number reads as far as it is one (0 when not at all).
double Value_Of(const QString& text) { return vb::Val(Std(text)); }

// Tells "no number yet" from a real zero: an empty text, spaces or a lone point make the handlers
// empty the other box, while "0" is converted.
bool Is_Blank_Or_Point(const QString& text) {
    const std::string trimmed = vb::Trim(Std(text));
    return trimmed.empty() || trimmed == ".";
}

// General number form: no separators, up to 15 significant digits.
QString General(double value) { return QString::fromStdString(vb::Number_To_Text(value)); }

// Two fixed places without separators: 1234.5 gives 1234.50 and 7 gives 7.00.
QString Money(double value) { return QString::fromStdString(vb::Format(vb::Variant(value), "0.00")); }

// Sets a flag for one scope; it falls again however the scope is left.
class Guard_On {
public:
    explicit Guard_On(bool& flag) : flag_(flag) { flag_ = true; }
    // The flag falls to false, not to its earlier value, so guards on one flag must not nest: the
    // inner one would switch off the outer. The members here return early when guard_ is on,
    // before making their own.
    ~Guard_On() { flag_ = false; }
    // A copy would clear the flag when it is destroyed, while the first guard is still in scope.
    Guard_On(const Guard_On&) = delete;
    Guard_On& operator=(const Guard_On&) = delete;

private:
    bool& flag_;
};

// A one-pixel line drawn as a filled frame. Without the background fill the palette role would not
// be painted. The parent owns it.
QFrame* Line(QWidget* parent, const char* name, QPalette::ColorRole role) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    line->setBackgroundRole(role);
    return line;
}

}  // namespace

// The children get this widget as parent, so Qt deletes them together with the control.
utlBudgets::utlBudgets(QWidget* parent) : QWidget(parent) { Build(); }

void utlBudgets::Build() {
    using ui::Twips_To_Pixels;

    lblDailyRateText = new QLabel(QStringLiteral("Current daily rate is 7hrs 30mins per day"), this);
    lblDailyRateText->setObjectName("lblDailyRateText");
    LineDark = Line(this, "LineDark", QPalette::Dark);
    LineLight = Line(this, "LineLight", QPalette::Light);

    auto box = [this](const char* name, int max_length) {
        auto* b = new ui::TextBox(this);
        // Object names are set because the children are looked up by them through findChild.
        b->setObjectName(name);
        b->MaxLength(max_length);
        b->setFixedWidth(Twips_To_Pixels(1215));
        // Selecting the whole text on entry lets the first key replace the old figure. A disabled
        // or locked box is left alone, as its text cannot be typed over.
        connect(b, &ui::TextBox::GotFocus, this, [b] {
            if (b->isEnabled() && !b->Locked()) {
                b->SelStart(0);
                b->SelLength(static_cast<int>(b->text().size()));
            }
        });
        return b;
    };
    auto label = [this](const char* name, const char* caption, ui::TextBox* buddy) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(name);
        // The buddy is what an "&" in a caption acts on: its access key moves the focus to that
        // box. The boxes are therefore created before their labels.
        l->setBuddy(buddy);
        return l;
    };
    txtBudgetDays = box("txtBudgetDays", 4);
    txtBudgetHours = box("txtBudgetHours", 10);
    txtBudgetCharge = box("txtBudgetCharge", 10);
    txtBudgetCost = box("txtBudgetCost", 10);
    lblBudgetDays = label("lblBudgetDays", "Days:", txtBudgetDays);
    lblBudgetHrs = label("lblBudgetHrs", "Hours:", txtBudgetHours);
    lblBudgetCharge = label("lblBudgetCharge", "Charge:", txtBudgetCharge);
    lblBudgetCost = label("lblBudgetCost", "Cost:", txtBudgetCost);
    Line1 = Line(this, "Line1", QPalette::Dark);
    Line2 = Line(this, "Line2", QPalette::Light);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(Twips_To_Pixels(120));
    rows->setVerticalSpacing(Twips_To_Pixels(90));
    rows->addWidget(lblBudgetDays, 0, 0);
    rows->addWidget(txtBudgetDays, 0, 1);
    rows->addWidget(lblBudgetHrs, 0, 3);
    rows->addWidget(txtBudgetHours, 0, 4);
    rows->addWidget(lblBudgetCharge, 1, 0);
    rows->addWidget(txtBudgetCharge, 1, 1);
    rows->addWidget(lblBudgetCost, 2, 0);
    rows->addWidget(txtBudgetCost, 2, 1);
    // Column 2 holds no widget and only keeps the two time boxes apart; column 5 takes the spare
    // width so the boxes stay to the left.
    rows->setColumnMinimumWidth(2, Twips_To_Pixels(240));
    rows->setColumnStretch(5, 1);

    // The lines end 120 twips before the right edge, whatever the width.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, Twips_To_Pixels(120), 0);
    column->setSpacing(0);
    column->addWidget(lblDailyRateText);
    column->addSpacing(Twips_To_Pixels(60));
    column->addWidget(LineDark);
    column->addWidget(LineLight);
    column->addSpacing(Twips_To_Pixels(120));
    column->addLayout(rows);
    column->addSpacing(Twips_To_Pixels(120));
    column->addWidget(Line1);
    column->addWidget(Line2);
    column->addStretch(1);

    // The pairs run front to back, because each call places its second box after its first and the
    // next call builds on that.
    setTabOrder(txtBudgetDays, txtBudgetHours);
    setTabOrder(txtBudgetHours, txtBudgetCharge);
    setTabOrder(txtBudgetCharge, txtBudgetCost);
    // Focus given to the control itself goes on to the days box.
    setFocusProxy(txtBudgetDays);

    // KeyPress passes the key by reference, and a handler swallows it by writing 0. The days box
    // has its own handler because its length limit depends on the point.
    connect(txtBudgetDays, &ui::TextBox::KeyPress, this, &utlBudgets::txtBudgetDays_KeyPress);
    for (ui::TextBox* b : {txtBudgetHours, txtBudgetCharge, txtBudgetCost})
        connect(b, &ui::TextBox::KeyPress, this, [this, b](std::int16_t& key) { Numbers_Only(*b, key); });
    // Days and hours are converted on each change of text. Cost and charge wait for LostFocus,
    // since rewriting them as "0.00" form during typing would disturb the entry.
    connect(txtBudgetDays, &ui::TextBox::Change, this, &utlBudgets::txtBudgetDays_Change);
    connect(txtBudgetHours, &ui::TextBox::Change, this, &utlBudgets::txtBudgetHours_Change);
    connect(txtBudgetCost, &ui::TextBox::LostFocus, this, &utlBudgets::txtBudgetCost_LostFocus);
    connect(txtBudgetCharge, &ui::TextBox::LostFocus, this, &utlBudgets::txtBudgetCharge_LostFocus);
}

void utlBudgets::DailyRate(double pdblDailyRate) {
    daily_rate_ = pdblDailyRate;
    if (pdblDailyRate > 0) {
        // The 9999 days in whole hours at this rate: 450 * 9999 / 60 = 74992.5, rounded to 74992.
        const std::int32_t maximum_hours = Whole_Number(pdblDailyRate * kMaximumDays / 60);
        // Splits the rate for the label: 450.5 gives floor(7.508) = 7 hours and 450.5 - 420 = 30.5
        // minutes.
        const double hours = std::floor(pdblDailyRate / 60);
        const double minutes = pdblDailyRate - hours * 60;
        lblDailyRateText->setText(QStringLiteral("Current daily rate is ") + General(hours) + QStringLiteral(" hrs ") +
                                  General(minutes) + QStringLiteral(" mins."));
        maximum_days_ = kMaximumDays;
        maximum_hours_ = maximum_hours;
    } else {
        // The ceilings keep their earlier values here. The hours handler tests for a positive rate
        // before it uses them, so they have no effect until a rate is set again.
        lblDailyRateText->setText(QStringLiteral("Daily rate is not set."));
    }
}

std::int16_t utlBudgets::DecimalNumbersOnly(std::int16_t KeyAscii, const QString& Value,
                                            std::int16_t DecimalPlaces) const {
    const qsizetype point = Value.indexOf(QLatin1Char('.'));
    // Comes before the digit test so that a full set of places refuses digits too. For "1.23" the
    // point is at 1 and 4 - 2 = 2 places are there, so a limit of 2 is reached.
    if (KeyAscii != kBackspace && DecimalPlaces != 0 && point >= 0) {
        const qsizetype places = Value.size() - (point + 1);
        if (places >= DecimalPlaces) return 0;
    }
    if (KeyAscii >= '0' && KeyAscii <= '9') return KeyAscii;
    if (KeyAscii == kBackspace) return kBackspace;
    // The point passes only while the text has none; indexOf gives -1 in that case.
    if (KeyAscii == kPoint && point < 0) return kPoint;
    return 0;
}

void utlBudgets::Numbers_Only(ui::TextBox& box, std::int16_t& KeyAscii) const {
    // No limit of places is passed, so the boxes are held only by their length and the one-point
    // rule.
    KeyAscii = DecimalNumbersOnly(KeyAscii, box.text());
}

void utlBudgets::txtBudgetDays_KeyPress(std::int16_t& KeyAscii) {
    // Four digits before the point; the point and two more once there is one.
    const QString text = txtBudgetDays->text();
    // The key is not in the text yet, so a point typed after "1234" has to be foreseen here, or
    // the limit of 4 would block it. After "12" the point fits within 4, and the next key finds it
    // in the text and gets 6.
    const bool room_for_point = text.contains(QLatin1Char('.')) || (KeyAscii == kPoint && text.size() == 4);
    txtBudgetDays->MaxLength(room_for_point ? 6 : 4);
    Numbers_Only(*txtBudgetDays, KeyAscii);
}

void utlBudgets::txtBudgetDays_Change() {
    // The text was written by the hours handler or by BudgetMinutes, which have dealt with the
    // other values themselves; going on would convert it back and raise another event.
    if (guard_) return;
    {
        Guard_On guard(guard_);
        const QString days = txtBudgetDays->text();
        if (daily_rate_ > 0 && !Is_Blank_Or_Point(days)) {
            // Minutes are taken from the rounded hours text, so they agree with what is shown:
            // 0.081 days is 0.6075 hours, shown as 0.61, which gives 37 minutes, where the
            // unrounded figure of 36.45 would give 36.
            txtBudgetHours->Text(General(vb::Round(Value_Of(days) * daily_rate_ / 60, 2)));
            // With the guard on, BudgetMinutes only stores the number and leaves the boxes as they
            // are, so the days text being typed is not rewritten.
            BudgetMinutes(Whole_Minutes(Value_Of(txtBudgetHours->text())));
        } else {
            txtBudgetHours->Text(QString());
            BudgetMinutes(0);
        }
    }
    // Raised after the inner scope has dropped the guard, so a host that sets BudgetMinutes from
    // its handler gets both boxes filled.
    Let_BudgetChanged(true);
}

void utlBudgets::txtBudgetHours_Change() {
    if (guard_) return;
    Guard_On guard(guard_);
    const QString hours = txtBudgetHours->text();
    const double x = Value_Of(hours);
    // The comparison is strict: exactly 74992 hours takes the ordinary branch and shows 9998.9
    // days, while 74992.5 is held.
    if (daily_rate_ > 0 && x > maximum_hours_) {
        // Held at 9999 days; a fraction typed after the ceiling stays on it.
        txtBudgetHours->Text(General(maximum_hours_ + (x - std::floor(x))));
        txtBudgetDays->Text(General(maximum_days_));
        // Reads the held text back from the box, not x, so 80000 typed hours count as 74992, or
        // 4499520 minutes.
        BudgetMinutes(Whole_Minutes(Value_Of(txtBudgetHours->text())));
    } else if (daily_rate_ > 0 && !Is_Blank_Or_Point(hours)) {
        // Multiplying and dividing by 10 keeps one place: 10 / 7.5 * 10 = 13.3, then 13, then 1.3.
        // The min is needed where the hours ceiling was rounded up: at a rate of 1 minute it is
        // 167 hours, which would be 10020 days.
        const double days = std::min(vb::Round(x / (daily_rate_ / 60) * 10, 0) / 10,
                                     static_cast<double>(maximum_days_));
        const QString days_text = General(days);
        // Follows the rule of the days key handler: six characters for a text with a point, such
        // as 1.3, and four for a whole number.
        txtBudgetDays->MaxLength(days_text.contains(QLatin1Char('.')) ? 6 : 4);
        txtBudgetDays->Text(days_text);
        // The minutes come from the hours as typed, not from the rounded days: 10 hours is 600,
        // while 1.3 days would give 585.
        BudgetMinutes(Whole_Minutes(x));
    } else {
        txtBudgetDays->Text(QString());
        BudgetMinutes(0);
    }
    Let_BudgetChanged(true);
}

void utlBudgets::txtBudgetCost_LostFocus() {
    if (guard_) return;
    const QString cost = txtBudgetCost->text();
    // Blank text counts as zero. The setter stores the figure and rewrites the box with two
    // places, both before the event, so a host reading BudgetCost in its handler gets the new
    // value.
    BudgetCost(vb::Trim(Std(cost)).empty() ? 0.0 : Value_Of(cost));
    Let_BudgetChanged(true);
}

void utlBudgets::txtBudgetCharge_LostFocus() {
    if (guard_) return;
    const QString charge = txtBudgetCharge->text();
    // Same path as the cost: blank is zero, and the charge is stored and shown before the event
    // goes out.
    BudgetCharge(vb::Trim(Std(charge)).empty() ? 0.0 : Value_Of(charge));
    Let_BudgetChanged(true);
}

void utlBudgets::BudgetMinutes(std::int32_t plngBudgetMinutes) {
    // Stored ahead of the guard test, because the Change handlers call this with the guard on just
    // to record the minutes.
    budget_minutes_ = plngBudgetMinutes;
    if (guard_) return;
    // Text the control writes itself is no edit: no event.
    Guard_On guard(guard_);
    // Zero and negative minutes mean no budget: the stored value becomes 0 and both boxes go
    // empty.
    if (plngBudgetMinutes < 1) {
        budget_minutes_ = 0;
        txtBudgetDays->Text(QString());
        txtBudgetHours->Text(QString());
        return;
    }
    // Dividing by 60.0 keeps the fraction that integer division would lose: 100 minutes is 1.67
    // hours, not 1.
    txtBudgetHours->Text(General(vb::Round(plngBudgetMinutes / 60.0, 2)));
    // Two places here, so 100 / 450 shows as 0.22. Without a rate the box is emptied, which also
    // avoids dividing by zero.
    txtBudgetDays->Text(daily_rate_ > 0 ? General(vb::Round(plngBudgetMinutes / daily_rate_, 2)) : QString());
}

void utlBudgets::BudgetCost(double pdblBudgetCost) {
    budget_cost_ = pdblBudgetCost;
    // No guard is needed for this write: the Change signal of the cost box is not connected, so
    // nothing runs and no event follows.
    txtBudgetCost->Text(Money(pdblBudgetCost));
}

void utlBudgets::BudgetCharge(double pdblBudgetCharge) {
    budget_charge_ = pdblBudgetCharge;
    txtBudgetCharge->Text(Money(pdblBudgetCharge));
}

void utlBudgets::Let_BudgetChanged(bool pblnBudgetChanged) {
    // Stored before the raise, so a handler that sets the flag back to false has the last word.
    budget_changed_ = pblnBudgetChanged;
    if (budget_changed_) emit BudgetChanged();
}

void utlBudgets::Enabled(bool pblnEnabled) {
    enabled_ = pblnEnabled;
    const QPalette standard = QApplication::palette();
    const QColor background = standard.color(pblnEnabled ? QPalette::Base : QPalette::Button);
    // Only the boxes are switched, not the control as a whole, which would disable the labels with
    // them.
    for (ui::TextBox* b : {txtBudgetDays, txtBudgetHours, txtBudgetCharge, txtBudgetCost}) {
        b->setEnabled(pblnEnabled);
        // Starting from the box's own palette keeps its other colours. setColor without a group
        // covers the disabled group too, so the new background also shows while the box is
        // disabled.
        QPalette p = b->palette();
        p.setColor(QPalette::Base, background);
        b->setPalette(p);
    }
}

void utlBudgets::Hours_Label(const QString& NewValue) {
    // Kept apart from the label's own text so that the getter returns only what a host has set,
    // and stays empty while the built-in caption is showing.
    hours_label_ = NewValue;
    lblBudgetHrs->setText(NewValue);
}

void utlBudgets::Days_Label(const QString& NewValue) {
    days_label_ = NewValue;
    lblBudgetDays->setText(NewValue);
}

void utlBudgets::Charge_Label(const QString& NewValue) {
    charge_label_ = NewValue;
    lblBudgetCharge->setText(NewValue);
}

void utlBudgets::Cost_Label(const QString& NewValue) {
    cost_label_ = NewValue;
    lblBudgetCost->setText(NewValue);
}

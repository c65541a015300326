// The date picker on QDateTimeEdit, with the pattern translation.
#include "DTPicker.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>

#include "vb/Error.h"
#include "vb/Locale.h"

namespace ui {

namespace {

// The date goes over field by field, year to second, and From_Qt reads the same six fields back,
// so milliseconds held by the edit are not carried into a vb::Date.
QDateTime To_Qt(vb::Date d) {
    return QDateTime(QDate(vb::Year(d), vb::Month(d), vb::Day(d)), QTime(vb::Hour(d), vb::Minute(d), vb::Second(d)));
}

vb::Date From_Qt(const QDateTime& t) {
    return vb::DateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                        t.time().second());
}

// A named date format of the locale ("dd/mm/yyyy") in pattern letters.
QString Locale_Pattern(const std::string& vb_pattern) {
    // Qt_Display_Format reads m as minutes and M as months, so "dd/mm/yyyy" has to become
    // "dd/MM/yyyy" first. This suits date patterns only, since minutes would turn into months too.
    QString pattern = QString::fromStdString(vb_pattern);
    pattern.replace(QLatin1Char('m'), QLatin1Char('M'));
    return pattern;
}

}  // namespace

// The starting tick and value are set before the signals are connected, so construction emits no
// Change. Apply_Format comes last because it writes value_ into the edit.
DTPicker::DTPicker(QWidget* parent) : QWidget(parent), check_(new QCheckBox(this)), edit_(new QDateTimeEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(check_);
    layout->addWidget(edit_, 1);
    check_->setVisible(false);
    check_->setChecked(true);
    edit_->setCalendarPopup(true);
    value_ = vb::Now();
    edit_->setDateTime(To_Qt(value_));
    setFocusProxy(edit_);
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& shown) {
        // While the code itself writes to the edit, value_ is already right and must not be
        // rebuilt from what is shown.
        if (writing_) return;
        // The parts the format does not show keep their value.
        const QDateTimeEdit::Sections sections = edit_->displayedSections();
        const vb::Date edited = From_Qt(shown);
        // With a date-only format and a value of 5 March 12:00, picking 6 March takes the date
        // from the edit and the time from value_, giving 6 March 12:00.
        const vb::Date date_part = (sections & QDateTimeEdit::DateSections_Mask) ? vb::DateOnly(edited)
                                                                                 : vb::DateOnly(value_);
        const vb::Date time_part = (sections & QDateTimeEdit::TimeSections_Mask) ? vb::TimeOnly(edited)
                                                                                 : vb::TimeOnly(value_);
        value_ = vb::Date(date_part.Serial() + time_part.Serial());
        emit Change();
    });
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        edit_->setEnabled(on);
        // Value() ticks and unticks under writing_ and emits Change itself at its end, so this
        // reports only other toggles.
        if (!writing_) emit Change();
    });
    Apply_Format();
}

vb::Variant DTPicker::Value() const {
    // A hidden check box does not count, even when unticked. value_ survives the unticking, so
    // ticking again brings the former date back.
    if (check_box_shown_ && !check_->isChecked()) return vb::Null;
    return value_;
}

void DTPicker::Value(const vb::Variant& value) {
    writing_ = true;
    if (value.IsNull()) {
        CheckBox(true);
        check_->setChecked(false);
    } else {
        const vb::Date d = value.IsDate() ? value.Date() : vb::Date(value.Number());
        const QDateTime t = To_Qt(d);
        // Tested before anything is stored, so a refused date leaves value_, the edit and the tick
        // as they were. The edit would otherwise clamp the date and show something other than
        // value_.
        if (t < edit_->minimumDateTime() || t > edit_->maximumDateTime()) {
            // Raise does not return here, and with writing_ left set later edits by the user would
            // be ignored.
            writing_ = false;
            vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString());
        }
        value_ = d;
        edit_->setDateTime(t);
        // The toggled handler enables the edit again if a Null had disabled it.
        check_->setChecked(true);
    }
    writing_ = false;
    // Emitted once per assignment, even when the new value equals the old one.
    emit Change();
}

void DTPicker::Format(int format) {
    format_ = format;
    Apply_Format();
}

void DTPicker::CustomFormat(const QString& pattern) {
    custom_format_ = pattern;
    Apply_Format();
}

void DTPicker::Apply_Format() {
    const vb::Locale& locale = vb::Current_Locale();
    // The earlier state is put back at the end instead of false, so a call made during another
    // write does not end that write's guard.
    const bool was_writing = writing_;
    writing_ = true;
    switch (format_) {
        case dtpLongDate: edit_->setDisplayFormat(Qt_Display_Format(Locale_Pattern(locale.long_date))); break;
        case dtpTime: edit_->setDisplayFormat(QStringLiteral("HH:mm:ss")); break;
        case dtpCustom:
            // An empty custom pattern falls through to the short date, as does an unknown format
            // number.
            if (!custom_format_.isEmpty()) {
                edit_->setDisplayFormat(Qt_Display_Format(custom_format_));
                break;
            }
            [[fallthrough]];
        default: edit_->setDisplayFormat(Qt_Display_Format(Locale_Pattern(locale.short_date))); break;
    }
    // The whole value is written back, so parts the new format brings into view come from value_.
    edit_->setDateTime(To_Qt(value_));
    writing_ = was_writing;
}

void DTPicker::CheckBox(bool shown) {
    check_box_shown_ = shown;
    check_->setVisible(shown);
    // Without a check box the edit is always usable, whatever tick the hidden box still holds.
    edit_->setEnabled(!shown || check_->isChecked());
}

vb::Date DTPicker::MinDate() const { return From_Qt(edit_->minimumDateTime()); }
// writing_ is not set here or in MaxDate: if the edit moves its date to fit the new bound, the
// handler above updates value_ and emits Change.
void DTPicker::MinDate(vb::Date date) { edit_->setMinimumDateTime(To_Qt(date)); }
vb::Date DTPicker::MaxDate() const { return From_Qt(edit_->maximumDateTime()); }
void DTPicker::MaxDate(vb::Date date) { edit_->setMaximumDateTime(To_Qt(date)); }

void DTPicker::UpDown(bool up_down) {
    up_down_ = up_down;
    edit_->setCalendarPopup(!up_down);
}

QString DTPicker::Text() const { return edit_->text(); }

// Walks the pattern once, gathering literal characters in `text` and writing them out before the
// next field. "d 'day'" gives d, then the joined run " day", which is quoted because Qt would read
// its d as a field: "d' day'".
QString DTPicker::Qt_Display_Format(const QString& pattern) {
    // The pattern as Qt format pieces and runs of literal text; each run is
    // written out once it is complete.
    QString out;
    QString text;
    auto flush_text = [&] {
        if (text.isEmpty()) return;
        // Letters Qt would take as fields. z, a and A are not fields in the incoming pattern, so
        // they arrive here as literals and need quoting.
        static const QString kQtLetters = QStringLiteral("dMyhHmszaAt");
        bool plain = true;
        bool only_quotes = true;
        for (QChar ch : text) {
            if (kQtLetters.contains(ch) || ch == QLatin1Char('\'')) plain = false;
            if (ch != QLatin1Char('\'')) only_quotes = false;
        }
        if (plain) {
            out += text;
        } else if (only_quotes) {
            // A lone quote becomes '' with no enclosing pair.
            for (qsizetype k = 0; k < text.size(); ++k) out += QStringLiteral("''");
        } else {
            QString quoted = text;
            // Quotes inside a quoted run are doubled: it's becomes 'it''s'.
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            out += QLatin1Char('\'') + quoted + QLatin1Char('\'');
        }
        text.clear();
    };
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            // 'text' is literal, and '' stands for one quote, inside or out.
            qsizetype j = i + 1;
            if (j < n && pattern[j] == QLatin1Char('\'')) {
                text += QLatin1Char('\'');
                i = j + 1;
                continue;
            }
            while (j < n) {
                if (pattern[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && pattern[j + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += pattern[j++];
            }
            // Steps past the closing quote; if there is none, the rest of the pattern has been
            // taken as literal text.
            i = j < n ? j + 1 : j;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && pattern[i + run] == c) ++run;
        // Caps a run at the longest form used: "MMMMM" gives MMMM, and the surplus letter is
        // dropped because i still advances by the whole run.
        auto repeat = [&](char letter, qsizetype most) {
            return QString(static_cast<int>(std::min(run, most)), QLatin1Char(letter));
        };
        QString piece;
        switch (c.toLatin1()) {
            case 'd': piece = repeat('d', 4); break;
            case 'M': piece = repeat('M', 4); break;
            // Qt has only two and four digit years, so "y" gives yy and "yyy" gives yyyy.
            case 'y': piece = run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
            case 'h': piece = repeat('h', 2); break;
            case 'H': piece = repeat('H', 2); break;
            case 'm': piece = repeat('m', 2); break;
            case 's': piece = repeat('s', 2); break;
            case 't': piece = QStringLiteral("AP"); break;
            default: break;
        }
        if (piece.isEmpty()) {
            // Any other character is shown as written.
            text += QString(static_cast<int>(run), c);
        } else {
            // Pending literals go out first to keep the pattern's order.
            flush_text();
            out += piece;
        }
        i += run;
    }
    // Writes literals that follow the last field.
    flush_text();
    return out;
}

}  // namespace ui

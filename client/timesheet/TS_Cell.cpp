// The day cell's record, its tagged text and the steps after a typed time.
#include "TS_Cell.h"

#include "modGeneral.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace TS_Cell_Text {

namespace {

// Escapes only the value and writes the tag as given, so a tag must be a plain name that the
// readers can search for literally.
QString Tagged(const QString& tag, const QString& value) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + Escape(value) + QStringLiteral("</") + tag + QLatin1Char('>');
}

QString Number(double value) { return QString::fromStdString(vb::Number_To_Text(value)); }

}  // namespace

QString Escape(const QString& value) {
    // Most values need no escaping and come back as they are. A ">" is left alone because a
    // closing tag is found by its "<", which no escaped value can hold.
    if (!value.contains(QLatin1Char('&')) && !value.contains(QLatin1Char('<'))) return value;
    QString out;
    out.reserve(value.size() + 8);
    for (QChar c : value) {
        // The ampersand has to be escaped too. Otherwise a note in which someone typed "&lt;"
        // would read back as "<".
        if (c == QLatin1Char('&')) out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<')) out += QStringLiteral("&lt;");
        else out += c;
    }
    return out;
}

QString Unescape(const QString& value) {
    if (!value.contains(QLatin1Char('&'))) return value;
    QString out;
    out.reserve(value.size());
    // One pass from left to right, so decoded characters are never decoded again: "&amp;lt;" gives
    // "&lt;", not "<". Two replacements over the whole text, ampersand first, would break this.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.mid(i, 5) == QLatin1String("&amp;")) {
            out += QLatin1Char('&');
            // Four here and one from the loop's own step pass the five characters of the entity.
            i += 4;
        } else if (value.mid(i, 4) == QLatin1String("&lt;")) {
            out += QLatin1Char('<');
            i += 3;
        } else {
            // An ampersand that starts neither entity is kept, so "R&D" written without escaping
            // still reads back whole.
            out += value[i];
        }
    }
    return out;
}

QString Make_Charge_String(double CurrentCharge, double CurrentCost, double ChargeRate, double CostRate) {
    return Tagged(QStringLiteral("CurrentCharge"), Number(CurrentCharge)) +
           Tagged(QStringLiteral("CurrentCost"), Number(CurrentCost)) +
           Tagged(QStringLiteral("ChargeRate"), Number(ChargeRate)) + Tagged(QStringLiteral("CostRate"), Number(CostRate));
}

QString Make_UDF_String(const QString& UDF1, const QString& UDF2, const QString& UDF3) {
    return Tagged(QStringLiteral("UDF1"), UDF1) + Tagged(QStringLiteral("UDF2"), UDF2) + Tagged(QStringLiteral("UDF3"), UDF3);
}

QString Make_Stopwatch_Times_String(const QString& StartTime, const QString& EndTime, const QString& PauseTime) {
    return Tagged(QStringLiteral("StartTime"), StartTime) + Tagged(QStringLiteral("EndTime"), EndTime) +
           Tagged(QStringLiteral("PauseTime"), PauseTime);
}

QString Make_Notes_String(const QString& Note) { return Tagged(QStringLiteral("Note"), Note); }

QString Value(const QString& text, const QString& tag) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype start = text.indexOf(open);
    if (start < 0) return {};
    const qsizetype from = start + open.size();
    // The search starts behind the opening tag. A block with no closing tag yields the rest of the
    // text rather than nothing.
    const qsizetype end = text.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), from);
    return Unescape(end < 0 ? text.mid(from) : text.mid(from, end - from));
}

QString Money(const QString& value) {
    QString text = value.trimmed();
    // A blank value counts as zero here, since the conversion below needs a number.
    if (text.isEmpty()) text = QStringLiteral("0");
    return QString::fromStdString(vb::Format(vb::CDbl(vb::Variant(text.toStdString())), "0.00"));
}

bool Notes_Exist(const QString& text) { return text.contains(QLatin1String("<Note>")); }

QString Get_Charges_Without_Notes(const QString& text) {
    const qsizetype start = text.indexOf(QLatin1String("<Note>"));
    if (start < 0) return text;
    const qsizetype end = text.indexOf(QLatin1String("</Note>"), start);
    // The closing tag is seven characters long, so the text resumes right behind it. With no
    // closing tag, everything from the note on is dropped. Only the first note block is cut.
    return text.left(start) + (end < 0 ? QString() : text.mid(end + 7));
}

}  // namespace TS_Cell_Text

using namespace TS_Cell_Text;

// The flags alone decide which blocks are written; values under a cleared flag are ignored. The
// charge values are already number texts and are written as held, not through Number, so reading
// and writing a cell does not alter their digits.
QString TS_Cell::Text() const {
    QString text;
    if (Has_Charge)
        text += Tagged(QStringLiteral("CurrentCharge"), CurrentCharge) + Tagged(QStringLiteral("CurrentCost"), CurrentCost) +
                Tagged(QStringLiteral("ChargeRate"), ChargeRate) + Tagged(QStringLiteral("CostRate"), CostRate);
    if (Has_UDF) text += Make_UDF_String(UDF1, UDF2, UDF3);
    if (Has_Stopwatch) text += Make_Stopwatch_Times_String(StartTime, EndTime, PauseTime);
    if (Has_Note) text += Make_Notes_String(Note);
    return text;
}

TS_Cell TS_Cell::From_Text(const QString& text) {
    TS_Cell cell;
    // A block is recognised by its first tag alone: a text with CurrentCost but no CurrentCharge
    // yields no charge block. Looking for the whole tag is reliable because a "<" inside a value
    // is escaped.
    auto has = [&](const char* tag) { return text.contains(QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>')); };
    if ((cell.Has_Charge = has("CurrentCharge"))) {
        cell.CurrentCharge = Value(text, QStringLiteral("CurrentCharge"));
        cell.CurrentCost = Value(text, QStringLiteral("CurrentCost"));
        cell.ChargeRate = Value(text, QStringLiteral("ChargeRate"));
        cell.CostRate = Value(text, QStringLiteral("CostRate"));
    }
    if ((cell.Has_UDF = has("UDF1"))) {
        cell.UDF1 = Value(text, QStringLiteral("UDF1"));
        cell.UDF2 = Value(text, QStringLiteral("UDF2"));
        cell.UDF3 = Value(text, QStringLiteral("UDF3"));
    }
    if ((cell.Has_Stopwatch = has("StartTime"))) {
        cell.StartTime = Value(text, QStringLiteral("StartTime"));
        cell.EndTime = Value(text, QStringLiteral("EndTime"));
        cell.PauseTime = Value(text, QStringLiteral("PauseTime"));
    }
    if ((cell.Has_Note = has("Note"))) cell.Note = Value(text, QStringLiteral("Note"));
    return cell;
}

namespace TS_Cell_Typing {

TS_Cell Charged(const QString& time_text, double charge_rate, double cost_rate) {
    const double minutes = vb::CDbl(modGeneral::Convert_Minutes_HHMM(vb::Variant(time_text.toStdString())));
    // 90 minutes at rates 20 and 10 give 1.5 hours and amounts of 30 and 15. 20 minutes give about
    // 0.33333334, so a double here would change the last digits of the amounts.
    const float hours = static_cast<float>(minutes / 60.0);
    // Going through the text gives the cell the same number texts a stored one holds, with the
    // other three blocks off.
    return TS_Cell::From_Text(Make_Charge_String(hours * charge_rate, hours * cost_rate, charge_rate, cost_rate));
}

void Update_Charge_Data(TS_Cell& cell, const QString& time_text, const QString& old_value, const Default_Rates& rates) {
    if (time_text.isEmpty()) {
        cell = TS_Cell{};
        return;
    }
    // Zero for both is what sends a new entry to the defaults below. If no callback is given they
    // stay zero, and so do the amounts.
    double charge_rate = 0;
    double cost_rate = 0;
    // The old value only tells a new entry from an amended one. When it is blank, rates still held
    // by the cell are not read.
    if (!old_value.trimmed().isEmpty()) {
        // The two-decimal rounding comes before the zero test: held rates of 0.004 and 0 both read
        // as zero, so the defaults are asked.
        charge_rate = vb::CDbl(vb::Variant(Money(cell.ChargeRate).toStdString()));
        cost_rate = vb::CDbl(vb::Variant(Money(cell.CostRate).toStdString()));
    }
    // A new entry has no rates yet, and rates both zero are what an entry
    // booked through the entry dialog without its Charging tab once stored:
    // both take the rate defaults.
    if (charge_rate == 0 && cost_rate == 0 && rates) rates(charge_rate, cost_rate);
    // Only the custom values survive: they belong to the day, not to the time.
    TS_Cell result = Charged(time_text, charge_rate, cost_rate);
    if (cell.Has_UDF) {
        result.Has_UDF = true;
        result.UDF1 = cell.UDF1;
        result.UDF2 = cell.UDF2;
        result.UDF3 = cell.UDF3;
    }
    // The cell is replaced only at the end, because its rates and custom values are read until
    // here. An error raised by a rate that is no number leaves it unchanged.
    cell = result;
}

void Update_UDF_Data(TS_Cell& cell) {
    // An existing block keeps its values, among them those the charge step has just carried over.
    // A cell emptied by that step stays empty.
    if (cell.Empty() || cell.Has_UDF) return;
    cell.Has_UDF = true;
    cell.UDF1.clear();
    cell.UDF2.clear();
    cell.UDF3.clear();
}

void Update_StopWatch_Data(TS_Cell& cell) {
    // Has to follow the charge step, which builds a new record and would drop this block.
    if (cell.Empty()) return;
    cell.Has_Stopwatch = true;
    cell.StartTime.clear();
    cell.EndTime.clear();
    cell.PauseTime.clear();
}

void Update_Notes_Data(TS_Cell& cell, const QString& time_text, const QString& notes_box) {
    // There is no check for an empty cell here, so after a cleared time the cell holds just an
    // empty note block and Empty() turns false. This step must therefore come last: run earlier,
    // it would make the two steps above add their blocks to a cleared cell.
    cell.Has_Note = true;
    cell.Note = time_text.trimmed().isEmpty() ? QString() : notes_box;
}

}  // namespace TS_Cell_Typing

// The one ordering of texts and sort values behind every sorted control.
#include "Sort_Compare.h"

#include <QDateTime>

namespace ui {

namespace {

// Orders two values by the first rule that fits: missing ones first, then numbers, then times,
// then text. Is_Number and Is_Time look at the stored type, so a string holding "10" is text. Both
// values must be of the same kind; a number against a date is compared as text.
bool Is_Number(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float: return true;
        default: return false;
    }
}

bool Is_Time(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QTime;
}

QDateTime As_Date_Time(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    // A bare time needs a day before it can be compared with a full date; on this one, 08:00 sorts
    // before 09:00 and before any later day.
    if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

template <class T>
int Three_Way(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int Compare_Texts(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive); }

int Compare_Sort_Values(const QVariant& a, const QVariant& b) {
    const bool a_none = !a.isValid() || a.isNull();
    const bool b_none = !b.isValid() || b.isNull();
    // With just a missing this gives 0 - 1 = -1, with just b missing 1, and with both 0.
    if (a_none || b_none) return static_cast<int>(b_none) - static_cast<int>(a_none);
    if (Is_Number(a) && Is_Number(b)) return Three_Way(a.toDouble(), b.toDouble());
    if (Is_Time(a) && Is_Time(b)) return Three_Way(As_Date_Time(a), As_Date_Time(b));
    return Compare_Texts(a.toString(), b.toString());
}

}  // namespace ui

// How the list, the tree and the grid order their rows: texts without
// regard to case, and a sort value (a number, a date) by its value, so that
// "10" comes after "9" and "05/02/2024" before "04/03/2024" when the window
// gave the value behind the text.
#pragma once

#include <QString>
#include <QVariant>

namespace ui {

// Below 0, 0 or above 0, as a before, equal to or after b.
int Compare_Texts(QStringView a, QStringView b);
inline int Compare_Texts(const QString& a, const QString& b) { return Compare_Texts(QStringView(a), QStringView(b)); }

// Two sort values: numbers (and booleans) by value, dates and times by
// time, anything else as text without regard to case.  A missing value
// (invalid or null) sorts before every value.
int Compare_Sort_Values(const QVariant& a, const QVariant& b);

}  // namespace ui

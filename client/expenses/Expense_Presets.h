// The seven timesheet presets that the timesheet entry dialog hands the
// claim list and the claim list hands the entry dialog, as one value, and
// the conversions between the client's dates and Qt's.
#pragma once

#include <QDate>
#include <QVariant>

#include "vb/Date.h"

struct Expense_Presets {
    bool AddingForTimeSheetEntry = false;
    QDate TimeSheetEntryDate;  // the date itself, never its text
    long PresetResourceId = 0;
    long PresetClientId = 0;
    long PresetProjectId = 0;
    long PresetPhaseId = 0;
    long PresetTaskId = 0;
};

inline vb::Date To_Date(const QDate& date) {
    return date.isValid() ? vb::DateSerial(date.year(), date.month(), date.day()) : vb::Date();
}
inline QDate To_QDate(vb::Date date) { return QDate(vb::Year(date), vb::Month(date), vb::Day(date)); }

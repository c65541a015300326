// The base of the expense windows that the timesheet entry dialog's presets
// reach: the seven presets as Qt properties, which a caller sets by name
// before the window loads, held as one value that the claim list hands on
// to the entry dialog.
#pragma once

#include <QDate>

#include "Expense_Presets.h"
#include "ui/Form.h"

class Expense_Form : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool AddingForTimeSheetEntry READ AddingForTimeSheetEntry WRITE AddingForTimeSheetEntry)
    Q_PROPERTY(int PresetResourceId READ PresetResourceId_Int WRITE PresetResourceId_Int)
    Q_PROPERTY(QDate TimeSheetEntryDate READ TimeSheetEntryDate WRITE TimeSheetEntryDate)
    Q_PROPERTY(int PresetClientId READ PresetClientId_Int WRITE PresetClientId_Int)
    Q_PROPERTY(int PresetProjectId READ PresetProjectId_Int WRITE PresetProjectId_Int)
    Q_PROPERTY(int PresetPhaseId READ PresetPhaseId_Int WRITE PresetPhaseId_Int)
    Q_PROPERTY(int PresetTaskId READ PresetTaskId_Int WRITE PresetTaskId_Int)

public:
    using ui::Form::Form;

    const Expense_Presets& Presets() const { return presets_; }
    void Presets(const Expense_Presets& presets) { presets_ = presets; }
    bool AddingForTimeSheetEntry() const { return presets_.AddingForTimeSheetEntry; }
    void AddingForTimeSheetEntry(bool on) { presets_.AddingForTimeSheetEntry = on; }
    QDate TimeSheetEntryDate() const { return presets_.TimeSheetEntryDate; }
    void TimeSheetEntryDate(const QDate& date) { presets_.TimeSheetEntryDate = date; }
    long PresetResourceId() const { return presets_.PresetResourceId; }

protected:
    Expense_Presets presets_;

private:
    int PresetResourceId_Int() const { return static_cast<int>(presets_.PresetResourceId); }
    void PresetResourceId_Int(int id) { presets_.PresetResourceId = id; }
    int PresetClientId_Int() const { return static_cast<int>(presets_.PresetClientId); }
    void PresetClientId_Int(int id) { presets_.PresetClientId = id; }
    int PresetProjectId_Int() const { return static_cast<int>(presets_.PresetProjectId); }
    void PresetProjectId_Int(int id) { presets_.PresetProjectId = id; }
    int PresetPhaseId_Int() const { return static_cast<int>(presets_.PresetPhaseId); }
    void PresetPhaseId_Int(int id) { presets_.PresetPhaseId = id; }
    int PresetTaskId_Int() const { return static_cast<int>(presets_.PresetTaskId); }
    void PresetTaskId_Int(int id) { presets_.PresetTaskId = id; }
};

// What one day cell of the week carries beside its time: the charge and
// cost amounts with their two rates, three custom values, the stopwatch
// start, end and pause, and the note, and which of the four blocks the
// cell holds.  The window keeps one record per day cell under the grid
// cell's hidden role; its tagged text (charge, custom values, stopwatch,
// note, in that order) is what the builders make and the readers read.
// "&" and "<" inside a value are written as "&amp;" and "&lt;", so no value
// can end another block early: a note holding "</Note>" reads back whole.
#pragma once

#include <functional>

#include <QMetaType>
#include <QString>

struct TS_Cell {
    bool Has_Charge = false;
    bool Has_UDF = false;
    bool Has_Stopwatch = false;
    bool Has_Note = false;

    // Decimal number texts, as the builders wrote them.
    QString CurrentCharge, CurrentCost, ChargeRate, CostRate;
    QString UDF1, UDF2, UDF3;
    QString StartTime, EndTime, PauseTime;
    QString Note;

    bool Empty() const { return !Has_Charge && !Has_UDF && !Has_Stopwatch && !Has_Note; }
    // The tagged text; "" for a cell that holds nothing.
    QString Text() const;
    // The blocks a tagged text holds (the first of each kind).
    static TS_Cell From_Text(const QString& text);

    bool operator==(const TS_Cell&) const = default;
};
Q_DECLARE_METATYPE(TS_Cell)

namespace TS_Cell_Text {

// The builders: one block each, values escaped.
QString Make_Charge_String(double CurrentCharge, double CurrentCost, double ChargeRate, double CostRate);
QString Make_UDF_String(const QString& UDF1, const QString& UDF2, const QString& UDF3);
QString Make_Stopwatch_Times_String(const QString& StartTime, const QString& EndTime, const QString& PauseTime);
QString Make_Notes_String(const QString& Note);

// The value between the first `<tag>` and the first `</tag>` after it,
// unescaped; "" when the tag is absent.
QString Value(const QString& text, const QString& tag);
// A money value as the readers give it: trimmed, "" taken as "0", then
// "0.00".  A value that is no number raises error 13.
QString Money(const QString& value);

bool Notes_Exist(const QString& text);
// The text without its note block.
QString Get_Charges_Without_Notes(const QString& text);

QString Escape(const QString& value);
QString Unescape(const QString& value);

}  // namespace TS_Cell_Text

// The writers that follow a time typed into a day cell, one per step, in
// the order the grid's after-edit handling runs them.
namespace TS_Cell_Typing {

// The charge and cost rates of a new entry, asked from the rate defaults.
using Default_Rates = std::function<void(double& charge_rate, double& cost_rate)>;

// The charge block of a time at two rates.  Hours are minutes / 60 as a
// 32-bit float, as the amounts have always been figured.
TS_Cell Charged(const QString& time_text, double charge_rate, double cost_rate);

// The charge block for the cell's typed time: a new entry takes the default
// rates, an amended one keeps the rates its text holds (read as "0.00", so
// rounded to two decimals) unless both are zero.  The custom values the
// cell had stay with it; stopwatch times and note are dropped (the next
// steps write them).  An empty time empties the cell.
void Update_Charge_Data(TS_Cell& cell, const QString& time_text, const QString& old_value, const Default_Rates& rates);
// A cell that holds anything gets an (empty) custom-value block.
void Update_UDF_Data(TS_Cell& cell);
// A cell that holds anything gets an empty stopwatch block: a time typed by
// hand clears the stopwatch times.
void Update_StopWatch_Data(TS_Cell& cell);
// The note block from the notes box; a cleared time leaves an empty note
// block alone.
void Update_Notes_Data(TS_Cell& cell, const QString& time_text, const QString& notes_box);

}  // namespace TS_Cell_Typing

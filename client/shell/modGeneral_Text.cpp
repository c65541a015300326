// modGeneral's text routines: time texts both ways, the time box check, key
// filters, quotes, list keys, date texts and the expense list key readers.
#include <cctype>
#include <cmath>

#include <QLineEdit>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "modGeneral.h"
#include "ui/App.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace modGeneral {

namespace {

// Converts values to and from the exact texts used for times, keys and dates, keeping no state
// between calls. Convert_HHMM_Minutes normalises a typed time, then has Convert_Minutes_HHMM turn
// it into minutes to compare with the limit. Bad input is answered in different ways:
// Convert_Minutes_HHMM raises, Convert_HHMM_Minutes returns an empty text after an optional
// message, and the tag readers report the error and return an empty text. The key filters return
// the key to keep it, or 0 in its place.
constexpr int kBackspace = 8;

bool Is_Digit_Key(int key) { return key >= '0' && key <= '9'; }

// A text that VB's IsNumeric takes for a number.
bool Reads_As_Number(const std::string& text) { return vb::IsNumeric(vb::Variant(text)); }

// Marked noreturn because Convert_Minutes_HHMM calls it in mid-course and counts on control not
// coming back.
[[noreturn]] void Fail(long number) { vb::Raise(number, kClient_Name); }

// CInt of a part of a time text: a whole number that fits 16 bits.
int Whole_16(const std::string& part) {
    if (!Reads_As_Number(part)) Fail(vb::vbErrTypeMismatch);
    return vb::CInt(vb::Variant(part));
}

}  // namespace

// ---- time texts --------------------------------------------------------------

vb::Variant Convert_Minutes_HHMM(const vb::Variant& value) {
    vb::Variant v = value.IsNull() ? vb::Variant(0) : value;
    // The content picks the direction. A number, or a text that reads as one, is minutes: "90"
    // gives 1 hour and 30 left over, so "01:30". The text "01:30" is no number, so it goes on to
    // the lower half and gives 1 * 60 + 30 = 90.
    const bool is_number = v.IsNumber() || (v.IsString() && Reads_As_Number(v.String()));
    if (is_number || v.IsEmpty()) {
        const double minutes = v.IsEmpty() ? 0.0 : vb::CDbl(v);
        if (minutes == 0) return vb::Variant(std::string());
        const double hours = std::floor(minutes / 60.0);
        return vb::Variant(vb::Format(hours, "00") + ":" + vb::Format(minutes - 60.0 * hours, "00"));
    }
    const std::string text = vb::Text(v);
    // An empty text gives the number 0, mirroring 0 minutes giving an empty text above. Other text
    // without a colon raises a type mismatch.
    if (text.empty()) return vb::Variant(0);
    const long colon = vb::InStr(text, ":");
    if (colon == 0) Fail(vb::vbErrTypeMismatch);
    const double minutes = vb::Val(vb::Left(text, colon - 1)) * 60.0 + vb::Val(vb::Mid(text, colon + 1));
    return vb::Variant(minutes);
}

// Returns "hh:mm", or an empty text both for an invalid entry and for a time of zero; only the
// invalid one brings up the message. The steps pad the entry to full width first and check limits
// afterwards, so "1.5" becomes "1:5", then "01:5", and ends as "01:50".
std::string Convert_HHMM_Minutes(std::string_view typed, int max_hours, bool quiet) {
    auto invalid = [&]() -> std::string {
        if (!quiet) vb::MsgBox("Invalid time entry.", vb::vbExclamation, ui::App::Title().toStdString());
        return {};
    };
    try {
        std::string text = vb::Trim(typed);

        // Hours only: "8" is eight hours, capped at the most allowed.
        const int hours_only = vb::CInt(vb::Variant(vb::Val(text)));
        // Val stops at the first character it can't read, so a separator must rule this path out
        // or "8:30" would lose its minutes. Digits alone are whole hours: with max_hours 24, "130"
        // gives "24:00", not half past one.
        if (text.find_first_of(";:.") == std::string::npos && hours_only > 0) {
            return vb::Format(std::min(hours_only, max_hours), "00") + ":00";
        }

        // The digits after a "." are minutes, never a fraction of an hour.
        if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = ':';
        // A lone separator counts as no entry. The empty text gains "00" below but no colon, and
        // so ends as invalid.
        if (text == ":") text.clear();

        bool valid = true;
        // A ";" keeps an entry off the hours-only path above, but is rejected here.
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != ':') valid = false;

        if (valid) {
            const long p = vb::InStr(text, ":");
            if (p == 0) {
                // Positive digits have already returned as hours, so what arrives here without a
                // colon is zeros or nothing. One to four zeros become "00:00", which is cleared
                // further down.
                switch (text.size()) {
                    case 1: text = "0" + text + ":00"; break;
                    case 2: text = "0" + text.substr(0, 1) + ":" + text.substr(1, 1) + "0"; break;
                    case 3: text = "0" + text.substr(0, 1) + ":" + text.substr(1); break;
                    case 4: text = text.substr(0, 2) + ":" + text.substr(2); break;
                    default: break;
                }
            }
            const long length = vb::Len(text);
            if (p == 1) {
                // ":30" becomes "00:30", and below "8:" becomes "8:00".
                text = "00" + text;
            } else if (p == length) {
                text += "00";
            } else if (length == 5 && p == 4) {
                // "123:4" must be filled to "123:40" here, because the one-digit padding further
                // down keeps just the first three characters before the minutes.
                text += "0";
            }

            const long colon = vb::InStr(text, ":");
            if (colon <= 1) {
                valid = false;
            } else {
                const std::string hours = vb::Left(text, colon - 1);
                // Called for its error alone: a part that is not a number or does not fit 16 bits
                // raises, and the catch below turns that into an invalid entry.
                Whole_16(hours);
                if (hours.size() == 1) text = "0" + text;
                const long at = vb::InStr(text, ":");
                const std::string minutes = vb::Mid(text, at + 1);
                Whole_16(minutes);
                if (minutes.size() == 1) text = vb::Left(text, 3) + minutes + "0";
            }
        }

        if (valid) {
            const vb::Variant read = Convert_Minutes_HHMM(vb::Variant(text));
            const double minutes = read.IsString() ? vb::Val(text) : vb::CDbl(read);
            // Unlike whole hours, a time with minutes is rejected rather than capped: with
            // max_hours 24, "24:00" passes at 1440 and "24:30" fails at 1470.
            if (minutes > static_cast<double>(max_hours) * 60.0) valid = false;
        }
        if (valid && text == "00:00") text.clear();
        if (valid && !text.empty()) {
            const long colon = vb::InStr(text, ":");
            // The total alone would let "01:75" through as 135 minutes.
            if (colon > 0 && vb::Val(vb::Mid(text, colon + 1)) > 59) valid = false;
        }
        if (!valid) return invalid();
        return text;
    } catch (const vb::Error&) {
        return invalid();
    }
}

// ---- key filters ----------------------------------------------------------------

int Time_KeyPress(int key, std::string_view text) {
    if (Is_Digit_Key(key) || key == kBackspace || key == ':') return key;
    // Any number of colons may be typed, but one dot at most; the full check is left to
    // Convert_HHMM_Minutes.
    if (key == '.' && text.find('.') == std::string_view::npos) return key;
    return 0;
}

int Decimal_KeyPress(int key, std::string_view text, int decimals) {
    if (decimals != 0) {
        const auto dot = text.find('.');
        // With decimals at 2, "12.34" has 5 - 2 - 1 = 2 digits after the dot, so nothing but
        // backspace passes, wherever the caret stands. A value of 0 sets no limit.
        if (dot != std::string_view::npos && static_cast<int>(text.size() - dot - 1) >= decimals)
            return key == kBackspace ? key : 0;
    }
    if (Is_Digit_Key(key) || key == kBackspace) return key;
    if (key == '.' && text.find('.') == std::string_view::npos) return key;
    return 0;
}

int Numeric_KeyPress(int key) { return (Is_Digit_Key(key) || key == kBackspace) ? key : 0; }

int Upper_Case_Key(int key) {
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    return key;
}

// ---- text routines ----------------------------------------------------------------

std::string Fix_Quotes(std::string_view text) {
    if (text.find('\'') == std::string_view::npos) return std::string(text);
    // "O'Brien" becomes "O''Brien", the form for use inside a quoted SQL literal. Applying it
    // twice doubles the quotes again.
    return vb::Replace(text, "'", "''");
}

std::string Replace_Char(std::string_view text, char find, std::string_view replacement) {
    if (text.find(find) == std::string_view::npos) return std::string(text);
    std::string out;
    // The replacement is not scanned again, so it may contain the character sought; an empty one
    // deletes it.
    for (char c : text) {
        if (c == find) out += replacement;
        else out += c;
    }
    return out;
}

void Select_Text(QWidget* control) {
    if (!control) return;
    // A box that is disabled or locked keeps its selection.
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        if (line->isEnabled() && !line->isReadOnly()) line->setSelection(0, static_cast<int>(line->text().size()));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        if (plain->isEnabled() && !plain->isReadOnly()) plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        if (rich->isEnabled() && !rich->isReadOnly()) rich->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        // A control without a locked state: the selection is set all the same.
        combo->lineEdit()->selectAll();
    }
}

std::string Make_List_Key(std::string_view id) { return "X" + std::string(id); }

// Undoes Make_List_Key by dropping the first character, whatever it is. The empty test is needed
// because substr(1) throws on an empty view.
std::string List_Key_To_ID(std::string_view key) { return key.empty() ? std::string() : std::string(key.substr(1)); }

// ---- date texts -------------------------------------------------------------------

std::string Format_Sort_Date(const vb::Variant& date) { return vb::Format(vb::CDate(date), "yyyy mm dd hh:mm:ss"); }
// In VB's format codes "mm" is the month, but after "hh" the minutes.
std::string Format_US_Date(const vb::Variant& date) { return vb::Format(vb::CDate(date), "mm/dd/yy hh:mm:ss AM/PM"); }
std::string Format_Medium_Date(const vb::Variant& date) { return vb::Format(vb::CDate(date), "Medium Date"); }

// From the date's parts, never through a month text, so the locale and a
// large offset cannot change the answer.
vb::Date Start_Of_Month(int months) {
    // DateAdd stays within the target month, so 31 January plus one month is still February; the
    // day is then set to 1.
    const vb::Date day = vb::DateAdd("m", months, vb::Today());
    return vb::DateSerial(vb::Year(day), vb::Month(day), 1);
}

// One day before the following month's first, which settles month lengths and leap years without a
// table.
vb::Date End_Of_Month(int months) { return vb::DateAdd("d", -1, Start_Of_Month(months + 1)); }

// ---- expense list key readers -------------------------------------------------------

namespace {

std::string Between_Tags(std::string_view key, std::string_view tag, std::string_view place) {
    try {
        // Removes every capital X, not just a leading one, so a value read this way must not
        // contain any. "X<TaskID>12</TaskID>" yields "12".
        const std::string text = Replace_Char(key, 'X', "");
        const std::string open = "<" + std::string(tag) + ">";
        const std::string close = "</" + std::string(tag) + ">";
        const long start = vb::InStr(text, open);
        const long end = start > 0 ? vb::InStr(start + 1, text, close) : 0;
        if (start == 0 || end == 0)
            vb::Raise(vb::vbErrInvalidProcedureCall, kClient_Name, "Invalid procedure call or argument");
        const long from = start + static_cast<long>(open.size());
        return vb::Mid(text, from, end - from);
    } catch (...) {
        // The caller sees just an empty text, the same as for an empty tag pair; the place names
        // the reader in the report.
        Report_Error(As_Vb_Error(std::current_exception()), place);
        return {};
    }
}

}  // namespace

std::string Get_ExpenseID(std::string_view key) { return Between_Tags(key, "ExpenseID", ".General.Get_ExpenseID"); }
std::string Get_ResourceID(std::string_view key) {
    return Between_Tags(key, "ResourceID", ".General.Get_ResourceID");
}
std::string Get_GroupID(std::string_view key) { return Between_Tags(key, "GroupID", ".General.Get_GroupID"); }
std::string Get_CategoryID(std::string_view key) {
    return Between_Tags(key, "CategoryID", ".General.Get_CategoryID");
}
std::string Get_ClientID(std::string_view key) { return Between_Tags(key, "ClientID", ".General.Get_ClientID"); }
std::string Get_ProjectID(std::string_view key) { return Between_Tags(key, "ProjectID", ".General.Get_ProjectID"); }
std::string Get_PhaseID(std::string_view key) { return Between_Tags(key, "PhaseID", ".General.Get_PhaseID"); }
std::string Get_TaskID(std::string_view key) { return Between_Tags(key, "TaskID", ".General.Get_TaskID"); }

}  // namespace modGeneral

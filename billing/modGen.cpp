// modGen's routines.  Their texts and results are what the windows show
// and compare, so they follow the module's own rules exactly (the hh:mm
// of a negative count included).
#include "billing/modGen.h"

#include <QLineEdit>
#include <QWidget>

#include "billing/mdHVBilling.h"
#include "billing_version.h"
#include "ui/Form.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"
#include "vb/Variant.h"

namespace QX_Billing::modGen {

namespace {

// Gives the module's windows small shared routines for addresses, key filtering, time texts and
// messages. They keep no state between calls and work only on their arguments. HandleError is the
// common end of the error paths: code that catches a vb::Error passes it the place, number and
// text, and it shows them with the build number.
constexpr std::int16_t kBackspace = 8;
constexpr std::int16_t kPoint = 46;
constexpr std::string_view kBreak = "\r\n";

std::string Trimmed(std::string_view text) { return vb::Trim(text); }

}  // namespace

int Version_Major() { return Build::kMajor; }
int Version_Minor() { return Build::kMinor; }
int Version_Revision() { return Build::kRevision; }

// The first four breaks end Line1 to Line4, and Line5 takes all the rest, further breaks included:
// six lines leave the fifth and sixth together in Line5. A text without a break goes to Line5, not
// Line1.
AddressLines gfExtract_Address_Line(const std::string& address) {
    AddressLines lines;
    try {
        const std::string_view text(address);
        size_t last = text.find(kBreak);
        if (text.empty()) return lines;
        if (last == std::string_view::npos) {
            lines.Line5 = Trimmed(text);
            return lines;
        }
        lines.Line1 = Trimmed(text.substr(0, last));
        for (std::string* line : {&lines.Line2, &lines.Line3, &lines.Line4}) {
            const size_t start = last + kBreak.size();
            // The text ended with a break, so the remaining lines stay empty.
            if (start >= text.size()) return lines;
            const size_t next = text.find(kBreak, start);
            if (next == std::string_view::npos) {
                *line = Trimmed(text.substr(start));
                return lines;
            }
            *line = Trimmed(text.substr(start, next - start));
            last = next;
        }
        const size_t rest = last + kBreak.size();
        if (rest < text.size()) lines.Line5 = Trimmed(text.substr(rest));
    } catch (const vb::Error& e) {
        HandleError("modGen", "gfExtract_Address_Line", e.number, e.description);
    }
    return lines;
}

// Returns the user's answer unchanged; saving or stopping is left to the caller.
int gfAsk_Save_Changes(ui::Form& window) {
    const std::string prompt = "Warning ! There are unsaved changes on this form." + vb::vbCrLf + vb::vbCrLf +
                               "Do you wish to wish to save this information before proceeding ?" + vb::vbCrLf +
                               "(Selecting 'Cancel' will cancel the operation.) " + vb::vbCrLf;
    return vb::MsgBox(prompt, vb::vbYesNoCancel | vb::vbExclamation, window.Caption().toStdString());
}

// Returns the key to accept it, or 0 to refuse it. With "12.34", two decimals and the caret at 5,
// the point is at 3 and 5 - 3 = 2 digits follow it, so another digit is refused; with the caret at
// 1, before the point, it is accepted. Zero decimals switches this limit off.
std::int16_t gfDecimal_KeyPress(std::int16_t key_code, const std::string& text, std::int16_t decimals,
                                std::int16_t caret) {
    const long point = vb::InStr(text, ".");  // 1-based, 0 when none
    if (key_code != kBackspace && decimals != 0 && point > 0 && point <= caret &&
        vb::Len(text) - point >= decimals)
        return 0;
    if ((key_code >= '0' && key_code <= '9') || key_code == kBackspace) return key_code;
    // Only the first point is accepted; a minus sign falls through and is refused.
    if (key_code == kPoint && point == 0) return key_code;
    return 0;
}

void gSelect_Text(QWidget* control) {
    auto* box = qobject_cast<QLineEdit*>(control);
    // A null pointer or a control that is no line edit also ends here.
    if (!box) return;
    box->setFocus();
    box->setSelection(0, static_cast<int>(box->text().size()));
}

// Hours do not wrap at 24: 1500 gives "25:00". Both parts keep the sign of a negative count: -90
// gives -1 and -30, shown as "-01:-30".
std::string gfConvert_Minutes_HHMM(std::int32_t minutes, std::int16_t /*flag*/) {
    if (minutes == 0) return "00:00";
    const std::int32_t hours = minutes / 60;  // towards zero
    const std::int32_t rest = minutes - 60 * hours;
    return vb::Format(vb::Variant(hours), "00") + ":" + vb::Format(vb::Variant(rest), "00");
}

std::string gfFix_Quotes(const std::string& text) { return vb::Fix_Quotes(text); }

void HandleError(const std::string& object_name, const std::string& procedure_name, long number,
                 const std::string& description) {
    try {
        const std::string prompt = std::string(kProduct_Name) + " Build " + std::to_string(Version_Major()) + "." +
                                   std::to_string(Version_Minor()) + "." + std::to_string(Version_Revision()) +
                                   vb::vbCrLf + vb::vbCrLf + object_name + " " + procedure_name + ": " +
                                   std::to_string(number) + " - " + description;
        vb::MsgBox(prompt, vb::vbCritical, "Application Error");
    } catch (const vb::Error& e) {
        // Reached when building or showing the first message raised an error itself; this shorter
        // text reports that second error, not the one passed in.
        vb::MsgBox(object_name + " HandleError: " + std::to_string(e.number) + " - " + e.description, vb::vbCritical,
                   mdHVBilling::kApp_Title);
    }
}

}  // namespace QX_Billing::modGen

// modGen: the routines the billing windows share (address lines, the
// unsaved-changes question, the amount key filter, select-all on focus,
// minutes as hh:mm, quote doubling) and HandleError, through which every
// trapped error of the module is reported.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace ui {
class Form;
}

namespace QX_Billing::modGen {

// The module's product name and build, as its version information gives them.
inline constexpr const char* kProduct_Name = "QX_Billing";
int Version_Major();
int Version_Minor();
int Version_Revision();

struct AddressLines {
    std::string Line1;
    std::string Line2;
    std::string Line3;
    std::string Line4;
    std::string Line5;
};

// Lines split at CR LF, each trimmed: one line alone goes into Line5;
// otherwise the first four lines into Line1 to Line4 and the rest, breaks
// included, into Line5.
AddressLines gfExtract_Address_Line(const std::string& address);
// Yes, No or Cancel (6, 7, 2), asked under the window's caption.
int gfAsk_Save_Changes(ui::Form& window);
// The key to pass on (0 swallows it): digits, backspace and one point, and
// no digit past the allowed decimals behind the point.
std::int16_t gfDecimal_KeyPress(std::int16_t key_code, const std::string& text, std::int16_t decimals,
                                std::int16_t caret);
// A text box gets the focus with its whole text selected; other controls
// are left alone.
void gSelect_Text(QWidget* control);
// "hh:mm" with at least two digits each (90 gives "01:30"); the flag
// changes nothing.
std::string gfConvert_Minutes_HHMM(std::int32_t minutes, std::int16_t flag = 0);
std::string gfFix_Quotes(const std::string& text);
// The critical "Application Error" box with the product, its build and the
// error.
void HandleError(const std::string& object_name, const std::string& procedure_name, long number,
                 const std::string& description);

}  // namespace QX_Billing::modGen

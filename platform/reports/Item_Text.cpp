// Item texts.
#include "Item_Text.h"

#include <cmath>
#include <cstdio>

#include "vb/Convert.h"
#include "vb/Format.h"

namespace reports {

// Rounds minutes to the nearest whole one before splitting them by 60; Item_Text tries the empty
// value, then minutes, then a pattern, then plain text. -90.4 gives "-01:30".
std::string Minutes_Text(double minutes) {
    const long long total = std::llround(minutes);
    // Tested after rounding, so 0.4 also gives the empty text.
    if (total == 0) return {};
    const long long whole = total < 0 ? -total : total;
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld", total < 0 ? "-" : "", whole / 60, whole % 60);
    return text;
}

std::string Item_Text(const Item& item, const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return {};
    if (item.minutes && (value.IsNumber() || vb::IsNumeric(value))) return Minutes_Text(vb::CDbl(value));
    if (!item.format.empty()) return vb::Format(value, item.format);
    return vb::Text(value);
}

}  // namespace reports

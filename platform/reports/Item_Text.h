// The text a report item shows for a value: its vb::Format pattern, or
// minutes as hh:mm, or the value as text.  The layout and the delimited
// exports write the same texts.
#pragma once

#include <string>

#include "Template.h"
#include "vb/Variant.h"

namespace reports {

// 450 gives "07:30", 2250 "37:30", 0 the empty text.
std::string Minutes_Text(double minutes);

std::string Item_Text(const Item& item, const vb::Variant& value);

}  // namespace reports

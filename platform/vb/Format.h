// VB's Format function: a small engine for the run time's format patterns.
// Numeric sections ("0", "#", ".", ",", "%", literals; up to four sections
// split by ";"), date/time tokens (d dd ddd dddd m mm mmm mmmm n nn yy yyyy
// h hh s ss AM/PM am/pm A/P AMPM; m right after h is minutes; upper-case M
// is month too), and the named formats, which follow the current vb::Locale.
#pragma once

#include <string>
#include <string_view>

#include "Variant.h"

namespace vb {

// Null gives ""; Empty gives "" with no pattern and is 0 with one (as VB
// does); a text that reads as a number or a date is formatted as one, any
// other text is returned as it is.  An empty pattern gives CStr.
std::string Format(const Variant& value, std::string_view pattern = {});

// The locale's "General Date" text of a date: date only when there is no
// time, time only when there is no date, else both.
std::string General_Date_Text(Date d);

// FormatNumber-style helper: the value with `decimals` places, rounded half
// away from zero on its decimal digits, with or without group separators.
std::string Format_Fixed(double value, int decimals, bool group_digits);

}  // namespace vb

// Internal to the run time: a double as decimal digits, so that rounding
// happens on the number as VB shows it (15 significant digits), not on the
// binary value (12.345 is 12.34499... in binary, yet rounds to 12.35).
#pragma once

#include <string>
#include <string_view>

namespace vb::detail {

// value = (negative ? -1 : 1) * 0.digits * 10^exponent; digits carries no
// leading or trailing zeros and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool is_zero() const { return digits.empty(); }
};

Decimal To_Decimal(double value, int significant = 15);
// Round to `decimals` places after the point (negative: before it).
Decimal Round(Decimal d, int decimals, bool half_even);
// The integer part's digits ("0" when none) and the first `decimals`
// fraction digits, padded with zeros.
std::string Integer_Digits(const Decimal& d);
std::string Fraction_Digits(const Decimal& d, int decimals);
double To_Double(const Decimal& d);

// Text as VB reads a number: blanks around, sign, "," group separators,
// "." decimal point, E or D exponent, "&H"/"&O", "(n)" for negative.
bool Parse_Number(std::string_view text, double& out);

}  // namespace vb::detail

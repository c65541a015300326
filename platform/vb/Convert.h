// VB's conversions between Variant values, with its rules: banker's rounding
// for CLng/CInt, overflow error 6, type mismatch 13, invalid use of Null 94.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Error.h"
#include "Variant.h"

namespace vb {

std::string CStr(const Variant& v);      // Null raises 94; Empty gives ""
std::int32_t CLng(const Variant& v);     // half to even; out of range 6
std::int16_t CInt(const Variant& v);     // half to even; out of range 6
double CDbl(const Variant& v);
float CSng(const Variant& v);
bool CBool(const Variant& v);            // "True"/"False" and numbers
Date CDate(const Variant& v);
Currency CCur(const Variant& v);

// Val: the leading number of a text ("8:3" gives 8, "" gives 0, "." is the
// decimal separator, blanks are skipped, "&H" hex as VB).
double Val(std::string_view text);

bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);
inline bool IsNull(const Variant& v) { return v.IsNull(); }
inline bool IsEmpty(const Variant& v) { return v.IsEmpty(); }

// v & "": Null and Empty become "", everything else CStr.
std::string Text(const Variant& v);
// Null (and Empty) count as the replacement.
Variant Nz(const Variant& v, const Variant& replacement = Variant(std::string()));

// A number as VB writes it: up to 15 significant digits, the shortest form
// ("15.5", "123456.79", "1E+16").
std::string Number_To_Text(double value);
std::string Number_To_Text(float value);  // up to 7 significant digits
// A Currency with "." and no trailing zeros ("-12.5", "3"), as CStr gives it.
std::string Currency_Text(Currency c);

// VB's Round: half to even, on the number's 15-digit decimal form (so
// Round(2.675, 2) is 2.68, as written, not as the binary 2.67499...).
// Negative decimals raise 5.
double Round(double value, int decimals = 0);
double Fix(double value);  // toward zero
double Int(double value);  // toward minus infinity

// VB's "=" / "<" comparison of two values: numbers numerically, texts
// binary; -1, 0, 1.  Null on either side raises 94.
int Compare(const Variant& a, const Variant& b);

}  // namespace vb

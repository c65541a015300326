// VB's conversions: coercion of each Variant type to another, the number
// text that CStr writes, Val, IsNumeric and the comparison of two values.
#include "Convert.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Error.h"
#include "Format.h"
#include "Numeric.h"

namespace vb {

namespace {

// Turns a Variant into text, a number, a date or a truth value, and orders two of them. Numeric
// conversions mostly pass through To_Number, which settles Null and text in one place; the
// whole-number ones then round and check the range before they cast. Floating values become text
// in Trimmed_G, while Currency text is built with integer arithmetic. Val has its own lenient
// reader, which takes the number it can find where the others raise an error.
bool Equal_No_Case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The result is a view into the caller's text, so it must not outlive it.
std::string_view Trim_Blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Any value as a double, with VB's errors.
double To_Number(const Variant& v) {
    if (v.IsNull()) Raise(vbErrInvalidUseOfNull);
    if (v.IsString()) {
        double d;
        // A number is tried first and the two words after it. True counts as -1, VB's value for
        // it, so " TRUE " gives -1.
        if (detail::Parse_Number(v.String(), d)) return d;
        const std::string_view t = Trim_Blanks(v.String());
        if (Equal_No_Case(t, "True")) return -1.0;
        if (Equal_No_Case(t, "False")) return 0.0;
        Raise(vbErrTypeMismatch);
    }
    return v.Number();
}

// nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives
// 4.
double Round_Half_Even(double d) { return std::nearbyint(d); }

// Writes a value with at most `precision` significant digits. Two shortcuts handle common values
// and must give the same text as the general format at the end.
std::string Trimmed_G(double value, int precision) {
    if (value == 0.0) return "0";  // also -0
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // A whole number below 10^precision is written as %G writes it, its
    // digits alone, without the cost of formatting (sums and minutes are
    // converted by the thousand).
    if (const double limit = precision >= 15 ? 1e15 : std::pow(10.0, precision);
        std::fabs(value) < limit && std::trunc(value) == value) {
        // The limit itself is excluded: with precision 15, 1e15 goes on to the general format and
        // becomes "1E+15".
        const auto [end, error] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
        if (error == std::errc()) return std::string(buf, end);
    }
    // A value that is the nearest double to a decimal of at most four
    // places (and 15 digits) is written as that decimal: rounding it to 15
    // significant digits gives the decimal back, as %G would.  Money and
    // sums are such values nearly always.
    if (precision == 15 && std::fabs(value) >= 1e-4 && std::fabs(value) < 1e14) {
        static constexpr double kTens[] = {1, 10, 100, 1000, 10000};
        for (int places = 1; places <= 4; ++places) {
            // Fewest places come first, so no trailing zero is written. 12.5 matches at one place:
            // scaled is 125, 125 / 10 is 12.5 again, and the text is "12" and ".5". A value that
            // has no such match goes on to the general format.
            const double scaled = std::nearbyint(value * kTens[places]);
            if (std::fabs(scaled) >= 1e15 || scaled / kTens[places] != value) continue;
            const long long digits = static_cast<long long>(std::fabs(scaled));
            const long long unit = static_cast<long long>(kTens[places]);
            char* p = buf;
            // The sign is written apart from the digits because the whole part may be 0, which
            // would lose it: -0.5.
            if (value < 0) *p++ = '-';
            p = std::to_chars(p, buf + sizeof buf, digits / unit).ptr;
            *p++ = '.';
            long long fraction = digits % unit;
            // Filled from the right to the full width, so inner zeros stay: 1.05 has fraction 5,
            // written as "05".
            for (int k = places - 1; k >= 0; --k, fraction /= 10) p[k] = static_cast<char>('0' + fraction % 10);
            return std::string(buf, p + places);
        }
    }
    // %G drops trailing zeros and switches to E notation below 1E-4 and from
    // 10^precision on, which is how VB writes numbers ("1E+16", "1E-05").
    // to_chars in the general format with a precision writes exactly what
    // printf's %.*g does, in a fraction of the time; %G's capital E is
    // the only difference.
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    if (error != std::errc()) {
        std::snprintf(buf, sizeof buf, "%.*G", precision, value);
        return buf;
    }
    std::string text(buf, end);
    if (const size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

}  // namespace

std::string Currency_Text(Currency c) {
    const bool negative = c.scaled < 0;
    // Negated as unsigned, because the most negative 64-bit value has no positive counterpart in
    // the signed type.
    const unsigned long long a = negative ? 0ull - static_cast<unsigned long long>(c.scaled)
                                          : static_cast<unsigned long long>(c.scaled);
    std::string r = std::to_string(a / 10000);
    std::string frac = std::to_string(a % 10000);
    // The remainder needs its leading zeros back: 30500 splits into 3 and "500", padded to "0500",
    // and after trimming gives "3.05".
    frac.insert(0, 4 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) r += "." + frac;
    return negative ? "-" + r : r;
}

std::string Number_To_Text(double value) { return Trimmed_G(value, 15); }
// Seven digits hide the noise of widening: 0.1f is 0.100000001... as a double and is written
// "0.1".
std::string Number_To_Text(float value) { return Trimmed_G(static_cast<double>(value), 7); }

std::string CStr(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty: return {};
        case VarType::Null: Raise(vbErrInvalidUseOfNull);
        case VarType::Boolean: return v.Bool() ? "True" : "False";
        case VarType::Integer: return std::to_string(v.Integer());
        case VarType::Long: return std::to_string(v.Long());
        case VarType::Single: return Number_To_Text(v.Single());
        case VarType::Double: return Number_To_Text(v.Double());
        case VarType::Currency: return Currency_Text(v.Currency());
        case VarType::Date: return General_Date_Text(v.Date());
        case VarType::String: return v.String();
    }
    Raise(vbErrTypeMismatch);
}

std::int32_t CLng(const Variant& v) {
    if (v.Type() == VarType::Long) return v.Long();
    const double d = Round_Half_Even(To_Number(v));
    // Tested after rounding, so 2147483647.4 fits and 2147483647.5 overflows. The condition is
    // written negated so that NaN, which fails both comparisons, raises as well.
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) Raise(vbErrOverflow);
    return static_cast<std::int32_t>(d);
}

std::int16_t CInt(const Variant& v) {
    if (v.Type() == VarType::Integer) return v.Integer();
    const double d = Round_Half_Even(To_Number(v));
    // As in CLng: 32767.5 rounds to the even 32768 and overflows.
    if (!(d >= -32768.0 && d <= 32767.0)) Raise(vbErrOverflow);
    return static_cast<std::int16_t>(d);
}

double CDbl(const Variant& v) { return To_Number(v); }

float CSng(const Variant& v) {
    const double d = To_Number(v);
    if (std::fabs(d) > 3.402823466e38) Raise(vbErrOverflow);
    return static_cast<float>(d);
}

bool CBool(const Variant& v) {
    if (v.IsBoolean()) return v.Bool();
    // No rounding takes place first, so 0.5 is True.
    return To_Number(v) != 0.0;
}

Date CDate(const Variant& v) {
    if (v.IsDate()) return v.Date();
    if (v.IsNull()) Raise(vbErrInvalidUseOfNull);
    if (v.IsString()) {
        Date d;
        // The date reading comes before the number: "1.5" is taken as a day and a month, while
        // "36161" has no date form and is read as the serial of 1 January 1999.
        if (Try_Parse_Date(v.String(), d)) return d;
        double n;
        if (detail::Parse_Number(v.String(), n)) return Date(n);
        Raise(vbErrTypeMismatch);
    }
    const double n = v.Number();
    // The range runs from 1 January 100 up to, but not including, 1 January 10000.
    if (n < -657434.0 || n >= 2958466.0) Raise(vbErrOverflow);
    return Date(n);
}

Currency CCur(const Variant& v) {
    if (v.Type() == VarType::Currency) return v.Currency();
    return Currency::From_Double(To_Number(v));
}

double Val(std::string_view text) {
    // Blanks are skipped anywhere ("1 2" is 12); reading stops at the first
    // character that cannot continue the number.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s.push_back(c);
    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base == 0) return 0.0;
        unsigned long long v = 0;
        size_t count = 0;
        for (i = 2; i < s.size() && count < 8; ++i, ++count) {
            const int c = std::toupper(static_cast<unsigned char>(s[i]));
            // 99 marks a character that is no digit; the test against the base then ends the
            // number there, as it does for an 8 in octal.
            const int digit = std::isdigit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
            if (digit >= base) break;
            v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        }
        // Values with the top bit of 32 set are read as negative: "&HFFFFFFFF" gives -1.
        if (v > 0xFFFFull && v <= 0xFFFFFFFFull && v > 0x7FFFFFFFull) return static_cast<double>(static_cast<long long>(v) - 0x100000000ll);
        // The same for 16 bits, but with at most four digits: "&HFFFF" is -1 while "&H0FFFF" is
        // 65535.
        if (v > 0x7FFFull && v <= 0xFFFFull && count <= 4) return static_cast<double>(static_cast<long long>(v) - 0x10000ll);
        return static_cast<double>(v);
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool point = false, digits = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            num.push_back(s[i]);
            digits = true;
        } else if (s[i] == '.' && !point) {
            num.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    // A sign or point alone is no number, so "-" and "." give 0.
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exp = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        bool exp_digits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exp.push_back(s[j++]);
            exp_digits = true;
        }
        // The exponent counts when digits follow it: "5e" is 5. A "d" has become "e" by now, which
        // strtod needs, so "1d3" is 1000.
        if (exp_digits) num += exp;
    }
    const double v = std::strtod(num.c_str(), nullptr);
    // strtod returns infinity for a text such as "1e999"; that becomes the overflow error.
    if (!std::isfinite(v)) Raise(vbErrOverflow);
    return v;
}

bool IsNumeric(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty: return true;
        case VarType::Null: return false;
        case VarType::Date: return false;
        case VarType::String: {
            double d;
            return detail::Parse_Number(v.String(), d);
        }
        default: return true;
    }
}

// Numbers give False here although CDate would convert them.
bool IsDate(const Variant& v) {
    if (v.IsDate()) return true;
    if (!v.IsString()) return false;
    Date d;
    return Try_Parse_Date(v.String(), d);
}

std::string Text(const Variant& v) {
    // Null has to be caught before CStr, which raises an error for it.
    if (v.IsNull() || v.IsEmpty()) return {};
    return CStr(v);
}

Variant Nz(const Variant& v, const Variant& replacement) {
    if (v.IsNull() || v.IsEmpty()) return replacement;
    return v;
}

double Round(double value, int decimals) {
    if (decimals < 0) Raise(vbErrInvalidProcedureCall);
    // Infinity and NaN are returned unchanged, ahead of the decimal conversion.
    if (!std::isfinite(value)) return value;
    return detail::To_Double(detail::Round(detail::To_Decimal(value), decimals, true));
}

// The two differ below zero: Fix(-2.5) is -2, Int(-2.5) is -3.
double Fix(double value) { return std::trunc(value); }
double Int(double value) { return std::floor(value); }

int Compare(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) Raise(vbErrInvalidUseOfNull);
    auto three_way = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.IsString() && b.IsString()) {
        const int c = a.String().compare(b.String());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.IsString() || b.IsString()) {
        const Variant& s = a.IsString() ? a : b;
        // With one text, the pair is compared as (text, other) and the sign turns the result back.
        // Compare(5, "10") compares 10 with 5, gets 1, and returns -1.
        const Variant& other = a.IsString() ? b : a;
        const int sign = a.IsString() ? 1 : -1;  // result is for (s, other), flipped when s is b
        // Empty counts as "" here: equal to an empty text and before any other.
        if (other.IsEmpty()) {
            const int c = s.String().empty() ? 0 : 1;
            return sign * c;
        }
        // A text that can't be read as a date goes on to the numeric comparison below, against the
        // date's number.
        if (other.IsDate()) {
            Date d;
            if (Try_Parse_Date(s.String(), d)) return sign * three_way(d.Serial(), other.Date().Serial());
        }
        double n;
        if (detail::Parse_Number(s.String(), n)) return sign * three_way(n, other.Number());
        // A text that is no number sorts after every number.
        return sign * 1;
    }
    return three_way(a.Number(), b.Number());
}

}  // namespace vb

// Decimal digits of doubles and VB's reading of numeric text.
#include "Numeric.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vb::detail {

// Turns doubles into decimal digit strings, rounds on those digits, and reads numeric text into
// doubles. The digits come from printf's scientific format; rounding and the two digit extractors
// then find the decimal point through the exponent alone, and strtod leads back to a double.
// Infinities and NaN come out as zero here, so a caller that cares must test for them first. The
// text parser stands apart from the digit form and writes its result only on success.
Decimal To_Decimal(double value, int significant) {
    Decimal d;
    if (value == 0.0 || !std::isfinite(value)) return d;
    d.negative = value < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    std::string s(buf);
    const size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) d.digits.push_back(s[i]);
    // The printed form has one digit before the point, Decimal has none, hence the + 1: 12.345
    // prints with exponent 1 and becomes digits 12345 with exponent 2.
    d.exponent = std::atoi(s.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Decimal Round(Decimal d, int decimals, bool half_even) {
    if (d.is_zero()) return d;
    // The number of leading digits that survive: 12.345 to 2 places has exponent 2, so 4 digits
    // stay and the 5 decides. With 0 kept, the first digit can still round up (0.6 to 0 places
    // gives 1); below 0 the result is zero.
    const long keep = static_cast<long>(d.exponent) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return d;
    if (keep < 0) return Decimal{};
    const char next = d.digits[static_cast<size_t>(keep)];
    const bool beyond = d.digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) != std::string::npos;
    const bool prev_odd = keep > 0 && ((d.digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1);
    // With half_even an exact half goes up only after an odd digit: 0.125 to 2 places gives 0.12,
    // 0.135 gives 0.14. Any nonzero digit beyond the 5 makes it more than half.
    bool up = next > '5' || (next == '5' && (!half_even || beyond || prev_odd));
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        // Every kept digit was a 9: 9.99 to 1 place turns 99 into 00, then 100 with exponent 2,
        // which trims to 1 and means 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        } else {
            d.digits[static_cast<size_t>(i)] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Rounding down can leave no digits; the reset also drops the sign, so -0.4 to 0 places is
    // plain zero.
    if (d.digits.empty()) d = Decimal{};
    return d;
}

std::string Integer_Digits(const Decimal& d) {
    if (d.is_zero() || d.exponent <= 0) return "0";
    std::string r = d.digits.substr(0, static_cast<size_t>(std::min<long>(d.exponent, d.digits.size())));
    r.append(static_cast<size_t>(d.exponent) - r.size(), '0');
    return r;
}

std::string Fraction_Digits(const Decimal& d, int decimals) {
    std::string r;
    for (int i = 0; i < decimals; ++i) {
        // Negative for the zeros between the point and the first digit: 0.05 has exponent -1, so
        // the first place yields 0 and the second yields 5.
        const long pos = static_cast<long>(d.exponent) + i;  // index into digits
        r.push_back(pos >= 0 && pos < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(pos)] : '0');
    }
    return r;
}

double To_Double(const Decimal& d) {
    if (d.is_zero()) return 0.0;
    std::string s = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
    return std::strtod(s.c_str(), nullptr);
}

bool Parse_Number(std::string_view text, double& out) {
    size_t i = 0, n = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n && blank(text[i])) ++i;
    while (n > i && blank(text[n - 1])) --n;
    if (i >= n) return false;
    bool negative = false;
    if (text[i] == '(' && text[n - 1] == ')') {
        negative = true;
        ++i, --n;
    }
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        // A minus inside parentheses cancels them, so (-5) reads as 5.
        negative = negative != (text[i] == '-');
        ++i;
    }
    if (i + 1 < n && text[i] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base == 0) return false;
        i += 2;
        if (i >= n) return false;
        unsigned long long v = 0;
        for (; i < n; ++i) {
            const int c = std::toupper(static_cast<unsigned char>(text[i]));
            int digit = std::isdigit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
            if (digit >= base) return false;
            v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
            // Tested after each digit, so the accumulator cannot overflow however long the text
            // is.
            if (v > 0xFFFFFFFFull) return false;
        }
        // Hex and octal texts are 32-bit patterns, as the run time reads them.
        double value = v > 0x7FFFFFFFull ? static_cast<double>(static_cast<long long>(v) - 0x100000000ll) : static_cast<double>(v);
        out = negative ? -value : value;
        return true;
    }
    std::string clean;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            clean.push_back(c);
            digits = true;
        } else if (c == ',' && !point && digits) {
            // Group sizes are not checked: 1,2,3 reads as 123. A comma before the first digit or
            // after the point ends the number and fails the text.
            continue;
        } else if (c == '.' && !point) {
            clean.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        // A D exponent is rewritten as e, the form strtod knows.
        clean.push_back('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) clean.push_back(text[i++]);
        bool exp_digits = false;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            clean.push_back(text[i++]);
            exp_digits = true;
        }
        if (!exp_digits) return false;
    }
    if (i != n) return false;
    const double v = std::strtod(clean.c_str(), nullptr);
    // Text such as 1e999 overflows to infinity and is refused, leaving out untouched.
    if (!std::isfinite(v)) return false;
    out = negative ? -v : v;
    return true;
}

}  // namespace vb::detail

// The few members of Variant and Currency that need code.
#include "Variant.h"

#include <cmath>

#include "Error.h"
#include "Numeric.h"

namespace vb {

Currency Currency::From_Double(double value) {
    // Four decimals, half to even as the run time rounds Currency, on the
    // number's decimal digits so that 1.00005 rounds as written.
    if (!std::isfinite(value) || std::fabs(value) >= 922337203685477.5807) Raise(vbErrOverflow);
    const detail::Decimal d = detail::Round(detail::To_Decimal(value), 4, true);
    std::int64_t scaled = 0;
    for (char c : detail::Integer_Digits(d) + detail::Fraction_Digits(d, 4)) scaled = scaled * 10 + (c - '0');
    Currency c;
    c.scaled = d.negative ? -scaled : scaled;
    return c;
}

double Variant::Number() const {
    switch (value_.index()) {
        case 2: return Bool() ? -1.0 : 0.0;
        case 3: return Integer();
        case 4: return Long();
        case 5: return Single();
        case 6: return Double();
        case 7: return Currency().To_Double();
        case 8: return Date().Serial();
        case 0: return 0.0;
        default: Raise(vbErrTypeMismatch);
    }
}

}  // namespace vb

// Ordering of values for selection and sorting.
#include "Value_Compare.h"

#include <QString>

#include "vb/Convert.h"

namespace reports {

namespace {

// Booleans count as numbers, so a Boolean against a number is ordered by value, not as text.
bool Numeric(const vb::Variant& v) { return v.IsNumber() || v.IsBoolean(); }

int Order_Of(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

int Text_Order(const std::string& a, const std::string& b) {
    const int c = QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// `order` is written only when the result is true; on false it keeps whatever the caller put
// there.
bool Compare_Values(const vb::Variant& a, const vb::Variant& b, int& order) {
    if (a.IsNull() || a.IsEmpty() || b.IsNull() || b.IsEmpty()) return false;
    if (Numeric(a) && Numeric(b)) {
        order = Order_Of(a.Number(), b.Number());
    } else if (a.IsDate() || b.IsDate()) {
        const vb::Variant& other = a.IsDate() ? b : a;
        // A date against a text that reads as neither date nor number falls back to text order, so
        // the conversions below only get values that passed a test.
        if (!other.IsDate() && !Numeric(other) && !vb::IsDate(other)) {
            order = Text_Order(vb::Text(a), vb::Text(b));
        } else {
            order = Order_Of(vb::CDate(a).Serial(), vb::CDate(b).Serial());
        }
    } else if ((Numeric(a) && vb::IsNumeric(b)) || (Numeric(b) && vb::IsNumeric(a))) {
        // The number 12 against the text "12" gives 0. Two texts never come here, so "10" sorts
        // before "9".
        order = Order_Of(vb::CDbl(a), vb::CDbl(b));
    } else {
        order = Text_Order(vb::Text(a), vb::Text(b));
    }
    return true;
}

int Sort_Order(const vb::Variant& a, const vb::Variant& b) {
    const bool a_none = a.IsNull() || a.IsEmpty();
    const bool b_none = b.IsNull() || b.IsEmpty();
    if (a_none || b_none) return a_none == b_none ? 0 : (a_none ? -1 : 1);
    // The same text is the same text in every case: no conversion needed.
    if (a.IsString() && b.IsString() && a.String() == b.String()) return 0;
    int order = 0;
    // The result can be ignored: Null and Empty were answered above.
    Compare_Values(a, b, order);
    return order;
}

}  // namespace reports

// How the engine orders two values, for the record selection and the sort
// fields: numbers by value, dates by date, texts without regard to case (as
// the system compares names everywhere), a number against a text that reads
// as one by value.
#pragma once

#include "vb/Variant.h"

namespace reports {

// False when either side is Null or Empty: such a row answers no comparison.
bool Compare_Values(const vb::Variant& a, const vb::Variant& b, int& order);

// For sorting: as Compare_Values, with Null and Empty before every value.
int Sort_Order(const vb::Variant& a, const vb::Variant& b);

}  // namespace reports

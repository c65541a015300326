// Budget_Array: bounds as VB's dynamic arrays have them, so a member that
// reads an array never filled, or past its last row, fails as the run time
// would (error 9) instead of reading garbage.
#include "services/timesheets/Budget_Array.h"

#include "vb/Error.h"

Budget_Array::Budget_Array(int last_field, long last_row) {
    if (last_field < 0 || last_row < 0) vb::Raise(vb::vbErrSubscriptOutOfRange);
    allocated_ = true;
    fields_ = last_field + 1;
    rows_ = last_row + 1;
    cells_.assign(static_cast<size_t>(fields_) * static_cast<size_t>(rows_), std::string());
}

Budget_Array Budget_Array::Of_Rows(int last_field, std::initializer_list<std::vector<std::string>> rows) {
    Budget_Array array(last_field, static_cast<long>(rows.size()));
    long row = 0;
    for (const std::vector<std::string>& texts : rows) {
        ++row;
        int field = 0;
        for (const std::string& text : texts) array(++field, row) = text;
    }
    return array;
}

int Budget_Array::UBound1() const {
    if (!allocated_) vb::Raise(vb::vbErrSubscriptOutOfRange);
    return fields_ - 1;
}

long Budget_Array::UBound2() const {
    if (!allocated_) vb::Raise(vb::vbErrSubscriptOutOfRange);
    return rows_ - 1;
}

void Budget_Array::ReDim_Preserve(long last_row) {
    if (!allocated_ || last_row < 0) vb::Raise(vb::vbErrSubscriptOutOfRange);
    rows_ = last_row + 1;
    cells_.resize(static_cast<size_t>(fields_) * static_cast<size_t>(rows_));
}

std::vector<std::string> Budget_Array::Field(int field) const {
    std::vector<std::string> texts;
    for (long row = 1; row <= UBound2(); ++row) texts.push_back((*this)(field, row));
    return texts;
}

void Budget_Array::Out_Of_Range() { vb::Raise(vb::vbErrSubscriptOutOfRange); }

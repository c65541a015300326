// A two-dimensional array of Variants, indexed column first and row second,
// both from 0 (the shape of GetRows and the services' row arrays).
#pragma once

#include <vector>

#include "Error.h"
#include "Variant.h"

namespace vb {

class Array2D {
public:
    Array2D() = default;
    Array2D(long columns, long rows) : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns * rows)) {}

    long UBound1() const { return columns_ - 1; }  // last column
    long UBound2() const { return rows_ - 1; }     // last row
    long Columns() const { return columns_; }
    long Rows() const { return rows_; }

    Variant& operator()(long column, long row) { return cells_[index(column, row)]; }
    const Variant& operator()(long column, long row) const { return cells_[index(column, row)]; }

private:
    size_t index(long column, long row) const {
        if (column < 0 || column >= columns_ || row < 0 || row >= rows_) Raise(vbErrSubscriptOutOfRange);
        return static_cast<size_t>(row * columns_ + column);
    }
    long columns_ = 0;
    long rows_ = 0;
    std::vector<Variant> cells_;
};

}  // namespace vb

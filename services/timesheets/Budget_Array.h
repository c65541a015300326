// Budget_Array: the two-dimensional text array in which the budget manager
// keeps its state and takes its arguments, indexed (field, row), both from
// 0, with field 0 and row 0 left empty and the data rows 1 to UBound2().
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class Budget_Array {
public:
    // Unallocated, as a dynamic array before its first ReDim: every access,
    // UBound1 and UBound2 included, raises the subscript-out-of-range error.
    Budget_Array() = default;
    // ReDim (0 To last_field, 0 To last_row), every element empty text.
    Budget_Array(int last_field, long last_row);

    // An empty budget array: fields 0 to last_field and row 0 only.
    static Budget_Array Empty(int last_field = 4) { return Budget_Array(last_field, 0); }
    // Fields 0 to last_field and one row per entry of `rows`; row r's texts
    // fill fields 1, 2, ... in order.  For callers that build their
    // arguments by hand (and for tests).
    static Budget_Array Of_Rows(int last_field, std::initializer_list<std::vector<std::string>> rows);

    bool Allocated() const { return allocated_; }
    int UBound1() const;   // the last field
    long UBound2() const;  // the last row: the number of data rows

    // Outside the bounds (or unallocated): subscript out of range.
    std::string& operator()(int field, long row) { return cells_[Index(field, row)]; }
    const std::string& operator()(int field, long row) const { return cells_[Index(field, row)]; }

    // ReDim Preserve of the row dimension: rows kept up to the new bound,
    // new rows empty.  Unallocated: subscript out of range.
    void ReDim_Preserve(long last_row);

    // Rows 1 to n of one field, for reading a column at a glance.
    std::vector<std::string> Field(int field) const;

    friend bool operator==(const Budget_Array&, const Budget_Array&) = default;

private:
    // Inline: a check reads the arrays cell by cell many thousand times.
    // Compared unsigned, a negative index is past the end; an unallocated
    // array has no fields and no rows, so every index is.
    size_t Index(int field, long row) const {
        if (static_cast<unsigned long>(field) >= static_cast<unsigned long>(fields_) ||
            static_cast<unsigned long>(row) >= static_cast<unsigned long>(rows_))
            Out_Of_Range();
        return static_cast<size_t>(row) * static_cast<size_t>(fields_) + static_cast<size_t>(field);
    }
    [[noreturn]] static void Out_Of_Range();

    bool allocated_ = false;
    int fields_ = 0;  // last field + 1
    long rows_ = 0;   // last row + 1
    std::vector<std::string> cells_;  // row by row: rows grow without moving fields
};

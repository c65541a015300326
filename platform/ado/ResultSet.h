// A fully read result as the providers hand it over: column names and
// types, and the rows' cells stored flat, row after row, each a 16-byte
// tagged value with every text of the result in one buffer.  A Variant is
// made only when a caller asks for one, so reading a large select costs
// little more than the engine's own calls.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "DataType.h"
#include "../vb/Variant.h"

namespace ado {

// One value: its type, and the value itself or, for a text, where its
// bytes stand in the result's buffer.
struct Cell {
    union {
        std::int64_t whole;    // Boolean (0 or 1), Integer, Long, Currency (scaled by 10 000)
        double real;           // Single, Double, Date (its serial)
        std::uint64_t offset;  // String
    };
    std::uint32_t size;  // String: its length in bytes
    vb::VarType type;
};
static_assert(sizeof(Cell) == 16, "a cell stays two words");

class ResultSet {
public:
    std::vector<std::string> names;
    std::vector<DataTypeEnum> types;

    size_t Column_Count() const { return names.size(); }
    size_t Row_Count() const { return names.empty() ? 0 : cells_.size() / names.size(); }
    const Cell& At(size_t row, size_t column) const { return cells_[row * names.size() + column]; }
    const Cell& At_Known(size_t row, size_t column, size_t columns) const { return cells_[row * columns + column]; }
    std::string_view Text_Of(const Cell& c) const { return {text_.data() + c.offset, c.size}; }
    vb::Variant Value_Of(const Cell& c) const {
        switch (c.type) {
            case vb::VarType::Empty: return {};
            case vb::VarType::Null: return vb::Null;
            case vb::VarType::Boolean: return vb::Variant(c.whole != 0);
            case vb::VarType::Integer: return vb::Variant(static_cast<std::int16_t>(c.whole));
            case vb::VarType::Long: return vb::Variant(static_cast<std::int32_t>(c.whole));
            case vb::VarType::Single: return vb::Variant(static_cast<float>(c.real));
            case vb::VarType::Double: return vb::Variant(c.real);
            case vb::VarType::Currency: return vb::Variant(vb::Currency{c.whole});
            case vb::VarType::Date: return vb::Variant(vb::Date(c.real));
            case vb::VarType::String: break;
        }
        return vb::Variant(std::string(Text_Of(c)));
    }
    // The same into `v`, reusing its text buffer.
    void Value_Into(const Cell& c, vb::Variant& v) const {
        if (c.type == vb::VarType::String) v.Assign_Text(Text_Of(c));
        else v = Value_Of(c);
    }

    // The column named so, without regard to case (the first of equal
    // names); -1 when none.  Fast once Index_Names has run.
    int Index_Of(std::string_view name) const;
    void Index_Names();

    // Building: a row's cells one after another, in column order.
    void Add_Null() { Push(vb::VarType::Null).whole = 0; }
    void Add_Boolean(bool b) { Push(vb::VarType::Boolean).whole = b ? 1 : 0; }
    void Add_Long(std::int32_t n) { Push(vb::VarType::Long).whole = n; }
    void Add_Double(double d) { Push(vb::VarType::Double).real = d; }
    void Add_Currency(vb::Currency c) { Push(vb::VarType::Currency).whole = c.scaled; }
    void Add_Date(vb::Date d) { Push(vb::VarType::Date).real = d.Serial(); }
    void Add_Text(std::string_view text);
    void Add(const vb::Variant& value);
    void Add_Row(std::initializer_list<vb::Variant> values);
    // A cell of another result, its text copied here.
    void Add_Copy(const ResultSet& from, const Cell& c) {
        if (c.type == vb::VarType::String) Add_Text(from.Text_Of(c));
        else cells_.push_back(c);
    }
    void Reserve_Rows(size_t rows) { cells_.reserve(rows * names.size()); }
    // Drops the rows, keeping the columns (a cursor's row buffer).
    void Clear_Rows() {
        cells_.clear();
        text_.clear();
    }

private:
    Cell& Push(vb::VarType type) {
        Cell& c = cells_.emplace_back();
        c.type = type;
        c.size = 0;
        return c;
    }

    std::vector<Cell> cells_;  // row by row
    std::string text_;
    std::vector<std::int32_t> slots_;  // the name index: column + 1, 0 for a free slot
};

// The Variants of one row of a result, made when first asked for and kept
// while the row stays current, so the references handed out stay valid
// until the reader moves on.  Copies start empty.
class Row_Values {
public:
    Row_Values() = default;
    Row_Values(const Row_Values&) {}
    Row_Values& operator=(const Row_Values&) {
        slots_.clear();
        return *this;
    }
    Row_Values(Row_Values&&) noexcept = default;
    Row_Values& operator=(Row_Values&&) noexcept = default;

    // `row` names the current row: a new number makes every value anew.
    const vb::Variant& Get(const ResultSet& data, size_t stored_row, long row, size_t column) const {
        const size_t columns = data.Column_Count();
        if (slots_.size() != columns) slots_.assign(columns, Slot{});
        Slot& s = slots_[column];
        if (s.row != row) {
            data.Value_Into(data.At_Known(stored_row, column, columns), s.value);
            s.row = row;
        }
        return s.value;
    }
    void Clear() { slots_.clear(); }

private:
    struct Slot {
        long row = -2;
        vb::Variant value;
    };
    mutable std::vector<Slot> slots_;
};

}  // namespace ado

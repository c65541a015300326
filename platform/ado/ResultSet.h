// A fully read result as the providers hand it over: column names and
// types, and the rows' cells stored flat, row after row, each a 16-byte
// tagged value, with the result's texts side by side in text blocks.  A
// Variant is made only when a caller asks for one, so reading a large
// select costs little more than the engine's own calls.  Cells and texts
// live in blocks that never move or grow: a large result is written once,
// in pieces the allocator hands out again, where one growing array would
// be copied at each doubling and take fresh pages from the system each
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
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
    ResultSet() = default;
    ~ResultSet() {  // the blocks go back to the thread's pool
        if (!cell_blocks_.empty() || !text_blocks_.empty()) Release_Blocks();
    }
    ResultSet(ResultSet&&) noexcept = default;
    ResultSet& operator=(ResultSet&& other) noexcept;

    std::vector<std::string> names;
    std::vector<DataTypeEnum> types;

    size_t Column_Count() const { return names.size(); }
    size_t Row_Count() const { return names.empty() ? 0 : cell_count_ / names.size(); }
    const Cell& At(size_t row, size_t column) const { return Cell_At(row * names.size() + column); }
    const Cell& At_Known(size_t row, size_t column, size_t columns) const { return Cell_At(row * columns + column); }
    std::string_view Text_Of(const Cell& c) const {
        if (c.size == 0) return {};
        return {reinterpret_cast<const char*>(text_blocks_[c.offset >> 32].data.get()) + (c.offset & 0xFFFFFFFFu),
                c.size};
    }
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
    // names); -1 when none.  Fast once Index_Names has run, which indexes
    // results of more than kScanned_Names columns (fewer are scanned).
    int Index_Of(std::string_view name) const;
    void Index_Names();
    static constexpr size_t kScanned_Names = 24;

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
        else Push(c.type) = c;
    }
    // Drops the rows, keeping the columns and the first blocks (a cursor's
    // row buffer, refilled row after row).
    void Clear_Rows();

private:
    // The first blocks are small, for the many small results: under 1 KB
    // each, so a one-row result's come and go through malloc's per-thread
    // cache without consolidating its heap.  The rest are 64 KB blocks,
    // kept by a pool of the thread's when a result goes, so a large read
    // does not take fresh pages from the system each time.
    using Block = std::unique_ptr<std::byte[]>;
    static constexpr size_t kPoolBlock = 64 * 1024;
    static constexpr size_t kFirstCells = 63;   // 1008 bytes
    static constexpr size_t kBlockShift = 12;   // then 4096 cells a block
    static constexpr size_t kBlockCells = size_t{1} << kBlockShift;
    static_assert(kBlockCells * sizeof(Cell) == kPoolBlock);
    static constexpr size_t kFirstText = 1000;
    static constexpr size_t kLongText = kPoolBlock / 4;  // longer texts get a block of their own

    struct Text_Block {
        Block data;
        size_t size = 0, used = 0;
        bool pooled = false;
    };

    static Block Take_Block();
    static void Give_Back(Block block);
    void Release_Blocks();

    static Cell* Cells_Of(const Block& b) { return reinterpret_cast<Cell*>(b.get()); }
    const Cell& Cell_At(size_t i) const {
        if (i < kFirstCells) return Cells_Of(cell_blocks_[0])[i];
        i -= kFirstCells;
        return Cells_Of(cell_blocks_[1 + (i >> kBlockShift)])[i & (kBlockCells - 1)];
    }
    Cell& Push(vb::VarType type) {
        Cell* c;
        const size_t i = cell_count_;
        if (i < kFirstCells) {
            if (cell_blocks_.empty()) cell_blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kFirstCells * sizeof(Cell)));
            c = &Cells_Of(cell_blocks_[0])[i];
        } else {
            const size_t j = i - kFirstCells, block = 1 + (j >> kBlockShift);
            if (block == cell_blocks_.size()) cell_blocks_.push_back(Take_Block());
            c = &Cells_Of(cell_blocks_[block])[j & (kBlockCells - 1)];
        }
        ++cell_count_;
        c->type = type;
        c->size = 0;
        return *c;
    }

    std::vector<Block> cell_blocks_;  // row by row; the first small, the rest pooled
    size_t cell_count_ = 0;
    std::vector<Text_Block> text_blocks_;
    size_t text_block_ = 0;  // the block short texts go to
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

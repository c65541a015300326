// The rows of one run, as the query returned them and then selected and
// sorted, and the look-up of fields by name ("Field", "table.Field" and
// "{Field}" all name the column Field, without regard to case).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ado/ResultSet.h"
#include "vb/Variant.h"

namespace reports {

// A run's rows held as typed cells (16 bytes each, texts side by side in
// blocks) rather than a Variant each: a report of three million rows keeps
// a third of the memory.  A value is made when it is read.
class Report_Rows {
public:
    // One row seen through its rows: row[c] is column c's value.
    class Row {
    public:
        Row(const Report_Rows& rows, size_t row) : rows_(&rows), row_(row) {}
        vb::Variant operator[](size_t column) const { return rows_->Value(row_, column); }

    private:
        const Report_Rows* rows_;
        size_t row_;
    };
    class Iterator {
    public:
        Iterator(const Report_Rows& rows, size_t row) : rows_(&rows), row_(row) {}
        Row operator*() const { return Row(*rows_, row_); }
        Iterator& operator++() {
            ++row_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return row_ != other.row_; }

    private:
        const Report_Rows* rows_;
        size_t row_;
    };

    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }
    Row operator[](size_t row) const { return Row(*this, row); }

    // A row at the end; every row has the first one's number of columns.
    void push_back(const std::vector<vb::Variant>& row);
    vb::Variant Value(size_t row, size_t column) const { return cells_.Value_Of(Cell(row, column)); }
    // Null or Empty.
    bool Is_None(size_t row, size_t column) const {
        const vb::VarType type = Cell(row, column).type;
        return type == vb::VarType::Null || type == vb::VarType::Empty;
    }
    // The cell's text when it holds one, without making a value; the view
    // lasts as long as the rows.
    bool Text(size_t row, size_t column, std::string_view& text) const {
        const ado::Cell& c = Cell(row, column);
        if (c.type != vb::VarType::String) return false;
        text = cells_.Text_Of(c);
        return true;
    }
    // Sort_Order of two rows' values in one column; two equal texts
    // compare without making their values.
    int Order(size_t a, size_t b, size_t column) const;
    // The rows in a new order: place i takes the row that stood at order[i].
    void Reorder(const std::vector<size_t>& order);

private:
    const ado::Cell& Cell(size_t row, size_t column) const {
        return cells_.At_Known(order_[row], column, columns_);
    }

    size_t columns_ = 0;
    ado::ResultSet cells_;               // in the order the rows came
    std::vector<std::uint32_t> order_;  // each place's row in cells_
};

struct Report_Data {
    std::vector<std::string> names;
    Report_Rows rows;

    int Index_Of(std::string_view field) const;  // -1 when the rows have no such field
    // 20515 naming the field and what asked for it when there is none.
    int Require(std::string_view field, const std::string& what) const;
};

}  // namespace reports

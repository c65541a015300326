// A forward-only reader for loops that read a select to the end, or stop
// at its first row: the rows come from the engine one at a time, with no
// snapshot of the whole result in between.  Fields by name and position,
// Null, dates as dates, as on a Recordset; a field's Variant is made when
// it is first read on a row and stays valid until Read moves on.
//
//   for (ado::Reader r = cn.Read(sql, params); r.Read();)
//       total += r[0].Long();
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Provider.h"

namespace ado {

class Reader {
public:
    Reader();  // closed
    ~Reader();
    Reader(Reader&&) noexcept;
    Reader& operator=(Reader&&) noexcept;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Moves to the next row (the first on the first call); false after
    // the last, and the statement is closed then.  A reader on a statement
    // that returns no rows reads none.
    bool Read();
    bool Is_Open() const { return cursor_ != nullptr; }  // more rows may follow
    void Close();

    int FieldCount() const { return static_cast<int>(row_.Column_Count()); }
    const std::string& Name(int index) const;  // 3265 out of range
    DataTypeEnum Type(int index) const;        // as the first row has it for untyped expressions
    int Field_Index(std::string_view name) const;  // without regard to case; 3265 when unknown

    // The current row's values: 3021 before the first Read or after the
    // last, 3265 for an unknown field.
    const vb::Variant& operator[](int index) const {
        if (!Readable(index)) Refuse(index);
        return values_.Get(row_, at_, row_number_, static_cast<size_t>(index));
    }
    const vb::Variant& operator[](std::string_view name) const { return (*this)[Field_Index(name)]; }
    // A text field's text without a copy, valid until Read moves on; ""
    // for Null; 13 for a value of another type.
    std::string_view Text(int index) const {
        if (!Readable(index)) Refuse(index);
        const Cell& c = row_.At(at_, static_cast<size_t>(index));
        if (c.type == vb::VarType::String) return row_.Text_Of(c);
        return Not_Text(c);
    }
    std::string_view Text(std::string_view name) const { return Text(Field_Index(name)); }
    bool Is_Null(int index) const;

private:
    friend class Connection;
    Reader(std::unique_ptr<Cursor> cursor, ResultSet row);

    bool Readable(int index) const {
        return on_row_ && index >= 0 && static_cast<size_t>(index) < row_.Column_Count();
    }
    [[noreturn]] void Refuse(int index) const;  // 3265 or 3021
    static std::string_view Not_Text(const Cell& c);
    const Cell& Current(int index) const;

    std::unique_ptr<Cursor> cursor_;
    ResultSet row_;  // the columns, and the cells of the rows the cursor gave last
    size_t at_ = 0;  // the current row among them
    long row_number_ = -1;
    bool on_row_ = false;
    Row_Values values_;
};

}  // namespace ado

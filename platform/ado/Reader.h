// A forward-only reader for loops that read a select to the end, or stop
// at its first row: the rows come from the engine one at a time, with no
// snapshot of the whole result in between.  Fields by name and position,
// Null, dates as dates, as on a Recordset; a field's Variant is made when
// it is first read on a row and stays valid until Read moves on.
//
//   for (ado::Reader r = cn.Read(sql, params); r.Read();)
//       total += r.Long(0);
//
// The typed reads (Long, Double, Date, Currency, Boolean) make no Variant
// for a field that holds their type already, so a long loop costs little
// more than the engine's own calls.
#pragma once

#include <cstdint>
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
        const Cell& c = Current(index);
        if (c.type == vb::VarType::String) return row_.Text_Of(c);
        return Not_Text(c);
    }
    std::string_view Text(std::string_view name) const { return Text(Field_Index(name)); }
    bool Is_Null(int index) const { return Is_Null_Cell(Current(index)); }
    // The type of the current row's value (Null for Null).
    vb::VarType Value_Type(int index) const { return Current(index).type; }

    // The field converted as CLng, CDbl, CDate, CCur and CBool convert its
    // Variant, with their errors: 94 for Null, 13 for a text that reads as
    // no value of the type, 6 out of the type's range.
    std::int32_t Long(int index) const {
        const Cell& c = Current(index);
        if (c.type == vb::VarType::Long) return static_cast<std::int32_t>(c.whole);
        return Long_Of(c);
    }
    double Double(int index) const {
        const Cell& c = Current(index);
        if (c.type == vb::VarType::Double) return c.real;
        if (c.type == vb::VarType::Long) return static_cast<double>(c.whole);
        return Double_Of(c);
    }
    vb::Date Date(int index) const {
        const Cell& c = Current(index);
        if (c.type == vb::VarType::Date) return vb::Date(c.real);
        return Date_Of(c);
    }
    vb::Currency Currency(int index) const {
        const Cell& c = Current(index);
        if (c.type == vb::VarType::Currency) return vb::Currency{c.whole};
        return Currency_Of(c);
    }
    bool Boolean(int index) const {
        const Cell& c = Current(index);
        if (c.type == vb::VarType::Boolean) return c.whole != 0;
        return Boolean_Of(c);
    }
    std::int32_t Long(std::string_view name) const { return Long(Field_Index(name)); }
    double Double(std::string_view name) const { return Double(Field_Index(name)); }
    vb::Date Date(std::string_view name) const { return Date(Field_Index(name)); }
    vb::Currency Currency(std::string_view name) const { return Currency(Field_Index(name)); }
    bool Boolean(std::string_view name) const { return Boolean(Field_Index(name)); }

    // The field's value into `v`, which keeps its text buffer: a loop that
    // copies rows out refills the same Variants.
    void Value_Into(int index, vb::Variant& v) const { row_.Value_Into(Current(index), v); }

private:
    friend class Connection;
    Reader(std::unique_ptr<Cursor> cursor, ResultSet row);

    bool Readable(int index) const {
        return on_row_ && index >= 0 && static_cast<size_t>(index) < row_.Column_Count();
    }
    [[noreturn]] void Refuse(int index) const;  // 3265 or 3021
    static std::string_view Not_Text(const Cell& c);
    static bool Is_Null_Cell(const Cell& c) { return c.type == vb::VarType::Null || c.type == vb::VarType::Empty; }
    const Cell& Current(int index) const {
        if (!Readable(index)) Refuse(index);
        return row_.At(at_, static_cast<size_t>(index));
    }
    // The conversions of a value of another type, through its Variant.
    std::int32_t Long_Of(const Cell& c) const;
    double Double_Of(const Cell& c) const;
    vb::Date Date_Of(const Cell& c) const;
    vb::Currency Currency_Of(const Cell& c) const;
    bool Boolean_Of(const Cell& c) const;

    std::unique_ptr<Cursor> cursor_;
    ResultSet row_;  // the columns, and the cells of the rows the cursor gave last
    size_t at_ = 0;  // the current row among them
    long row_number_ = -1;
    bool on_row_ = false;
    Row_Values values_;
};

}  // namespace ado

// A client-side static Recordset: the whole result is read when it opens, so
// any number of them may stay open while further statements run on the
// same connection.  Copies share the rows but each keeps its own position.
// A field's Variant is made when it is first read on a row; the reference
// stays valid until the Recordset moves off that row.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Provider.h"
#include "../vb/Array2D.h"

namespace ado {

class Connection;
class Recordset;

class Field {
public:
    const std::string& Name() const;
    DataTypeEnum Type() const;
    const vb::Variant& Value() const;  // the current row's; error 3021 at EOF/BOF

private:
    friend class Recordset;
    Field(const Recordset* rs, int index) : rs_(rs), index_(index) {}
    const Recordset* rs_;
    int index_;
};

class Recordset {
public:
    Recordset();  // closed
    explicit Recordset(ResultSet result);

    // ADO's Open with a source text on a connection (cursor and lock types
    // do not matter: the result is always a static snapshot).  Closed
    // afterwards when the text returns no rows.
    void Open(std::string_view source, Connection& connection);

    ObjectStateEnum State() const;
    void Close();

    bool EOF_() const {  // EOF is a macro in <cstdio>
        Require_Open();
        return position_ >= rows_;
    }
    bool BOF() const;
    // Moves raise 3021 when there is no row to move to (MoveNext at EOF,
    // MovePrevious at BOF, MoveFirst/MoveLast on an empty result).
    void MoveFirst();
    void MoveNext() {
        if (!open_ || position_ >= rows_) Move_Next_Failed();
        ++position_;
    }
    void MovePrevious();
    void MoveLast();
    long RecordCount() const;
    long AbsolutePosition() const;  // 1-based; adPosBOF/adPosEOF away from a row

    int FieldCount() const;
    Field Fields(int index) const;           // error 3265 when out of range
    Field Fields(std::string_view name) const;  // case-insensitive; 3265 when unknown
    const vb::Variant& operator[](std::string_view name) const { return Fields(name).Value(); }
    const vb::Variant& operator[](int index) const {
        // The hot path of every row loop, kept inline.
        if (On_Row() && index >= 0 && static_cast<size_t>(index) < data_->Column_Count())
            return values_.Get(*data_, static_cast<size_t>(position_), position_, static_cast<size_t>(index));
        return Fields(index).Value();
    }
    // A text field's text without a copy, valid while the Recordset's rows
    // live; "" for Null; error 13 for a value of another type.
    std::string_view Text(int index) const {
        if (const ado::Cell* c = Typed(index); c && c->type == vb::VarType::String) return data_->Text_Of(*c);
        return Text_Slow(index);
    }
    std::string_view Text(std::string_view name) const;
    // The current row's cell as the engine handed it over (its type and
    // value, no Variant made); nullptr away from a row or out of range,
    // where a reader falls back on operator[] and its errors.
    const ado::Cell* Typed(int index) const {
        if (On_Row() && index >= 0 && static_cast<size_t>(index) < data_->Column_Count())
            return &data_->At(static_cast<size_t>(position_), static_cast<size_t>(index));
        return nullptr;
    }
    bool Is_Null(int index) const;  // Null (or Empty)
    bool Is_Text(int index) const {  // a String value on the current row
        const ado::Cell* c = Typed(index);
        return c && c->type == vb::VarType::String;
    }
    // The position of a field, for loops that read it by name on every
    // row: look it up once, then read by position.  3265 when unknown.
    int Field_Index(std::string_view name) const;
    bool Has_Field(std::string_view name) const;
    std::vector<std::string> Field_Names() const;

    // From the current row on, at most `rows` rows (all when < 0), column
    // first and row second; moves past the rows read.  3021 at EOF.
    vb::Array2D GetRows(long rows = -1);

private:
    friend class Field;
    void Require_Open() const {
        if (!open_) Closed();
    }
    [[noreturn]] static void Closed();
    [[noreturn]] void Move_Next_Failed() const;
    bool On_Row() const { return open_ && position_ >= 0 && position_ < rows_; }
    const ado::Cell& Current(int index) const;  // 3021 away from a row, 3265 out of range
    const vb::Variant& Cell(int index) const;
    std::string_view Text_Slow(int index) const;

    std::shared_ptr<const ResultSet> data_;
    long rows_ = 0;
    long position_ = 0;  // 0-based row; -1 BOF, RecordCount() EOF
    bool open_ = false;
    Row_Values values_;
};

}  // namespace ado

// A client-side static Recordset: the whole result is read when it opens, so
// any number of them may stay open while further statements run on the
// same connection.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Provider.h"
#include "../vb/Array2D.h"

namespace ado {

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

    ObjectStateEnum State() const;
    void Close();

    bool EOF_() const;  // EOF is a macro in <cstdio>
    bool BOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    long RecordCount() const;
    long AbsolutePosition() const;  // 1-based; 0 at BOF/EOF

    int FieldCount() const;
    Field Fields(int index) const;           // error 3265 when out of range
    Field Fields(std::string_view name) const;  // case-insensitive; 3265 when unknown
    const vb::Variant& operator[](std::string_view name) const { return Fields(name).Value(); }
    const vb::Variant& operator[](int index) const { return Fields(index).Value(); }
    bool Has_Field(std::string_view name) const;

    // From the current row on, at most `rows` rows (all when < 0), column
    // first and row second; moves past the rows read.
    vb::Array2D GetRows(long rows = -1);

private:
    friend class Field;
    std::shared_ptr<const ResultSet> data_;
    long position_ = 0;  // 0-based row; -1 BOF, RecordCount() EOF
    bool open_ = false;
};

}  // namespace ado

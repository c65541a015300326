// The static Recordset over a fully read result.
#include "Recordset.h"

#include "Connection.h"
#include "Error_Sources.h"
#include "../vb/Error.h"

namespace ado {

namespace {

// Serves a fully read result by moving a zero-based position over its rows, with -1 before the
// first row and the row count after the last. Construction indexes the column names and then
// shares the rows as const, so moving changes nothing but the position. Checked reads pass through
// Current, and values_ makes Variants from the cells it has approved. The public calls test for an
// open object first, so a closed one raises its own error rather than a missing row or field.
constexpr const char* kSource = sources::kRecordset;

[[noreturn]] void No_Current_Record() {
    vb::Raise(adErrNoCurrentRecord, kSource,
              "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
              "current record.");
}

[[noreturn]] void Item_Not_Found() {
    vb::Raise(adErrItemNotFound, sources::kFields,
              "Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

}  // namespace

const std::string& Field::Name() const { return rs_->data_->names[static_cast<size_t>(index_)]; }

DataTypeEnum Field::Type() const { return rs_->data_->types[static_cast<size_t>(index_)]; }

// Looked up at the time of the call, so a Field kept across a MoveNext gives the new row's value.
// It points back at its Recordset and must not outlive it.
const vb::Variant& Field::Value() const { return rs_->Cell(index_); }

Recordset::Recordset() = default;

Recordset::Recordset(ResultSet result) {
    // Has to happen here, because the result becomes const two lines below and can no longer be
    // indexed.
    result.Index_Names();
    rows_ = static_cast<long>(result.Row_Count());
    data_ = std::make_shared<const ResultSet>(std::move(result));
    open_ = true;
}

void Recordset::Open(std::string_view source, Connection& connection) {
    if (open_) vb::Raise(adErrObjectOpen, kSource, "Operation is not allowed when the object is open.");
    *this = connection.Execute(source);
}

ObjectStateEnum Recordset::State() const { return open_ ? adStateOpen : adStateClosed; }

void Recordset::Close() {
    Require_Open();
    // Lets go of this object's share only; copies that hold the same rows go on reading them.
    data_.reset();
    values_.Clear();
    open_ = false;
    rows_ = 0;
    position_ = 0;
}

void Recordset::Closed() {
    vb::Raise(adErrObjectClosed, kSource, "Operation is not allowed when the object is closed.");
}

void Recordset::Move_Next_Failed() const {
    // MoveNext tests for closed and for EOF in one condition; this tells them apart, so a closed
    // object gets the closed error and not 3021.
    Require_Open();
    No_Current_Record();
}

bool Recordset::BOF() const {
    Require_Open();
    // An empty result stays at position 0, so the count is tested too; BOF and EOF_ are then both
    // true.
    return position_ < 0 || RecordCount() == 0;
}

void Recordset::MoveFirst() {
    Require_Open();
    if (RecordCount() == 0) No_Current_Record();
    position_ = 0;
}

void Recordset::MovePrevious() {
    Require_Open();
    if (position_ < 0 || RecordCount() == 0) No_Current_Record();
    // From the first row this steps to -1, which is BOF and no error; only the next call raises.
    // From EOF of a five-row result it goes from 5 to 4, the last row.
    --position_;
}

void Recordset::MoveLast() {
    Require_Open();
    if (RecordCount() == 0) No_Current_Record();
    position_ = RecordCount() - 1;
}

long Recordset::RecordCount() const {
    Require_Open();
    return rows_;
}

long Recordset::AbsolutePosition() const {
    Require_Open();
    // Tested before EOF, so an empty result reports adPosBOF although its position also satisfies
    // the EOF test.
    if (position_ < 0 || RecordCount() == 0) return adPosBOF;
    if (position_ >= RecordCount()) return adPosEOF;
    return position_ + 1;
}

int Recordset::FieldCount() const {
    Require_Open();
    return static_cast<int>(data_->names.size());
}

int Recordset::Field_Index(std::string_view name) const {
    Require_Open();
    const int index = data_->Index_Of(name);
    if (index < 0) Item_Not_Found();
    return index;
}

Field Recordset::Fields(int index) const {
    Require_Open();
    if (index < 0 || index >= FieldCount()) Item_Not_Found();
    return Field(this, index);
}

Field Recordset::Fields(std::string_view name) const { return Field(this, Field_Index(name)); }

bool Recordset::Has_Field(std::string_view name) const {
    Require_Open();
    return data_->Index_Of(name) >= 0;
}

std::vector<std::string> Recordset::Field_Names() const {
    Require_Open();
    return data_->names;
}

const ado::Cell& Recordset::Current(int index) const {
    Require_Open();
    // The index is checked before the position, so an unknown field raises 3265 even when no row
    // is current.
    if (index < 0 || index >= FieldCount()) Item_Not_Found();
    if (position_ < 0 || position_ >= rows_) No_Current_Record();
    return data_->At(static_cast<size_t>(position_), static_cast<size_t>(index));
}

const vb::Variant& Recordset::Cell(int index) const {
    // Called for its checks alone; the cast of position_ below would turn -1 into a huge row
    // index.
    Current(index);
    return values_.Get(*data_, static_cast<size_t>(position_), position_, static_cast<size_t>(index));
}

std::string_view Recordset::Text_Slow(int index) const {
    const ado::Cell& c = Current(index);
    if (c.type == vb::VarType::String) return data_->Text_Of(c);
    if (c.type == vb::VarType::Null || c.type == vb::VarType::Empty) return {};
    vb::Raise(vb::vbErrTypeMismatch);
}

std::string_view Recordset::Text(std::string_view name) const { return Text(Field_Index(name)); }

bool Recordset::Is_Null(int index) const {
    const ado::Cell& c = Current(index);
    return c.type == vb::VarType::Null || c.type == vb::VarType::Empty;
}

vb::Array2D Recordset::GetRows(long rows) {
    Require_Open();
    if (position_ < 0 || position_ >= RecordCount()) No_Current_Record();
    const long available = RecordCount() - position_;
    // With ten rows and position 7, three are available: asking for 5 or for -1 gives 3, asking
    // for 2 gives 2.
    const long count = rows < 0 || rows > available ? available : rows;
    const long columns = FieldCount();
    vb::Array2D out(columns, count);
    for (long r = 0; r < count; ++r)
        for (long c = 0; c < columns; ++c)
            out(c, r) = data_->Value_Of(data_->At(static_cast<size_t>(position_ + r), static_cast<size_t>(c)));
    // Leaves the position on the first unread row, or at EOF once all are taken, where a further
    // GetRows raises 3021. Loops that fetch in portions must therefore test EOF_ between calls.
    position_ += count;
    return out;
}

}  // namespace ado

// The forward-only reader over a provider's cursor.
#include "Reader.h"

#include "Error_Sources.h"
#include "../vb/Convert.h"
#include "../vb/Error.h"

namespace ado {

namespace {

// A failure while reading on: the connection's Errors keep the failure
// that opened the reader, so this one travels as the error alone.
[[noreturn]] void Raise(const ProviderFailure& failure) {
    // A failure may arrive with no records, and front() on an empty vector is undefined, so this
    // case needs an error of its own first.
    if (failure.errors.empty()) vb::Raise(adErrUnspecified, sources::kRecordset, "Unspecified error");
    const ProviderError& e = failure.errors.front();
    vb::Raise(e.number, e.source.empty() ? sources::kRecordset : e.source, e.description);
}

}  // namespace

Reader::Reader() = default;
Reader::~Reader() = default;
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

Reader::Reader(std::unique_ptr<Cursor> cursor, ResultSet row) : cursor_(std::move(cursor)), row_(std::move(row)) {
    // Needed before any lookup by name. Read refills the cells but leaves the names alone, so
    // indexing once serves every row.
    row_.Index_Names();
}

bool Reader::Read() {
    // A cursor may hand over a few rows at once: those are read first.
    if (on_row_ && at_ + 1 < row_.Row_Count()) {
        ++at_;
        // Counts rows over the reader's whole life, while at_ restarts with each batch. After a
        // batch of three rows the next one begins with at_ 0 but row_number_ 3, so values_ is
        // given a different number for each row.
        ++row_number_;
        return true;
    }
    // Cleared before Next, so that if Next throws, the reader stands on no row and field reads
    // raise 3021 instead of touching half-replaced cells.
    on_row_ = false;
    at_ = 0;
    if (!cursor_) return false;
    bool more = false;
    try {
        more = cursor_->Next(row_);
    } catch (const ProviderFailure& failure) {
        // Dropping the cursor first means a later Read returns false instead of calling a failed
        // statement again.
        cursor_.reset();
        Raise(failure);
    }
    if (!more) {
        cursor_.reset();
        // Only the rows go; names and types stay, so FieldCount, Name and Type still answer after
        // the end.
        row_.Clear_Rows();
        return false;
    }
    ++row_number_;
    on_row_ = true;
    return true;
}

void Reader::Close() {
    cursor_.reset();
    at_ = 0;
    row_.Clear_Rows();
    on_row_ = false;
}

const std::string& Reader::Name(int index) const {
    if (index < 0 || index >= FieldCount())
        vb::Raise(adErrItemNotFound, sources::kFields,
                  "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return row_.names[static_cast<size_t>(index)];
}

DataTypeEnum Reader::Type(int index) const {
    // Called only for its range check, which raises 3265 before types is indexed.
    Name(index);
    return row_.types[static_cast<size_t>(index)];
}

int Reader::Field_Index(std::string_view name) const {
    const int index = row_.Index_Of(name);
    if (index < 0)
        vb::Raise(adErrItemNotFound, sources::kFields,
                  "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return index;
}

void Reader::Refuse(int index) const {
    // Raises 3265 for a bad index, so the 3021 below is reached only when the index is good and no
    // row is current.
    Name(index);
    vb::Raise(adErrNoCurrentRecord, sources::kRecordset,
              "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
              "current record.");
}

std::string_view Reader::Not_Text(const Cell& c) {
    if (c.type == vb::VarType::Null || c.type == vb::VarType::Empty) return {};
    vb::Raise(vb::vbErrTypeMismatch);
}

std::int32_t Reader::Long_Of(const Cell& c) const { return vb::CLng(row_.Value_Of(c)); }
double Reader::Double_Of(const Cell& c) const { return vb::CDbl(row_.Value_Of(c)); }
vb::Date Reader::Date_Of(const Cell& c) const { return vb::CDate(row_.Value_Of(c)); }
vb::Currency Reader::Currency_Of(const Cell& c) const { return vb::CCur(row_.Value_Of(c)); }
bool Reader::Boolean_Of(const Cell& c) const { return vb::CBool(row_.Value_Of(c)); }

}  // namespace ado

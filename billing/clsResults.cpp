// clsResults: loading a recordset.  Every column gets the same description
// (alignment 1, width 1500, type 8); the windows set their own afterwards.
#include "billing/clsResults.h"

#include "vb/Error.h"

namespace QX_Billing {

namespace {
constexpr std::int16_t kAlignment = 1;
constexpr std::int16_t kDisplayWidth = 1500;
constexpr std::int16_t kDataType = 8;
}  // namespace

vb::Variant clsResults::LoadData(ado::Recordset& pobjRS) {
    if (pobjRS.EOF_()) return {};
    data_ = pobjRS.GetRows();
    rows_ = data_->UBound2() + 1;
    columns_ = std::make_shared<colColumns>();
    for (int i = 0; i < pobjRS.FieldCount(); ++i)
        columns_->Add(pobjRS.Fields(i).Name(), kAlignment, kDisplayWidth, kDataType);
    return {};
}

const vb::Variant& clsResults::Data(long column, long row) const {
    if (!data_) vb::Raise(vb::vbErrSubscriptOutOfRange);
    return (*data_)(column, row);
}

}  // namespace QX_Billing

// colColumns: appending a described column.
#include "billing/colColumns.h"

namespace QX_Billing {

// Builds a column from the four values and appends it without a key, so captions may repeat; the
// caller and the list share the same object.
std::shared_ptr<clsColumn> colColumns::Add(const std::string& Caption, std::int16_t Alignment,
                                           std::int16_t DisplayWidth, std::int16_t DataType) {
    auto column = std::make_shared<clsColumn>();
    column->Caption = Caption;
    column->Alignment = Alignment;
    column->DisplayWidth = DisplayWidth;
    column->DataType = DataType;
    list_.Add(column);
    return column;
}

}  // namespace QX_Billing

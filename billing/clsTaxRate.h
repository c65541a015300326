// clsTaxRate: one dated rate of a tax code, as a fraction (0.175 is
// 17.5 %).  A plain record; colTaxRates keeps ID, the links and IsActive.
#pragma once

#include <cstdint>
#include <string>

#include "vb/Date.h"

namespace QX_Billing {

class clsTaxRate {
public:
    std::int32_t ID = 0;  // 1-based position in its list, not the table's ID
    vb::Date LiveDate{};
    vb::Date EarliestDate{};  // the day after the previous rate's live date
    bool IsActive = false;    // the code's last rate
    vb::Date LastDate{};      // the day before the next rate; none for the current rate
    std::int32_t PreviousRateID = 0;
    float Rate = 0;
    std::string Description;
    std::string Code;
};

}  // namespace QX_Billing

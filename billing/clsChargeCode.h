// clsChargeCode: one dated rate of a charge code.  A plain record; the
// list it stands in (colChargeCodes) keeps ID, the links and IsLive.
#pragma once

#include <cstdint>
#include <string>

#include "vb/Date.h"
#include "vb/Variant.h"

namespace QX_Billing {

class clsChargeCode {
public:
    bool Active = false;  // the code's flag; only the live rate's counts
    std::int16_t ChangedState = 0;  // 0 as loaded, 1 changed, 2 new
    std::int32_t ID = 0;              // 1-based position in its list
    std::int32_t PreviousRateID = 0;  // the rate before within the code, 0 for the first
    vb::Date LastDate{};              // the day before the next rate; none for the live rate
    bool IsLive = false;              // the code's last rate
    vb::Date EarliestDate{};          // the day after the previous rate's live date
    vb::Currency Value{};
    vb::Date LiveDate{};
    std::string Description;
    std::string Code;
};

}  // namespace QX_Billing

// clsColumn: the description of one column of a billing result set, as the
// windows lay out their grids from it.
#pragma once

#include <cstdint>
#include <string>

namespace QX_Billing {

class clsColumn {
public:
    std::string Key;  // nothing sets or reads it
    std::int16_t DataType = 0;
    std::int16_t DisplayWidth = 0;
    std::int16_t Alignment = 0;
    std::string Caption;
};

}  // namespace QX_Billing

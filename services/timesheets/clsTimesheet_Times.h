// clsTimesheet_Times: minutes that apply to one resource and one week,
// either the working-time limits in force (Get_Timesheet_Settings) or the
// minutes booked, as the client fills it for the overtime check.
#pragma once

#include <cstdint>

class clsTimesheet_Times {
public:
    bool Weekly = false;  // the weekly minimum is checked
    bool Daily = false;   // the daily minimums are checked
    std::int16_t Week = 0;
    std::int16_t Fri = 0;
    std::int16_t Thu = 0;
    std::int16_t Wed = 0;
    std::int16_t Tue = 0;
    std::int16_t Mon = 0;
    std::int16_t Sun = 0;
    std::int16_t Sat = 0;
};

// clsValTimesheet: the minutes a resource entered in one week, as the
// timesheet window builds it for the minimum-time check.
#pragma once

#include <cstdint>
#include <string>

class clsValTimesheet {
public:
    std::int16_t Week = 0;
    long ResourceID = 0;
    std::int16_t Fri = 0;
    std::int16_t Thu = 0;
    std::int16_t Wed = 0;
    std::int16_t Tue = 0;
    std::int16_t Mon = 0;
    std::int16_t Sun = 0;
    std::int16_t Sat = 0;
    std::string Timesheet_Date;  // the week's date, as text
};

// One entry of a week's save: one day cell of one line of the timesheet
// grid that holds time, as the timesheet window collects it.  The save
// writes one tblTimesheetData row per entry.
#pragma once

#include <cstdint>
#include <string>

#include "vb/Date.h"

struct TimesheetEntry {
    vb::Date WorkDate;  // the cell's day, at midnight
    long ClientID = 0;
    long ProjectID = 0;
    long PhaseID = 0;
    long TaskID = 0;
    std::string Description;  // the line's, as typed
    std::string OverTime;     // "Y" overtime, "N" standard time
    std::string StartTime;    // the stopwatch times of the cell; may be empty
    std::string EndTime;
    std::string PauseTime;
    float CurrentCharge = 0;
    float CurrentCost = 0;
    float ChargeRate = 0;
    float CostRate = 0;
    std::string UDF1;
    std::string UDF2;
    std::string UDF3;
    std::string Notes;
    long TimeInMins = 0;
    std::int16_t LineNum = 0;  // 0-based row of the line in the grid
};

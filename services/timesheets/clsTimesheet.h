// clsTimesheet: one timesheet header as the approvers' and administrators'
// lists return it.
#pragma once

#include <cstdint>
#include <string>

class clsTimesheet {
public:
    std::string RejectNotes;
    long TimeSheetId = 0;
    std::string Total_Hours;  // minutes as decimal text in the approvers' list, "00:00" elsewhere
    std::string Resource_Name;
    std::int16_t StatusID = 0;  // TimesheetStatus
    long ResourceID = 0;
    std::string SUBMITDATE;
    std::string TimeSheetDate;
};

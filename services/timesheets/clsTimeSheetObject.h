// clsTimeSheetObject: the header of one whole week in the timesheet object
// model, with its rows.
#pragma once

#include <memory>
#include <string>

class colTimeSheetRows;

class clsTimeSheetObject {
public:
    std::shared_ptr<::colTimeSheetRows> colTimeSheetRows;  // none until set
    std::string TimeSheetDate;
    long ResourceID = 0;
    long TimeSheetId = 0;
    std::string StatusDescription;
    long StatusID = 0;  // TimesheetStatus
};

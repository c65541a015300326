// clsLockedTimesheets: one week that a user holds open for editing, as the
// administrators' lock list shows it.
#pragma once

#include <string>

class clsLockedTimesheets {
public:
    std::string Start_Date;  // the week's date
    std::string Lock_Date;   // when the lock was taken
    long UserID = 0;         // the holder
    long ResourceID = 0;
    long TimeSheetId = 0;
    std::string UserName;
    std::string ResourceName;
};

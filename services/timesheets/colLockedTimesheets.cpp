// colLockedTimesheets: Add builds the record and appends it (under sKey when given).
#include "services/timesheets/colLockedTimesheets.h"

// Fills one record for a week held open, storing both dates as the text they arrive in, with no
// parsing or check. The three ids are adjacent longs and the rest are strings, so swapped
// arguments still compile.
std::shared_ptr<clsLockedTimesheets> colLockedTimesheets::Add(long TimeSheetId, long ResourceID, long UserID,
                                                              const std::string& Lock_Date,
                                                              const std::string& Start_Date,
                                                              const std::string& UserName,
                                                              const std::string& ResourceName, std::string_view sKey) {
    auto member = std::make_shared<clsLockedTimesheets>();
    member->TimeSheetId = TimeSheetId;
    member->ResourceID = ResourceID;
    member->UserID = UserID;
    member->Lock_Date = Lock_Date;
    member->Start_Date = Start_Date;
    member->UserName = UserName;
    member->ResourceName = ResourceName;
    // Ownership passes on here, so set every field before this line and do not use member after
    // it.
    return Append(std::move(member), sKey);
}

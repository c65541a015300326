// colLockedTimesheets: an ordered keyed list of clsLockedTimesheets, the
// weeks held open for editing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/timesheets/clsLockedTimesheets.h"

class colLockedTimesheets : public Record_List<clsLockedTimesheets> {
public:
    std::shared_ptr<clsLockedTimesheets> Add(long TimeSheetId, long ResourceID, long UserID,
                                             const std::string& Lock_Date, const std::string& Start_Date,
                                             const std::string& UserName, const std::string& ResourceName,
                                             std::string_view sKey = {});
};

// colTimesheets: an ordered keyed list of clsTimesheet, as the sign-off
// lists build it and the approval window hands it back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/timesheets/clsTimesheet.h"

class colTimesheets : public Record_List<clsTimesheet> {
public:
    std::shared_ptr<clsTimesheet> Add(long TimeSheetId, const std::string& TimeSheetDate,
                                      const std::string& SUBMITDATE, long ResourceID, std::int16_t StatusID,
                                      const std::string& Resource_Name, const std::string& Total_Hours,
                                      const std::string& RejectNotes, std::string_view sKey = {});
};

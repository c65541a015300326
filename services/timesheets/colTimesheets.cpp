// colTimesheets: Add builds the record and appends it (under sKey when given).
#include "services/timesheets/colTimesheets.h"

// Fills one timesheet header for the sign-off lists, keeping dates and hours as text. StatusID is
// 16 bits wide, so a long passed for it is narrowed. Timesheets_Reject later takes TimeSheetId and
// RejectNotes from such records.
std::shared_ptr<clsTimesheet> colTimesheets::Add(long TimeSheetId, const std::string& TimeSheetDate,
                                                 const std::string& SUBMITDATE, long ResourceID,
                                                 std::int16_t StatusID, const std::string& Resource_Name,
                                                 const std::string& Total_Hours, const std::string& RejectNotes,
                                                 std::string_view sKey) {
    auto member = std::make_shared<clsTimesheet>();
    member->TimeSheetId = TimeSheetId;
    member->TimeSheetDate = TimeSheetDate;
    member->SUBMITDATE = SUBMITDATE;
    member->ResourceID = ResourceID;
    member->StatusID = StatusID;
    member->Resource_Name = Resource_Name;
    member->Total_Hours = Total_Hours;
    member->RejectNotes = RejectNotes;
    return Append(std::move(member), sKey);
}

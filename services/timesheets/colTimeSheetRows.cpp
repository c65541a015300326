// colTimeSheetRows: Add builds the row and appends it (under sKey when given).
#include "services/timesheets/colTimeSheetRows.h"

// Fills one line of a week, taking each id next to its name, and attaches the entries collection
// it is given. Ids and names are not checked against each other, so a wrong name is stored as
// readily as a right one.
std::shared_ptr<clsTimeSheetRow> colTimeSheetRows::Add(long TimeSheetId, long RowNo, long ClientID,
                                                       const std::string& ClientName, long ProjectID,
                                                       const std::string& ProjectName, long PhaseID,
                                                       const std::string& PhaseName, long TaskID,
                                                       const std::string& TaskName, const std::string& RowDescription,
                                                       bool OverTime,
                                                       std::shared_ptr<::colTimeSheetEntries> colTimeSheetEntries,
                                                       std::string_view sKey) {
    auto member = std::make_shared<clsTimeSheetRow>();
    member->TimeSheetId = TimeSheetId;
    member->RowNo = RowNo;
    member->ClientID = ClientID;
    member->ClientName = ClientName;
    member->ProjectID = ProjectID;
    member->ProjectName = ProjectName;
    member->PhaseID = PhaseID;
    member->PhaseName = PhaseName;
    member->TaskID = TaskID;
    member->TaskName = TaskName;
    member->RowDescription = RowDescription;
    member->OverTime = OverTime;
    // Inside this body the bare name is the parameter and hides the class, which has to be written
    // with a leading ::. Null is accepted, as TimeSheetRows_Get passes it, and the row then has no
    // entries collection.
    member->colTimeSheetEntries = std::move(colTimeSheetEntries);
    return Append(std::move(member), sKey);
}

// colTimeSheetRows: an ordered keyed list of clsTimeSheetRow, the lines of
// one week of the timesheet object model.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/timesheets/clsTimeSheetRow.h"
#include "services/timesheets/colTimeSheetEntries.h"

// Adds a typed Add to the inherited Record_List; storage, order and keys stay with that base, and
// this class has no fields of its own.
class colTimeSheetRows : public Record_List<clsTimeSheetRow> {
public:
    // The entries collection is shared, not copied, so a caller that keeps its pointer sees and
    // can change the same entries as the row.
    std::shared_ptr<clsTimeSheetRow> Add(long TimeSheetId, long RowNo, long ClientID, const std::string& ClientName,
                                         long ProjectID, const std::string& ProjectName, long PhaseID,
                                         const std::string& PhaseName, long TaskID, const std::string& TaskName,
                                         const std::string& RowDescription, bool OverTime,
                                         std::shared_ptr<::colTimeSheetEntries> colTimeSheetEntries,
                                         std::string_view sKey = {});
};

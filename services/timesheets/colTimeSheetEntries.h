// colTimeSheetEntries: an ordered keyed list of clsTimeSheetEntry, the day
// entries of one row of the timesheet object model.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/timesheets/clsTimeSheetEntry.h"

class colTimeSheetEntries : public Record_List<clsTimeSheetEntry> {
public:
    std::shared_ptr<clsTimeSheetEntry> Add(long TimeSheetId, long RowNo, long EntryNo, const std::string& EntryDate,
                                           const std::string& UDF1, const std::string& UDF2, const std::string& UDF3,
                                           double ChargeAmount, double CostAmount, const std::string& Notes,
                                           double ChargeRate, double CostRate, std::string_view sKey = {});
};

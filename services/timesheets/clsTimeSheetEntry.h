// clsTimeSheetEntry: one day's entry on a row of the timesheet object model.
#pragma once

#include <string>

class clsTimeSheetEntry {
public:
    long EntryNo = 0;
    long RowNo = 0;
    long TimeSheetId = 0;
    double CostRate = 0;
    double ChargeRate = 0;
    std::string Notes;
    double CostAmount = 0;
    double ChargeAmount = 0;
    std::string UDF3;
    std::string UDF2;
    std::string UDF1;
    std::string EntryDate;
};

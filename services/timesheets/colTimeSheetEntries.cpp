// colTimeSheetEntries: Add builds the entry and appends it (under sKey when given).
#include "services/timesheets/colTimeSheetEntries.h"

// Fills one day entry from the caller's values and hands it to the inherited list. Amounts and
// rates are stored as given: no amount is computed from a rate, so the caller must keep them
// consistent. Notes sits between the two amounts and the two rates, and within each pair charge
// precedes cost.
std::shared_ptr<clsTimeSheetEntry> colTimeSheetEntries::Add(long TimeSheetId, long RowNo, long EntryNo,
                                                            const std::string& EntryDate, const std::string& UDF1,
                                                            const std::string& UDF2, const std::string& UDF3,
                                                            double ChargeAmount, double CostAmount,
                                                            const std::string& Notes, double ChargeRate,
                                                            double CostRate, std::string_view sKey) {
    auto member = std::make_shared<clsTimeSheetEntry>();
    member->TimeSheetId = TimeSheetId;
    member->RowNo = RowNo;
    member->EntryNo = EntryNo;
    member->EntryDate = EntryDate;
    member->UDF1 = UDF1;
    member->UDF2 = UDF2;
    member->UDF3 = UDF3;
    member->ChargeAmount = ChargeAmount;
    member->CostAmount = CostAmount;
    member->Notes = Notes;
    member->ChargeRate = ChargeRate;
    member->CostRate = CostRate;
    // The record is handed over complete; member must not be used after the move.
    return Append(std::move(member), sKey);
}

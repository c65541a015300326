// colTSCharges: Add builds the record and appends it (under sKey when given).
#include "services/timesheets/colTSCharges.h"

// Fills one charge record from ids, amounts and rates, none of which is worked out from another.
// The figures are single precision, good for about seven digits: 123456.78 is held as
// 123456.78125. Charge comes before cost in both pairs, and swapped floats still compile.
std::shared_ptr<clsTSCharge> colTSCharges::Add(long ProjectID, long PhaseID, long TaskID, bool OverTime,
                                               float Current_Charge, float Current_Cost, float Current_Charge_Rate,
                                               float Current_Cost_Rate, std::string_view sKey) {
    auto member = std::make_shared<clsTSCharge>();
    member->ProjectID = ProjectID;
    member->PhaseID = PhaseID;
    member->TaskID = TaskID;
    member->OverTime = OverTime;
    member->Current_Charge = Current_Charge;
    member->Current_Cost = Current_Cost;
    member->Current_Charge_Rate = Current_Charge_Rate;
    member->Current_Cost_Rate = Current_Cost_Rate;
    return Append(std::move(member), sKey);
}

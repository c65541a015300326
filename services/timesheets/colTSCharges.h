// colTSCharges: an ordered keyed list of clsTSCharge.  Part of the
// published interface; nothing in the system fills it.
#pragma once

#include <memory>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/timesheets/clsTSCharge.h"

class colTSCharges : public Record_List<clsTSCharge> {
public:
    std::shared_ptr<clsTSCharge> Add(long ProjectID, long PhaseID, long TaskID, bool OverTime, float Current_Charge,
                                     float Current_Cost, float Current_Charge_Rate, float Current_Cost_Rate,
                                     std::string_view sKey = {});
};

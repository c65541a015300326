// colPhases: an ordered keyed list of clsPhase, as the phase searches fill it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsPhase.h"

// Holds phases in the order they were added, each optionally reachable by a text key, with the
// list behaviour itself coming from Record_List.
class colPhases : public Record_List<clsPhase> {
public:
    // PhaseID is not used as the key; pass its text as sKey to look the phase up by id, or leave
    // sKey out for a member without a key. Many neighbouring parameters share a type, so swapped
    // arguments still compile.
    std::shared_ptr<clsPhase> Add(long PhaseID, const std::string& PhaseName, long ProjectID,
                                  const std::string& ProjectName, long ClientID, const std::string& ClientName,
                                  const std::string& Description, const std::string& Active,
                                  const std::string& GlobalPhase, const std::string& Note,
                                  const std::string& OvertimeCostCode, const std::string& OvertimeChargeCode,
                                  const std::string& StandardCostCode, const std::string& StandardChargeCode,
                                  const std::string& BudgetTime, double BudgetCost, double BudgetCharge,
                                  const std::string& BudgetStopIndicator, const std::string& Budget_StopDate,
                                  std::string_view sKey = {});
};

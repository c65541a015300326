// colTasks: an ordered keyed list of clsTask, as the task searches fill it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsTask.h"
#include "vb/Variant.h"

class colTasks : public Record_List<clsTask> {
public:
    // ProjectID is any value turned into a long: one that is no number
    // raises the type mismatch and nothing is added.
    std::shared_ptr<clsTask> Add(long ClientID, const vb::Variant& ProjectID, long PhaseID, long TaskID,
                                 const std::string& ClientName, const std::string& ProjectName,
                                 const std::string& PhaseName, const std::string& TaskName,
                                 const std::string& StopIndicator, const std::string& GlobalTask,
                                 const std::string& Active, const std::string& Description, const std::string& Note,
                                 const std::string& OvertimeCostCode, const std::string& OvertimeChargeCode,
                                 const std::string& StandardCostCode, const std::string& StandardChargeCode,
                                 const std::string& BudgetTime, double BudgetCost, double BudgetCharge,
                                 const std::string& BudgetStopIndicator, const std::string& Budget_StopDate,
                                 std::int16_t TaskComplete, const std::string& TaskCompleteDate,
                                 std::string_view sKey = {});
};

// clsTask: one row of tblTasks, with the ids and names of its phase,
// project and client (a task row itself only names its phase).  A global
// task has GlobalTask "1" and PhaseID 0.  Plain properties in the order of
// the class's interface.
#pragma once

#include <cstdint>
#include <string>

class clsTask {
public:
    std::string BudgetStopIndicator;
    double BudgetCharge = 0;
    double BudgetCost = 0;
    std::string BudgetTime;  // whole minutes as text
    long ClientID = 0;
    std::string StandardChargeCode;
    std::string StandardCostCode;
    std::string OvertimeChargeCode;
    std::string OvertimeCostCode;
    std::string Note;
    std::string Description;
    std::string Active;
    std::string GlobalTask;
    std::string StopIndicator;  // task-complete action: "Warn", "Stop" or "Future"
    std::string TaskName;
    long TaskID = 0;  // 0 until stored
    long PhaseID = 0;
    long ProjectID = 0;
    std::string PhaseName;
    std::string ProjectName;
    std::string ClientName;
    std::string Budget_StopDate;
    std::int16_t TaskComplete = 0;  // 1: the task is complete
    std::string TaskCompleteDate;
};

// clsPhase: one row of tblPhases, with its project's and client's names.
// A global phase has GlobalPhase "1" and ProjectID 0.  Plain properties in
// the order of the class's interface.
#pragma once

#include <string>

class clsPhase {
public:
    std::string BudgetStopIndicator;
    double BudgetCharge = 0;
    double BudgetCost = 0;
    std::string BudgetTime;  // whole minutes as text
    std::string StandardChargeCode;
    std::string StandardCostCode;
    std::string OvertimeChargeCode;
    std::string OvertimeCostCode;
    std::string Note;
    std::string GlobalPhase;
    std::string Active;
    std::string Description;
    std::string PhaseName;
    long ProjectID = 0;
    long PhaseID = 0;  // 0 until stored
    std::string ProjectName;
    std::string ClientName;
    long ClientID = 0;
    std::string Budget_StopDate;
};

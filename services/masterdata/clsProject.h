// clsProject: one row of tblProjects, with its client's name.  Plain
// properties in the order of the class's interface; BudgetTime holds whole
// minutes as text, IncExpenseInBudgCalc the flag as "1"/"0".
#pragma once

#include <string>

class clsProject {
public:
    std::string BudgetStopIndicator;
    double BudgetCharge = 0;
    double BudgetCost = 0;
    std::string BudgetTime;
    std::string StandardChargeCode;
    std::string StandardCostCode;
    std::string OvertimeChargeCode;
    std::string OvertimeCostCode;
    std::string Active;
    std::string IncExpenseInBudgCalc;
    std::string Note;
    std::string Description;
    long ClientID = 0;
    long ProjectID = 0;  // 0 until stored
    std::string ProjectName;
    std::string ClientName;
    std::string Budget_StopDate;
    std::string UDF1;
};

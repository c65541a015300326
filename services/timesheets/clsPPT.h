// clsPPT: budget and running totals of one project, phase and task.  Part
// of the published interface; nothing in the system fills it.
#pragma once

class clsPPT {
public:
    double BudgetCost = 0;
    double BudgetTime = 0;
    double TotalCost = 0;
    double TotalTime = 0;
    long ClientID = 0;
    long TaskID = 0;
    long PhaseID = 0;
    long ProjectID = 0;
};

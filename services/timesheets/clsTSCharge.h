// clsTSCharge: the current charge and cost of one project, phase and task
// line.  Part of the published interface; nothing in the system fills it.
#pragma once

class clsTSCharge {
public:
    float Current_Cost_Rate = 0;
    float Current_Charge_Rate = 0;
    float Current_Cost = 0;
    float Current_Charge = 0;
    bool OverTime = false;
    long TaskID = 0;
    long PhaseID = 0;
    long ProjectID = 0;
};

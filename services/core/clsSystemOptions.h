// clsSystemOptions: the one row of tblSystemOptions as the client keeps it
// for the whole run.  Plain properties in the order of the class's
// interface; each stores exactly what it is given.
#pragma once

#include <cstdint>
#include <string>

#include "vb/Variant.h"

class clsSystemOptions {
public:
    bool AutoAddPermissions = false;
    vb::Variant IncludeExpenseInBudgetCalcs;  // "1" or "0"
    float BudgetStandardHours = 0;
    vb::Variant StopIndicator;           // "Stop", "Warn" or "Future"
    vb::Variant TimesheetWarningPeriod;  // text of a whole number
    vb::Variant ExpenseWarningPeriod;    // text of a whole number
    bool ResourceIdsMandatory = false;
    bool ResourceIdsUnique = false;
    vb::Variant UseEmail;  // "1" or "0"
    std::string Label_UDF1;
    std::string Label_UDF2;
    std::string Label_UDF3;
    std::string TimesheetMovement;
    std::int16_t DisplayOption = 0;

    // ResourceIdsUnique also takes any value, read as a Boolean.
    void Let_ResourceIdsUnique(const vb::Variant& value);
};

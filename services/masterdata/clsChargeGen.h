// clsChargeGen: one row of a default code table (charge or cost) as the
// code window edits it, with the state that tells the save what to do.
// Also the two small enumerations of the code and override services.
#pragma once

#include <string>

// The state of a code or override row; any other value is treated as
// unchanged.
enum ChargeRowState : long {
    crsUnchanged = 1,  // as read or saved
    crsChanged = 2,    // written with an update
    crsNew = 3,        // written with an insert
};

// The owner kind of a rate override.
enum ResOverideEnum : long {
    roResource = 1,
    roResourceGroup = 2,
};

class clsChargeGen {
public:
    long State = 0;  // a ChargeRowState value
    double Value = 0;  // the code's default rate per hour
    std::string Description;
    std::string Code;
};

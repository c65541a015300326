// clsTimeSetting: one working-time period, a system-wide one
// (tblDefaultTimeSettings) or a resource's (tblResourceTimeSettings).
// Every property holds any value, stored as given: the readers copy the
// database's values as text.
#pragma once

#include "vb/Variant.h"

class clsTimeSetting {
public:
    vb::Variant Id;
    vb::Variant ResourceID;
    vb::Variant SystemDefault;  // "1" marks the system default period
    vb::Variant WeeklyTotal;    // least minutes in the week
    vb::Variant SunMinMins;
    vb::Variant SatMinMins;
    vb::Variant FriMinMins;
    vb::Variant ThurMinMins;
    vb::Variant WedMinMins;
    vb::Variant TueMinMins;
    vb::Variant MonMinMins;
    vb::Variant ValidationDaily;   // "1": check each day's minimum
    vb::Variant ValidationWeekly;  // "1": check the weekly minimum
    vb::Variant DateTo;
    vb::Variant DateFrom;
};

// clsResourceGroup: one row of tblResourceGroups as the group window and the
// search pass it around.  Four any-value properties in the order of the
// class's interface, each returning exactly what was stored.
#pragma once

#include "vb/Variant.h"

class clsResourceGroup {
public:
    vb::Variant Active;  // "1": active
    vb::Variant Description;
    vb::Variant GroupName;  // column Name
    vb::Variant GroupID;    // empty or 0 until the group is stored
};

// clsItem: the light member of the library's general lists (colItems).
// Each list producer says what it puts in the four any-value properties.
#pragma once

#include "vb/Variant.h"

class clsItem {
public:
    vb::Variant Description;
    vb::Variant Active;
    vb::Variant Value;  // what is shown, as a rule a name
    vb::Variant Key;    // the member's identity, as a rule the entity's id
};

// One entry of a custom field's pick list: its code, its text and whether
// it may still be chosen.  OriginalKey is the code its row has in the
// table, which an update finds the row by.
#pragma once

#include <string>

class clsLookupItem {
public:
    long ItemState = 0;  // 0 unchanged, 1 changed, 3 new
    std::string ItemText;
    std::string ItemKey;
    bool Active = false;
    std::string OriginalKey;
};

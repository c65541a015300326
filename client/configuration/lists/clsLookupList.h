// One custom field's pick list: the field's id and caption and its items.
#pragma once

#include <memory>
#include <string>

#include "colLookupItems.h"

class clsLookupList {
public:
    std::string ListID;
    std::string LookupName;
    std::shared_ptr<colLookupItems> LookupItems = std::make_shared<colLookupItems>();
};

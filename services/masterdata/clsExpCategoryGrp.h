// clsExpCategoryGrp: one expense category group (a row of tblExpenseGroups)
// with its categories.  colCategories is shared, not copied: what is added
// to the collection later is seen through the group.
#pragma once

#include <memory>
#include <string>

#include "services/masterdata/colExpenseCategories.h"

class clsExpCategoryGrp {
public:
    std::shared_ptr<colExpenseCategories> colCategories;  // none until set
    std::string GroupName;
    std::string GroupID;  // the GroupId as text; not numeric while the group is new
};

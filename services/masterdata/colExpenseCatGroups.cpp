// colExpenseCatGroups: Add builds a clsExpCategoryGrp around the caller's
// category collection.
#include "services/masterdata/colExpenseCatGroups.h"

// Wraps a group's id, name and categories in a new record and appends it. The pointer is copied,
// not the collection, so categories added later through the caller's pointer show up in the group
// too.
std::shared_ptr<clsExpCategoryGrp> colExpenseCatGroups::Add(const std::string& GroupID, const std::string& GroupName,
                                                            const std::shared_ptr<colExpenseCategories>& colCategories,
                                                            std::string_view sKey) {
    auto group = std::make_shared<clsExpCategoryGrp>();
    group->GroupID = GroupID;
    group->GroupName = GroupName;
    group->colCategories = colCategories;
    return Append(std::move(group), sKey);
}

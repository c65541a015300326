// colExpenseCatGroups: the ordered keyed list of expense category groups
// that ExpensesCatGroups_Get fills (keyed by the group id text) and
// ExpensesCatGroups_Save stores.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsExpCategoryGrp.h"

class colExpenseCatGroups : public Record_List<clsExpCategoryGrp> {
public:
    // The group refers to the very collection given (none when none is
    // given); appended under sKey, or without a key when sKey is empty.
    std::shared_ptr<clsExpCategoryGrp> Add(const std::string& GroupID, const std::string& GroupName,
                                           const std::shared_ptr<colExpenseCategories>& colCategories,
                                           std::string_view sKey = {});
};

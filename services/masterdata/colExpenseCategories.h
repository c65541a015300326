// colExpenseCategories: the ordered keyed list of an expense group's
// categories.  Members are shared: a change through Item is a change to
// the member in the list.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsExpenseCategory.h"

class colExpenseCategories : public Record_List<clsExpenseCategory> {
public:
    // Appends under sKey, or without a key when sKey is empty; a key that
    // is already there raises 457 and nothing is added.
    std::shared_ptr<clsExpenseCategory> Add(const std::string& CategoryID, const std::string& CategoryName,
                                            bool Updated, const std::string& Active,
                                            const std::string& NominalCodeId, const std::string& UnitRate,
                                            const std::string& IncludeTax, const std::string& TaxRate,
                                            const std::string& GroupID, std::string_view sKey = {});
};

// colExpenseCategories: Add builds a clsExpenseCategory from its arguments.
#include "services/masterdata/colExpenseCategories.h"

// Fills a new category record from the arguments and appends it as the last step. No value is
// checked or converted, so the unit rate and tax rate stay text and whoever calculates with them
// must convert them.
std::shared_ptr<clsExpenseCategory> colExpenseCategories::Add(const std::string& CategoryID,
                                                              const std::string& CategoryName, bool Updated,
                                                              const std::string& Active,
                                                              const std::string& NominalCodeId,
                                                              const std::string& UnitRate,
                                                              const std::string& IncludeTax,
                                                              const std::string& TaxRate, const std::string& GroupID,
                                                              std::string_view sKey) {
    auto category = std::make_shared<clsExpenseCategory>();
    category->CategoryID = CategoryID;
    category->CategoryName = CategoryName;
    category->Updated = Updated;
    category->Active = Active;
    category->NominalCodeId = NominalCodeId;
    category->UnitRate = UnitRate;
    category->IncludeTax = IncludeTax;
    category->TaxRate = TaxRate;
    // GroupID is plain text on the record; it does not tie the category to the group whose
    // collection this is, and a mismatch goes unnoticed here.
    category->GroupID = GroupID;
    return Append(std::move(category), sKey);
}

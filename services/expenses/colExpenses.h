// colExpenses: the ordered keyed list of claim lines that the claim lists
// return and the approval window hands back.  Members are shared: a change
// through Item is a change to the member in the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/expenses/clsExpense.h"
#include "services/masterdata/Record_List.h"

class colExpenses : public Record_List<clsExpense> {
public:
    // Sets every property from the argument of the same name and appends
    // the member under sKey, or without a key when sKey is empty; a key
    // already present raises 457 and nothing is added.
    std::shared_ptr<clsExpense> Add(long ExpenseID, const std::string& NominalCode, long Quantity, float CostEach,
                                    const std::string& IncludeTax, float TaxRate, long GroupID,
                                    const std::string& GroupName, long CategoryID, const std::string& CategoryName,
                                    long ClientID, long ProjectID, long PhaseID, long TaskID,
                                    const std::string& Description, std::int16_t StatusID, double Value,
                                    double Amount, float TaxAmount, long ResourceID, const std::string& ExpDate,
                                    const std::string& ClientName, const std::string& ProjectName,
                                    const std::string& PhaseName, const std::string& TaskName,
                                    const std::string& ResourceName, const std::string& RejectNotes,
                                    std::string_view sKey = {});
};

// colExpenses: Add builds the claim record from its arguments and appends it
// (under sKey when given).
#include "services/expenses/colExpenses.h"

// Fills a new claim record field by field and hands it to the base list, whose result goes
// straight back to the caller. Values are copied as given, with no check or calculation.
// Neighbouring arguments often share a type, as the four ids from ClientID to TaskID do, so a
// swapped pair still compiles.
std::shared_ptr<clsExpense> colExpenses::Add(long ExpenseID, const std::string& NominalCode, long Quantity,
                                             float CostEach, const std::string& IncludeTax, float TaxRate,
                                             long GroupID, const std::string& GroupName, long CategoryID,
                                             const std::string& CategoryName, long ClientID, long ProjectID,
                                             long PhaseID, long TaskID, const std::string& Description,
                                             std::int16_t StatusID, double Value, double Amount, float TaxAmount,
                                             long ResourceID, const std::string& ExpDate,
                                             const std::string& ClientName, const std::string& ProjectName,
                                             const std::string& PhaseName, const std::string& TaskName,
                                             const std::string& ResourceName, const std::string& RejectNotes,
                                             std::string_view sKey) {
    auto member = std::make_shared<clsExpense>();
    member->ExpenseID = ExpenseID;
    member->NominalCode = NominalCode;
    member->Quantity = Quantity;
    // Single precision, while Value and Amount are double: 12.1 kept here widens to about
    // 12.1000004, so an exact comparison with a double can fail.
    member->CostEach = CostEach;
    member->IncludeTax = IncludeTax;
    member->TaxRate = TaxRate;
    member->GroupID = GroupID;
    member->GroupName = GroupName;
    member->CategoryID = CategoryID;
    member->CategoryName = CategoryName;
    member->ClientID = ClientID;
    member->ProjectID = ProjectID;
    member->PhaseID = PhaseID;
    member->TaskID = TaskID;
    member->Description = Description;
    // Approval and rejection compare this with the stored state, so a claim listed at 2 that has
    // since moved to 3 stops the whole collection.
    member->StatusID = StatusID;
    member->Value = Value;
    member->Amount = Amount;
    member->TaxAmount = TaxAmount;
    member->ResourceID = ResourceID;
    member->ExpDate = ExpDate;
    member->ClientName = ClientName;
    member->ProjectName = ProjectName;
    member->PhaseName = PhaseName;
    member->TaskName = TaskName;
    member->ResourceName = ResourceName;
    member->RejectNotes = RejectNotes;
    // Comes last, so a key already present discards a record no one else holds.
    return Append(std::move(member), sKey);
}

// clsExpense: one expense claim line as the claim window, the claim list and
// the approval window pass it to the expense services and get it back.
// Plain properties in the order of the class's interface; no logic.
#pragma once

#include <cstdint>
#include <string>

class clsExpense {
public:
    long ResourceID = 0;
    double Value = 0;  // tblExpenses.ExpenseValue
    double Amount = 0;
    float TaxAmount = 0;
    std::int16_t StatusID = 0;  // ExpenseStatus
    std::string Description;
    long TaskID = 0;
    long PhaseID = 0;
    long ProjectID = 0;
    long ClientID = 0;
    long CategoryID = 0;  // tblExpenses.ExpenseCategoryID
    long GroupID = 0;     // tblExpenses.ExpenseGroupID
    long ExpenseID = 0;   // 0 until the claim is stored
    float TaxRate = 0;
    std::string IncludeTax;  // "1" or "0"
    float CostEach = 0;
    long Quantity = 0;
    std::string NominalCode;  // the code's text, not its id
    std::string ExpDate;      // the date of the expense, as text
    // For display only; not stored.
    std::string ClientName;
    std::string ProjectName;
    std::string PhaseName;
    std::string TaskName;
    std::string ResourceName;
    std::string RejectNotes;  // tblExpenses.Reject_Notes, written by rejection
    std::string GroupName;
    std::string CategoryName;
};

// clsExpenseCategory: one expense category (a row of tblExpenseCategory) as
// the category window, the expense entry dialog and the services pass it
// around.  Plain properties in the order of the class's interface; every
// one is text except Updated, and each returns exactly what was stored.
#pragma once

#include <string>

class clsExpenseCategory {
public:
    std::string TaxRate;        // default tax rate of a claim line
    std::string IncludeTax;     // "1" or "0"
    std::string UnitRate;       // default cost of one unit
    std::string NominalCodeId;  // the ID of a tblNominalCodes row; "0" for none
    std::string Active;         // "1" or "0"
    bool Updated = false;       // the category window changed this stored category
    std::string CategoryName;
    std::string CategoryID;  // not numeric while the category is new
    std::string GroupID;
};

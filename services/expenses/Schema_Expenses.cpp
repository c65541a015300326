// tblExpenses holds one row per claim line; its indexes serve the claim
// lists (resource and date, state) and the timesheet services' look-ups of
// a task's and a day's claims.  tblNominalCodes holds the codes a claim
// line names by their text.
#include "services/expenses/Schema_Expenses.h"

#include "database/Columns.h"

using hvdb::Index;
using hvdb::Table;
namespace col = hvdb::col;

void Describe_Expense_Tables(hvdb::Schema& schema) {
    schema.Add_Table(Table{
        .name = "tblExpenses",
        .columns =
            {
                col::Key("ExpenseID"),
                col::Name("NominalCode", 50),
                col::Long("Quantity", 0),
                col::Long("ExpenseCategoryID", 0),
                col::Long("ExpenseGroupID", 0),
                col::Flag("IncludeTax"),
                col::Double("TaxRate", 0),
                col::Double("CostEach", 0),
                col::Long("ClientId", 0),
                col::Long("ProjectId", 0),
                col::Long("PhaseId", 0),
                col::Long("TaskId", 0),
                col::Text("Description", 255),
                col::DateTime("ExpDate"),
                col::Long("StatusID", 0),
                col::Double("ExpenseValue", 0),
                col::Double("Amount", 0),
                col::Double("TaxAmount", 0),
                col::Long("ResourceID"),
                col::Memo("Reject_Notes"),
            },
        .primary_key = {"ExpenseID"},
        .indexes = {Index{.name = "tblExpenses_ResourceDay", .columns = {"ResourceID", "ExpDate"}},
                    Index{.name = "tblExpenses_Task", .columns = {"TaskId"}},
                    Index{.name = "tblExpenses_StatusID", .columns = {"StatusID"}}},
    });

    schema.Add_Table(Table{
        .name = "tblNominalCodes",
        .columns = {col::Key("ID"), col::Name("Code", 50), col::Text("Description", 255)},
        .primary_key = {"ID"},
        // One code once: two desktops saving the same code at once must not
        // both land.
        .indexes = {Index{.name = "tblNominalCodes_Code", .columns = {"Code"}, .unique = true, .trimmed_upper = true}},
    });
}

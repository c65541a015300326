// clsSystemManager: the system options row.  Reading inserts the default row
// when the table has none, so the client always gets a record; saving writes
// the whole record in one transaction.  The default row goes in only when
// the table is still empty under its write lock: several desktops reading
// the options of an empty table at once used to insert one row each.
#include <memory>
#include <string>

#include "ado/Dialect.h"
#include "services/core/Schema_Core.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using General::Long_Param;
using General::Text_Param;

namespace {

void Insert_Default_Row(ado::Connection& connection) {
    std::vector<ado::Column_Value> row;
    for (const auto& [column, value] : Default_System_Options_Row()) row.push_back({column, General::Value_Param(value)});
    connection.Execute(ado::Insert_Into("tblSystemOptions", row));
}

// The check again with the table locked, and the insert, in one short
// transaction of their own: of several first readers one inserts, and the
// others find its row.
void Insert_Default_Row_If_Empty(ado::Connection& connection) {
    const ado::Dialect dialect(General::Database_Kind(), connection.Server_Engine());
    General::Transaction transaction(connection);
    ado::Recordset rs = connection.Execute(dialect.Lock_Select("tblSystemOptions", "COUNT(*)"));
    if (vb::CLng(rs.Fields(0).Value()) == 0) Insert_Default_Row(connection);
    transaction.Commit();
}

// "1" and "0" as Booleans; an empty flag fails the conversion.
bool Flag(const vb::Variant& value) { return vb::CBool(vb::Variant(vb::Text(value))); }

const char* Flag_Text(bool value) { return value ? "1" : "0"; }

}  // namespace

std::shared_ptr<clsSystemOptions> clsSystemManager::SystemOptions_Get() {
    return vb::Trap(General::Location("clsSystemManager", "SystemOptions_Get"), [] {
        ado::Connection& connection = General::Connection();
        ado::Recordset rs = connection.Execute("SELECT * FROM tblSystemOptions");
        if (rs.EOF_()) Insert_Default_Row_If_Empty(connection);
        rs.Close();

        auto options = std::make_shared<clsSystemOptions>();
        rs = connection.Execute("SELECT * FROM tblSystemOptions");
        // Every row in turn: with more than one, the last wins.
        while (!rs.EOF_()) {
            options->UseEmail = vb::Text(rs["UseEmail"]);
            options->ExpenseWarningPeriod = vb::Text(rs["ExpenseWarningPeriod"]);
            options->TimesheetWarningPeriod = vb::Text(rs["TimesheetWarningPeriod"]);
            options->StopIndicator = vb::Text(rs["StopIndicator"]);
            options->IncludeExpenseInBudgetCalcs = vb::Text(rs["IncludeExpenseInBudgetCalc"]);
            options->TimesheetMovement = vb::Text(rs["TimesheetMovement"]);
            options->Label_UDF1 = vb::Text(rs["UDF1"]);
            options->Label_UDF2 = vb::Text(rs["UDF2"]);
            options->Label_UDF3 = vb::Text(rs["UDF3"]);
            options->ResourceIdsUnique = Flag(rs["ResourceIdsUnique"]);
            options->ResourceIdsMandatory = Flag(rs["ResourceIdsMandatory"]);
            options->AutoAddPermissions = Flag(rs["AutoAddPerms"]);
            options->BudgetStandardHours = vb::CSng(vb::Variant(vb::Text(rs["BudgetStandardHours"])));
            options->DisplayOption = vb::CInt(vb::Variant(vb::Val(vb::Text(rs["DisplayOption"]))));
            rs.MoveNext();
        }
        return options;
    });
}

vb::Variant clsSystemManager::SystemOptions_Save(const std::shared_ptr<clsSystemOptions>& pobjSystemOptions) {
    return vb::Trap(General::Location("clsSystemManager", "SystemOptions_Save"), [&] {
        if (!pobjSystemOptions) vb::Raise(vb::vbErrObjectNotSet);
        const clsSystemOptions& o = *pobjSystemOptions;
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);

        const std::vector<ado::Column_Value> row = {
            {"UseEmail", Text_Param(vb::Text(o.UseEmail))},
            {"ResourceIdsUnique", Text_Param(Flag_Text(o.ResourceIdsUnique))},
            {"ResourceIdsMandatory", Text_Param(Flag_Text(o.ResourceIdsMandatory))},
            {"ExpenseWarningPeriod", Long_Param(General::Whole_Number(o.ExpenseWarningPeriod))},
            {"TimesheetWarningPeriod", Long_Param(General::Whole_Number(o.TimesheetWarningPeriod))},
            {"StopIndicator", Text_Param(vb::Text(o.StopIndicator))},
            {"BudgetStandardHours", Text_Param(vb::Number_To_Text(o.BudgetStandardHours))},
            {"TimesheetMovement", Text_Param(o.TimesheetMovement)},
            {"IncludeExpenseInBudgetCalc", Text_Param(vb::Text(o.IncludeExpenseInBudgetCalcs))},
            {"UDF1", Text_Param(o.Label_UDF1)},
            {"UDF2", Text_Param(o.Label_UDF2)},
            {"UDF3", Text_Param(o.Label_UDF3)},
            {"AutoAddPerms", Text_Param(Flag_Text(o.AutoAddPermissions))},
            {"DisplayOption", Long_Param(o.DisplayOption)},
        };
        if (General::Exists("SELECT UseEmail FROM tblSystemOptions"))
            connection.Execute(ado::Update_Set("tblSystemOptions", row));
        else
            connection.Execute(ado::Insert_Into("tblSystemOptions", row));
        transaction.Commit();
        return vb::Variant();
    });
}

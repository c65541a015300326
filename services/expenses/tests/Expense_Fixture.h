// The fixture of the expense services' database tests: the services
// fixture (a fresh database with the whole schema on each engine, handed to
// module General) with helpers that seed resources with their expense
// sign-off chain, expense groups and claims.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/expenses/clsExpenseComponent.h"
#include "services/testing/Services_Fixture.h"
#include "vb/Date.h"

namespace expense_test {

using services_test::Any_Long;
using services_test::Date_Param;
using services_test::Double_Param;
using services_test::Long_Param;
using services_test::Text_Param;

// The expense sign-off chain of a resource: user ids, 0 for none, Null allowed.
struct Chain {
    vb::Variant level1 = 0, level2 = 0, level3 = 0, level4 = 0;
};

// One stored claim line; what a test does not name keeps these values.
struct Claim {
    long id = 1;
    long resource = 1;
    long state = 0;
    double value = 12.5;
    long client = 0, project = 0, phase = 0, task = 0;
    vb::Date date = vb::DateTime(2003, 3, 5, 0, 0, 0);
    vb::Variant description = "Train fare";
    long group = 0, category = 0;
    double tax_rate = 17.5;
};

class Expense_Test : public services_test::Services_Test {
protected:
    clsExpenseComponent& Service() { return service_; }

    // ---- seeds ----
    // A resource with its expense sign-off chain (hides the plain one).
    void Add_Resource(long id, const std::string& name, const Chain& chain = {}, const std::string& permitted = "1") {
        Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, ExpenseClaimsPermitted, ExpenseSignOff1, "
                     "ExpenseSignOff2, ExpenseSignOff3, ExpenseSignOff4) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {Long_Param(id), Text_Param(name), Text_Param(permitted), Any_Long(chain.level1),
                      Any_Long(chain.level2), Any_Long(chain.level3), Any_Long(chain.level4)});
    }
    // An expense group (not a resource group).
    void Add_Group(long id, const std::string& name) {
        Cn().Execute("INSERT INTO tblExpenseGroups (GroupId, GroupName) VALUES (?, ?)",
                     {Long_Param(id), Text_Param(name)});
    }
    void Add_Category(long id, long group, const std::string& name) {
        Cn().Execute("INSERT INTO tblExpenseCategory (CategoryId, Name, GroupId, Active) VALUES (?, ?, ?, '1')",
                     {Long_Param(id), Text_Param(name), Long_Param(group)});
    }
    void Add_Claim(const Claim& c) {
        Cn().Execute("INSERT INTO tblExpenses (ExpenseID, NominalCode, Quantity, ExpenseCategoryID, ExpenseGroupID, "
                     "IncludeTax, TaxRate, CostEach, ClientId, ProjectId, PhaseId, TaskId, Description, ExpDate, "
                     "StatusID, ExpenseValue, Amount, TaxAmount, ResourceID) "
                     "VALUES (?, '4000', 1, ?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                     {Long_Param(c.id), Long_Param(c.category), Long_Param(c.group), Double_Param(c.tax_rate),
                      Double_Param(c.value), Long_Param(c.client), Long_Param(c.project), Long_Param(c.phase),
                      Long_Param(c.task), ado::CreateParameter("", ado::adVarWChar, c.description),
                      Date_Param(c.date), Long_Param(c.state), Double_Param(c.value), Double_Param(c.value),
                      Long_Param(c.resource)});
    }
    void Set_Budget_Option(bool on) {
        Cn().Execute("UPDATE tblSystemOptions SET IncludeExpenseInBudgetCalc = ?", {Text_Param(on ? "1" : "0")});
    }

    // ---- reads ----
    double Number(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        return vb::Val(Value(sql, params));
    }
    long State(long claim) {
        return static_cast<long>(Number("SELECT StatusID FROM tblExpenses WHERE ExpenseID = ?", {Long_Param(claim)}));
    }
    // TotalCharge and TotalCost of one row of a hierarchy table.
    std::pair<double, double> Totals(const std::string& table, const std::string& key, long id) {
        ado::Recordset rs =
            Cn().Execute("SELECT TotalCharge, TotalCost FROM " + table + " WHERE " + key + " = ?", {Long_Param(id)});
        return {vb::CDbl(rs.Fields(0).Value()), vb::CDbl(rs.Fields(1).Value())};
    }

    // The listed claims (id and state, with the notes), as the approval window builds them.
    static std::shared_ptr<colExpenses> Listed(std::initializer_list<std::pair<long, long>> id_and_state,
                                               const std::string& notes = "") {
        auto claims = std::make_shared<colExpenses>();
        for (const auto& [id, state] : id_and_state) {
            claims->Add(id, "", 0, 0, "", 0, 0, "", 0, "", 0, 0, 0, 0, "", static_cast<std::int16_t>(state), 0, 0, 0,
                        0, "", "", "", "", "", "", notes);
        }
        return claims;
    }

private:
    clsExpenseComponent service_;
};

}  // namespace expense_test

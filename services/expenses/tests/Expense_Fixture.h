// The fixture of the expense services' database tests: a fresh database with
// the whole schema on each engine, handed to module General as the thread's
// connection, and helpers that seed users, resources with their expense
// sign-off chain, the hierarchy, expense groups and claims.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/expenses/clsExpenseComponent.h"
#include "testkit/Database_Fixture.h"
#include "vb/Convert.h"
#include "vb/Date.h"

namespace expense_test {

using General::Long_Param;
using General::Text_Param;

inline ado::Parameter Any_Long(const vb::Variant& v) { return ado::CreateParameter("", ado::adInteger, v); }
inline ado::Parameter Date_Param(vb::Date d) { return ado::CreateParameter("", ado::adDate, vb::Variant(d)); }
inline ado::Parameter Number_Param(double v) { return ado::CreateParameter("", ado::adDouble, vb::Variant(v)); }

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

class Expense_Test : public hv::test::Database_Test {
protected:
    Expense_Test() : Database_Test(/*with_schema=*/true) {
        setenv("HOURVANE_PWHASH_MIN", "1", 1);
        hv::test::Set_Schema_Creator(
            [](ado::Connection& cn, int kind) { hvdb::Create_Database(cn, kind, QX_Schema()); });
    }

    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        General::Use_Connection(Connection(), Kind());
        General::Set_Current_User_Id(0);
    }

    void TearDown() override {
        General::Drop_Connection();
        General::Set_Database_Kind(0);
        General::Set_Current_User_Id(0);
        Database_Test::TearDown();
    }

    ado::Connection& Cn() { return *Connection(); }
    clsExpenseComponent& Service() { return service_; }
    void Log_In(long user) { General::Set_Current_User_Id(user); }

    // ---- seeds ----
    void Add_User(long id, const std::string& name) {
        Cn().Execute("INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Active, LoggedIn, SignOffUser, "
                     "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (?, ?, 'F', 'S', '1', '0', '0', 0, 0, 0)",
                     {Long_Param(id), Text_Param(name)});
    }
    void Add_Resource(long id, const std::string& name, const Chain& chain = {}, const std::string& permitted = "1") {
        Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, ExpenseClaimsPermitted, ExpenseSignOff1, "
                     "ExpenseSignOff2, ExpenseSignOff3, ExpenseSignOff4) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {Long_Param(id), Text_Param(name), Text_Param(permitted), Any_Long(chain.level1),
                      Any_Long(chain.level2), Any_Long(chain.level3), Any_Long(chain.level4)});
    }
    void Add_Client(long id, const std::string& name) {
        Cn().Execute("INSERT INTO tblClients (ClientID, ClientName) VALUES (?, ?)", {Long_Param(id), Text_Param(name)});
    }
    void Add_Project(long id, long client, const std::string& name) {
        Cn().Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName) VALUES (?, ?, ?)",
                     {Long_Param(id), Long_Param(client), Text_Param(name)});
    }
    void Add_Phase(long id, long project, const std::string& name) {
        Cn().Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName) VALUES (?, ?, ?)",
                     {Long_Param(id), Long_Param(project), Text_Param(name)});
    }
    void Add_Task(long id, long phase, const std::string& name) {
        Cn().Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName) VALUES (?, ?, ?)",
                     {Long_Param(id), Long_Param(phase), Text_Param(name)});
    }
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
                     {Long_Param(c.id), Long_Param(c.category), Long_Param(c.group), Number_Param(c.tax_rate),
                      Number_Param(c.value), Long_Param(c.client), Long_Param(c.project), Long_Param(c.phase),
                      Long_Param(c.task), ado::CreateParameter("", ado::adVarWChar, c.description),
                      Date_Param(c.date), Long_Param(c.state), Number_Param(c.value), Number_Param(c.value),
                      Long_Param(c.resource)});
    }
    void Set_Budget_Option(bool on) {
        Cn().Execute("UPDATE tblSystemOptions SET IncludeExpenseInBudgetCalc = ?", {Text_Param(on ? "1" : "0")});
    }

    // ---- reads ----
    // The first column of the first row, as text ("" for Null).
    std::string Value(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        ado::Recordset rs = Cn().Execute(sql, params);
        if (rs.EOF_()) return "<no row>";
        return vb::Text(rs.Fields(0).Value());
    }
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

    // The error a call raises (number 0 when it raises none).
    template <class F>
    static vb::Error Error_Of(F&& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return e;
        }
        return vb::Error(0, "", "");
    }
    static bool Ends_With(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

private:
    clsExpenseComponent service_;
};

}  // namespace expense_test

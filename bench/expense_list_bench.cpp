// The claim list's reload: 2,000 claims of 20 resources put into the list
// (rows, the sort by date, the totals) and painted, beside the raw SQL of
// the claim list's statement on the same engine.  The target is under
// 200 ms on each engine.
//
// Usage: expense_list_bench [repeats]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPixmap>

#include "Bench_Common.h"
#include "Client_Globals.h"
#include "Client_Session.h"
#include "frmViewExpenses.h"
#include "Scratch_Runs.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/expenses/clsExpenseComponent.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "vb/Error.h"

namespace {

using namespace bench;

// Generate writes this id as a literal 1 in its user, permission and user-resource inserts, so a
// change here has to be made there too.
constexpr long kUser = 1;
constexpr long kResources = 20;
// Measure requires the list to hold exactly this many rows, so the status values from Generate and
// the states the list shows must stay in step.
constexpr long kClaims = 2000;
constexpr double kTargetMs = 200;

// The claims: every state but approved and rejected, so the general view
// (levels 1 to 4 and open) lists all of them.
void Generate(ado::Connection& cn) {
    // One transaction spans every insert up to CommitTrans; without it each statement would commit
    // on its own and the loading would take far longer.
    cn.BeginTrans();
    cn.Execute("INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Active, LoggedIn, SignOffUser, "
               "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (1, 'bench', 'B', 'B', '1', '0', '0', 0, "
               "0, 0)");
    cn.Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (1, 'frmViewExpenses', 2)");
    cn.Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (1, 'frmAddExpense', 2)");
    cn.Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (1, 'Harbour Authority', '1')");
    cn.Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active) VALUES (10, 1, 'Harbour Bridge', '1')");
    cn.Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Active, Global) VALUES (100, 10, 'Survey', '1', '0')");
    cn.Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName, Active, Global) VALUES (1000, 100, 'Site visit', '1', '0')");
    cn.Execute("INSERT INTO tblExpenseGroups (GroupId, GroupName) VALUES (1, 'Travel')");
    cn.Execute("INSERT INTO tblExpenseCategory (CategoryId, Name, NominalCodeId, UnitRate, IncludeTax, TaxRate, Active, "
               "GroupId) VALUES (10, 'Train', 0, 12.5, '1', 17.5, '1', 1)");
    for (long r = 1; r <= kResources; ++r) {
        cn.Execute("INSERT INTO tblResources (ResourceId, ResourceName, Active, ExpenseClaimsPermitted) VALUES (?, ?, "
                   "'1', '1')",
                   {P_Long(r), P_Text("Resource " + std::to_string(r))});
        cn.Execute("INSERT INTO tblUserResources (UserId, ResourceId) VALUES (1, ?)", {P_Long(r)});
    }
    const std::string head =
        "INSERT INTO tblExpenses (ExpenseID, NominalCode, Quantity, ExpenseCategoryID, ExpenseGroupID, IncludeTax, "
        "TaxRate, CostEach, ClientId, ProjectId, PhaseId, TaskId, Description, ExpDate, StatusID, ExpenseValue, Amount, "
        "TaxAmount, ResourceID)";
    // The 19 is the number of columns named in head, and the lambda must push that many values for
    // each claim in the same order.
    Insert_Rows(
        cn, head, 19, kClaims,
        [](long n, std::vector<ado::Parameter>& params) {
            // Amounts run from 5 to 44 and repeat every 40 claims. Claim 41 gives 41 % 40 = 1, so
            // an amount of 6.00, tax of 1.05 and a value of 7.05.
            const double amount = 5.0 + static_cast<double>(n % 40);
            params.insert(params.end(),
                          {P_Long(n), P_Text("4000"), P_Long(1 + n % 3), P_Long(10), P_Long(1), P_Text("1"),
                           P_Double(17.5), P_Double(amount), P_Long(1), P_Long(10), P_Long(100), P_Long(1000),
                           P_Text("Claim " + std::to_string(n) + "\r\nsecond line"),
                           P_Date(vb::DateAdd("d", -(n % 365), vb::DateSerial(2024, 3, 6))), P_Long(n % 5),
                           P_Double(amount * 1.175), P_Double(amount), P_Double(amount * 0.175),
                           P_Long(1 + n % kResources)});
        },
        50);
    cn.CommitTrans();
}

// The claim list's statement for the general view, as the service sends it.
std::string Direct_Query() {
    std::string ids;
    // Builds "1, 2, ..., 20", with the separator put before each id but the first.
    for (long r = 1; r <= kResources; ++r) ids += (r > 1 ? ", " : "") + std::to_string(r);
    // The statement has no ORDER BY, so the raw side does not pay for the date sort that the
    // list's reload includes.
    return "SELECT DISTINCT ExpenseID, ExpenseGroupID, EG.GroupName, ExpenseCategoryID, EC.Name AS CategoryName, "
           "NominalCode, Quantity, CostEach, E.IncludeTax, E.TaxRate, E.ClientID, ClientName, E.ProjectID, "
           "ProjectName, E.PhaseID, PhaseName, E.TaskID, TaskName, E.Description, R.ResourceID, StatusID, "
           "ExpenseValue, Amount, TaxAmount, ExpDate, R.ResourceName "
           " FROM ((((((tblExpenses E LEFT JOIN tblClients C ON E.ClientID = C.ClientID) "
           " LEFT JOIN tblProjects P ON E.ProjectID = P.ProjectID) "
           " LEFT JOIN tblPhases Ph ON E.PhaseID = Ph.PhaseId) "
           " LEFT JOIN tblTasks T ON E.TaskID = T.TaskID) "
           " LEFT JOIN tblExpenseGroups EG ON E.ExpenseGroupID = EG.GroupId) "
           " LEFT JOIN tblExpenseCategory EC ON E.ExpenseCategoryID = EC.CategoryId) "
           " INNER JOIN tblResources R ON E.ResourceID = R.ResourceID WHERE E.ResourceID IN (" + ids + ") AND "
           "( StatusID = 1 OR StatusID = 2 OR StatusID = 3 OR StatusID = 4 OR StatusID = 0)";
}

// Runs once per engine. It points the process-wide connection, user and services at this engine,
// times the window inside an inner block, then undoes that setup so that the next engine starts
// afresh.
std::vector<Result> Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, int repeats) {
    std::vector<Result> results;
    General::Use_Connection(cn, kind);
    General::Set_Current_User_Id(kUser);
    Client_Services& services = Client_Services::Process();
    // The same object is held by the services and by the global pointer, so both have to be reset
    // at the end before it can go.
    services.SystemManager = gobjSystemManager = std::make_shared<clsSystemManager>();
    services.SystemOptions = std::make_shared<clsSystemOptions>();
    services.ExpenseComponent = std::make_shared<clsExpenseComponent>();
    {
        // The block makes the window and the session end before the services are reset and the
        // connection is dropped below.
        Client_Session session;
        session.User(kUser, "bench");
        // Reads the resource through the global system manager, which therefore has to be set
        // before this point.
        session.Resource(1, gobjSystemManager->Resource_Get(1));
        frmViewExpenses window(session);
        window.Load();
        window.show();
        // Checked before any timing: a list that left claims out would give a fast but meaningless
        // figure.
        if (window.lvwExpenses().ListItems().Count() != kClaims)
            Die(std::string(kind == ado::dbAccess ? "file database" : "PostgreSQL") + ": the list holds " +
                std::to_string(window.lvwExpenses().ListItems().Count()));
        const std::string query = Direct_Query();
        // Report holds the first entry against the target, so further measurements belong after
        // this one.
        results.push_back(Compare(
            "reload: rows, sort, totals, painted", repeats,
            [&](int) {
                return Timed([&] {
                    if (!window.Refresh_ListView()) Die("the reload failed");
                    // The grab renders the window into a pixmap at once, so painting counts in the
                    // time. An ordinary update would only queue a repaint for the event loop,
                    // outside the timed block.
                    const QPixmap painted = window.grab();
                    (void)painted;
                });
            },
            [&](int) {
                // The rows are declared outside the timed lambda, so freeing them is not counted;
                // the row count is checked after the clock has stopped as well.
                std::vector<Raw_Row> rows;
                const double ms = Timed([&] { raw.Exec(query, {}, &rows); });
                if (static_cast<long>(rows.size()) != kClaims) Die("the direct query read " + std::to_string(rows.size()));
                return ms;
            }));
        results.push_back(Compare(
            "  its service call alone", repeats,
            [&](int) {
                return Timed([&] {
                    // Building the resource list is part of the measured time. The result is
                    // discarded, so the gap between this figure and the reload's shows what the
                    // list itself adds.
                    services.ExpenseComponent->Get_Expenses_All(kUser, -1, modGeneral::Create_Resource_List(session),
                                                                true, true, true, true, false, false, true);
                });
            },
            [&](int) {
                std::vector<Raw_Row> rows;
                return Timed([&] { raw.Exec(query, {}, &rows); });
            }));
        window.Unload();
    }
    // Services go first and the connection last, the reverse of the order in which they were set
    // up.
    services.ExpenseComponent.reset();
    services.SystemOptions.reset();
    services.SystemManager.reset();
    gobjSystemManager.reset();
    General::Drop_Connection();
    return results;
}

// The reload first, then its service call alone.
void Report(const char* engine, const std::vector<Result>& results) {
    std::printf("%s: %ld claims of %ld resources\n", engine, kClaims, kResources);
    Print_Results(results, 40);
    // A time of exactly 200 ms counts as missed. The verdict is only printed; main still returns
    // 0.
    std::printf("  target < %.0f ms: %s\n", kTargetMs, results.front().service_ms < kTargetMs ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument, 0, keeps a platform already set in the environment. Qt picks its platform
    // when the application object is constructed, so this has to come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 101, "expense_list_bench");
    Measure_On_Each_Engine(
        "hv-expense-list-bench-", Generate,
        [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, repeats); }, Report);
    return 0;
}

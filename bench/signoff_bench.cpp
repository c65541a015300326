// The approval windows' reload: 500 weeks (and 500 claims) waiting for one
// approver, put into the list (rows, the sort; the totals for claims) and
// painted, beside the raw SQL of Get_Timesheets (Get_Expenses) on the same
// engine.  The target is under 200 ms for each window on each engine.
//
// Usage: signoff_bench [repeats]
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
#include "frmApproveExpenses.h"
#include "frmApproveTimesheets.h"
#include "Scratch_Runs.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "vb/Error.h"

namespace {

using namespace bench;

constexpr long kApprover = 1;
constexpr long kResources = 50;
constexpr long kWeeks = 10;        // per resource: 500 waiting weeks
constexpr long kRowsPerWeek = 5;   // a booked day each
constexpr long kClaims = 500;
constexpr double kTargetMs = 200;

void Generate(ado::Connection& cn) {
    cn.BeginTrans();
    for (long u = 1; u <= 2; ++u)
        cn.Execute("INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Active, LoggedIn, SignOffUser, "
                   "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (?, ?, 'B', 'B', '1', '0', '0', 0, 0, 0)",
                   {P_Long(u), P_Text("user" + std::to_string(u))});
    for (const char* form : {"frmApproveTimesheets", "frmApproveExpenses"})
        cn.Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (1, ?, 2)", {P_Text(form)});
    cn.Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (1, 'Harbour Authority', '1')");
    cn.Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active) VALUES (10, 1, 'Harbour Bridge', '1')");
    cn.Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Active, Global) VALUES (100, 10, 'Survey', '1', '0')");
    cn.Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName, Active, Global) VALUES (1000, 100, 'Site visit', '1', '0')");
    cn.Execute("INSERT INTO tblExpenseGroups (GroupId, GroupName) VALUES (1, 'Travel')");
    cn.Execute("INSERT INTO tblExpenseCategory (CategoryId, Name, NominalCodeId, UnitRate, IncludeTax, TaxRate, Active, "
               "GroupId) VALUES (10, 'Train', 0, 12.5, '1', 17.5, '1', 1)");
    for (long r = 1; r <= kResources; ++r) {
        cn.Execute("INSERT INTO tblResources (ResourceId, ResourceName, Active, ExpenseClaimsPermitted, "
                   "TimeSheetSignOff1, TimeSheetSignOff2, TimeSheetSignOffAdmin, ExpenseSignOff1, ExpenseSignOff2) "
                   "VALUES (?, ?, '1', '1', 1, 2, 0, 1, 2)",
                   {P_Long(r), P_Text("Resource " + std::to_string(r))});
        cn.Execute("INSERT INTO tblUserResources (UserId, ResourceId) VALUES (1, ?)", {P_Long(r)});
    }
    const vb::Date last_monday = vb::DateSerial(2024, 3, 4);
    long id = 1;
    for (long r = 1; r <= kResources; ++r)
        for (long w = 1; w <= kWeeks; ++w, ++id) {
            const vb::Date monday = vb::DateAdd("ww", -w, last_monday);
            cn.Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked, SubmitDate) "
                       "VALUES (?, ?, ?, 1, '0', ?)",
                       {P_Long(id), P_Long(r), P_Date(monday), P_Date(vb::DateAdd("d", 4, monday))});
            for (long d = 0; d < kRowsPerWeek; ++d)
                cn.Execute("INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, "
                           "PhaseID, TaskID, TimeInMins, LineNum) VALUES (?, ?, ?, 1, 10, 100, 1000, ?, 1)",
                           {P_Long(id), P_Date(vb::DateAdd("d", d, monday)), P_Long(r), P_Long(420 + 15 * (d % 3))});
        }
    const std::string head =
        "INSERT INTO tblExpenses (ExpenseID, NominalCode, Quantity, ExpenseCategoryID, ExpenseGroupID, IncludeTax, "
        "TaxRate, CostEach, ClientId, ProjectId, PhaseId, TaskId, Description, ExpDate, StatusID, ExpenseValue, Amount, "
        "TaxAmount, ResourceID)";
    Insert_Rows(
        cn, head, 19, kClaims,
        [](long n, std::vector<ado::Parameter>& params) {
            const double amount = 5.0 + static_cast<double>(n % 40);
            params.insert(params.end(),
                          {P_Long(n), P_Text("4000"), P_Long(1), P_Long(10), P_Long(1), P_Text("1"), P_Double(17.5),
                           P_Double(amount), P_Long(1), P_Long(10), P_Long(100), P_Long(1000),
                           P_Text("Claim " + std::to_string(n)),
                           P_Date(vb::DateAdd("d", -(n % 365), vb::DateSerial(2024, 3, 6))), P_Long(1),
                           P_Double(amount * 1.175), P_Double(amount), P_Double(amount * 0.175),
                           P_Long(1 + n % kResources)});
        },
        50);
    cn.CommitTrans();
}

// Get_Timesheets' statement for the default filters, as the service sends it.
std::string Timesheets_Query() {
    const std::string tables = " FROM tblTimesheets T INNER JOIN tblResources R ON T.ResourceID = R.ResourceId";
    const std::string mine =
        " WHERE T.SubmitDate IS NOT NULL AND T.StatusID IN (1, 2, 3, 4) AND (R.TimeSheetSignOffAdmin = 1 OR "
        "(T.StatusID = 1 AND R.TimeSheetSignOff1 = 1) OR (T.StatusID = 2 AND R.TimeSheetSignOff2 = 1) OR "
        "(T.StatusID = 3 AND R.TimeSheetSignOff3 = 1) OR (T.StatusID = 4 AND R.TimeSheetSignOff4 = 1))";
    return "SELECT DISTINCT T.TimesheetID, R.TimeSheetSignOff1, R.TimeSheetSignOff2, R.TimeSheetSignOff3, "
           "R.TimeSheetSignOff4, T.SubmitDate, T.ResourceID, T.StatusID, R.ResourceName, T.TimesheetDate, "
           "R.TimeSheetSignOffAdmin, M.WeekMinutes" + tables +
           " LEFT JOIN (SELECT D.TimesheetId, D.ResourceID, SUM(D.TimeInMins) AS WeekMinutes" + tables +
           " INNER JOIN tblTimesheetData D ON D.TimesheetId = T.TimesheetID"
           " INNER JOIN tblProjects P ON D.ProjectID = P.ProjectID INNER JOIN tblPhases Ph ON D.PhaseID = Ph.PhaseID"
           " INNER JOIN tblTasks Tk ON D.TaskID = Tk.TaskID" + mine +
           " GROUP BY D.TimesheetId, D.ResourceID) M ON M.TimesheetId = T.TimesheetID AND M.ResourceID = T.ResourceID" +
           mine;
}

// Get_Expenses' statement for the default filters.
std::string Expenses_Query() {
    return "SELECT DISTINCT ExpenseID, ExpenseGroupID, EG.GroupName, ExpenseCategoryID, EC.Name AS CategoryName, "
           " NominalCode, Quantity, CostEach, E.IncludeTax, E.TaxRate, E.ClientID, ClientName, E.ProjectID, "
           "ProjectName, E.PhaseID, PhaseName, E.TaskID, TaskName, E.Description, E.ResourceID, R.ResourceName, "
           "StatusID, ExpenseValue, Amount, TaxAmount, ExpDate, ExpenseSignOff1, ExpenseSignOff2, ExpenseSignOff3, "
           "ExpenseSignOff4 FROM ((((((tblExpenses E LEFT JOIN tblClients C ON E.ClientID = C.ClientID) "
           " LEFT JOIN tblProjects P ON E.ProjectID = P.ProjectID) LEFT JOIN tblPhases Ph ON E.PhaseID = Ph.PhaseId) "
           " LEFT JOIN tblTasks T ON E.TaskID = T.TaskID) LEFT JOIN tblExpenseGroups EG ON E.ExpenseGroupID = EG.GroupId) "
           " LEFT JOIN tblExpenseCategory EC ON E.ExpenseCategoryID = EC.CategoryId) "
           " INNER JOIN tblResources R ON E.ResourceID = R.ResourceID WHERE E.ResourceID = R.ResourceID AND "
           " E.StatusID <> 5 AND E.StatusID <> 6 AND E.StatusID <> 0 AND (StatusID = 1 OR StatusID = 2 OR "
           "StatusID = 3 OR StatusID = 4)";
}

Result Measure_Reload(const char* what, Signoff_Window& window, ui::ListView& list, long expected,
                      const std::string& query, Raw& raw, int repeats) {
    window.Load();
    window.show();
    if (list.ListItems().Count() != expected)
        Die(std::string(what) + ": the list holds " + std::to_string(list.ListItems().Count()));
    const Result result = Compare(
        what, repeats,
        [&](int) {
            return Timed([&] {
                if (!window.Refresh_ListView()) Die("the reload failed");
                const QPixmap painted = window.grab();
                (void)painted;
            });
        },
        [&](int) {
            std::vector<Raw_Row> rows;
            const double ms = Timed([&] { raw.Exec(query, {}, &rows); });
            if (static_cast<long>(rows.size()) != expected) Die("the direct query read " + std::to_string(rows.size()));
            return ms;
        });
    window.Unload();
    return result;
}

std::vector<Result> Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, int repeats) {
    std::vector<Result> results;
    General::Use_Connection(cn, kind);
    General::Set_Current_User_Id(kApprover);
    Client_Services& services = Client_Services::Process();
    services.SystemManager = gobjSystemManager = std::make_shared<clsSystemManager>();
    services.SystemOptions = std::make_shared<clsSystemOptions>();
    services.SystemOptions->UseEmail = "1";
    services.ExpenseComponent = std::make_shared<clsExpenseComponent>();
    services.TSGeneralManager = std::make_shared<clsTS_General_Manager>();
    services.TSGridManager = std::make_shared<clsTS_Grid_Manager>();
    services.TimeSheetNew = std::make_shared<clsTimeSheetNew>();
    {
        Client_Session session;
        session.User(kApprover, "user1");
        frmApproveTimesheets timesheets(session);
        frmApproveExpenses expenses(session);
        results.push_back(Measure_Reload("timesheets: rows, sort, painted", timesheets, timesheets.lvwTimesheets(),
                                         kResources * kWeeks, Timesheets_Query(), raw, repeats));
        results.push_back(Measure_Reload("expenses: rows, sort, totals, painted", expenses, expenses.lvwExpenses(),
                                         kClaims, Expenses_Query(), raw, repeats));
    }
    services.Release_All_But_System_Manager();
    services.SystemManager.reset();
    gobjSystemManager.reset();
    General::Drop_Connection();
    return results;
}

// The timesheets' reload, then the claims'.
void Report(const char* engine, const std::vector<Result>& results) {
    const Result& weeks = results[0];
    const Result& claims = results[1];
    std::printf("%s: %ld waiting weeks, %ld waiting claims, one approver\n", engine, kResources * kWeeks, kClaims);
    Print_Results(results, 40);
    std::printf("  target < %.0f ms: timesheets %s, expenses %s\n", kTargetMs,
                weeks.service_ms < kTargetMs ? "met" : "MISSED", claims.service_ms < kTargetMs ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 51, "signoff_bench");
    Measure_On_Each_Engine(
        "hv-signoff-bench-", Generate,
        [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, repeats); }, Report);
    return 0;
}

// The approval windows' reload: 500 weeks (and 500 claims) waiting for one
// approver, put into the list (rows, the sort; the totals for claims) and
// painted, beside the raw SQL of Get_Timesheets (Get_Expenses) on the same
// engine.  The target is under 200 ms for each window on each engine.
//
// Then the approver's list alone at 500, 5,000 and 25,000 waiting weeks:
// Get_Timesheets beside the quickest of the direct statements that give the
// same rows, within 1.5 times of it, and growing with the list, not with
// its square: the power of the list's length fitted over the three sizes
// is within 0.1 of 1.
//
// Usage: signoff_bench [repeats [largest list]]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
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
constexpr long kWeeks = 10;        // waiting, per resource
constexpr long kAll_Weeks = 20;    // and as many approved before them
constexpr long kResources = 50;    // for the windows: 500 waiting weeks
constexpr long kRowsPerWeek = 5;   // a booked day each
constexpr long kClaims = 500;
constexpr double kTargetMs = 200;
constexpr double kRawRatio = 1.5;

// `resources` resources, each with kWeeks weeks waiting for the approver.
void Generate(ado::Connection& cn, long resources) {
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
    Insert_Rows(
        cn,
        "INSERT INTO tblResources (ResourceId, ResourceName, Active, ExpenseClaimsPermitted, TimeSheetSignOff1, "
        "TimeSheetSignOff2, TimeSheetSignOffAdmin, ExpenseSignOff1, ExpenseSignOff2)",
        9, resources,
        [](long r, std::vector<ado::Parameter>& params) {
            params.insert(params.end(), {P_Long(r), P_Text("Resource " + std::to_string(r)), P_Text("1"),
                                         P_Text("1"), P_Long(1), P_Long(2), P_Long(0), P_Long(1), P_Long(2)});
        },
        100);
    Insert_Rows(
        cn, "INSERT INTO tblUserResources (UserId, ResourceId)", 2, resources,
        [](long r, std::vector<ado::Parameter>& params) { params.insert(params.end(), {P_Long(1), P_Long(r)}); });
    // Each resource's weeks, newest first: kWeeks waiting, then as many
    // approved before them, whose rows a statement must not sum needlessly.
    // Week n is resource (n - 1) / kAll_Weeks + 1's, its ((n - 1) %
    // kAll_Weeks + 1)th Monday back from the last one.
    const vb::Date last_monday = vb::DateSerial(2024, 3, 4);
    const auto back_of = [](long n) { return (n - 1) % kAll_Weeks; };
    const auto monday_of = [&](long n) { return vb::DateAdd("ww", -(back_of(n) + 1), last_monday); };
    const auto resource_of = [](long n) { return (n - 1) / kAll_Weeks + 1; };
    Insert_Rows(
        cn, "INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked, SubmitDate)", 6,
        resources * kAll_Weeks,
        [&](long n, std::vector<ado::Parameter>& params) {
            const vb::Date monday = monday_of(n);
            params.insert(params.end(), {P_Long(n), P_Long(resource_of(n)), P_Date(monday),
                                         P_Long(back_of(n) < kWeeks ? 1 : 5), P_Text("0"),
                                         P_Date(vb::DateAdd("d", 4, monday))});
        });
    Insert_Rows(
        cn,
        "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, "
        "TimeInMins, LineNum)",
        9, resources * kAll_Weeks * kRowsPerWeek,
        [&](long row, std::vector<ado::Parameter>& params) {
            const long n = (row - 1) / kRowsPerWeek + 1;
            const long d = (row - 1) % kRowsPerWeek;
            params.insert(params.end(), {P_Long(n), P_Date(vb::DateAdd("d", d, monday_of(n))), P_Long(resource_of(n)),
                                         P_Long(1), P_Long(10), P_Long(100), P_Long(1000), P_Long(420 + 15 * (d % 3)),
                                         P_Long(1)});
        });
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

// The approver's test of Get_Timesheets for the default filters.
constexpr const char* kTables = " FROM tblTimesheets T INNER JOIN tblResources R ON T.ResourceID = R.ResourceId";
constexpr const char* kMine =
    " WHERE T.SubmitDate IS NOT NULL AND T.StatusID IN (1, 2, 3, 4) AND (R.TimeSheetSignOffAdmin = 1 OR "
    "(T.StatusID = 1 AND R.TimeSheetSignOff1 = 1) OR (T.StatusID = 2 AND R.TimeSheetSignOff2 = 1) OR "
    "(T.StatusID = 3 AND R.TimeSheetSignOff3 = 1) OR (T.StatusID = 4 AND R.TimeSheetSignOff4 = 1))";
constexpr const char* kColumns =
    "T.TimesheetID, R.TimeSheetSignOff1, R.TimeSheetSignOff2, R.TimeSheetSignOff3, R.TimeSheetSignOff4, "
    "T.SubmitDate, T.ResourceID, T.StatusID, R.ResourceName, T.TimesheetDate, R.TimeSheetSignOffAdmin";

// The direct statements that give Get_Timesheets' rows: the week's rows
// joined and grouped in one pass, each week's minutes asked for by a
// sub-select of its own, and the grouped minutes (of every week, of the
// waiting ones, of the listed ones) joined to the weeks.
struct Direct_Statement {
    const char* name;
    std::string sql;
};
std::vector<Direct_Statement> Timesheets_Queries() {
    const std::string columns = kColumns;
    const std::string hierarchy =
        " INNER JOIN tblProjects P ON D.ProjectID = P.ProjectID INNER JOIN tblPhases Ph ON D.PhaseID = Ph.PhaseID"
        " INNER JOIN tblTasks Tk ON D.TaskID = Tk.TaskID";
    return {
        {"one grouped pass",
         "SELECT " + columns +
             ", SUM(CASE WHEN D.ResourceID = T.ResourceID AND P.ProjectID IS NOT NULL AND Ph.PhaseID IS NOT NULL "
             "AND Tk.TaskID IS NOT NULL THEN D.TimeInMins END) AS WeekMinutes" +
             kTables +
             " LEFT JOIN tblTimesheetData D ON D.TimesheetId = T.TimesheetID"
             " LEFT JOIN tblProjects P ON D.ProjectID = P.ProjectID LEFT JOIN tblPhases Ph ON D.PhaseID = Ph.PhaseID"
             " LEFT JOIN tblTasks Tk ON D.TaskID = Tk.TaskID" +
             kMine + " GROUP BY " + columns},
        {"a sub-select a week",
         "SELECT " + columns + ", (SELECT SUM(D.TimeInMins) FROM tblTimesheetData D" + hierarchy +
             " WHERE D.TimesheetId = T.TimesheetID AND D.ResourceID = T.ResourceID) AS WeekMinutes" + kTables + kMine},
        {"grouped minutes joined",
         "SELECT " + columns + ", M.WeekMinutes" + kTables +
             " LEFT JOIN (SELECT D.TimesheetId, D.ResourceID, SUM(D.TimeInMins) AS WeekMinutes FROM tblTimesheetData D" +
             hierarchy +
             " GROUP BY D.TimesheetId, D.ResourceID) M ON M.TimesheetId = T.TimesheetID AND M.ResourceID = "
             "T.ResourceID" +
             kMine},
        {"waiting weeks' minutes joined",
         "SELECT " + columns + ", M.WeekMinutes" + kTables +
             " LEFT JOIN (SELECT D.TimesheetId, SUM(D.TimeInMins) AS WeekMinutes FROM tblTimesheetData D"
             " INNER JOIN tblTimesheets W ON W.TimesheetID = D.TimesheetId AND W.ResourceID = D.ResourceID" +
             hierarchy +
             " WHERE W.SubmitDate IS NOT NULL AND W.StatusID IN (1, 2, 3, 4) GROUP BY D.TimesheetId) M"
             " ON M.TimesheetId = T.TimesheetID" + kMine},
        {"listed weeks' minutes joined",
         "SELECT " + columns + ", M.WeekMinutes" + kTables +
             " LEFT JOIN (SELECT T.TimesheetID AS WeekID, SUM(CASE WHEN D.ResourceID = T.ResourceID THEN D.TimeInMins "
             "END) AS WeekMinutes" +
             kTables + " INNER JOIN tblTimesheetData D ON D.TimesheetId = T.TimesheetID" + hierarchy + kMine +
             " GROUP BY T.TimesheetID) M ON M.WeekID = T.TimesheetID" + kMine},
    };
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

// Get_Timesheets beside each direct statement, every repetition running
// them all so that each meets the same load; the quickest direct one's
// median is the one to keep up with.
struct List_Figures {
    long weeks = 0;
    double service_ms = 0;
    double best_ms = 0;
    std::string best;
    std::vector<std::pair<std::string, double>> direct;
};

List_Figures Measure_List(Raw& raw, long weeks, int repeats) {
    clsTS_General_Manager general;
    const std::vector<Direct_Statement> statements = Timesheets_Queries();
    std::vector<double> service_times;
    std::vector<std::vector<double>> direct_times(statements.size());
    for (int i = 0; i < repeats; ++i) {
        service_times.push_back(Timed([&] {
            const auto list = general.Get_Timesheets(kApprover, -1, false, false, false, false);
            if (!list || list->Count() != weeks) Die("Get_Timesheets listed " + std::to_string(list ? list->Count() : 0));
        }));
        for (size_t q = 0; q < statements.size(); ++q) {
            std::vector<Raw_Row> rows;
            direct_times[q].push_back(Timed([&] { raw.Exec(statements[q].sql, {}, &rows); }));
            if (static_cast<long>(rows.size()) != weeks)
                Die(std::string(statements[q].name) + " read " + std::to_string(rows.size()));
        }
    }
    List_Figures figures{weeks, Median(service_times), 0, {}, {}};
    for (size_t q = 0; q < statements.size(); ++q) {
        const double ms = Median(direct_times[q]);
        figures.direct.emplace_back(statements[q].name, ms);
        if (figures.best.empty() || ms < figures.best_ms) {
            figures.best_ms = ms;
            figures.best = statements[q].name;
        }
    }
    return figures;
}

struct Figures {
    std::vector<Result> windows;  // measured at the windows' size only
    List_Figures list;
};

Figures Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, long weeks, int repeats) {
    Figures figures;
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
    if (weeks == kResources * kWeeks) {
        Client_Session session;
        session.User(kApprover, "user1");
        frmApproveTimesheets timesheets(session);
        frmApproveExpenses expenses(session);
        figures.windows.push_back(Measure_Reload("timesheets: rows, sort, painted", timesheets,
                                                 timesheets.lvwTimesheets(), weeks, Timesheets_Queries()[0].sql, raw,
                                                 repeats));
        figures.windows.push_back(Measure_Reload("expenses: rows, sort, totals, painted", expenses,
                                                 expenses.lvwExpenses(), kClaims, Expenses_Query(), raw, repeats));
    }
    figures.list = Measure_List(raw, weeks, repeats);
    services.Release_All_But_System_Manager();
    services.SystemManager.reset();
    gobjSystemManager.reset();
    General::Drop_Connection();
    return figures;
}

// Each engine's list figures by size, for the growth at the end.
std::vector<std::pair<std::string, List_Figures>> g_lists;

void Report(const char* engine, const Figures& figures) {
    const List_Figures& list = figures.list;
    if (!figures.windows.empty()) {
        const Result& weeks = figures.windows[0];
        const Result& claims = figures.windows[1];
        std::printf("%s: %ld waiting weeks, %ld waiting claims, one approver\n", engine, list.weeks, kClaims);
        Print_Results(figures.windows, 40);
        std::printf("  target < %.0f ms: timesheets %s, expenses %s\n", kTargetMs,
                    weeks.service_ms < kTargetMs ? "met" : "MISSED", claims.service_ms < kTargetMs ? "met" : "MISSED");
    }
    std::printf("%s: the approver's list of %ld waiting weeks (Get_Timesheets)\n", engine, list.weeks);
    std::printf("  %-40s %12.3f ms\n", "Get_Timesheets", list.service_ms);
    for (const auto& [name, ms] : list.direct) std::printf("  direct: %-32s %12.3f ms\n", name.c_str(), ms);
    const double ratio = list.service_ms / list.best_ms;
    std::printf("  against the quickest (%s): %.2f, target <= %.1f %s\n", list.best.c_str(), ratio, kRawRatio,
                ratio <= kRawRatio ? "met" : "MISSED");
    std::fflush(stdout);
    g_lists.emplace_back(engine, list);
}

// The power of the list's length that the time grows with, fitted over an
// engine's sizes (least squares of log time on log weeks): 1 for a time
// that grows as the list does, 2 for one that grows with its square.
double Growth_Exponent(const std::vector<std::pair<double, double>>& weeks_and_ms) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [weeks, ms] : weeks_and_ms) {
        const double x = std::log(weeks), y = std::log(ms);
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double n = static_cast<double>(weeks_and_ms.size());
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// Each engine's growth over its sizes: the time's from the middle size to
// the largest beside the list's, and the fitted power for the service and
// for the quickest direct statement.  The list is linear when its power is
// within kLinear_Exponent of 1 (or no more above the direct statement's own).
void Report_Growth() {
    constexpr double kLinear_Exponent = 0.1;
    std::vector<std::string> engines;
    for (const auto& [engine, list] : g_lists)
        if (std::find(engines.begin(), engines.end(), engine) == engines.end()) engines.push_back(engine);
    for (const std::string& engine : engines) {
        std::vector<std::pair<double, double>> service, direct;
        const List_Figures* middle = nullptr;
        const List_Figures* largest = nullptr;
        for (const auto& [other, list] : g_lists) {
            if (other != engine) continue;
            service.emplace_back(static_cast<double>(list.weeks), list.service_ms);
            direct.emplace_back(static_cast<double>(list.weeks), list.best_ms);
            if (list.weeks == 5000) middle = &list;
            if (list.weeks == 25000) largest = &list;
        }
        if (service.size() < 2) continue;
        const double service_power = Growth_Exponent(service), direct_power = Growth_Exponent(direct);
        const bool linear = service_power <= std::max(1.0, direct_power) + kLinear_Exponent;
        if (middle && largest)
            std::printf("%s: 5000 to 25000 weeks (x5): Get_Timesheets x%.2f, quickest direct x%.2f\n", engine.c_str(),
                        largest->service_ms / middle->service_ms, largest->best_ms / middle->best_ms);
        std::printf("%s: time grows as weeks^%.2f for Get_Timesheets, weeks^%.2f for the quickest direct, over %zu "
                    "sizes: %s (linear: a power within %.1f of 1 or of the direct's)\n",
                    engine.c_str(), service_power, direct_power, service.size(), linear ? "linear" : "NOT LINEAR",
                    kLinear_Exponent);
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 51, "signoff_bench");
    // A second argument stops at that many waiting weeks.
    const long largest = argc > 2 ? std::atol(argv[2]) : 25000L;
    for (const long weeks : {kResources * kWeeks, 5000L, 25000L}) {
        if (weeks > largest) break;
        // Fewer repeats for the larger lists: their medians settle sooner.
        const int runs = std::max(3, static_cast<int>(repeats * (kResources * kWeeks) / weeks));
        Measure_On_Each_Engine(
            "hv-signoff-bench-", [&](ado::Connection& cn) { Generate(cn, weeks / kWeeks); },
            [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, weeks, runs); }, Report);
    }
    Report_Growth();
    return 0;
}

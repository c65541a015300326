// The search window on search_bench's generated file database (5 000
// clients, 20 000 projects): from the Search click to the counted, painted
// result, for a project search "*" over all clients with the tree hidden
// (the tree is filled all the same, as the window does), a pattern search
// "Audit*", and the tree's client roots with the tree shown; each beside
// the same rows read directly on sqlite3 by the best statements for them
// (rows read into plain strings), with the plans of the service's own "*"
// statements printed after the figures.  Each search is also timed as the service calls alone,
// so the window's own share (list, tree, sort, paint) reads as the
// difference.  Target: each under 100 ms.
//
// Usage: search_window_bench [repeats]   HV_BENCH_KEEP keeps the file.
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
#include "Search_Data.h"
#include "database/Schema.h"
#include "frmSearch.h"
#include "services/Schema.h"
#include "services/core/clsSystemManager.h"
#include "services/search/clsFindComponent.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"
#include "ui/TreeView.h"
#include "vb/Error.h"

namespace {

using namespace bench;

// " WHERE <name matches>" for a pattern; nothing for "*" (every project
// has a name).
std::string Name_Condition(const std::string& like) {
    return like == "%" ? "" : " WHERE UCASE(p.ProjectName) LIKE ? ESCAPE '\\'";
}

// The rows Get_ProjectsFull_By_ProjectName and Get_Clients_By_ProjectName
// read, as a careful engineer would ask for them.
std::string Projects_Full(const std::string& like) {
    return "SELECT p.ProjectID, p.ClientID, p.ProjectName, p.Description, p.QXNote, p.IncludeExpenseInBudgetCalc, "
           "p.Active, p.OvertimeCostCode, p.OvertimeChargeCode, p.StandardCostCode, p.StandardChargeCode, "
           "p.BudgetTime, p.BudgetCost, p.BudgetCharge, p.BudgetStopIndicator, p.BudgetStopDate, c.ClientName FROM "
           "tblProjects p INNER JOIN tblClients c ON c.ClientID = p.ClientID" +
           Name_Condition(like) + " ORDER BY p.ProjectName";
}
std::string Clients_Of_Projects(const std::string& like) {
    if (like == "%")
        return "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblProjects p "
               "WHERE p.ClientID = c.ClientID) ORDER BY c.ClientName";
    return "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblProjects p "
           "WHERE p.ClientID = c.ClientID AND UCASE(p.ProjectName) LIKE ? ESCAPE '\\') ORDER BY c.ClientName";
}

// What the service sends for "*".
const std::string kService_Star_Projects =
    "SELECT p.ProjectID, p.ProjectName, c.ClientName FROM tblProjects p INNER JOIN tblClients c ON c.ClientID = "
    "p.ClientID WHERE 1 = 1 AND (p.ProjectName IS NOT NULL) ORDER BY p.ProjectName";
const std::string kService_Star_Clients =
    "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblProjects p WHERE "
    "p.ClientID = c.ClientID AND (p.ProjectName IS NOT NULL)) ORDER BY c.ClientName";

// How the engine runs a statement, one line a step.
std::string Plan(Raw& raw, const std::string& sql, const std::vector<Raw_Value>& values) {
    std::vector<Raw_Row> rows;
    raw.Exec("EXPLAIN QUERY PLAN " + sql, values, &rows);
    std::string plan;
    for (const Raw_Row& row : rows) plan += "    " + row.text.back() + "\n";
    return plan;
}

// A project search window opened over all clients, its tree shown or not.
std::unique_ptr<frmSearch> Project_Search(Client_Session& session, bool tree) {
    auto window = std::make_unique<frmSearch>(session);
    window->SearchType(stProjects);
    window->PermissionType(ptResource);
    window->Load();
    window->show();
    QApplication::processEvents();
    if (!tree) window->Toolbar().Click("ViewTree");
    if (window->TreeMode() != tree) Die("the tree did not switch");
    return window;
}

// The Search click to the painted window; the count the status line shows.
double Search(frmSearch& window, const QString& pattern, long expected_rows, long expected_roots) {
    window.txtSearch().Text(pattern);
    const double ms = Timed([&] {
        window.cmdSearch_Click();
        const QPixmap painted = window.grab();
        (void)painted;
    });
    const long rows = window.lvwResults().ListItems().Count();
    const long roots = static_cast<long>(window.treResults().Nodes().Roots().size());
    const QString status = QString::number(rows) + " record(s) found matching the criteria";
    if (rows != expected_rows || roots != expected_roots || window.StatusBar().Panel_Text(1) != status)
        Die("the window showed " + std::to_string(rows) + " rows and " + std::to_string(roots) + " roots");
    return ms;
}

// The calls the window's loaders make for the same search.
double Services(const std::string& pattern, bool with_projects, long expected_rows, long expected_roots) {
    clsFindComponent& find = *gobjFindComponent;
    return Timed([&] {
        auto clients = find.Get_Clients_By_ProjectName(0, search_data::kResource, pattern, false, false, ptResource);
        long rows = 0;
        if (with_projects)
            rows = find.Get_ProjectsFull_By_ProjectName(search_data::kResource, pattern, false, false)->Count();
        if (rows != expected_rows || clients->Count() != expected_roots) Die("the services read other rows");
    });
}

double Direct(Raw& raw, const std::string& like, bool with_projects, long expected_rows, long expected_roots) {
    return Timed([&] {
        std::vector<Raw_Row> clients, projects;
        const std::vector<Raw_Value> values = like == "%" ? std::vector<Raw_Value>{} : std::vector<Raw_Value>{T(like)};
        raw.Exec(Clients_Of_Projects(like), values, &clients);
        if (with_projects) raw.Exec(Projects_Full(like), values, &projects);
        if (static_cast<long>(projects.size()) != expected_rows || static_cast<long>(clients.size()) != expected_roots)
            Die("the direct run read other rows");
    });
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 101, "search_window_bench");
    try {
        const std::filesystem::path file = Scratch_Database("hv-search-window-bench-");
        double generate_ms = 0;
        std::vector<Result> results;
        std::string star_plans[2];
        {
            auto cn = search_data::Open_Filled_File(file, generate_ms, [](ado::Connection&) {});
            General::Use_Connection(cn, ado::dbAccess);
            gobjSystemManager = std::make_shared<clsSystemManager>();
            gobjFindComponent = std::make_shared<clsFindComponent>();
            Client_Session session;
            session.User(1, "bench");
            session.Resource(search_data::kResource, nullptr);
            Raw_Sqlite raw(file.string(), /*wal=*/true);

            const long all_projects = search_data::kClients * search_data::kProjectsPerClient;
            const long all_clients = search_data::kClients;
            // "Audit" names one project in 25, each of another client.
            const long audit_projects = all_projects / search_data::kWordCount;
            const long audit_clients = audit_projects;

            // The service's own statements for "*", as it sends them.
            star_plans[0] = Plan(raw, kService_Star_Projects, {});
            star_plans[1] = Plan(raw, kService_Star_Clients, {});

            auto listed = Project_Search(session, /*tree=*/false);
            results.push_back(Compare(
                "window: projects \"*\", tree hidden", repeats,
                [&](int) { return Search(*listed, "*", all_projects, all_clients); },
                [&](int) { return Direct(raw, "%", true, all_projects, all_clients); }));
            results.push_back(Compare(
                "  its service calls alone", repeats,
                [&](int) { return Services("*", true, all_projects, all_clients); },
                [&](int) { return Direct(raw, "%", true, all_projects, all_clients); }));
            results.push_back(Compare(
                "window: projects \"Audit*\", tree hidden", repeats,
                [&](int) { return Search(*listed, "Audit*", audit_projects, audit_clients); },
                [&](int) { return Direct(raw, "AUDIT%", true, audit_projects, audit_clients); }));
            results.push_back(Compare(
                "  its service calls alone", repeats,
                [&](int) { return Services("Audit*", true, audit_projects, audit_clients); },
                [&](int) { return Direct(raw, "AUDIT%", true, audit_projects, audit_clients); }));
            listed->Unload();
            listed.reset();

            auto tree = Project_Search(session, /*tree=*/true);
            results.push_back(Compare(
                "window: the tree's client roots, \"*\"", repeats,
                [&](int) { return Search(*tree, "*", 0, all_clients); },
                [&](int) { return Direct(raw, "%", false, 0, all_clients); }));
            results.push_back(Compare(
                "  its service call alone", repeats,
                [&](int) { return Services("*", false, 0, all_clients); },
                [&](int) { return Direct(raw, "%", false, 0, all_clients); }));
            tree->Unload();
            tree.reset();

            gobjFindComponent.reset();
            gobjSystemManager.reset();
            General::Drop_Connection();
        }
        Drop_Scratch(file);
        std::printf("\nSQLite (file database): %ld clients, %ld projects, %ld phases, %ld tasks; generated in %.1f s\n",
                    search_data::kClients, search_data::kClients * search_data::kProjectsPerClient,
                    search_data::kClients * search_data::kProjectsPerClient * search_data::kPhasesPerProject,
                    search_data::kTasks, generate_ms / 1000.0);
        std::printf("  window: Search click to the counted, painted result; direct: the same rows by the best "
                    "statements\n");
        Print_Results(results, 40);
        std::printf("  the service's \"*\" statements as the file database runs them:\n%s%s", star_plans[0].c_str(),
                    star_plans[1].c_str());
        if (repeats != 101) std::printf("  (medians of %d)\n", repeats);
    } catch (const vb::Error& e) {
        Die_Of(e);
    }
    return 0;
}

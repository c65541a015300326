// The search window on search_bench's generated data (5 000 clients,
// 20 000 projects), on the file database and, when HOURVANE_TEST_PG names
// a server, on PostgreSQL: from the Search click to the counted, painted
// result, for a project search "*" over all clients with the tree hidden
// (the tree is filled all the same, as the window does), a pattern search
// "Audit*", and the tree's client roots with the tree shown; each beside
// the same rows read directly through the engine's own calls (sqlite3's,
// ODBC's) by the best statements for them (rows read into plain strings
// and kept, as the window keeps its rows; beside the service calls, which
// hand their rows on, each row read into one reused row), with the plans of the service's own "*" statements printed after the
// figures.  Each search is also timed as the service calls alone, so the
// window's own share (list, tree, sort, paint) reads as the difference.
// Target: each under 100 ms.
//
// Usage: search_window_bench [repeats]   HV_BENCH_KEEP keeps the file;
// HV_STAR_ONLY measures the "*" window row alone (for a profiler's run).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>

#include "Bench_Common.h"
#include "Client_Globals.h"
#include "Client_Session.h"
#include "Search_Data.h"
#include "ado/Dialect.h"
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
std::string Name_Condition(const ado::Dialect& dialect, const std::string& like) {
    return like == "%" ? "" : " WHERE " + dialect.Upper("p.ProjectName") + " LIKE ? ESCAPE '\\'";
}

// The rows Get_ProjectsFull_By_ProjectName and Get_Clients_By_ProjectName
// read, as a careful engineer would ask for them.
// A server's order is not the list's, which sorts the rows itself: there
// they are asked for in no order.
std::string Projects_Full(const ado::Dialect& dialect, const std::string& like) {
    return "SELECT p.ProjectID, p.ClientID, p.ProjectName, p.Description, p.Active, p.BudgetTime, p.BudgetCost, "
           "p.BudgetCharge, c.ClientName FROM tblProjects p INNER JOIN tblClients c ON c.ClientID = p.ClientID" +
           Name_Condition(dialect, like) + (dialect.Orders_Texts_As_Lists() ? " ORDER BY p.ProjectName" : "");
}
std::string Clients_Of_Projects(const ado::Dialect& dialect, const std::string& like) {
    if (like == "%")
        return "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblProjects p "
               "WHERE p.ClientID = c.ClientID) ORDER BY c.ClientName";
    return "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblProjects p "
           "WHERE p.ClientID = c.ClientID AND " +
           dialect.Upper("p.ProjectName") + " LIKE ? ESCAPE '\\') ORDER BY c.ClientName";
}

// What the service sends for "*".
std::string Service_Star_Projects(const ado::Dialect& dialect) {
    return "SELECT p.ProjectID, p.ClientID, p.ProjectName, p.Description, p.Active, p.BudgetTime, p.BudgetCost, "
           "p.BudgetCharge, c.ClientName FROM tblProjects p INNER JOIN tblClients c ON c.ClientID = p.ClientID WHERE "
           "1 = 1 AND (1 = 1)" +
           std::string(dialect.Orders_Texts_As_Lists() ? " ORDER BY p.ProjectName" : "");
}
const std::string kService_Star_Clients =
    "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblProjects p WHERE "
    "p.ClientID = c.ClientID AND (1 = 1)) ORDER BY c.ClientName";

// How the engine runs a statement, one line a step (`explain` is the
// engine's own prefix for it).
std::string Plan(Raw& raw, const char* explain, const std::string& sql) {
    std::vector<Raw_Row> rows;
    raw.Exec(explain + sql, {}, &rows);
    std::string plan;
    for (const Raw_Row& row : rows) plan += "    " + row[row.Size() - 1] + "\n";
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

// The paints a widget is given while it is watched.
class Paints : public QObject {
public:
    explicit Paints(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~Paints() override { widget_.removeEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    QWidget& widget_;
    int count_ = 0;
};

// The Search click to the window painted on the screen as the user sees
// it: the search, then the event loop's turn that paints what changed
// (a grab would render the whole window once more, which no user waits
// for).  The filled list must have been painted in that time.
double Search(frmSearch& window, const QString& pattern, long expected_rows, long expected_roots) {
    window.txtSearch().Text(pattern);
    const Paints list(*window.lvwResults().viewport());
    const double ms = Timed([&] {
        window.cmdSearch_Click();
        QApplication::processEvents();
    });
    if (list.Count() == 0) Die("the list was not painted");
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
            find.Visit_ProjectsFull(search_data::kResource, 0, pattern, false, false,
                                    [&](const clsFindComponent::Project_Row&) { ++rows; });
        if (rows != expected_rows || clients->Count() != expected_roots) Die("the services read other rows");
    });
}

// The same rows read one at a time and handed on, as the service calls
// hand theirs to the window: nothing is kept.
double Direct_Visited(Raw& raw, const ado::Dialect& dialect, const std::string& like, bool with_projects,
                      long expected_rows, long expected_roots) {
    return Timed([&] {
        long clients = 0, projects = 0;
        size_t bytes = 0;
        const std::vector<Raw_Value> values = like == "%" ? std::vector<Raw_Value>{} : std::vector<Raw_Value>{T(like)};
        raw.Each(Clients_Of_Projects(dialect, like), values, [&](const Raw_Row& row) {
            ++clients;
            bytes += row.View(1).size();
        });
        if (with_projects)
            raw.Each(Projects_Full(dialect, like), values, [&](const Raw_Row& row) {
                ++projects;
                bytes += row.View(2).size();
            });
        if (projects != expected_rows || clients != expected_roots || bytes == 0)
            Die("the direct run read other rows");
    });
}

double Direct(Raw& raw, const ado::Dialect& dialect, const std::string& like, bool with_projects,
              long expected_rows, long expected_roots) {
    return Timed([&] {
        std::vector<Raw_Row> clients, projects;
        const std::vector<Raw_Value> values = like == "%" ? std::vector<Raw_Value>{} : std::vector<Raw_Value>{T(like)};
        raw.Exec(Clients_Of_Projects(dialect, like), values, &clients);
        if (with_projects) raw.Exec(Projects_Full(dialect, like), values, &projects);
        if (static_cast<long>(projects.size()) != expected_rows || static_cast<long>(clients.size()) != expected_roots)
            Die("the direct run read other rows");
    });
}

// One engine's figures: the generated data on `cn` (of that kind), the
// windows and services against the direct runs on `raw`, and the plans of
// the service's own "*" statements.
struct Engine_Run {
    std::vector<Result> results;
    std::string star_plans;
};

Engine_Run Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, const char* explain, int repeats) {
    General::Use_Connection(cn, kind);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    gobjFindComponent = std::make_shared<clsFindComponent>();
    Engine_Run run;
    {
        Client_Session session;
        session.User(1, "bench");
        session.Resource(search_data::kResource, nullptr);
        const ado::Dialect dialect(kind);

        const long all_projects = search_data::kClients * search_data::kProjectsPerClient;
        const long all_clients = search_data::kClients;
        // "Audit" names one project in 25, each of another client.
        const long audit_projects = all_projects / search_data::kWordCount;
        const long audit_clients = audit_projects;

        run.star_plans = Plan(raw, explain, Service_Star_Projects(dialect)) + Plan(raw, explain, kService_Star_Clients) +
                         "  and the direct \"*\" statements:\n" + Plan(raw, explain, Projects_Full(dialect, "%")) +
                         Plan(raw, explain, Clients_Of_Projects(dialect, "%"));

        // Window and direct read take turns, so both meet the same moment
        // of a shared machine.
        // The windows keep what they read, as the direct reads beside them
        // do; the service calls hand their rows on, as theirs do.
        auto direct = [&](const char* like, bool with_projects, long rows, long roots) {
            return [&raw, &dialect, like, with_projects, rows, roots](int) {
                return Direct(raw, dialect, like, with_projects, rows, roots);
            };
        };
        auto visited = [&](const char* like, bool with_projects, long rows, long roots) {
            return [&raw, &dialect, like, with_projects, rows, roots](int) {
                return Direct_Visited(raw, dialect, like, with_projects, rows, roots);
            };
        };
        const bool star_only = std::getenv("HV_STAR_ONLY") != nullptr;
        auto listed = Project_Search(session, /*tree=*/false);
        run.results.push_back(Compare(
            "window: projects \"*\", tree hidden", repeats,
            [&](int) { return Search(*listed, "*", all_projects, all_clients); },
            direct("%", true, all_projects, all_clients)));
        if (!star_only) {
            run.results.push_back(Compare(
                "  its service calls alone", repeats,
                [&](int) { return Services("*", true, all_projects, all_clients); },
                visited("%", true, all_projects, all_clients)));
            run.results.push_back(Compare(
                "window: projects \"Audit*\", tree hidden", repeats,
                [&](int) { return Search(*listed, "Audit*", audit_projects, audit_clients); },
                direct("AUDIT%", true, audit_projects, audit_clients)));
            run.results.push_back(Compare(
                "  its service calls alone", repeats,
                [&](int) { return Services("Audit*", true, audit_projects, audit_clients); },
                visited("AUDIT%", true, audit_projects, audit_clients)));
        }
        listed->Unload();
        listed.reset();

        if (!star_only) {
            auto tree = Project_Search(session, /*tree=*/true);
            run.results.push_back(Compare(
                "window: the tree's client roots, \"*\"", repeats,
                [&](int) { return Search(*tree, "*", 0, all_clients); }, direct("%", false, 0, all_clients)));
            run.results.push_back(Compare(
                "  its service call alone", repeats, [&](int) { return Services("*", false, 0, all_clients); },
                visited("%", false, 0, all_clients)));
            tree->Unload();
            tree.reset();
        }
    }
    gobjFindComponent.reset();
    gobjSystemManager.reset();
    General::Drop_Connection();
    return run;
}

void Report(const char* engine, double generate_ms, const Engine_Run& run) {
    std::printf("\n%s: %ld clients, %ld projects, %ld phases, %ld tasks; generated in %.1f s\n", engine,
                search_data::kClients, search_data::kClients * search_data::kProjectsPerClient,
                search_data::kClients * search_data::kProjectsPerClient * search_data::kPhasesPerProject,
                search_data::kTasks, generate_ms / 1000.0);
    std::printf("  window: Search click to the counted, painted result; direct: the same rows by the best "
                "statements\n");
    Print_Results(run.results, 40);
    std::printf("  the service's \"*\" statements as %s runs them:\n%s", engine, run.star_plans.c_str());
}

void Run_File(int repeats) {
    const std::filesystem::path file = Scratch_Database("hv-search-window-bench-");
    double generate_ms = 0;
    Engine_Run run;
    {
        auto cn = search_data::Open_Filled_File(file, generate_ms, [](ado::Connection&) {});
        Raw_Sqlite raw(file.string(), /*wal=*/true);
        run = Measure(cn, ado::dbAccess, raw, "EXPLAIN QUERY PLAN ", repeats);
    }
    Drop_Scratch(file);
    Report("SQLite (file database)", generate_ms, run);
}

void Run_Pg(const std::string& server, int repeats) {
    double generate_ms = 0;
    Engine_Run run;
    {
        const Pg_Schema schema(server, "hv_search_window_bench_");
        auto cn = std::make_shared<ado::Connection>();
        cn->Open(schema.Connection_String());
        generate_ms = Timed([&] {
            hvdb::Create_Database(*cn, ado::dbOracle, QX_Schema());
            search_data::Populate(*cn);
            cn->Execute("ANALYZE");
        });
        Raw_Odbc raw(schema.Connection_String());
        run = Measure(cn, ado::dbOracle, raw, "EXPLAIN ", repeats);
    }
    Report("PostgreSQL", generate_ms, run);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 101, "search_window_bench");
    Run_Engines([&] { Run_File(repeats); }, [&](const std::string& server) { Run_Pg(server, repeats); });
    return 0;
}

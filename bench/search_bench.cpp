// What the search service costs over the SQL it runs: 5 000 clients,
// 20 000 projects, 60 000 phases, 100 000 tasks and the data permissions of
// 200 resources in 20 groups.  Each search is timed through clsFindComponent
// and as the same statements run with the engine's own calls (sqlite3's,
// ODBC's), every column of every row read into plain structs and the
// permission filter in the same statement; the file database and, when
// HOURVANE_TEST_PG names a server, PostgreSQL in the same run.
// Usage: search_bench [repeats]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Bench_Common.h"
#include "Search_Data.h"
#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "ado/JetFunctions.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/search/clsFindComponent.h"
#include "vb/Convert.h"

namespace {

using namespace bench;

// The generated data, shared with the search window's benchmark.
using namespace bench::search_data;

// ---- the same statements through the engine's own calls ---------------------

// The statements a careful engineer would write for the same rows: a
// pattern's case-blind LIKE with the engine's upper-casing function, and
// for "*" (every name; the names are never Null) no name condition at all.
class Statements {
public:
    explicit Statements(int kind) : dialect_(kind) {}
    std::string Upper(const char* column) const { return dialect_.Upper(column); }
    // The name condition for a LIKE pattern, and the values it binds.
    std::string Name_Match(const char* column, const std::string& like_pattern) const {
        return like_pattern == "%" ? "1 = 1" : Upper(column) + " LIKE ? ESCAPE '\\'";
    }
    static std::vector<Raw_Value> Name_Values(const std::string& like_pattern) {
        return like_pattern == "%" ? std::vector<Raw_Value>{} : std::vector<Raw_Value>{T(like_pattern)};
    }

private:
    ado::Dialect dialect_;
};

// The resource's permitted clients and projects, its own grants and its
// group's, as conditions on an id: the filter done by the engine, in the
// same statement as the rows.
const char* const kPermitted_Clients =
    " IN (SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceId = ? UNION SELECT ClientID FROM "
    "tblResourceGrpClientPermissions WHERE ResourceGroupId = (SELECT ResourceGroupId FROM tblResources WHERE "
    "ResourceId = ?))";
const char* const kPermitted_Projects =
    " IN (SELECT ProjectId FROM tblResourceProjectPermissions WHERE ResourceId = ? UNION SELECT ProjectId FROM "
    "tblResourceGrpProjPermissions WHERE ResourceGroupId = (SELECT ResourceGroupId FROM tblResources WHERE "
    "ResourceId = ?))";

// Get_Clients_By_TaskName with the resource's filter: each client in name
// order, left at its first matching task.
size_t Raw_Clients_By_Task(Raw& raw, const Statements& s, long resource, const std::string& like_pattern) {
    std::vector<Raw_Row> rows;
    std::vector<Raw_Value> values = Statements::Name_Values(like_pattern);
    values.insert(values.end(), {I(resource), I(resource)});
    raw.Exec("SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblTasks t "
             "INNER JOIN tblPhases ph ON ph.PhaseID = t.PhaseId INNER JOIN tblProjects p ON p.ProjectID = "
             "ph.ProjectID WHERE p.ClientID = c.ClientID AND " + s.Name_Match("t.TaskName", like_pattern) +
                 ") AND c.ClientID" + kPermitted_Clients + " ORDER BY c.ClientName",
             values, &rows);
    return rows.size();
}

// Get_Projects_By_ClientID_TaskName with the resource's filter, in the
// order of the permitted ids: the client's permitted projects holding a
// matching task, a phase without tasks, or no phase, each project tested
// by its own phases' index instead of joining every task.
size_t Raw_Projects_By_Task(Raw& raw, const Statements& s, long resource, long client) {
    std::vector<Raw_Row> rows;
    raw.Exec("SELECT p.ProjectID, p.ProjectName, p.Active, p.QXNote FROM tblProjects p WHERE p.ClientID = ? AND "
             "p.ProjectID" + std::string(kPermitted_Projects) + " AND (EXISTS (SELECT 1 FROM tblPhases ph INNER JOIN "
             "tblTasks t ON t.PhaseId = ph.PhaseID WHERE ph.ProjectID = p.ProjectID AND (" + s.Upper("t.TaskName") +
                 " LIKE ? ESCAPE '\\' OR t.TaskName IS NULL)) OR NOT EXISTS (SELECT 1 FROM tblPhases ph WHERE "
                 "ph.ProjectID = p.ProjectID) OR EXISTS (SELECT 1 FROM tblPhases ph WHERE ph.ProjectID = p.ProjectID "
                 "AND NOT EXISTS (SELECT 1 FROM tblTasks t WHERE t.PhaseId = ph.PhaseID))) ORDER BY p.ProjectID",
             {I(client), I(resource), I(resource), T(kLikeTaskPattern)}, &rows);
    return rows.size();
}

const char* const kTaskColumns =
    "SELECT t.TaskID, t.PhaseId, t.TaskName, t.StopIndicator, t.Description, t.QXNote, t.OvertimeCostCode, "
    "t.OvertimeChargeCode, t.StandardCostCode, t.StandardChargeCode, t.BudgetTime, t.BudgetCost, "
    "t.BudgetCharge, t.BudgetStopIndicator, t.BudgetStopDate, t.Active, t.Global, t.TaskComplete, "
    "t.TaskCompleteDate, ph.PhaseID, ph.PhaseName, ph.ProjectID, p.ProjectID, p.ProjectName, p.ClientID, "
    "c.ClientName FROM tblTasks t LEFT JOIN tblPhases ph ON ph.PhaseID = t.PhaseId LEFT JOIN tblProjects p "
    "ON p.ProjectID = ph.ProjectID LEFT JOIN tblClients c ON c.ClientID = p.ClientID WHERE ";

// Get_TasksFull_By_TaskName: each task with its phase, project and client
// as far as their rows exist.
size_t Raw_Tasks_Full(Raw& raw, const Statements& s, bool global_active) {
    std::vector<Raw_Row> rows;
    const std::string like = global_active ? "%" : kLikeTaskPattern;
    raw.Exec(kTaskColumns + s.Name_Match("t.TaskName", like) +
                 (global_active ? " AND t.Active = '1' AND t.Global = '1'" : "") + " ORDER BY t.TaskName",
             Statements::Name_Values(like), &rows);
    return rows.size();
}

const char* const kClientColumns =
    "SELECT ClientID, ClientName, ClientAddress, PostCode, TelNo, FaxNo, Email, ContactName, ContactTelNo, "
    "ContactEmail, Active, StandardCostCode, StandardChargeCode, OvertimeCostCode, OvertimeChargeCode, "
    "BudgetTime, BudgetCost, BudgetCharge, BudgetStopIndicator, BudgetStopDate";

// Get_ClientsFull_By_Name and Get_Clients_By_Name ("*", the name as
// stored) with the resource's filter.
size_t Raw_Clients(Raw& raw, long resource, bool full) {
    std::vector<Raw_Row> rows;
    raw.Exec(std::string(full ? kClientColumns : "SELECT ClientID, ClientName, Active") +
                 " FROM tblClients WHERE ClientID" + kPermitted_Clients + " ORDER BY ClientName",
             {I(resource), I(resource)}, &rows);
    return rows.size();
}

size_t Raw_Global_Phases(Raw& raw) {
    std::vector<Raw_Row> rows;
    raw.Exec("SELECT PhaseID, PhaseName, Active FROM tblPhases WHERE Global = '1' AND Active = '1' ORDER BY PhaseName",
             {}, &rows);
    return rows.size();
}

std::vector<Result> Measure(ado::Connection& cn, int kind, Raw& raw, int repeats) {
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), kind);
    const Statements s(kind);
    clsFindComponent find;
    // A client the resource may see with a permitted project holding a
    // matching task, for the tree's second level.
    long client = 0;
    const auto clients = find.Get_Clients_By_TaskName(0, kResource, kTaskPattern, true, false, ptResource);
    for (const auto& item : *clients) {
        const long id = vb::CLng(item->Key);
        if (find.Get_Projects_By_ClientID_TaskName(kResource, id, 0, kTaskPattern, false, true, ptResource)->Count() > 0) {
            client = id;
            break;
        }
    }

    std::vector<Result> results;
    // Both ways give the same number of rows, or the figures mean nothing.
    auto measure = [&](const char* what, const std::function<size_t()>& service, const std::function<size_t()>& direct) {
        const size_t expected = service();
        if (direct() != expected) Die(std::string(what) + ": the direct statements find another number of rows");
        results.push_back(Compare(
            what, repeats, [&](int) { return Timed([&] { service(); }); }, [&](int) { return Timed([&] { direct(); }); }));
        std::printf("  %-46s %6zu rows\n", what, expected);
    };

    measure("tasks *audit*: clients, filtered", [&] {
        return static_cast<size_t>(find.Get_Clients_By_TaskName(0, kResource, kTaskPattern, true, false, ptResource)->Count());
    }, [&] { return Raw_Clients_By_Task(raw, s, kResource, kLikeTaskPattern); });
    measure("tasks *: clients, filtered", [&] {
        return static_cast<size_t>(find.Get_Clients_By_TaskName(0, kResource, "*", true, false, ptResource)->Count());
    }, [&] { return Raw_Clients_By_Task(raw, s, kResource, "%"); });
    measure("tasks *audit*: a client's projects, filtered", [&] {
        return static_cast<size_t>(
            find.Get_Projects_By_ClientID_TaskName(kResource, client, 0, kTaskPattern, false, true, ptResource)->Count());
    }, [&] { return Raw_Projects_By_Task(raw, s, kResource, client); });
    measure("tasks *audit*: full task records", [&] {
        return static_cast<size_t>(find.Get_TasksFull_By_TaskName(kTaskPattern, false)->Count());
    }, [&] { return Raw_Tasks_Full(raw, s, false); });
    measure("global tasks *: full records (task list)", [&] {
        return static_cast<size_t>(find.Get_TasksFull_By_TaskName("*", true, true)->Count());
    }, [&] { return Raw_Tasks_Full(raw, s, true); });
    measure("global phases *: light items (tree)", [&] {
        return static_cast<size_t>(find.Get_Phases_Global("*", true)->Count());
    }, [&] { return Raw_Global_Phases(raw); });
    measure("clients *: full records, filtered", [&] {
        return static_cast<size_t>(find.Get_ClientsFull_By_Name(kResource, false, true, "*", ptResource)->Count());
    }, [&] { return Raw_Clients(raw, kResource, true); });
    measure("clients *: light items, filtered", [&] {
        return static_cast<size_t>(find.Get_Clients_By_Name(kResource, false, true, "*", ptResource)->Count());
    }, [&] { return Raw_Clients(raw, kResource, false); });
    General::Drop_Connection();
    return results;
}

void Report(const char* engine, double fill_ms, const std::vector<Result>& results) {
    std::printf("\n%s: %ld clients, %ld projects, %ld phases, %ld tasks, %ld resources; filled in %.1f s\n", engine,
                kClients, kClients * kProjectsPerClient, kClients * kProjectsPerClient * kPhasesPerProject, kTasks,
                kResources, fill_ms / 1000.0);
    Print_Results(results, 46);
}

void Run_File(int repeats) {
    const std::filesystem::path file = Scratch_Database("hv-search-bench-");
    double fill_ms = 0;
    std::vector<Result> results;
    {
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file.string());
        hvdb::Create_Database(cn, ado::dbAccess, QX_Schema());
        fill_ms = Timed([&] { Populate(cn); });
        Raw_Sqlite raw(file.string(), /*wal=*/true);
        std::printf("SQLite (file database), resource %ld (own and group grants):\n", kResource);
        results = Measure(cn, ado::dbAccess, raw, repeats);
    }
    std::filesystem::remove_all(file.parent_path());
    Report("SQLite (file database)", fill_ms, results);
}

void Run_Pg(const std::string& server, int repeats) {
    double fill_ms = 0;
    std::vector<Result> results;
    {
        const Pg_Schema schema(server, "hv_search_bench_");
        ado::Connection cn;
        cn.Open(schema.Connection_String());
        hvdb::Create_Database(cn, ado::dbOracle, QX_Schema());
        fill_ms = Timed([&] { Populate(cn); });
        cn.Execute("ANALYZE");
        Raw_Odbc raw(schema.Connection_String());
        std::printf("\nPostgreSQL, resource %ld (own and group grants):\n", kResource);
        results = Measure(cn, ado::dbOracle, raw, repeats);
    }
    Report("PostgreSQL", fill_ms, results);
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 101;
    if (repeats < 1) {
        std::fprintf(stderr, "usage: search_bench [repeats]\n");
        return 2;
    }
    Run_Engines([&] { Run_File(repeats); }, [&](const std::string& server) { Run_Pg(server, repeats); });
    return 0;
}

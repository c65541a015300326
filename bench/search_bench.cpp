// What the search service costs over the SQL it runs, on the file database:
// 5 000 clients, 20 000 projects, 60 000 phases, 100 000 tasks and the data
// permissions of 200 resources in 20 groups.  Each search is timed through
// clsFindComponent and as the same statements run with SQLite's C calls
// (rows read into plain structs, the permission filter done by hand).
// Usage: search_bench [runs]   (SEARCH_BENCH_KEEP=1 keeps the database file)
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "ado/Connection.h"
#include "ado/JetFunctions.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/search/clsFindComponent.h"
#include "vb/Convert.h"

namespace {

constexpr long kClients = 5000;
constexpr long kProjectsPerClient = 4;
constexpr long kPhasesPerProject = 3;
constexpr long kTasks = 100000;
constexpr long kResources = 200;
constexpr long kGroups = 20;
// The last phases and tasks are global ones (project 0, phase 0).
constexpr long kGlobalPhases = 10;
constexpr long kGlobalTasks = 30;

// The resource whose permissions filter the searches, and the patterns.
constexpr long kResource = 17;
const char* const kTaskPattern = "*audit*";  // about one task in twelve
const char* const kLikeTaskPattern = "%AUDIT%";

const char* const kWords[] = {"Audit", "Design", "Build",   "Review", "Survey", "Plan",   "Test",  "Deploy", "Support",
                              "Train", "Report", "Draft",   "Meet",   "Travel", "Research", "Model", "Paint", "Wire",
                              "Pour",  "Frame",  "Roof",    "Clean",  "Inspect", "Quote", "Order"};
constexpr long kWordCount = sizeof(kWords) / sizeof(kWords[0]);

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

double Seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ado::Parameter P(long v) { return General::Long_Param(v); }
ado::Parameter P(const std::string& v) { return General::Text_Param(v); }

void Populate(ado::Connection& cn) {
    std::mt19937 random(20240311);
    cn.BeginTrans();
    const long projects = kClients * kProjectsPerClient;
    const long phases = projects * kPhasesPerProject;
    char name[64];
    for (long c = 1; c <= kClients; ++c) {
        std::snprintf(name, sizeof name, "Client %05ld %s", c, kWords[c % kWordCount]);
        cn.Execute("INSERT INTO tblClients (ClientID, ClientName, Active, BudgetTime) VALUES (?, ?, ?, ?)",
                   {P(c), P(std::string(name)), P(std::string(c % 10 ? "1" : "0")), P(c * 15 % 900)});
    }
    for (long p = 1; p <= projects; ++p) {
        std::snprintf(name, sizeof name, "%s project %ld", kWords[p % kWordCount], p);
        cn.Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active, BudgetTime) VALUES (?, ?, ?, '1', ?)",
                   {P(p), P((p - 1) / kProjectsPerClient + 1), P(std::string(name)), P(p % 600)});
    }
    for (long h = 1; h <= phases; ++h) {
        const bool global = h > phases - kGlobalPhases;
        std::snprintf(name, sizeof name, "%s phase %ld", kWords[h % kWordCount], h);
        cn.Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Active, Global) VALUES (?, ?, ?, '1', ?)",
                   {P(h), P(global ? 0 : (h - 1) / kPhasesPerProject + 1), P(std::string(name)),
                    P(std::string(global ? "1" : "0"))});
    }
    for (long t = 1; t <= kTasks; ++t) {
        const long r = static_cast<long>(random() % (kWordCount * kWordCount));
        const std::string task =
            std::string(kWords[r % kWordCount]) + " " + Lower(kWords[r / kWordCount]) + " " + std::to_string(t);
        const bool global = t > kTasks - kGlobalTasks;
        cn.Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName, Active, Global, BudgetTime) "
                   "VALUES (?, ?, ?, '1', ?, ?)",
                   {P(t), P(global ? 0 : (t - 1) % (phases - kGlobalPhases) + 1), P(task),
                    P(std::string(global ? "1" : "0")), P(t % 480)});
    }
    auto grant = [&](const char* table, const char* owner_column, const char* id_column, long owner, long count,
                     long range) {
        std::set<long> ids;
        while (static_cast<long>(ids.size()) < count) ids.insert(static_cast<long>(random() % range) + 1);
        const std::string sql = std::string("INSERT INTO ") + table + " (" + owner_column + ", " + id_column +
                                ") VALUES (?, ?)";
        for (long id : ids) cn.Execute(sql, {P(owner), P(id)});
    };
    for (long g = 1; g <= kGroups; ++g) {
        cn.Execute("INSERT INTO tblResourceGroups (GroupId, Name, Active) VALUES (?, ?, '1')",
                   {P(g), P("Group " + std::to_string(g))});
        grant("tblResourceGrpClientPermissions", "ResourceGroupId", "ClientID", g, 100, kClients);
        grant("tblResourceGrpProjPermissions", "ResourceGroupId", "ProjectID", g, 200, projects);
    }
    for (long r = 1; r <= kResources; ++r) {
        cn.Execute("INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId, Active) VALUES (?, ?, ?, '1')",
                   {P(r), P("Resource " + std::to_string(r)), P((r - 1) / (kResources / kGroups) + 1)});
        grant("tblResourceClientPermissions", "ResourceId", "ClientID", r, 50, kClients);
        grant("tblResourceProjectPermissions", "ResourceId", "ProjectID", r, 100, projects);
    }
    cn.CommitTrans();
}

// ---- the same statements through SQLite's C calls ----------------------------

class Raw {
public:
    explicit Raw(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail();
        // The file's case-blind collation, UCASE and LIKE, as the provider has them.
        ado::jet::Register_Functions(db_);
    }
    ~Raw() { sqlite3_close(db_); }

    // Runs `sql` with its text and integer parameters; calls `row` per row.
    void Run(const char* sql, const std::vector<std::string>& texts, const std::vector<long>& longs,
             const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) Fail();
        int n = 1;
        for (const std::string& t : texts) sqlite3_bind_text(st, n++, t.c_str(), static_cast<int>(t.size()), SQLITE_STATIC);
        for (long l : longs) sqlite3_bind_int(st, n++, static_cast<int>(l));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
        if (rc != SQLITE_DONE) Fail();
        sqlite3_finalize(st);
    }

    long Group_Of(long resource) {
        long group = 0;
        Run("SELECT ResourceGroupId FROM tblResources WHERE ResourceId = ?", {}, {resource},
            [&](sqlite3_stmt* st) { group = sqlite3_column_int(st, 0); });
        return group;
    }

    std::unordered_set<long> Permitted_Clients(long resource) {
        std::unordered_set<long> ids;
        Run("SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceId = ? "
            "UNION SELECT ClientID FROM tblResourceGrpClientPermissions WHERE ResourceGroupId = ?",
            {}, {resource, Group_Of(resource)}, [&](sqlite3_stmt* st) { ids.insert(sqlite3_column_int(st, 0)); });
        return ids;
    }

    std::vector<long> Permitted_Projects(long resource) {
        std::vector<long> ids;
        Run("SELECT ProjectId FROM tblResourceProjectPermissions WHERE ResourceId = ? "
            "UNION SELECT ProjectId FROM tblResourceGrpProjPermissions WHERE ResourceGroupId = ? ORDER BY 1",
            {}, {resource, Group_Of(resource)}, [&](sqlite3_stmt* st) { ids.push_back(sqlite3_column_int(st, 0)); });
        return ids;
    }

private:
    [[noreturn]] void Fail() {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db_));
        std::exit(1);
    }
    sqlite3* db_ = nullptr;
};

std::string Column_Text(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

struct Light {
    long id;
    std::string name, active;
};

struct Client_Row {
    long id;
    std::vector<std::string> texts;
    long budget_time;
    double cost, charge;
};

// Get_Clients_By_TaskName with the resource's filter, by hand.
size_t Raw_Clients_By_Task(Raw& raw, long resource, const std::string& like_pattern) {
    std::vector<Light> rows;
    raw.Run("SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE c.ClientID IN (SELECT p.ClientID "
            "FROM tblTasks t INNER JOIN tblPhases ph ON ph.PhaseID = t.PhaseId INNER JOIN tblProjects p ON "
            "p.ProjectID = ph.ProjectID WHERE UCASE(t.TaskName) LIKE ? ESCAPE '\\') ORDER BY c.ClientName",
            {like_pattern}, {},
            [&](sqlite3_stmt* st) { rows.push_back({sqlite3_column_int(st, 0), Column_Text(st, 1), Column_Text(st, 2)}); });
    const auto permitted = raw.Permitted_Clients(resource);
    std::erase_if(rows, [&](const Light& l) { return !permitted.count(l.id); });
    return rows.size();
}

// Get_Projects_By_ClientID_TaskName with the resource's filter, by hand:
// the projects rebuilt in the order of the permitted ids.
size_t Raw_Projects_By_Task(Raw& raw, long resource, long client) {
    std::vector<Light> rows;
    // Texts bind first (?1), then whole numbers (?2).
    raw.Run("SELECT DISTINCT p.ProjectID, p.ProjectName, p.Active, p.QXNote FROM tblProjects p "
            "LEFT JOIN tblPhases ph ON ph.ProjectID = p.ProjectID LEFT JOIN tblTasks t ON t.PhaseId = ph.PhaseID "
            "WHERE p.ClientID = ?2 AND (UCASE(t.TaskName) LIKE ?1 ESCAPE '\\' OR t.TaskName IS NULL) "
            "ORDER BY p.ProjectName",
            {kLikeTaskPattern}, {client},
            [&](sqlite3_stmt* st) { rows.push_back({sqlite3_column_int(st, 0), Column_Text(st, 1), Column_Text(st, 2)}); });
    std::vector<Light> permitted;
    for (long id : raw.Permitted_Projects(resource))
        for (const Light& l : rows)
            if (l.id == id) permitted.push_back(l);
    return permitted.size();
}

// Get_TasksFull_By_TaskName, by hand: each task with its phase, project
// and client as far as their rows exist.
size_t Raw_Tasks_Full(Raw& raw) {
    struct Task_Row {
        long id, phase, project, client;
        std::vector<std::string> texts;
        double cost, charge;
    };
    std::vector<Task_Row> rows;
    raw.Run("SELECT t.TaskID, t.PhaseId, t.TaskName, t.StopIndicator, t.Description, t.QXNote, t.OvertimeCostCode, "
            "t.OvertimeChargeCode, t.StandardCostCode, t.StandardChargeCode, t.BudgetTime, t.BudgetCost, "
            "t.BudgetCharge, t.BudgetStopIndicator, t.BudgetStopDate, t.Active, t.Global, t.TaskComplete, "
            "t.TaskCompleteDate, ph.PhaseID, ph.PhaseName, ph.ProjectID, p.ProjectID, p.ProjectName, p.ClientID, "
            "c.ClientName FROM tblTasks t LEFT JOIN tblPhases ph ON ph.PhaseID = t.PhaseId LEFT JOIN tblProjects p "
            "ON p.ProjectID = ph.ProjectID LEFT JOIN tblClients c ON c.ClientID = p.ClientID "
            "WHERE UCASE(t.TaskName) LIKE ? ESCAPE '\\' ORDER BY t.TaskName",
            {kLikeTaskPattern}, {}, [&](sqlite3_stmt* st) {
                Task_Row r{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 21),
                           sqlite3_column_int(st, 24), {}, sqlite3_column_double(st, 11), sqlite3_column_double(st, 12)};
                for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 20, 23, 25})
                    r.texts.push_back(Column_Text(st, i));
                rows.push_back(std::move(r));
            });
    return rows.size();
}

// Get_ClientsFull_By_Name with the resource's filter, by hand: every
// client's columns read, then the ones not permitted dropped.
size_t Raw_Clients_Full(Raw& raw, long resource) {
    std::vector<Client_Row> rows;
    raw.Run("SELECT ClientID, ClientName, ClientAddress, PostCode, TelNo, FaxNo, Email, ContactName, ContactTelNo, "
            "ContactEmail, Active, StandardCostCode, StandardChargeCode, OvertimeCostCode, OvertimeChargeCode, "
            "BudgetTime, BudgetCost, BudgetCharge, BudgetStopIndicator, BudgetStopDate FROM tblClients WHERE 1 = 1 "
            "AND UCASE(ClientName) LIKE '%' ESCAPE '\\' ORDER BY ClientName",
            {}, {}, [&](sqlite3_stmt* st) {
                Client_Row r{sqlite3_column_int(st, 0), {}, sqlite3_column_int(st, 15), sqlite3_column_double(st, 16),
                             sqlite3_column_double(st, 17)};
                for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19}) r.texts.push_back(Column_Text(st, i));
                rows.push_back(std::move(r));
            });
    const auto permitted = raw.Permitted_Clients(resource);
    std::erase_if(rows, [&](const Client_Row& r) { return !permitted.count(r.id); });
    return rows.size();
}

size_t Raw_Clients_Light(Raw& raw, long resource) {
    std::vector<Light> rows;
    raw.Run("SELECT ClientID, ClientName, Active FROM tblClients WHERE 1 = 1 AND UCASE(ClientName) LIKE '%' "
            "ESCAPE '\\' ORDER BY ClientName", {}, {},
            [&](sqlite3_stmt* st) { rows.push_back({sqlite3_column_int(st, 0), Column_Text(st, 1), Column_Text(st, 2)}); });
    const auto permitted = raw.Permitted_Clients(resource);
    std::erase_if(rows, [&](const Light& l) { return !permitted.count(l.id); });
    return rows.size();
}

struct Result {
    const char* what;
    double service = 1e9, raw = 1e9;
    size_t rows = 0, raw_rows = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    char pattern[] = "/tmp/search-bench.XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) return 1;
    const std::filesystem::path dir(folder);
    const std::string path = (dir / "hourvane.db").string();

    auto cn = std::make_shared<ado::Connection>();
    cn->Open("Provider=HVFile;Data Source=" + path + ";Create=1");
    hvdb::Create_Database(*cn, ado::dbAccess, QX_Schema());
    const double fill = Seconds([&] { Populate(*cn); });
    General::Use_Connection(cn, ado::dbAccess);
    std::printf("filled %ld clients, %ld projects, %ld phases, %ld tasks, %ld resources in %.1f s\n", kClients,
                kClients * kProjectsPerClient, kClients * kProjectsPerClient * kPhasesPerProject, kTasks, kResources,
                fill);

    clsFindComponent find;
    Raw raw(path);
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
    auto measure = [&](const char* what, const std::function<size_t()>& service, const std::function<size_t()>& by_hand) {
        Result r{what};
        for (int i = 0; i < runs; ++i) {
            r.service = std::min(r.service, Seconds([&] { r.rows = service(); }));
            r.raw = std::min(r.raw, Seconds([&] { r.raw_rows = by_hand(); }));
        }
        results.push_back(r);
    };

    measure("tasks *audit*: clients, filtered", [&] {
        return static_cast<size_t>(find.Get_Clients_By_TaskName(0, kResource, kTaskPattern, true, false, ptResource)->Count());
    }, [&] { return Raw_Clients_By_Task(raw, kResource, kLikeTaskPattern); });
    measure("tasks *: clients, filtered", [&] {
        return static_cast<size_t>(find.Get_Clients_By_TaskName(0, kResource, "*", true, false, ptResource)->Count());
    }, [&] { return Raw_Clients_By_Task(raw, kResource, "%"); });
    measure("tasks *audit*: a client's projects, filtered", [&] {
        return static_cast<size_t>(
            find.Get_Projects_By_ClientID_TaskName(kResource, client, 0, kTaskPattern, false, true, ptResource)->Count());
    }, [&] { return Raw_Projects_By_Task(raw, kResource, client); });
    measure("tasks *audit*: full task records", [&] {
        return static_cast<size_t>(find.Get_TasksFull_By_TaskName(kTaskPattern, false)->Count());
    }, [&] { return Raw_Tasks_Full(raw); });
    measure("global tasks *: full records (task list)", [&] {
        return static_cast<size_t>(find.Get_TasksFull_By_TaskName("*", true, true)->Count());
    }, [&] {
        size_t n = 0;
        raw.Run("SELECT t.TaskID, t.TaskName, t.Description, t.BudgetTime, t.BudgetCost, t.BudgetCharge, "
                "ph.PhaseName, p.ProjectName, c.ClientName FROM tblTasks t LEFT JOIN tblPhases ph ON "
                "ph.PhaseID = t.PhaseId LEFT JOIN tblProjects p ON p.ProjectID = ph.ProjectID LEFT JOIN tblClients c "
                "ON c.ClientID = p.ClientID WHERE UCASE(t.TaskName) LIKE '%' ESCAPE '\\' AND t.Active = '1' "
                "AND t.Global = '1' ORDER BY t.TaskName",
                {}, {}, [&](sqlite3_stmt*) { ++n; });
        return n;
    });
    measure("global phases *: light items (tree)", [&] {
        return static_cast<size_t>(find.Get_Phases_Global("*", true)->Count());
    }, [&] {
        size_t n = 0;
        raw.Run("SELECT PhaseID, PhaseName, Active FROM tblPhases WHERE Global = '1' AND UCASE(PhaseName) LIKE '%' "
                "ESCAPE '\\' AND Active = '1' ORDER BY PhaseName",
                {}, {}, [&](sqlite3_stmt*) { ++n; });
        return n;
    });
    measure("clients *: full records, filtered", [&] {
        return static_cast<size_t>(find.Get_ClientsFull_By_Name(kResource, false, true, "*", ptResource)->Count());
    }, [&] { return Raw_Clients_Full(raw, kResource); });
    measure("clients *: light items, filtered", [&] {
        return static_cast<size_t>(find.Get_Clients_By_Name(kResource, false, true, "*", ptResource)->Count());
    }, [&] { return Raw_Clients_Light(raw, kResource); });

    std::printf("best of %d runs, resource %ld (own and group grants)\n", runs, kResource);
    std::printf("%-46s %8s %10s %10s %7s\n", "", "rows", "raw (ms)", "service", "ratio");
    for (const Result& r : results)
        std::printf("%-46s %8zu %10.2f %10.2f %7.2f%s\n", r.what, r.rows, r.raw * 1e3, r.service * 1e3,
                    r.service / r.raw, r.rows == r.raw_rows ? "" : "  (row counts differ!)");

    General::Drop_Connection();
    cn->Close();
    // SEARCH_BENCH_KEEP=1 leaves the database behind, to look at its plans.
    if (std::getenv("SEARCH_BENCH_KEEP"))
        std::printf("database kept: %s\n", path.c_str());
    else
        std::filesystem::remove_all(dir);
    return 0;
}

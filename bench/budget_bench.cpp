// What the budget manager costs over the SQL it runs: on a generated
// database of 100,000 tasks (10,000 phases, 1,000 projects, 100 clients)
// and resources x weeks x 12 lines x 5 days of tblTimesheetData (500 x 100,
// three million rows, on the file database by default), the time of one
// save's budget check of a 12-line week and of the apply inside the save,
// through the manager and as the same statements run directly on the
// engine (sqlite3's C calls; ODBC calls for PostgreSQL), each statement
// prepared once and its rows read as text.
//
// Usage: budget_bench [resources weeks]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server, at the size in
// HV_BENCH_PG_SIZE ("resources,weeks", default "200,50"); HV_BENCH_ENGINE
// runs one engine, HV_BENCH_KEEP keeps the file or the schema.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Bench_Common.h"
#include "ado/Connection.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/Format.h"

namespace {

using namespace bench;

constexpr long kClients = 100, kProjects = 1000, kPhases = 10000, kTasks = 100000;
constexpr long kLines = 12, kDays = 5;
constexpr int kRepeats = 101;

struct Sizes {
    long resources = 500, weeks = 100;
    long Rows() const { return resources * weeks * kLines * kDays; }
};

long Phase_Of(long task) { return (task - 1) / 10 + 1; }
long Project_Of(long phase) { return (phase - 1) / 10 + 1; }
long Client_Of(long project) { return (project - 1) / 10 + 1; }
// The task of line l of a resource's weeks: spread over all tasks.
long Task_Of(long resource, long line) { return (resource * 7919 + line * 104729) % kTasks + 1; }
vb::Date Week_Date(long w) { return vb::DateAdd("d", 7.0 * static_cast<double>(w), vb::DateSerial(2001, 1, 1)); }
long Week_Id(const Sizes& s, long resource, long w) { return (resource - 1) * s.weeks + w + 1; }
long Minutes_Of(long line, long day) { return 30 + (line * 7 + day * 11) % 90; }

// ---- the database ----------------------------------------------------------------

// Rows `first` to `last` of a table through multi-row inserts of at most
// `batch` rows, each statement text prepared once: on the server one round
// trip carries a batch.  `values(n, params)` adds row n's values.
template <class Row_Values>
void Insert_Batches(Raw& raw, const std::string& head, int columns, long first, long last, Row_Values&& values,
                    long batch = 250) {
    std::vector<Raw_Value> params;
    for (long from = first; from <= last; from += batch) {
        const long n = std::min(batch, last - from + 1);
        params.clear();
        for (long r = from; r < from + n; ++r) values(r, params);
        raw.Exec(Multi_Insert(head, columns, n), params);
    }
}

// Everything in one transaction, the same rows on both engines.
double Generate(Raw& raw, const Sizes& s) {
    const double start = Now_Ms();
    raw.Begin();
    // Budgets large enough that every check compares and none answers.
    Insert_Batches(raw, "INSERT INTO tblClients (ClientID, ClientName, BudgetCharge, BudgetCost, BudgetTime, "
                        "BudgetStopIndicator)", 6, 1, kClients, [](long c, std::vector<Raw_Value>& p) {
        p.insert(p.end(), {I(c), T("Client " + std::to_string(c)), Real(1e12), Real(1e12), I(2000000000), T("Warn")});
    });
    Insert_Batches(raw, "INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, BudgetCharge, BudgetCost, "
                        "BudgetTime, BudgetStopIndicator)", 7, 1, kProjects, [](long j, std::vector<Raw_Value>& p) {
        p.insert(p.end(), {I(j), I(Client_Of(j)), T("Project " + std::to_string(j)), Real(1e12), Real(1e12),
                           I(2000000000), T("Stop")});
    });
    Insert_Batches(raw, "INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, BudgetCharge, BudgetStopIndicator, "
                        "BudgetStopDate)", 6, 1, kPhases, [](long h, std::vector<Raw_Value>& p) {
        p.insert(p.end(), {I(h), I(Project_Of(h)), T("Phase " + std::to_string(h)), Real(1e12), T("Future"),
                           T("2030 01 01 00:00:00")});
    });
    Insert_Batches(raw, "INSERT INTO tblTasks (TaskID, PhaseId, TaskName, BudgetTime, BudgetStopIndicator)", 5, 1,
                   kTasks, [](long t, std::vector<Raw_Value>& p) {
        p.insert(p.end(), {I(t), I(Phase_Of(t)), T("Task " + std::to_string(t)), I(2000000000), T("Stop")});
    });
    // Weeks numbered 1 to resources x weeks, a resource's weeks in turn.
    const long all_weeks = s.resources * s.weeks;
    Insert_Batches(raw, "INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked)", 5, 1,
                   all_weeks, [&](long id, std::vector<Raw_Value>& p) {
        p.insert(p.end(), {I(id), I((id - 1) / s.weeks + 1), D(Week_Date((id - 1) % s.weeks)), I(0), T("0")});
    });
    // One week's lines x days rows to a statement.
    Insert_Batches(raw, "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, "
                        "PhaseID, TaskID, OverTime, Description, CurrentCharge, CurrentCost, ChargeRate, CostRate, "
                        "TimeInMins, LineNum)", 15, 0, s.Rows() - 1, [&](long n, std::vector<Raw_Value>& p) {
        const long d = n % kDays, l = n / kDays % kLines, week = n / (kDays * kLines);
        const long r = week / s.weeks + 1, w = week % s.weeks;
        const long task = Task_Of(r, l), phase = Phase_Of(task), project = Project_Of(phase);
        const long minutes = Minutes_Of(l, d);
        p.insert(p.end(), {I(week + 1), D(vb::DateAdd("d", d, Week_Date(w))), I(r), I(Client_Of(project)),
                           I(project), I(phase), I(task), T("N"), T("Work"), Real(minutes * 1.5),
                           Real(minutes * 0.75), Real(90), Real(45), I(minutes), I(l)});
    }, kLines * kDays);
    raw.Commit();
    return Now_Ms() - start;
}

// ---- one save of a week ------------------------------------------------------------

struct Entry {
    std::array<long, 4> ids;  // client, project, phase, task
    long line, day, minutes;
    double charge, cost;
};

// The stored week of a resource with two changes, as the window would save
// it: ten more minutes on the first line's Monday, and the last line moved
// to the next task.
std::vector<Entry> Changed_Week(long resource) {
    std::vector<Entry> entries;
    for (long l = 0; l < kLines; ++l) {
        long task = Task_Of(resource, l);
        if (l == kLines - 1) task = task % kTasks + 1;
        const long phase = Phase_Of(task), project = Project_Of(phase);
        for (long d = 0; d < kDays; ++d) {
            const long minutes = Minutes_Of(l, d) + (l == 0 && d == 0 ? 10 : 0);
            entries.push_back({{Client_Of(project), project, phase, task}, l, d, minutes, minutes * 1.5, minutes * 0.75});
        }
    }
    return entries;
}

const char* const kTables[] = {"tblClients", "tblProjects", "tblPhases", "tblTasks"};
const char* const kIds[] = {"ClientID", "ProjectID", "PhaseID", "TaskID"};

const std::string kDelete = "DELETE FROM tblTimesheetData WHERE ResourceID = ? AND TimesheetId = ?";
const std::string kInsert =
    "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, "
    "OverTime, Description, CurrentCharge, CurrentCost, ChargeRate, CostRate, TimeInMins, LineNum) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, 'N', 'Work', ?, ?, 90, 45, ?, ?)";

// The statements the manager runs, written out for the direct run (the
// file database's DateValue of the bounds is the bound midnight here).
std::string Week_Values_Sql(int l) {
    const std::string id = kIds[l];
    return "SELECT L." + id + ", SUM(D.CurrentCharge), SUM(D.CurrentCost), SUM(D.TimeInMins) FROM tblTimesheetData D "
           "INNER JOIN " + kTables[l] + " L ON D." + id + " = L." + id +
           " WHERE D.ResourceID = ? AND D.WorkDate >= ? AND D.WorkDate < ? GROUP BY L." + id + " ORDER BY L." + id;
}
std::string Week_Totals_Sql(int l) {
    const std::string id = kIds[l];
    return "SELECT L." + id + ", SUM(L.TotalCharge), SUM(L.TotalCost), SUM(L.TotalTime) FROM " + kTables[l] +
           " L WHERE L." + id + " IN (SELECT W." + id + " FROM tblTimesheetData D INNER JOIN " + kTables[l] +
           " W ON D." + id + " = W." + id +
           " WHERE D.ResourceID = ? AND D.WorkDate >= ? AND D.WorkDate < ? GROUP BY W." + id + ") GROUP BY L." + id +
           " ORDER BY L." + id;
}
std::string In_List(size_t n) {
    std::string sql = " IN (";
    for (size_t i = 0; i < n; ++i) sql += i ? ", ?" : "?";
    return sql + ")";
}
std::string List_Totals_Sql(int l, size_t n) {
    const std::string id = kIds[l];
    return "SELECT " + id + ", SUM(TotalCharge), SUM(TotalCost), SUM(TotalTime) FROM " + kTables[l] + " WHERE " + id +
           In_List(n) + " GROUP BY " + id + " ORDER BY " + id;
}
std::string Budgets_Sql(int l, size_t n) {
    static const char* const names[] = {"ClientName", "ProjectName", "PhaseName", "TaskName"};
    const std::string id = kIds[l];
    return "SELECT " + id + ", BudgetCharge, BudgetCost, BudgetTime, BudgetStopIndicator, " + names[l] +
           ", BudgetStopDate FROM " + kTables[l] + " WHERE " + id + In_List(n) + " ORDER BY " + id;
}
std::string Update_Sql(int l) {
    return std::string("UPDATE ") + kTables[l] +
           " SET TotalCharge = TotalCharge + ?, TotalCost = TotalCost + ?, TotalTime = TotalTime + ? WHERE " + kIds[l] +
           " = ?";
}

struct Timing {
    double check = 0, apply = 0;
};

// Through the manager, as the window calls it.
Timing Service_Save(ado::Connection& cn, clsTS_Budget_Manager& manager, const Sizes& s, long resource, long w) {
    const vb::Date monday = Week_Date(w), end = vb::DateAdd("d", 7, monday);
    const long timesheet = Week_Id(s, resource, w);
    const std::vector<Entry> entries = Changed_Week(resource);
    manager.Budgets_TS_Cm_Values(resource, monday, end);  // the week's load

    // The window builds its tables before the check (not timed).
    std::array<Budget_Array, 4> ids;
    for (auto& a : ids) a = Budget_Array(1, kLines);
    for (const Entry& e : entries)
        for (int l = 0; l < 4; ++l) ids[static_cast<size_t>(l)](1, e.line + 1) = std::to_string(e.ids[static_cast<size_t>(l)]);
    const long n = static_cast<long>(entries.size());
    std::array<Budget_Array, 4> values;
    for (auto& a : values) a = Budget_Array(5, n);
    for (long k = 1; k <= n; ++k) {
        const Entry& e = entries[static_cast<size_t>(k - 1)];
        const std::string date = vb::Format(vb::Variant(vb::DateAdd("d", e.day, monday)), "yyyy mm dd hh:mm:ss");
        for (int l = 0; l < 4; ++l) {
            Budget_Array& a = values[static_cast<size_t>(l)];
            a(1, k) = std::to_string(e.ids[static_cast<size_t>(l)]);
            a(2, k) = vb::Number_To_Text(e.charge);
            a(3, k) = vb::Number_To_Text(e.cost);
            a(4, k) = std::to_string(e.minutes);
            a(5, k) = date;
        }
    }

    Timing t;
    double t0 = Now_Ms();
    manager.Budgets_Total_Cm_Values(resource, monday, end);
    manager.Budget_Do_Setup(static_cast<std::int16_t>(kLines), ids[0], ids[1], ids[2], ids[3]);
    manager.Budget_Generate_New_Values(n, values[0], values[1], values[2], values[3]);
    manager.Budgets_Generate_Adjustment_Arrays();
    manager.Budgets_Compare();
    long responses = 0;
    responses += manager.Budgets_Validation_Client_Budget()->Count();
    responses += manager.Budgets_Validation_Project_Budget()->Count();
    responses += manager.Budgets_Validation_Phase_Budget()->Count();
    responses += manager.Budgets_Validation_Task_Budget()->Count();
    t.check = Now_Ms() - t0;
    if (responses) Die("the check answered " + std::to_string(responses) + " responses");

    cn.BeginTrans();
    // The save records the rows it replaces (not timed: the direct way
    // read its saved week before the check).
    manager.Budgets_Replaced_Values_Get(resource, timesheet);
    cn.Execute(kDelete, {General::Long_Param(resource), General::Long_Param(timesheet)});
    for (const Entry& e : entries)
        cn.Execute(kInsert,
                   {General::Long_Param(timesheet),
                    ado::CreateParameter("", ado::adDate, vb::Variant(vb::DateAdd("d", e.day, monday))),
                    General::Long_Param(resource), General::Long_Param(e.ids[0]), General::Long_Param(e.ids[1]),
                    General::Long_Param(e.ids[2]), General::Long_Param(e.ids[3]),
                    ado::CreateParameter("", ado::adDouble, vb::Variant(e.charge)),
                    ado::CreateParameter("", ado::adDouble, vb::Variant(e.cost)), General::Long_Param(e.minutes),
                    General::Long_Param(e.line)});
    t0 = Now_Ms();
    manager.Budgets_Apply_Adjustments();
    t.apply = Now_Ms() - t0;
    cn.RollbackTrans();  // the database stays as generated for the next round
    return t;
}

using Rows = std::vector<Raw_Row>;

// The same statements straight on the engine.
Timing Raw_Save(Raw& raw, const Sizes& s, long resource, long w) {
    const vb::Date monday = Week_Date(w), end = vb::DateAdd("d", 7, monday);
    const long timesheet = Week_Id(s, resource, w);
    const std::vector<Entry> entries = Changed_Week(resource);
    std::array<Rows, 4> saved;
    for (int l = 0; l < 4; ++l)
        raw.Exec(Week_Values_Sql(l), {I(resource), D(monday), D(end)}, &saved[static_cast<size_t>(l)]);

    Timing t;
    double t0 = Now_Ms();
    Rows rows;
    for (int l = 0; l < 4; ++l) raw.Exec(Week_Totals_Sql(l), {I(resource), D(monday), D(end)}, &rows);
    std::array<std::set<long>, 4> ids;
    for (const Entry& e : entries)
        for (int l = 0; l < 4; ++l) ids[static_cast<size_t>(l)].insert(e.ids[static_cast<size_t>(l)]);
    for (int l = 0; l < 4; ++l) {
        std::vector<Raw_Value> params;
        for (long id : ids[static_cast<size_t>(l)]) params.push_back(I(id));
        raw.Exec(List_Totals_Sql(l, params.size()), params, &rows);
    }
    for (int l = 0; l < 4; ++l) {
        std::vector<Raw_Value> params;
        for (long id : ids[static_cast<size_t>(l)]) params.push_back(I(id));
        raw.Exec(Budgets_Sql(l, params.size()), params, &rows);
    }
    t.check = Now_Ms() - t0;

    raw.Begin();
    raw.Exec(kDelete, {I(resource), I(timesheet)});
    for (const Entry& e : entries)
        raw.Exec(kInsert, {I(timesheet), D(vb::DateAdd("d", e.day, monday)), I(resource),
                           I(e.ids[0]), I(e.ids[1]), I(e.ids[2]), I(e.ids[3]), Real(e.charge),
                           Real(e.cost), I(e.minutes), I(e.line)});
    t0 = Now_Ms();
    for (int l = 0; l < 4; ++l) {
        Rows written;
        raw.Exec(Week_Values_Sql(l), {I(resource), D(monday), D(end)}, &written);
        // One update per id of the saved and the written week: written minus saved.
        std::map<long, std::array<double, 3>> change;
        for (const auto& row : written)
            change[std::stol(row[0])] = {std::stod(row[1]), std::stod(row[2]), std::stod(row[3])};
        for (const auto& row : saved[static_cast<size_t>(l)]) {
            auto& c = change[std::stol(row[0])];
            for (int f = 0; f < 3; ++f) c[static_cast<size_t>(f)] -= std::stod(row[static_cast<size_t>(f + 1)]);
        }
        for (const auto& [id, c] : change)
            raw.Exec(Update_Sql(l), {Real(c[0]), Real(c[1]), Real(c[2]), I(id)});
    }
    t.apply = Now_Ms() - t0;
    raw.Rollback();
    return t;
}

// The check, the apply and both, through the manager and directly, the two
// ways taking turns on the same weeks; the first rounds warm up.
std::vector<Result> Measure(ado::Connection& cn, int kind, Raw& raw, const Sizes& s) {
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), kind);
    clsTS_Budget_Manager manager;
    std::vector<double> service_check, service_apply, service_total, raw_check, raw_apply, raw_total;
    for (int i = 0; i < kRepeats + 5; ++i) {
        const long resource = 1 + (i * 37) % s.resources;
        const long w = (i * 13) % s.weeks;
        const Timing a = Service_Save(cn, manager, s, resource, w);
        const Timing b = Raw_Save(raw, s, resource, w);
        if (i < 5) continue;
        service_check.push_back(a.check);
        service_apply.push_back(a.apply);
        service_total.push_back(a.check + a.apply);
        raw_check.push_back(b.check);
        raw_apply.push_back(b.apply);
        raw_total.push_back(b.check + b.apply);
    }
    General::Drop_Connection();
    const double load = Load_Average();
    return {{"budget check (load totals .. validations)", Median(service_check), Median(raw_check), load, kRepeats},
            {"apply inside the save (Budgets_Apply_Adj.)", Median(service_apply), Median(raw_apply), load, kRepeats},
            {"check and apply", Median(service_total), Median(raw_total), load, kRepeats}};
}

void Report(const char* engine, const Sizes& s, double generate_ms, const std::vector<Result>& results) {
    std::printf("\n%s: %ld tasks, %ld resources x %ld weeks x %ld lines x %ld days = %ld tblTimesheetData rows\n",
                engine, kTasks, s.resources, s.weeks, kLines, kDays, s.Rows());
    std::printf("  generated in %.1f s; one 12-line week a figure\n", generate_ms / 1000.0);
    Print_Results(results, 44);
}

void Run_File(const Sizes& s) {
    const std::filesystem::path scratch = Scratch_Database("hv-budget-bench-");
    const std::string file = scratch.string();
    double generate_ms = 0;
    std::vector<Result> results;
    {
        {
            ado::Connection load;
            load.Open("Provider=HVFile;Data Source=" + file);
            hvdb::Create_Database(load, 2, QX_Schema());
        }
        {
            Raw_Sqlite load(file, /*wal=*/true);
            load.Plain("PRAGMA synchronous=OFF");
            load.Plain("PRAGMA cache_size=-1048576");
            generate_ms = Generate(load, s);
            load.Plain("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        // Measured on a new connection, as a desktop opens the file.
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        Raw_Sqlite raw(file, /*wal=*/true);
        results = Measure(cn, 2, raw, s);
    }
    Drop_Scratch(scratch);
    Report("SQLite (file database)", s, generate_ms, results);
}

void Run_Pg(const std::string& server, const Sizes& s) {
    double generate_ms = 0;
    std::vector<Result> results;
    {
        const Pg_Schema schema(server, "hv_budget_bench_");
        {
            ado::Connection load;
            load.Open(schema.Connection_String());
            hvdb::Create_Database(load, 1, QX_Schema());
        }
        {
            Raw_Odbc load(schema.Connection_String());
            generate_ms = Generate(load, s);
            load.Exec("ANALYZE", {});
        }
        ado::Connection cn;
        cn.Open(schema.Connection_String());
        Raw_Odbc raw(schema.Connection_String());
        results = Measure(cn, 1, raw, s);
    }
    Report("PostgreSQL", s, generate_ms, results);
}

Sizes Pg_Size() {
    Sizes s{200, 50};
    if (const char* size = std::getenv("HV_BENCH_PG_SIZE")) std::sscanf(size, "%ld,%ld", &s.resources, &s.weeks);
    if (s.resources < 1 || s.weeks < 1) Die("HV_BENCH_PG_SIZE: at least one resource and one week");
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    Sizes s;
    if (argc == 3) {
        s.resources = std::atol(argv[1]);
        s.weeks = std::atol(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: budget_bench [resources weeks]\n");
        return 2;
    }
    if (s.resources < 1 || s.weeks < 1) Die("at least one resource and one week");
    Run_Engines([&] { Run_File(s); }, [&](const std::string& server) { Run_Pg(server, Pg_Size()); });
    return 0;
}

// What the budget manager costs over the SQL it runs: on a generated file
// database of 100,000 tasks (10,000 phases, 1,000 projects, 100 clients)
// and about three million tblTimesheetData rows (500 resources x 100 weeks
// x 12 lines x 5 days by default), the time of one save's budget check of
// a 12-line week and of the apply inside the save, through the manager and
// as the same statements run directly through sqlite3's C calls.
//
// Usage: budget_bench [resources weeks]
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

double Generate(const std::string& file, const Sizes& s) {
    {
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        hvdb::Create_Database(cn, 2, QX_Schema());
    }
    const double start = Now_Ms();
    Raw_Sqlite raw(file, /*wal=*/true);
    raw.Plain("PRAGMA synchronous=OFF");
    raw.Plain("PRAGMA cache_size=-1048576");
    raw.Plain("BEGIN IMMEDIATE");
    // Budgets large enough that every check compares and none answers.
    for (long c = 1; c <= kClients; ++c)
        raw.Exec("INSERT INTO tblClients (ClientID, ClientName, BudgetCharge, BudgetCost, BudgetTime, "
                 "BudgetStopIndicator) VALUES (?, ?, 1e12, 1e12, 2000000000, 'Warn')",
                 {I(c), T("Client " + std::to_string(c))});
    for (long p = 1; p <= kProjects; ++p)
        raw.Exec("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, BudgetCharge, BudgetCost, BudgetTime, "
                 "BudgetStopIndicator) VALUES (?, ?, ?, 1e12, 1e12, 2000000000, 'Stop')",
                 {I(p), I(Client_Of(p)), T("Project " + std::to_string(p))});
    for (long p = 1; p <= kPhases; ++p)
        raw.Exec("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, BudgetCharge, BudgetStopIndicator, "
                 "BudgetStopDate) VALUES (?, ?, ?, 1e12, 'Future', '2030 01 01 00:00:00')",
                 {I(p), I(Project_Of(p)), T("Phase " + std::to_string(p))});
    for (long t = 1; t <= kTasks; ++t)
        raw.Exec("INSERT INTO tblTasks (TaskID, PhaseId, TaskName, BudgetTime, BudgetStopIndicator) "
                 "VALUES (?, ?, ?, 2000000000, 'Stop')",
                 {I(t), I(Phase_Of(t)), T("Task " + std::to_string(t))});
    for (long r = 1; r <= s.resources; ++r)
        for (long w = 0; w < s.weeks; ++w)
            raw.Exec("INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked) "
                     "VALUES (?, ?, ?, 0, '0')",
                     {I(Week_Id(s, r, w)), I(r), T(vb::To_Iso_Text(Week_Date(w)))});
    std::vector<std::string> days;
    for (long w = 0; w < s.weeks; ++w)
        for (long d = 0; d < kDays; ++d) days.push_back(vb::To_Iso_Text(vb::DateAdd("d", d, Week_Date(w))));
    const std::string data =
        "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, "
        "OverTime, Description, CurrentCharge, CurrentCost, ChargeRate, CostRate, TimeInMins, LineNum) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 'N', 'Work', ?, ?, 90, 45, ?, ?)";
    for (long r = 1; r <= s.resources; ++r)
        for (long w = 0; w < s.weeks; ++w)
            for (long l = 0; l < kLines; ++l) {
                const long task = Task_Of(r, l), phase = Phase_Of(task), project = Project_Of(phase);
                for (long d = 0; d < kDays; ++d) {
                    const long minutes = Minutes_Of(l, d);
                    raw.Exec(data, {I(Week_Id(s, r, w)), T(days[static_cast<size_t>(w * kDays + d)]), I(r),
                                    I(Client_Of(project)), I(project), I(phase), I(task),
                                    Real(minutes * 1.5), Real(minutes * 0.75), I(minutes), I(l)});
                }
            }
    raw.Plain("COMMIT");
    raw.Plain("PRAGMA wal_checkpoint(TRUNCATE)");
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

// The same statements straight on sqlite3.
Timing Raw_Save(Raw_Sqlite& raw, const Sizes& s, long resource, long w) {
    const vb::Date monday = Week_Date(w), end = vb::DateAdd("d", 7, monday);
    const long timesheet = Week_Id(s, resource, w);
    const std::string from = vb::To_Iso_Text(monday), to = vb::To_Iso_Text(end);
    const std::vector<Entry> entries = Changed_Week(resource);
    std::array<Rows, 4> saved;
    for (int l = 0; l < 4; ++l)
        raw.Exec(Week_Values_Sql(l), {I(resource), T(from), T(to)}, &saved[static_cast<size_t>(l)]);

    Timing t;
    double t0 = Now_Ms();
    Rows rows;
    for (int l = 0; l < 4; ++l) raw.Exec(Week_Totals_Sql(l), {I(resource), T(from), T(to)}, &rows);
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

    raw.Plain("BEGIN IMMEDIATE");
    raw.Exec(kDelete, {I(resource), I(timesheet)});
    for (const Entry& e : entries)
        raw.Exec(kInsert, {I(timesheet), T(vb::To_Iso_Text(vb::DateAdd("d", e.day, monday))), I(resource),
                           I(e.ids[0]), I(e.ids[1]), I(e.ids[2]), I(e.ids[3]), Real(e.charge),
                           Real(e.cost), I(e.minutes), I(e.line)});
    t0 = Now_Ms();
    for (int l = 0; l < 4; ++l) {
        Rows written;
        raw.Exec(Week_Values_Sql(l), {I(resource), T(from), T(to)}, &written);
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
    raw.Plain("ROLLBACK");
    return t;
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
    const std::filesystem::path scratch = Scratch_Database("hv-budget-bench-");
    const std::string file = scratch.string();
    try {
        const double generate_ms = Generate(file, s);
        std::printf("SQLite (file database): %ld tasks, %ld resources x %ld weeks x %ld lines x %ld days = %ld "
                    "tblTimesheetData rows\n",
                    kTasks, s.resources, s.weeks, kLines, kDays, s.Rows());
        std::printf("  generated in %.1f s\n", generate_ms / 1000.0);

        auto cn = std::make_shared<ado::Connection>();
        cn->Open("Provider=HVFile;Data Source=" + file);
        General::Use_Connection(cn, 2);
        clsTS_Budget_Manager manager;
        Raw_Sqlite raw(file, /*wal=*/true);
        std::vector<double> service_check, service_apply, service_total, raw_check, raw_apply, raw_total;
        for (int i = 0; i < kRepeats + 5; ++i) {
            const long resource = 1 + (i * 37) % s.resources;
            const long w = (i * 13) % s.weeks;
            const Timing a = Service_Save(*cn, manager, s, resource, w);
            const Timing b = Raw_Save(raw, s, resource, w);
            if (i < 5) continue;  // warm-up
            service_check.push_back(a.check);
            service_apply.push_back(a.apply);
            service_total.push_back(a.check + a.apply);
            raw_check.push_back(b.check);
            raw_apply.push_back(b.apply);
            raw_total.push_back(b.check + b.apply);
        }
        General::Drop_Connection();
        std::printf("  %-44s %12s %12s %8s %6s\n", "one 12-line week, median of 101", "manager ms", "direct ms",
                    "ratio", "load");
        auto line = [](const char* what, const std::vector<double>& m, const std::vector<double>& d) {
            std::printf("  %-44s %12.3f %12.3f %8.2f %6.1f\n", what, Median(m), Median(d), Median(m) / Median(d),
                        Load_Average());
        };
        line("budget check (load totals .. validations)", service_check, raw_check);
        line("apply inside the save (Budgets_Apply_Adj.)", service_apply, raw_apply);
        line("check and apply", service_total, raw_total);
    } catch (const vb::Error& e) {
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    if (std::getenv("HV_BENCH_KEEP")) std::printf("kept %s\n", file.c_str());
    else std::filesystem::remove_all(scratch.parent_path());
    return 0;
}

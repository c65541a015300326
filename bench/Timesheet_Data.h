// The generated week data the timesheet benchmarks share: resources x weeks
// x lines x days of tblTimesheetData (200 x 260 x 12 x 5, about three
// million rows, by default) over 50 client/project/phase/task chains, with
// level-1 approvers of 20 resources each, a level-2 approver of everyone,
// and each resource's last weeks waiting for approval but the last, open.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Bench_Common.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "vb/Error.h"

namespace bench::timesheet_data {

struct Sizes {
    long resources = 200, weeks = 260, lines = 12, days = 5;
    long Rows() const { return resources * weeks * lines * days; }
};

inline constexpr long kChains = 50;               // client/project/phase/task chains
inline constexpr long kResourcesPerApprover = 20;  // level-1 approver u approves resources 20(u-1)+1 .. 20u
inline constexpr long kSecondLevel = 1000;         // the level-2 approver of everyone
inline constexpr long kWaitingWeeks = 4;           // the last weeks but one wait at level 1; the last is open
inline constexpr int kRepeats = 101;

inline vb::Date Week_Date(long w) { return vb::DateAdd("d", 7.0 * static_cast<double>(w), vb::DateSerial(2000, 1, 3)); }
inline long Week_Id(const Sizes& s, long resource, long w) { return (resource - 1) * s.weeks + w + 1; }
inline long Approver_Of(long resource) { return (resource - 1) / kResourcesPerApprover + 1; }

// The week loader's statement and the lock taking and giving back around
// it, for the direct runs.
inline std::string Week_Select(const std::string& order_term) {
    return "SELECT TimeData.WorkDate, TimeData.ClientID, TimeData.ProjectID, Pro.ProjectName, TimeData.PhaseID, "
           "Pha.PhaseName, TimeData.TaskID, T.TaskName, TimeData.OverTime, TimeData.StartTime, TimeData.EndTime, "
           "TimeData.PauseTime, TimeData.CurrentCharge, TimeData.CurrentCost, TimeData.ChargeRate, "
           "TimeData.CostRate, TimeData.UDF1, TimeData.UDF2, TimeData.UDF3, TimeData.Description, TimeData.Notes, "
           "TimeData.LineNum, TimeData.TimeInMins, C.ClientName, Pro.Description AS Project_Description "
           "FROM tblTimesheetData TimeData "
           "INNER JOIN tblClients C ON TimeData.ClientID = C.ClientID "
           "INNER JOIN tblProjects Pro ON TimeData.ProjectID = Pro.ProjectID "
           "INNER JOIN tblPhases Pha ON TimeData.PhaseID = Pha.PhaseID "
           "INNER JOIN tblTasks T ON TimeData.TaskID = T.TaskID "
           "WHERE TimeData.ResourceID = ? AND TimeData.TimesheetId = ? "
           "ORDER BY " + order_term + ", TimeData.LineNum";
}
inline const std::string kLockTake =
    "UPDATE tblTimesheets SET Locked = '1', UserID = ?, Lock_Date = ? WHERE TimesheetID = ?"
    " AND (Locked IS NULL OR Locked <> '1' OR UserID IS NULL OR UserID = ?)";
inline const std::string kLockRelease =
    "UPDATE tblTimesheets SET Locked = '0', UserID = ?, Lock_Date = ? WHERE TimesheetID = ?"
    " AND (Locked IS NULL OR Locked <> '1' OR UserID IS NULL OR UserID = ?)";

// ---- the database ------------------------------------------------------------

// Everything in one transaction, each table through one prepared
// multi-row statement (the file database keeps it prepared; the server
// gets few round trips).
inline double Generate(ado::Connection& cn, const Sizes& s) {
    const double start = Now_Ms();
    cn.BeginTrans();
    const long approvers = (s.resources + kResourcesPerApprover - 1) / kResourcesPerApprover;
    for (long u = 1; u <= approvers; ++u)
        cn.Execute("INSERT INTO tblUsers (UserId, UserName, Active, LoggedIn) VALUES (?, ?, '1', '0')",
                   {P_Long(u), P_Text("approver" + std::to_string(u))});
    cn.Execute("INSERT INTO tblUsers (UserId, UserName, Active, LoggedIn) VALUES (?, 'second', '1', '0')",
               {P_Long(kSecondLevel)});
    for (long c = 1; c <= kChains; ++c) {
        const std::string n = std::to_string(c);
        cn.Execute("INSERT INTO tblClients (ClientID, ClientName) VALUES (?, ?)", {P_Long(c), P_Text("Client " + n)});
        cn.Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Description) VALUES (?, ?, ?, ?)",
                   {P_Long(c * 10), P_Long(c), P_Text("Project " + n), P_Text("About " + n)});
        cn.Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName) VALUES (?, ?, ?)",
                   {P_Long(c * 100), P_Long(c * 10), P_Text("Phase " + n)});
        cn.Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName) VALUES (?, ?, ?)",
                   {P_Long(c * 1000), P_Long(c * 100), P_Text("Task " + n)});
    }
    for (long r = 1; r <= s.resources; ++r)
        cn.Execute("INSERT INTO tblResources (ResourceId, ResourceName, TimeSheetSignOff1, TimeSheetSignOff2) "
                   "VALUES (?, ?, ?, ?)",
                   {P_Long(r), P_Text("Resource " + std::to_string(r)), P_Long(Approver_Of(r)), P_Long(kSecondLevel)});

    // Weeks: all approved but the last few, which wait at level 1, and the
    // last, which is open.
    const vb::Date submitted = vb::DateTime(2004, 12, 31, 17, 0, 0);
    const std::string week_sql = Multi_Insert(
        "INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked, SubmitDate)", 6, s.weeks);
    for (long r = 1; r <= s.resources; ++r) {
        std::vector<ado::Parameter> params;
        params.reserve(static_cast<size_t>(6 * s.weeks));
        for (long w = 0; w < s.weeks; ++w) {
            const long state = w == s.weeks - 1 ? 0 : (w >= s.weeks - 1 - kWaitingWeeks ? 1 : 5);
            params.push_back(P_Long(Week_Id(s, r, w)));
            params.push_back(P_Long(r));
            params.push_back(P_Date(Week_Date(w)));
            params.push_back(P_Long(state));
            params.push_back(P_Text("0"));
            params.push_back(state == 0 ? P_Null_Date() : P_Date(submitted));
        }
        cn.Execute(week_sql, params);
    }

    // Entries: one statement per week of lines x days rows.
    const long per_week = s.lines * s.days;
    const std::string data_sql = Multi_Insert(
        "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, "
        "OverTime, Description, CurrentCharge, CurrentCost, ChargeRate, CostRate, TimeInMins, LineNum)",
        15, per_week);
    std::vector<ado::Parameter> params;
    params.reserve(static_cast<size_t>(15 * per_week));
    std::vector<std::string> descriptions;
    for (long l = 0; l < s.lines; ++l) descriptions.push_back("Line " + std::to_string(l));
    for (long r = 1; r <= s.resources; ++r) {
        for (long w = 0; w < s.weeks; ++w) {
            params.clear();
            const long id = Week_Id(s, r, w);
            const vb::Date monday = Week_Date(w);
            for (long l = 0; l < s.lines; ++l) {
                const long chain = (r + l) % kChains + 1;
                for (long d = 0; d < s.days; ++d) {
                    const long minutes = 30 + (l * 7 + d * 11) % 90;
                    params.push_back(P_Long(id));
                    params.push_back(P_Date(vb::Date(monday.Serial() + static_cast<double>(d))));
                    params.push_back(P_Long(r));
                    params.push_back(P_Long(chain));
                    params.push_back(P_Long(chain * 10));
                    params.push_back(P_Long(chain * 100));
                    params.push_back(P_Long(chain * 1000));
                    params.push_back(P_Text(l % 4 == 3 ? "Y" : "N"));
                    params.push_back(P_Text(descriptions[static_cast<size_t>(l)]));
                    params.push_back(P_Double(minutes * 1.5));
                    params.push_back(P_Double(minutes * 0.75));
                    params.push_back(P_Double(90.0));
                    params.push_back(P_Double(45.0));
                    params.push_back(P_Long(minutes));
                    params.push_back(P_Long(l));
                }
            }
            cn.Execute(data_sql, params);
        }
    }
    cn.CommitTrans();
    return Now_Ms() - start;
}

// A new file database with the schema and the generated rows, closed
// again, as the benchmarks open it afresh; returns the generation's time.
inline double Generate_File(const std::string& file, const Sizes& s) {
    ado::Connection load;
    load.Open("Provider=HVFile;Data Source=" + file);
    hvdb::Create_Database(load, 2, QX_Schema());
    // A page cache that holds the whole load, so the one big transaction
    // does not spill pages to the log as it grows.
    load.Execute("PRAGMA cache_size = -1048576");
    const double ms = Generate(load, s);
    load.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    load.Close();
    return ms;
}

// The generated file database measured on a new connection, as a desktop
// opens it, and a direct handle; then removed unless kept.  The
// generation's milliseconds and what `measure` returned.
template <class Measure_Fn>
std::pair<double, std::vector<Result>> Measure_Generated_File(const std::string& prefix, const Sizes& s,
                                                              Measure_Fn&& measure) {
    const std::filesystem::path scratch = Scratch_Database(prefix);
    const std::string file = scratch.string();
    double generate_ms = 0;
    std::vector<Result> results;
    {
        generate_ms = Generate_File(file, s);
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        Raw_Sqlite raw(file, /*wal=*/true);
        results = measure(cn, raw);
    }
    Drop_Scratch(scratch);
    return {generate_ms, std::move(results)};
}

// The main of a window benchmark on the generated file database: the sizes
// from the command line (or the defaults), the file made, `measure` run on a
// connection and a direct handle to it, the figures printed, the file
// removed unless HV_BENCH_KEEP is set.
template <class Measure_Fn>
int Run_On_Generated_File(int argc, char** argv, const char* name, long min_resources, Measure_Fn&& measure) {
    Sizes s;
    if (argc == 5) {
        s = {std::atol(argv[1]), std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4])};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [resources weeks lines days]\n", name);
        return 2;
    }
    if (s.resources < min_resources || s.weeks < 3)
        Die("at least " + std::to_string(min_resources) + " resources and 3 weeks");
    try {
        const auto [generate_ms, results] = Measure_Generated_File(
            std::string("hv-") + name + "-", s, [&](ado::Connection& cn, Raw_Sqlite& raw) { return measure(cn, raw, s); });
        std::printf("\nSQLite (file database): %ld resources x %ld weeks x %ld lines x %ld days = %ld tblTimesheetData rows\n",
                    s.resources, s.weeks, s.lines, s.days, s.Rows());
        std::printf("  generated in %.1f s\n", generate_ms / 1000.0);
        Print_Results(results, 52);
    } catch (const vb::Error& e) {
        Die_Of(e);
    }
    return 0;
}

}  // namespace bench::timesheet_data

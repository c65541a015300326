// Desktops at once on one PostgreSQL server while the server's upkeep runs:
// each desktop (a thread with its own connection, as a desktop has) adds a
// week, edits it, adds a project, a phase and a task, and approves the
// week, through the services, for a given time.  Beside the services' new
// projects, phases and tasks it adds the same rows by the SQL a careful
// engineer would write for a MAX+1 id on PostgreSQL (one advisory lock of
// the transaction, one INSERT ... SELECT MAX + 1).  The server is a private
// one with autovacuum made eager (a nap of a second, thresholds of a few
// rows, every run logged), so autovacuum works on the very tables the
// desktops write; a save that queues behind it shows as a slow operation
// and as "canceling autovacuum task" in the server's log, which is counted.
//
// Usage: desktops_bench [desktops [seconds]]   (8 desktops, 600 seconds)
// HV_BENCH_THINK_MS: a desktop's mean pause between operations (100).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Bench_Common.h"
#include "Timesheet_Data.h"
#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/Desktop_Session.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "services/timesheets/TimesheetEntry.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/colTimesheets.h"
#include "testkit/Private_Server.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace {

using namespace bench;
using namespace bench::timesheet_data;

// Autovacuum as eager as it goes: every table with a handful of changed
// rows is vacuumed and analysed within a second or two, and every run is
// logged.  Its work is throttled hard (the cost delay's pause after every
// page or so), so that on the generated hierarchy of some twenty
// thousand rows a run holds its lock for a second or more, as it does on a
// site's larger tables under the default throttle.  deadlock_timeout stays
// at its second: it is how long a lock waiting on autovacuum waits before
// the server cancels it.
constexpr const char* kEager_Upkeep =
    "-c max_connections=60 -c autovacuum_naptime=1s -c log_autovacuum_min_duration=0 "
    "-c autovacuum_vacuum_threshold=5 -c autovacuum_vacuum_scale_factor=0 "
    "-c autovacuum_vacuum_insert_threshold=5 -c autovacuum_vacuum_insert_scale_factor=0 "
    "-c autovacuum_analyze_threshold=5 -c autovacuum_analyze_scale_factor=0 -c autovacuum_vacuum_cost_delay=2ms "
    "-c autovacuum_vacuum_cost_limit=1 -c deadlock_timeout=1s";
// Older projects, phases and tasks beyond the generated chains.
constexpr long kOlder_Rows = 20000;
constexpr long kOlder_First_Id = 1000001;

const char* const kOperations[] = {"new week",        "week edit",        "new project",       "new phase",
                                   "new task",        "approval",         "new project (raw)", "new phase (raw)",
                                   "new task (raw)"};
constexpr int kOperation_Count = sizeof kOperations / sizeof kOperations[0];
enum Operation { New_Week, Week_Edit, New_Project, New_Phase, New_Task, Approval, Raw_Project, Raw_Phase, Raw_Task };

struct Timings {
    std::vector<double> ms[kOperation_Count];
    long errors[kOperation_Count] = {};
    std::string first_error[kOperation_Count];
};

constexpr long kApprover = 1;        // level 1 of every generated resource
constexpr long kFirst_Desktop_User = 101;

// The new-id insert as a careful engineer writes it on PostgreSQL: the
// table's advisory lock (the same the services take, so both sides share
// the ids), then the id and the row in one statement.
struct Raw_Insert {
    std::string table;
    std::string sql;  // parameters: the parent id, the name
};
Raw_Insert Raw_Insert_Of(const char* table, const char* id, const char* parent, const char* name) {
    return {table, std::string("INSERT INTO ") + table + " (" + id + ", " + parent + ", " + name +
                       ", Active) SELECT COALESCE(MAX(" + id + "), 0) + 1, ?, ?, '1' FROM " + table};
}
std::string Raw_Lock(const std::string& table) {
    return "SELECT 1 FROM pg_advisory_xact_lock(" + std::to_string(ado::Dialect::kNew_Id_Lock_Class) + ", " +
           std::to_string(ado::Dialect::New_Id_Lock_Key(table)) + ")";
}

class Desktop {
public:
    Desktop(int number, std::string connection_text, std::chrono::steady_clock::time_point until, double think_ms)
        : number_(number),
          resource_(number + 1),
          user_(kFirst_Desktop_User + number),
          connection_text_(std::move(connection_text)),
          until_(until),
          think_ms_(think_ms),
          random_(static_cast<unsigned>(number * 7919 + 17)) {}

    Timings Run() {
        auto cn = std::make_shared<ado::Connection>();
        cn->Open(connection_text_);
        General::Use_Connection(cn, ado::dbOracle);
        General::Set_Current_User_Id(user_);
        General::Use_Desktop_Session_Token("desktop " + std::to_string(number_));
        Raw_Odbc raw(connection_text_);
        {
            clsSystemManager manager;
            clsTS_Grid_Manager grid;
            clsTS_General_Manager general;
            const Raw_Insert raw_project = Raw_Insert_Of("tblProjects", "ProjectID", "ClientID", "ProjectName");
            const Raw_Insert raw_phase = Raw_Insert_Of("tblPhases", "PhaseID", "ProjectID", "PhaseName");
            const Raw_Insert raw_task = Raw_Insert_Of("tblTasks", "TaskID", "PhaseId", "TaskName");
            for (long i = 0; std::chrono::steady_clock::now() < until_; ++i) {
                const std::string tag = std::to_string(number_) + "." + std::to_string(i);
                const long chain = 1 + (number_ + i) % kChains;

                long week = 0;
                Time(New_Week, [&] { week = grid.DW_Create_Timesheet(resource_); });
                if (week == 0) continue;
                const vb::Date monday = grid.DW_Get_TimeSheetDate_From_TimeSheetId(week);
                Try([&] { grid.DW_Get_Timesheet_Recordset("C.ClientName", 0, week, user_, resource_); });
                Time(Week_Edit, [&] {
                    clsTS_Budget_Manager budget;
                    grid.Timesheet_Save(week, resource_, Entries(monday, chain), budget);
                });

                auto project = std::make_shared<clsProject>();
                project->ClientID = chain;
                project->ProjectName = "Project " + tag;
                project->Active = "1";
                Time(New_Project, [&] { Saved(manager.Project_Save(project, message_)); });
                auto phase = std::make_shared<clsPhase>();
                phase->ProjectID = project->ProjectID ? project->ProjectID : chain * 10;
                phase->PhaseName = "Phase " + tag;
                phase->GlobalPhase = "0";
                phase->Active = "1";
                Time(New_Phase, [&] { Saved(manager.Phase_Save(phase, message_)); });
                auto task = std::make_shared<clsTask>();
                task->PhaseID = phase->PhaseID ? phase->PhaseID : chain * 100;
                task->TaskName = "Task " + tag;
                task->GlobalTask = "0";
                task->Active = "1";
                Time(New_Task, [&] { Saved(manager.Task_Save(task, message_)); });

                Time(Raw_Project, [&] { Raw_Run(raw, raw_project, chain, "Raw project " + tag); });
                Time(Raw_Phase, [&] { Raw_Run(raw, raw_phase, chain * 10, "Raw phase " + tag); });
                Time(Raw_Task, [&] { Raw_Run(raw, raw_task, chain * 100, "Raw task " + tag); });

                Try([&] {
                    grid.Timesheet_Lock_Status_Set(week, user_, false);
                    grid.Submit_Timesheet(resource_, monday);
                });
                General::Set_Current_User_Id(kApprover);
                Time(Approval, [&] {
                    auto list = std::make_shared<colTimesheets>();
                    list->Add(week, "", "", resource_, 1, "", "", "");
                    general.Approve_Timesheets(list);
                });
                General::Set_Current_User_Id(user_);
            }
        }
        General::Drop_Connection();
        return std::move(timings_);
    }

private:
    template <class F>
    void Time(Operation op, F&& f) {
        Think();
        const double t0 = Now_Ms();
        try {
            f();
            timings_.ms[op].push_back(Now_Ms() - t0);
        } catch (const vb::Error& e) {
            if (timings_.errors[op]++ == 0)
                timings_.first_error[op] = std::to_string(e.number) + " " + e.description + " (" + e.source + ")";
        }
    }
    template <class F>
    void Try(F&& f) {
        try {
            f();
        } catch (const vb::Error&) {
            // The operation timed next fails and says why.
        }
    }
    void Saved(bool saved) {
        if (!saved) vb::Raise(vb::vbObjectError + 1, "desktops_bench", "refused: " + message_);
    }
    void Raw_Run(Raw& raw, const Raw_Insert& insert, long parent, const std::string& name) {
        try {
            raw.Begin();
            std::vector<Raw_Row> rows;
            raw.Exec(Raw_Lock(insert.table), {}, &rows);
            if (raw.Exec(insert.sql, {I(parent), T(name)}) != 1) vb::Raise(5, "desktops_bench", "no raw row");
            raw.Commit();
        } catch (...) {
            try {
                raw.Rollback();
            } catch (...) {
            }
            throw;
        }
    }
    std::vector<TimesheetEntry> Entries(vb::Date monday, long chain) const {
        std::vector<TimesheetEntry> entries;
        for (int d = 0; d < 5; ++d) {
            TimesheetEntry e;
            e.WorkDate = vb::Date(monday.Serial() + d);
            e.ClientID = chain;
            e.ProjectID = chain * 10;
            e.PhaseID = chain * 100;
            e.TaskID = chain * 1000;
            e.Description = "Work";
            e.OverTime = "N";
            e.TimeInMins = 60 + 15 * d;
            e.LineNum = 0;
            entries.push_back(e);
        }
        return entries;
    }
    void Think() {
        if (think_ms_ <= 0) return;
        std::uniform_real_distribution<double> pause(0, 2 * think_ms_);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(pause(random_)));
    }

    int number_;
    long resource_, user_;
    std::string connection_text_;
    std::chrono::steady_clock::time_point until_;
    double think_ms_;
    std::mt19937 random_;
    std::string message_;
    Timings timings_;
};

double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<size_t>(rank, 1)) - 1];
}

// The server log's cancelled autovacuums by table (the CONTEXT line after
// each names it), and its autovacuum runs.
struct Upkeep {
    long cancelled = 0, vacuums = 0, analyzes = 0;
    std::map<std::string, long> cancelled_by_table;
};
Upkeep Read_Log(const std::filesystem::path& log) {
    Upkeep upkeep;
    std::ifstream in(log);
    std::string line;
    bool cancelled = false;
    while (std::getline(in, line)) {
        if (line.find("automatic vacuum of table") != std::string::npos && line.find("CONTEXT") == std::string::npos)
            ++upkeep.vacuums;
        if (line.find("automatic analyze of table") != std::string::npos && line.find("CONTEXT") == std::string::npos)
            ++upkeep.analyzes;
        if (cancelled && line.find("CONTEXT") != std::string::npos) {
            const size_t at = line.find("table \"");
            if (at != std::string::npos) {
                std::string name = line.substr(at + 7);
                name = name.substr(0, name.find('"'));
                ++upkeep.cancelled_by_table[name.substr(name.rfind('.') + 1)];
            }
            cancelled = false;
        }
        if (line.find("canceling autovacuum task") != std::string::npos) {
            ++upkeep.cancelled;
            cancelled = true;
        }
    }
    return upkeep;
}

}  // namespace

int main(int argc, char** argv) {
    const int desktops = argc > 1 ? std::atoi(argv[1]) : 8;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 600;
    const char* think = std::getenv("HV_BENCH_THINK_MS");
    const double think_ms = think ? std::atof(think) : 100.0;
    if (argc > 3 || desktops < 1 || desktops > 20 || seconds < 1)
        Die("usage: desktops_bench [desktops (1-20) [seconds]]");

    hv::test::Private_Server server(kEager_Upkeep);
    if (!server.ok()) Die(server.why());
    const std::string text = server.Connection_Text();
    try {
        ado::Connection load;
        load.Open(text);
        hvdb::Create_Database(load, ado::dbOracle, QX_Schema());
        Generate(load, Sizes{20, 10, 5, 5});
        load.BeginTrans();
        Insert_Rows(load, "INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active)", 4, kOlder_Rows,
                    [](long r, std::vector<ado::Parameter>& p) {
                        p.push_back(P_Long(r));
                        p.push_back(P_Long(1 + r % kChains));
                        p.push_back(P_Text("Older project " + std::to_string(r)));
                        p.push_back(P_Text("0"));
                    }, 200, kOlder_First_Id);
        Insert_Rows(load, "INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Active)", 4, kOlder_Rows,
                    [](long r, std::vector<ado::Parameter>& p) {
                        p.push_back(P_Long(r));
                        p.push_back(P_Long(r));
                        p.push_back(P_Text("Older phase " + std::to_string(r)));
                        p.push_back(P_Text("0"));
                    }, 200, kOlder_First_Id);
        Insert_Rows(load, "INSERT INTO tblTasks (TaskID, PhaseId, TaskName, Active)", 4, kOlder_Rows,
                    [](long r, std::vector<ado::Parameter>& p) {
                        p.push_back(P_Long(r));
                        p.push_back(P_Long(r));
                        p.push_back(P_Text("Older task " + std::to_string(r)));
                        p.push_back(P_Text("0"));
                    }, 200, kOlder_First_Id);
        load.CommitTrans();
        for (int d = 0; d < desktops; ++d)
            load.Execute("INSERT INTO tblUsers (UserId, UserName, Active, LoggedIn) VALUES (?, ?, '1', '0')",
                         {P_Long(kFirst_Desktop_User + d), P_Text("desk" + std::to_string(d))});
        load.Execute("ANALYZE");
    } catch (const vb::Error& e) {
        Die_Of(e);
    }
    const std::string lock = ado::Dialect(ado::dbOracle, ado::Engine::PostgreSQL).Lock_Statement("tblTasks");
    std::printf("%d desktops for %d s on PostgreSQL (eager autovacuum), %.0f ms mean pause, new-id lock: %s\n",
                desktops, seconds, think_ms, lock.c_str());
    std::fflush(stdout);

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<Timings> results(static_cast<size_t>(desktops));
    std::vector<std::thread> threads;
    std::atomic<int> failed{0};
    for (int d = 0; d < desktops; ++d)
        threads.emplace_back([&, d] {
            try {
                results[static_cast<size_t>(d)] = Desktop(d, text, until, think_ms).Run();
            } catch (const vb::Error& e) {
                std::fprintf(stderr, "desktop %d: %ld %s\n", d, e.number, e.description.c_str());
                ++failed;
            }
        });
    for (std::thread& t : threads) t.join();
    if (failed > 0) Die("a desktop could not run");

    std::printf("\n  %-20s %8s %10s %10s %10s %8s\n", "operation", "count", "median ms", "p99 ms", "max ms", "errors");
    for (int op = 0; op < kOperation_Count; ++op) {
        std::vector<double> all;
        long errors = 0;
        std::string first_error;
        for (const Timings& t : results) {
            all.insert(all.end(), t.ms[op].begin(), t.ms[op].end());
            errors += t.errors[op];
            if (first_error.empty()) first_error = t.first_error[op];
        }
        std::sort(all.begin(), all.end());
        std::printf("  %-20s %8zu %10.1f %10.1f %10.1f %8ld\n", kOperations[op], all.size(), Percentile(all, 0.5),
                    Percentile(all, 0.99), all.empty() ? 0.0 : all.back(), errors);
        if (!first_error.empty()) std::printf("      first error: %s\n", first_error.c_str());
    }
    const Upkeep upkeep = Read_Log(server.Log_File());
    std::printf("\n  server log: %ld automatic vacuums, %ld automatic analyzes, %ld \"canceling autovacuum task\"\n",
                upkeep.vacuums, upkeep.analyzes, upkeep.cancelled);
    for (const auto& [table, count] : upkeep.cancelled_by_table) std::printf("      %s: %ld\n", table.c_str(), count);
    std::printf("  load average %.1f\n", Load_Average());
    return 0;
}

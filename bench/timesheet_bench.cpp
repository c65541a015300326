// What the timesheet services cost over the SQL they run: on a generated
// database of resources x weeks x lines x days (200 x 260 x 12 x 5, about
// three million tblTimesheetData rows, by default), the time of loading a
// week, submitting it, one approval and an approver's list of 20 resources,
// each through the services and as the same statements run directly on
// the engine (sqlite3's C calls; ODBC calls for PostgreSQL).  The list is
// one statement, the weeks' minutes folded in.
//
// Usage: timesheet_bench [resources weeks lines days]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server, at the size in
// HV_BENCH_PG_SIZE ("resources,weeks", default "60,52").  HV_BENCH_KEEP keeps the
// SQLite file.  "Direct" runs, through sqlite3 or ODBC calls of its own,
// the statements a careful engineer would write for the same rows: the
// member's own where nothing better exists, a correlated sum for the
// approver's list.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Bench_Common.h"
#include "Timesheet_Data.h"
#include "ado/Connection.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace {

using namespace bench;
using namespace bench::timesheet_data;

// ---- the statements the services run, for the direct runs -----------------

const std::string kWeekSelect = Week_Select("C.ClientName");
const std::string kFirstApprover = "SELECT TimeSheetSignOff1 FROM tblResources WHERE ResourceId = ?";
const std::string kSubmit =
    "UPDATE tblTimesheets SET StatusID = ?, SubmitDate = ? WHERE ResourceID = ? AND TimesheetDate = ?";
const std::string kReadWeek =
    "SELECT T.ResourceID, T.StatusID, R.ResourceId AS ChainOwner, R.TimeSheetSignOff1, R.TimeSheetSignOff2, "
    "R.TimeSheetSignOff3, R.TimeSheetSignOff4, R.TimeSheetSignOffAdmin "
    "FROM tblTimesheets T LEFT JOIN tblResources R ON R.ResourceId = T.ResourceID WHERE T.TimesheetID = ?";
const std::string kUserName = "SELECT UserName FROM tblUsers WHERE UserID = ?";
const std::string kApprove = "UPDATE tblTimesheets SET StatusID = ? WHERE TimesheetID = ? AND StatusID = ?";
// The approver's list as a careful engineer would write it: the user's
// waiting weeks picked out once, each with its minutes summed by a
// correlated sub-select on the week's rows (by its id, through the index),
// a row counting only while its project, phase and task exist.
const std::string kWaiting =
    "SELECT T.TimesheetID, R.TimeSheetSignOff1, R.TimeSheetSignOff2, R.TimeSheetSignOff3, R.TimeSheetSignOff4, "
    "T.SubmitDate, T.ResourceID, T.StatusID, R.ResourceName, T.TimesheetDate, R.TimeSheetSignOffAdmin, "
    "(SELECT SUM(D.TimeInMins) FROM tblTimesheetData D INNER JOIN tblProjects P ON D.ProjectID = P.ProjectID "
    "INNER JOIN tblPhases Ph ON D.PhaseID = Ph.PhaseID INNER JOIN tblTasks Tk ON D.TaskID = Tk.TaskID "
    "WHERE D.TimesheetId = T.TimesheetID AND D.ResourceID = T.ResourceID) AS WeekMinutes "
    "FROM tblTimesheets T INNER JOIN tblResources R ON T.ResourceID = R.ResourceId"
    " WHERE T.SubmitDate IS NOT NULL AND T.StatusID IN (1, 2, 3, 4)"
    " AND (R.TimeSheetSignOffAdmin = ? OR (T.StatusID = 1 AND R.TimeSheetSignOff1 = ?) OR "
    "(T.StatusID = 2 AND R.TimeSheetSignOff2 = ?) OR (T.StatusID = 3 AND R.TimeSheetSignOff3 = ?) OR "
    "(T.StatusID = 4 AND R.TimeSheetSignOff4 = ?))";

// ---- the measurements ----------------------------------------------------------

std::vector<Result> Measure(ado::Connection& cn, int kind, Raw& raw, const Sizes& s) {
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), kind);
    clsTS_Grid_Manager grid;
    clsTS_General_Manager general;
    std::vector<Result> results;
    const long user = 1;

    // Loading a week: the lines, taking the week's lock, releasing the week
    // left.  The two sides load different weeks of the same shape.
    auto week_of = [&](int i) {
        const long resource = 1 + (i * 37) % s.resources;
        const long w = 1 + (i * 13) % (s.weeks - 1);
        return std::pair{resource, w};
    };
    results.push_back(Compare(
        "load a week (DW_Get_Timesheet_Recordset)", kRepeats,
        [&](int i) {
            auto [resource, w] = week_of(2 * i);
            long lines = 0;
            const double ms = Timed([&] {
                ado::Recordset rs = grid.DW_Get_Timesheet_Recordset("C.ClientName", Week_Id(s, resource, w - 1),
                                                                    Week_Id(s, resource, w), user, resource);
                lines = rs.RecordCount();
            });
            if (lines != s.lines * s.days) Die("the week load read " + std::to_string(lines) + " rows");
            return ms;
        },
        [&](int i) {
            auto [resource, w] = week_of(2 * i + 1);
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(kWeekSelect, {I(resource), I(Week_Id(s, resource, w))}, &rows);
                raw.Begin();
                raw.Exec(kLockTake, {I(user), D(vb::Now()), I(Week_Id(s, resource, w)), I(user)}, nullptr);
                raw.Commit();
                raw.Begin();
                raw.Exec(kLockRelease, {I(0), D(vb::Now()), I(Week_Id(s, resource, w - 1)), I(user)}, nullptr);
                raw.Commit();
            });
        }));

    // Submitting a week that waits already (its state stays 1).
    const long submitter_first = kResourcesPerApprover + 1;
    auto waiting_week = [&](int i) {
        const long resource = submitter_first + i % kResourcesPerApprover;
        const long w = s.weeks - 2 - (i / kResourcesPerApprover) % kWaitingWeeks;
        return std::pair{resource, w};
    };
    results.push_back(Compare(
        "submit a week (Submit_Timesheet)", kRepeats,
        [&](int i) {
            auto [resource, w] = waiting_week(i);
            return Timed([&] { grid.Submit_Timesheet(resource, Week_Date(w)); });
        },
        [&](int i) {
            auto [resource, w] = waiting_week(i);
            return Timed([&] {
                raw.Begin();
                std::vector<Raw_Row> rows;
                raw.Exec(kFirstApprover, {I(resource)}, &rows);
                raw.Exec(kSubmit, {I(1), D(vb::Now()), I(resource), D(Week_Date(w))}, nullptr);
                raw.Commit();
            });
        }));

    // One approval at level 1 by its approver, put back afterwards.
    const long approver = Approver_Of(submitter_first);
    General::Set_Current_User_Id(approver);
    auto put_back = [&](long id) {
        cn.Execute("UPDATE tblTimesheets SET StatusID = 1 WHERE TimesheetID = ?", {P_Long(id)});
    };
    results.push_back(Compare(
        "one approval (Approve_Timesheets)", kRepeats,
        [&](int i) {
            auto [resource, w] = waiting_week(i);
            const long id = Week_Id(s, resource, w);
            auto list = std::make_shared<colTimesheets>();
            list->Add(id, "", "", resource, 1, "", "", "");
            const double ms = Timed([&] { general.Approve_Timesheets(list); });
            put_back(id);
            return ms;
        },
        [&](int i) {
            auto [resource, w] = waiting_week(i);
            const long id = Week_Id(s, resource, w);
            const double ms = Timed([&] {
                raw.Begin();
                std::vector<Raw_Row> rows;
                raw.Exec(kReadWeek, {I(id)}, &rows);
                raw.Exec(kUserName, {I(kSecondLevel)}, &rows);
                if (raw.Exec(kApprove, {I(2), I(id), I(1)}, nullptr) != 1) Die("the direct approval changed nothing");
                raw.Commit();
            });
            put_back(id);
            return ms;
        }));

    // The list of an approver of 20 resources, with each week's minutes.
    results.push_back(Compare(
        "approver's list, 20 resources (Get_Timesheets)", kRepeats,
        [&](int) {
            long listed = 0;
            const double ms = Timed([&] {
                auto list = general.Get_Timesheets(1, -1, false, false, false, false);
                listed = list ? list->Count() : 0;
            });
            if (listed != kResourcesPerApprover * kWaitingWeeks) Die("the approver's list has " + std::to_string(listed));
            return ms;
        },
        [&](int) {
            return Timed([&] {
                std::vector<Raw_Row> weeks;
                raw.Exec(kWaiting, {I(1), I(1), I(1), I(1), I(1)}, &weeks);
                if (static_cast<long>(weeks.size()) != kResourcesPerApprover * kWaitingWeeks)
                    Die("the direct approver's list has " + std::to_string(weeks.size()));
            });
        }));

    General::Drop_Connection();
    return results;
}

void Report(const char* engine, const Sizes& s, double generate_ms, const std::vector<Result>& results) {
    std::printf("\n%s: %ld resources x %ld weeks x %ld lines x %ld days = %ld tblTimesheetData rows\n", engine,
                s.resources, s.weeks, s.lines, s.days, s.Rows());
    std::printf("  generated in %.1f s (%.0f rows/s)\n", generate_ms / 1000.0,
                static_cast<double>(s.Rows()) / (generate_ms / 1000.0));
    Print_Results(results, 48);
}

void Run_File(const Sizes& s) {
    // The load on a connection of its own; the measurements on a new one,
    // as a desktop opens the database.  No ANALYZE: the desktops never run
    // one, so the plans measured are the ones they get.
    const auto [generate_ms, results] = Measure_Generated_File(
        "hv-ts-bench-", s, [&](ado::Connection& cn, Raw_Sqlite& raw) { return Measure(cn, 2, raw, s); });
    Report("SQLite (file database)", s, generate_ms, results);
}

void Run_Pg(const std::string& server, const Sizes& s) {
    double generate_ms = 0;
    std::vector<Result> results;
    {
        const Pg_Schema schema(server, "hv_ts_bench_");
        {
            ado::Connection load;
            load.Open(schema.Connection_String());
            hvdb::Create_Database(load, 1, QX_Schema());
            generate_ms = Generate(load, s);
            load.Execute("ANALYZE");
        }
        ado::Connection cn;
        cn.Open(schema.Connection_String());
        Raw_Odbc raw(schema.Connection_String());
        results = Measure(cn, 1, raw, s);
    }
    Report("PostgreSQL", s, generate_ms, results);
}

}  // namespace

int main(int argc, char** argv) {
    Sizes file_size;
    if (argc == 5) {
        file_size = {std::atol(argv[1]), std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4])};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: timesheet_bench [resources weeks lines days]\n");
        return 2;
    }
    if (file_size.resources < 2 * kResourcesPerApprover || file_size.weeks < kWaitingWeeks + 3)
        Die("at least 40 resources and 7 weeks");
    try {
        Run_File(file_size);
        if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) {
            Sizes pg_size = file_size;
            pg_size.resources = 60;
            pg_size.weeks = 52;
            if (const char* size = std::getenv("HV_BENCH_PG_SIZE"))
                std::sscanf(size, "%ld,%ld", &pg_size.resources, &pg_size.weeks);
            Run_Pg(server, pg_size);
        }
    } catch (const vb::Error& e) {
        Die_Of(e);
    }
    return 0;
}

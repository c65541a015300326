// The timesheet window's week on the generated database (timesheet_bench's
// data: 200 resources x 260 weeks x 12 lines x 5 days, about three million
// tblTimesheetData rows, by default): Build_Timesheet_Grid of one week,
// from the loader's call to a painted grid (captions, totals and the state
// line as a move shows them), beside the loader's statement and its lock
// moves run directly on sqlite3.  Target: under 100 ms.
//
// Usage: timesheet_window_bench [resources weeks lines days]
// HV_BENCH_KEEP keeps the SQLite file.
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
#include "Timesheet_Data.h"
#include "frmTimesheet.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "ui/DataGrid.h"
#include "vb/Error.h"

namespace {

using namespace bench;
using namespace bench::timesheet_data;

constexpr long kUser = 1;

std::vector<Result> Measure(ado::Connection& cn, Raw& raw, const Sizes& s) {
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), 2);
    General::Set_Current_User_Id(kUser);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    gobjSystemOptions = std::make_shared<clsSystemOptions>();
    gobjSystemOptions->TimesheetMovement = "Weekly";

    // Two resources, one per side, so neither side meets the other's cache.
    auto session_for = [&](long resource) {
        TS_Session session;
        session.UserId = kUser;
        session.ResourceID = resource;
        session.SystemManager = gobjSystemManager;
        session.SystemOptions = gobjSystemOptions;
        session.TSGridManager = std::make_shared<clsTS_Grid_Manager>();
        session.TSBudgetManager = std::make_shared<clsTS_Budget_Manager>();
        session.TSGeneralManager = std::make_shared<clsTS_General_Manager>();
        session.TimeSheetNew = std::make_shared<clsTimeSheetNew>();
        return session;
    };
    const long window_resource = 3;
    const long direct_resource = 4;
    frmTimesheet window(session_for(window_resource));
    window.Load();
    long open_week = 0;

    std::vector<Result> results;
    results.push_back(Compare(
        "Build_Timesheet_Grid, one week to a painted grid", kRepeats,
        [&](int i) {
            const long w = 1 + (i * 13) % (s.weeks - 1);
            const long id = Week_Id(s, window_resource, w);
            int lines = 0;
            const double ms = Timed([&] {
                window.Timesheet_Date(Week_Date(w));
                window.TimesheetID(id);
                window.Build_Timesheet_Grid(open_week);
                lines = window.m_intNumRows;
                window.Update_Screen("", "", "", "");
                const QPixmap painted = window.grab();
                (void)painted;
            });
            open_week = id;
            if (lines != s.lines) Die("the window built " + std::to_string(lines) + " lines");
            return ms;
        },
        [&](int i) {
            const long w = 1 + (i * 13) % (s.weeks - 1);
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(Week_Select("Pro.ProjectName"), {I(direct_resource), I(Week_Id(s, direct_resource, w))}, &rows);
                raw.Begin();
                raw.Exec(kLockTake, {I(kUser), D(vb::Now()), I(Week_Id(s, direct_resource, w)), I(kUser)}, nullptr);
                raw.Commit();
                raw.Begin();
                raw.Exec(kLockRelease, {I(0), D(vb::Now()), I(Week_Id(s, direct_resource, w - 1)), I(kUser)}, nullptr);
                raw.Commit();
                if (static_cast<long>(rows.size()) != s.lines * s.days) Die("the direct load read too few rows");
            });
        }));
    // The same without the paint: the build, captions, totals and state.
    results.push_back(Compare(
        "the same, not painted", kRepeats,
        [&](int i) {
            const long w = 1 + (i * 17) % (s.weeks - 1);
            const long id = Week_Id(s, window_resource, w);
            const double ms = Timed([&] {
                window.Timesheet_Date(Week_Date(w));
                window.TimesheetID(id);
                window.Build_Timesheet_Grid(open_week);
                window.Update_Screen("", "", "", "");
            });
            open_week = id;
            return ms;
        },
        [&](int i) {
            const long w = 1 + (i * 17) % (s.weeks - 1);
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(Week_Select("Pro.ProjectName"), {I(direct_resource), I(Week_Id(s, direct_resource, w))}, &rows);
            });
        }));
    window.Unload();
    gobjSystemManager.reset();
    gobjSystemOptions.reset();
    General::Drop_Connection();
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    Sizes s;
    if (argc == 5) {
        s = {std::atol(argv[1]), std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4])};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: timesheet_window_bench [resources weeks lines days]\n");
        return 2;
    }
    if (s.resources < 4 || s.weeks < 3) Die("at least 4 resources and 3 weeks");
    try {
        const std::filesystem::path scratch = Scratch_Database("hv-tsw-bench-");
        const std::string file = scratch.string();
        double generate_ms = 0;
        std::vector<Result> results;
        {
            generate_ms = Generate_File(file, s);
            ado::Connection cn;
            cn.Open("Provider=HVFile;Data Source=" + file);
            Raw_Sqlite raw(file, /*wal=*/true);
            results = Measure(cn, raw, s);
        }
        if (std::getenv("HV_BENCH_KEEP")) std::printf("kept %s\n", file.c_str());
        else std::filesystem::remove_all(scratch.parent_path());
        std::printf("\nSQLite (file database): %ld resources x %ld weeks x %ld lines x %ld days = %ld tblTimesheetData rows\n",
                    s.resources, s.weeks, s.lines, s.days, s.Rows());
        std::printf("  generated in %.1f s\n", generate_ms / 1000.0);
        Print_Results(results, 52);
    } catch (const vb::Error& e) {
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    return 0;
}

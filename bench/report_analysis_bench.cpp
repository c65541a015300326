// What the task analysis costs on the timesheet benchmarks' database (about
// three million time rows by default): the window's "Report" with all dates
// and no filters, from the click to the first preview page painted, beside
// the same rewritten query fetched directly on the engine (sqlite3's C
// calls; ODBC's for PostgreSQL), each with the peak resident memory it
// took above what the process held before it.  The target is within 2x of
// the direct fetch, in time and in memory.
//
// Usage: report_analysis_bench [resources [weeks]]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include "Bench_Common.h"
#include "Client_Globals.h"
#include "Client_Session.h"
#include "Report_Query.h"
#include "Timesheet_Data.h"
#include "frmReportAnalysis.h"
#include "reports/Preview_Window.h"
#include "reports/Progress_Responder.h"
#include "reports/Report.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "ui/App.h"
#include "vb/Error.h"

namespace {

using namespace bench;
namespace td = bench::timesheet_data;

constexpr int kRepeats = 5;
constexpr long kUser = 1;
constexpr double kTarget_Ratio = 2.0;

// A line of /proc/self/status ("VmRSS", "VmHWM") in kB.
long Status_Kb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

// The peak resident memory `f` takes above what the process holds before
// it, in MB: freed memory is handed back first and the peak mark reset.
template <class F>
double Peak_Mb(F&& f) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = Status_Kb("VmRSS");
    f();
    return static_cast<double>(Status_Kb("VmHWM") - before) / 1024.0;
}

void Run_Engine(const char* engine, const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, long rows) {
    General::Use_Connection(cn, kind);
    General::Set_Current_User_Id(kUser);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    Client_Session session;
    session.User(kUser, "approver1");
    reports::Progress_Responder progress;

    frmReportAnalysis window(session);
    window.Analysis_Type(4);
    window.Load();
    if (!window.Loaded() || !window.Report()) Die("the task analysis did not open its template");
    Report_Query::Analysis_State state;
    state.type = 4;
    state.user = kUser;
    const std::string direct_query = Report_Query::Analysis_Query(window.Report()->SQLQueryString(), state, kind);

    std::vector<double> report, direct, report_mb, direct_mb;
    long fetched = 0;
    for (int i = 0; i < kRepeats; ++i) {
        report_mb.push_back(Peak_Mb([&] {
            report.push_back(Timed([&] {
                window.cmdOK().click();
                QApplication::processEvents();  // the first page painted
            }));
        }));
        const reports::Preview_Window* preview = window.mobjPreviewWindow();
        if (!preview) Die("no preview opened");
        fetched = static_cast<long>(preview->Run().data.rows.size());
        if (fetched != rows) Die("the report read " + std::to_string(fetched) + " rows of " + std::to_string(rows));
        delete window.mobjPreviewWindow();
        direct_mb.push_back(Peak_Mb([&] {
            std::vector<Raw_Row> raw_rows;
            direct.push_back(Timed([&] { raw.Exec(direct_query, {}, &raw_rows); }));
            if (static_cast<long>(raw_rows.size()) != rows)
                Die("the direct query read " + std::to_string(raw_rows.size()));
        }));
    }
    window.Unload();
    gobjSystemManager.reset();
    General::Drop_Connection();

    const double r = Median(report), d = Median(direct);
    const double rm = Median(report_mb), dm = Median(direct_mb);
    std::printf("%s: %ld time rows, task analysis with all dates\n", engine, rows);
    std::printf("  %-48s %10s %12s\n", ("median of " + std::to_string(kRepeats)).c_str(), "ms", "peak MB");
    std::printf("  %-48s %10.0f %12.0f\n", "Report click to the first preview page", r, rm);
    std::printf("  %-48s %10.0f %12.0f\n", "the same query fetched directly", d, dm);
    std::printf("  %-48s %10.2f %12.2f  (target <= %.1f: time %s, memory %s)\n", "ratio", r / d, rm / dm,
                kTarget_Ratio, r / d <= kTarget_Ratio ? "met" : "MISSED", rm / dm <= kTarget_Ratio ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ui::App::Title("Hourvane");
    td::Sizes sizes;
    if (argc > 1) sizes.resources = std::atol(argv[1]);
    if (argc > 2) sizes.weeks = std::atol(argv[2]);
    try {
        const std::filesystem::path file = Scratch_Database("hv-report-analysis-bench-");
        std::printf("generating %ld rows ...\n", sizes.Rows());
        td::Generate_File(file.string(), sizes);
        {
            auto cn = std::make_shared<ado::Connection>();
            cn->Open("Provider=HVFile;Data Source=" + file.string());
            Raw_Sqlite raw(file.string(), /*wal=*/true);
            Run_Engine("file database", cn, ado::dbAccess, raw, sizes.Rows());
        }
        if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) {
            const Pg_Schema schema(server, "hv_report_analysis_bench_");
            {
                ado::Connection load;
                load.Open(schema.Connection_String());
                hvdb::Create_Database(load, 1, QX_Schema());
                td::Generate(load, sizes);
            }
            auto cn = std::make_shared<ado::Connection>();
            cn->Open(schema.Connection_String());
            Raw_Odbc raw(schema.Connection_String());
            Run_Engine("PostgreSQL", cn, ado::dbOracle, raw, sizes.Rows());
        }
        if (!std::getenv("HV_BENCH_KEEP")) std::filesystem::remove_all(file.parent_path());
    } catch (const vb::Error& e) {
        Die(e.description + " (" + std::to_string(e.number) + ", " + e.source + ")");
    }
    return 0;
}

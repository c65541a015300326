// What the print engine costs: a TimeSheet report of one generated week
// with enough lines for 50 pages, rendered to PDF through the engine (the
// query, the rows read, the layout and the PDF written), beside the same
// query run directly on the engine (sqlite3's C calls; ODBC's for
// PostgreSQL).  The target is under 2 s for the 50 pages.
//
// Usage: report_bench [pages]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>

#include "Bench_Common.h"
#include "database/Schema.h"
#include "reports/Application.h"
#include "reports/Report.h"
#include "services/Schema.h"
#include "vb/Error.h"

namespace {

using namespace bench;

// Generate stores this id in the rows, Open passes it as parameter 3 and the direct query binds
// it, so all three must use the same value or the row counts stop matching.
constexpr long kResource = 7;
constexpr long kUser = 3;
constexpr int kRepeats = 7;
constexpr double kTargetMs = 2000;

std::string Template_Path() { return std::string(HV_SOURCE_DIR) + "/Reports/TimeSheet.rpt"; }

// The template's query with its two markers as the engine binds them.
std::string Direct_Query() {
    // No connection is given to the Application, because only the query text is read from the
    // template here.
    reports::Application app;
    std::string q = app.OpenReport(Template_Path())->SQLQueryString();
    // Each marker's first occurrence becomes a single "?". The values are then bound by position,
    // so Run_Engine has to pass the resource before the user. A marker that is not in the query
    // makes replace throw std::out_of_range.
    for (const std::string_view marker : {"{?pID}", "{?pUserID}"}) q.replace(q.find(marker), marker.size(), 1, '?');
    return q;
}

// `lines` timesheet lines of one week; every seventh has a description
// long enough to wrap onto a second line.
void Generate(ado::Connection& cn, long lines) {
    // The table is emptied first, so a call leaves exactly `lines` rows however many an earlier
    // sizing round wrote.
    cn.Execute("DELETE FROM tblReportTimeSheetData");
    cn.BeginTrans();
    const std::string head =
        "INSERT INTO tblReportTimeSheetData (WorkDate, ID, Project, Code, Task, OverTime, Description, Details, "
        "Saturday, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, StartDay, LineNum, UserID)";
    constexpr long batch = 50;
    for (long first = 1; first <= lines; first += batch) {
        // The last batch may be short: 120 lines go in as 50, 50 and 20.
        const long count = std::min(batch, lines - first + 1);
        std::vector<ado::Parameter> params;
        for (long n = first; n < first + count; ++n) {
            const std::string description =
                n % 7 == 0 ? "Drawings and specifications for the second phase of the works, as agreed on site"
                           : "Line " + std::to_string(n);
            // The values follow the column order of `head`, 18 to a row. The loop variable is a
            // copy, because elements of an initializer list are const and could not be moved from.
            for (ado::Parameter p :
                 {P_Date(vb::DateSerial(2001, 3, 5)), P_Long(kResource), P_Text("Project " + std::to_string(n % 40)),
                  P_Text("Phase " + std::to_string(n % 9)), P_Text("Task " + std::to_string(n % 23)),
                  P_Text(n % 5 ? "N" : "Y"), P_Text(description), P_Text(" notes " + std::to_string(n)), P_Long(0),
                  P_Long(0), P_Long(450), P_Long(n % 2 ? 480 : 0), P_Long(240), P_Long(n % 60), P_Long(30),
                  P_Long(2), P_Long(n), P_Long(kUser)})
                params.push_back(std::move(p));
        }
        // 18 must equal both the columns in `head` and the values pushed per row; a full batch
        // then binds 50 * 18 = 900 values.
        cn.Execute(Multi_Insert(head, 18, count), params);
    }
    cn.CommitTrans();
}

// Opens the template on the connection with its five parameters set, ready for Run or Export. The
// local Application ends with this call, while the report lives on through the shared pointer.
std::shared_ptr<reports::Report> Open(const std::shared_ptr<ado::Connection>& cn) {
    reports::Application app(cn);
    auto report = app.OpenReport(Template_Path());
    // This is the date Generate writes as WorkDate, and parameter 2 below equals its StartDay.
    report->ParameterFields(1).SetCurrentValue("05 March 2001", reports::crTextParameter);
    report->ParameterFields(2).SetCurrentValue(2, reports::crNumberParameter);
    report->ParameterFields(3).SetCurrentValue(static_cast<double>(kResource), reports::crNumberParameter);
    report->ParameterFields(4).SetCurrentValue("Benchmark Resource", reports::crTextParameter);
    report->ParameterFields(5).SetCurrentValue(kUser, reports::crNumberParameter);
    return report;
}

// Runs the query and the layout in full just to count the pages; no PDF is written.
long Pages(reports::Report& report) {
    reports::Progress progress(QStringLiteral("bench"));
    return static_cast<long>(report.Run(progress).pages.pages.size());
}

// Enough lines for `pages` pages, found by laying the week out.
long Size_Week(const std::shared_ptr<ado::Connection>& cn, long pages) {
    // The first guess is 30 lines to a page, so 50 pages start from 1500 lines.
    long lines = pages * 30;
    for (int round = 0; round < 6; ++round) {
        Generate(*cn, lines);
        auto report = Open(cn);
        const long got = Pages(*report);
        // The table still holds exactly these lines on return, and Run_Engine measures on them
        // without generating again.
        if (got == pages) return lines;
        // Scales the lines by wanted over actual pages: 1500 lines that gave 60 pages instead of
        // 50 become 1500 * 50 / 60 - 1 = 1249. The extra line up or down makes the guess move even
        // when the division changes little. The inner max prevents a division by zero, the outer
        // one keeps at least one line.
        lines = std::max(1L, lines * pages / std::max(1L, got) + (got < pages ? 1 : -1));
    }
    Die("could not size the week to " + std::to_string(pages) + " pages");
}

void Run_Engine(const char* engine, const std::shared_ptr<ado::Connection>& cn, Raw& raw, long pages,
                const std::filesystem::path& folder) {
    // Sizing comes first because it fills the table that both the report and the direct query
    // read.
    const long lines = Size_Week(cn, pages);
    // One opened report serves all repetitions, so loading the template is not part of the
    // timings.
    auto report = Open(cn);
    const std::string query = Direct_Query();
    // The engine's name goes into the file name, so the two engines' PDFs do not overwrite each
    // other in the shared folder.
    std::string name(engine);
    name += "-timesheet.pdf";
    const std::string pdf = (folder / name).string();

    std::vector<double> total, run_only, write_only, direct;
    for (int i = 0; i < kRepeats; ++i) {
        // The whole export is timed as one figure. Run and Write are then timed again on their own
        // to show where the time goes, so their medians need not add up to this one.
        total.push_back(Timed([&] {
            if (!report->Export(pdf, reports::crEFTPortableDocFormat)) Die("the export was cancelled");
        }));
        reports::Progress progress(QStringLiteral("bench"));
        // Declared outside the timed call because Write below needs the laid-out result.
        reports::Report_Run run;
        run_only.push_back(Timed([&] { run = report->Run(progress); }));
        write_only.push_back(Timed([&] { report->Write(run, pdf, reports::crEFTPortableDocFormat, progress); }));
        std::vector<Raw_Row> rows;
        direct.push_back(Timed([&] { raw.Exec(query, {I(kResource), I(kUser)}, &rows); }));
        // Checked after the timing: the direct query must read as many rows as were generated, or
        // the comparison would mean nothing.
        if (static_cast<long>(rows.size()) != lines) Die("the direct query read " + std::to_string(rows.size()));
    }
    const double median = Median(total);
    std::printf("%s: %ld lines, %ld pages, PDF %.0f KB\n", engine, lines, pages,
                static_cast<double>(std::filesystem::file_size(pdf)) / 1024.0);
    std::printf("  %-44s %10s\n", ("median of " + std::to_string(kRepeats)).c_str(), "ms");
    // Only the whole export is held against the target, and a miss is just printed; the exit code
    // stays 0.
    std::printf("  %-44s %10.1f  (target < %.0f: %s)\n", "TimeSheet to PDF through the engine", median, kTargetMs,
                median < kTargetMs ? "met" : "MISSED");
    std::printf("  %-44s %10.1f\n", "  of which query, rows and layout", Median(run_only));
    std::printf("  %-44s %10.1f\n", "  of which the PDF written", Median(write_only));
    std::printf("  %-44s %10.1f\n", "the same query run directly", Median(direct));
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment. This has to come before
    // QApplication, which picks its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const long pages = argc > 1 ? std::atol(argv[1]) : 50;
    try {
        const std::filesystem::path file = Scratch_Database("hv-report-bench-");
        const std::filesystem::path folder = file.parent_path();
        {
            ado::Connection load;
            load.Open("Provider=HVFile;Data Source=" + file.string());
            hvdb::Create_Database(load, 2, QX_Schema());
        }
        {
            auto cn = std::make_shared<ado::Connection>();
            cn->Open("Provider=HVFile;Data Source=" + file.string());
            // This single row lasts only until the first sizing round, which empties the table
            // again.
            Generate(*cn, 1);
            Raw_Sqlite raw(file.string(), /*wal=*/true);
            Run_Engine("file database", cn, raw, pages, folder);
        }
        if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) {
            // Declared before the connections that use its connection string, so it is destroyed
            // after them.
            const Pg_Schema schema(server, "hv_report_bench_");
            {
                ado::Connection load;
                load.Open(schema.Connection_String());
                hvdb::Create_Database(load, 1, QX_Schema());
            }
            auto cn = std::make_shared<ado::Connection>();
            cn->Open(schema.Connection_String());
            Raw_Odbc raw(schema.Connection_String());
            Run_Engine("PostgreSQL", cn, raw, pages, folder);
        }
        // Runs after the block above has closed the connections to the file. Setting the variable
        // to anything, even an empty value, keeps the folder.
        if (!std::getenv("HV_BENCH_KEEP")) std::filesystem::remove_all(folder);
    } catch (const vb::Error& e) {
        Die(e.description + " (" + std::to_string(e.number) + ", " + e.source + ")");
    }
    return 0;
}

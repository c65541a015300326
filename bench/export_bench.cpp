// The export wizard's run writing 1,000,000 generated tblTimesheetData rows
// to a CSV file (count query, streamed rows, the delimited writer, the file
// put in place), beside sqlite3 -csv writing the same query to a file, on
// the same file database.  Sizes: resources weeks lines days (default
// 200 x 200 x 5 x 5).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QCoreApplication>

#include "Bench_Common.h"
#include "Export_Run.h"
#include "Timesheet_Data.h"

using namespace bench;

namespace {

constexpr int kExport_Repeats = 5;

const char* kQuery =
    "SELECT TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, OverTime, Description, "
    "CurrentCharge, CurrentCost, TimeInMins, LineNum FROM tblTimesheetData";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    timesheet_data::Sizes s{200, 200, 5, 5};
    if (argc == 5) s = {std::atol(argv[1]), std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4])};
    try {
        const std::filesystem::path scratch = Scratch_Database("hv-export-bench-");
        const std::string file = scratch.string();
        const double generate_ms = timesheet_data::Generate_File(file, s);
        const std::string wizard_csv = (scratch.parent_path() / "wizard.csv").string();
        const std::string direct_csv = (scratch.parent_path() / "direct.csv").string();

        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        Export_Run::Options options;
        for (const char* column : {"TimesheetId", "WorkDate", "ResourceID", "ClientID", "ProjectID", "PhaseID",
                                   "TaskID", "OverTime", "Description", "CurrentCharge", "CurrentCost", "TimeInMins",
                                   "LineNum"})
            options.fields.push_back({column, column});
        options.headers = true;
        options.kind = 2;
        const std::string command = "sqlite3 -csv -header '" + file + "' \"" + kQuery + "\" > '" + direct_csv + "'";

        const Result result = Compare(
            "CSV of every row", kExport_Repeats,
            [&](int) {
                return Timed([&] {
                    const Export_Run::Result r = Export_Run::Write(cn, kQuery, options, wizard_csv);
                    if (r.outcome != Export_Run::Outcome::Done) Die("the export failed: " + r.error);
                    if (r.records != s.Rows()) Die("the export wrote " + std::to_string(r.records) + " rows");
                });
            },
            [&](int) {
                return Timed([&] {
                    if (std::system(command.c_str()) != 0) Die("sqlite3 failed: " + command);
                });
            });
        const auto wizard_size = std::filesystem::file_size(wizard_csv);
        const auto direct_size = std::filesystem::file_size(direct_csv);
        cn.Close();
        if (std::getenv("HV_BENCH_KEEP")) std::printf("kept %s\n", file.c_str());
        else std::filesystem::remove_all(scratch.parent_path());
        std::printf("\nSQLite (file database): %ld tblTimesheetData rows, generated in %.1f s\n", s.Rows(),
                    generate_ms / 1000.0);
        std::printf("  files: wizard %.1f MB, sqlite3 -csv %.1f MB\n", wizard_size / 1e6, direct_size / 1e6);
        std::printf("  %-40s %12s %12s %8s\n", "median of 5", "wizard ms", "sqlite3 ms", "ratio");
        std::printf("  %-40s %12.1f %12.1f %8.2f\n", result.what, result.service_ms, result.raw_ms,
                    result.service_ms / result.raw_ms);
    } catch (const vb::Error& e) {
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    return 0;
}

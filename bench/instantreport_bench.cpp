// What an instant report's run costs over the one query that gives the same
// rows: on 1,000,000 generated tblTimesheetData rows (1,000 resources x 20
// weeks x 10 lines x 5 days over 50 client/project/phase/task chains, each
// resource on 10 of them: 10,000 result rows), a
// time report at its deepest — summarised by task and by resource, with
// subtotals client\project\phase and the five name fields — run through
// clsQuickReport::Create_Data (drops, time totals, merge, result table,
// sorted read) against one hand-written grouped query, on both engines.
//
// Then the result window: Show_Report on the same report (the grid loaded
// from the run's rows, three subtotal levels and the grand total, the time
// in hours and minutes) against Create_Data alone, so the difference is
// what the window adds to the run.
//
// Usage: instantreport_bench [resources weeks lines days]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server, at the same
// size unless HV_BENCH_PG_SIZE ("resources,weeks") says otherwise.
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bench_Common.h"
#include "Client_Globals.h"
#include "Client_Session.h"
#include "Timesheet_Data.h"
#include "ado/Connection.h"
#include "clsQuickReport.h"
#include "frmQuickReportData.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "ui/FlexGrid.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

using namespace bench;
using namespace bench::timesheet_data;

constexpr long kUser = 1;
constexpr int kRuns = 11;

// The report user may see every chain; one pair is granted twice, as a
// table without a key lets happen.
void Grant_Chains(ado::Connection& cn) {
    cn.BeginTrans();
    for (long c = 1; c <= kChains; ++c)
        cn.Execute("INSERT INTO tblUserProjClientPermissions (UserId, ClientID, ProjectId) VALUES (?, ?, ?)",
                   {P_Long(kUser), P_Long(c), P_Long(c * 10)});
    cn.Execute("INSERT INTO tblUserProjClientPermissions (UserId, ClientID, ProjectId) VALUES (?, 1, 10)",
               {P_Long(kUser)});
    cn.CommitTrans();
}

std::shared_ptr<clsQuickReport> Deepest_Report() {
    auto r = std::make_shared<clsQuickReport>(kUser);
    r->Summary_Entity_Type_1 = 1;
    r->Summary_Entity_1 = 4;
    r->Summary_Entity_Type_2 = 2;
    r->Summary_Entity_2 = 6;
    r->Subtotal_Levels = "client\\project\\phase";
    r->QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
    r->QRFields().Add(0, 201, "tblProjects", "ProjectName", "Project Name");
    r->QRFields().Add(0, 301, "tblPhases", "PhaseName", "Phase Name");
    r->QRFields().Add(0, 401, "tblTasks", "TaskName", "Task Name");
    r->QRFields().Add(0, 601, "tblResources", "ResourceName", "Resource Name");
    return r;
}

// The same rows in one statement: the grouped time under the permission,
// joined up the hierarchy, in the subtotal order.  The user's permitted
// (client, project) pairs are a set read once, not a subquery run again
// for each of the million rows; a pair granted twice still counts once.
const std::string kDirect =
    "SELECT D.TaskID AS QR_HV_ID_TaskID, D.ResourceID AS QR_HV_ID_ResourceID, C.ClientID AS QR_HV_ID_ClientID,"
    " P.ProjectID AS QR_HV_ID_ProjectID, Ph.PhaseID AS QR_HV_ID_PhaseID, C.ClientName, P.ProjectName,"
    " Ph.PhaseName, Tk.TaskName, R.ResourceName, D.TOTALMINS"
    " FROM (SELECT T.TaskID, T.ResourceID, SUM(T.TimeInMins) AS TOTALMINS FROM tblTimesheetData T"
    " WHERE (T.ClientID, T.ProjectID) IN"
    " (SELECT PCP.ClientID, PCP.ProjectID FROM tblUserProjClientPermissions PCP WHERE PCP.UserId = 1)"
    " GROUP BY T.TaskID, T.ResourceID) D"
    " INNER JOIN tblTasks Tk ON Tk.TaskID = D.TaskID INNER JOIN tblPhases Ph ON Ph.PhaseID = Tk.PhaseID"
    " INNER JOIN tblProjects P ON P.ProjectID = Ph.ProjectID INNER JOIN tblClients C ON C.ClientID = P.ClientID"
    " INNER JOIN tblResources R ON R.ResourceId = D.ResourceID"
    " ORDER BY C.ClientID, P.ProjectID, Ph.PhaseID";

// Every row's values as text, sorted, so both sides compare whatever order
// they give rows that tie on the sort keys.
std::vector<std::string> Sorted_Text(ado::Recordset& rs) {
    std::vector<std::string> rows;
    for (; !rs.EOF_(); rs.MoveNext()) {
        std::string row;
        for (int i = 0; i < rs.FieldCount(); ++i) row += vb::Text(rs[i]) + "|";
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<std::string> Sorted_Text(const std::vector<Raw_Row>& raw_rows) {
    std::vector<std::string> rows;
    for (const Raw_Row& r : raw_rows) {
        std::string row;
        for (size_t i = 0; i < r.Size(); ++i) {
            // Integers and sums as whole numbers on both sides.
            std::string cell = r[i];
            if (cell.size() > 2 && cell.compare(cell.size() - 2, 2, ".0") == 0) cell.resize(cell.size() - 2);
            row += cell + "|";
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

Result Measure(ado::Connection& cn, int kind, Raw& raw) {
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), kind);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    auto report = Deepest_Report();
    long rows = 0;
    // Once first, to check that both give the same rows.
    {
        std::optional<ado::Recordset> rs = report->Create_Data();
        if (!rs) Die("the report did not run");
        std::vector<Raw_Row> direct;
        raw.Exec(kDirect, {}, &direct);
        const std::vector<std::string> mine = Sorted_Text(*rs);
        if (mine != Sorted_Text(direct))
            Die("the report and the direct query disagree (" + std::to_string(mine.size()) + " and " +
                std::to_string(direct.size()) + " rows)");
        rows = static_cast<long>(mine.size());
    }
    Result result = Compare(
        "deepest time report", kRuns,
        [&](int) {
            return Timed([&] {
                std::optional<ado::Recordset> rs = report->Create_Data();
                if (!rs || rs->RecordCount() != rows) Die("the report gave other rows");
            });
        },
        [&](int) {
            return Timed([&] {
                std::vector<Raw_Row> direct;
                raw.Exec(kDirect, {}, &direct);
            });
        });
    std::printf("  result rows: %ld\n", rows);

    // The result window over the same run.
    gobjSystemOptions = std::make_shared<clsSystemOptions>();
    gobjSystemOptions->BudgetStandardHours = 450;
    Client_Session session;
    session.User(kUser, "bench");
    report->TimeFormat = 1;
    int grid_rows = 0;
    const Result shown = Compare(
        "Show_Report", kRuns,
        [&](int) {
            return Timed([&] {
                frmQuickReportData window(session);
                window.Show_Report(report);
                grid_rows = window.vflxData().Rows();
            });
        },
        [&](int) {
            return Timed([&] {
                std::optional<ado::Recordset> rs = report->Create_Data();
                if (!rs) Die("the report did not run");
            });
        });
    std::printf("  %-24s %12s %12s %12s %6s\n", ("median of " + std::to_string(kRuns)).c_str(), "Show_Report", "Create_Data", "window ms", "load");
    std::printf("  %-24s %12.1f %12.1f %12.1f %6.1f   (%d grid rows)\n", shown.what, shown.service_ms, shown.raw_ms,
                shown.service_ms - shown.raw_ms, shown.load, grid_rows);
    gobjSystemOptions.reset();
    gobjSystemManager.reset();
    General::Drop_Connection();
    return result;
}

void Report(const char* engine, const Sizes& s, double generate_ms, const Result& result) {
    std::printf("%s: %ld tblTimesheetData rows, generated in %.1f s\n", engine, s.Rows(), generate_ms / 1000.0);
    std::printf("  %-24s %12s %12s %8s %6s\n", ("median of " + std::to_string(kRuns)).c_str(), "Create_Data", "direct ms", "ratio", "load");
    std::printf("  %-24s %12.1f %12.1f %8.2f %6.1f\n", result.what, result.service_ms, result.raw_ms,
                result.service_ms / result.raw_ms, result.load);
}

void Run_File(const Sizes& s) {
    const std::filesystem::path scratch = Scratch_Database("hv-qr-bench-");
    const std::string file = scratch.string();
    const double generate_ms = Generate_File(file, s);
    Result result{};
    {
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        Grant_Chains(cn);
        Raw_Sqlite raw(file, /*wal=*/true);
        result = Measure(cn, 2, raw);
    }
    std::filesystem::remove_all(scratch.parent_path());
    Report("SQLite (file database)", s, generate_ms, result);
}

void Run_Pg(const std::string& server, const Sizes& s) {
    const Pg_Schema schema(server, "hv_qr_bench_");
    double generate_ms = 0;
    {
        ado::Connection load;
        load.Open(schema.Connection_String());
        hvdb::Create_Database(load, 1, QX_Schema());
        generate_ms = Generate(load, s);
        Grant_Chains(load);
        load.Execute("ANALYZE");
    }
    ado::Connection cn;
    cn.Open(schema.Connection_String());
    Raw_Odbc raw(schema.Connection_String());
    const Result result = Measure(cn, 1, raw);
    Report("PostgreSQL", s, generate_ms, result);
}

}  // namespace

int main(int argc, char** argv) {
    // The report's error window needs an application; nothing is shown.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Sizes size{1000, 20, 10, 5};
    if (argc == 5) {
        size = {std::atol(argv[1]), std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4])};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: instantreport_bench [resources weeks lines days]\n");
        return 2;
    }
    try {
        Run_File(size);
        if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) {
            Sizes pg_size = size;
            if (const char* text = std::getenv("HV_BENCH_PG_SIZE"))
                std::sscanf(text, "%ld,%ld", &pg_size.resources, &pg_size.weeks);
            Run_Pg(server, pg_size);
        }
    } catch (const vb::Error& e) {
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    return 0;
}

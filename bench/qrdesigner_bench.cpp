// Opening the instant-report designer: LoadReport and the first show of
// frmQuickReports on a 20-field report with the whole seeded catalogue and
// 400 distinct phase and 800 distinct task names, beside the statements the
// opening sends run directly (the distinct names, the catalogue twice: the
// rows and the described fields).  Target: under 300 ms.
//
// Usage: qrdesigner_bench [repeats]   HOURVANE_TEST_PG names a server,
// PostgreSQL in the same run.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Bench_Common.h"
#include "Client_Globals.h"
#include "Client_Session.h"
#include "Scratch_Runs.h"
#include "clsQuickReport.h"
#include "frmQuickReports.h"
#include "services/core/clsSystemManager.h"
#include "ui/ListBox.h"

namespace {

using namespace bench;

// Times the designer from LoadReport until its first events are handled, beside four bare
// statements. Populate adds the phase and task names, Twenty_Field_Report builds the report from
// the field catalogue in the database, and Measure opens a new window on a new report in every
// repeat. The report can be built only after General has its connection. Measure_On_Each_Engine
// calls Populate, the measuring lambda and Report for the engines it runs.
constexpr long kUser = 1;
constexpr long kPhases = 400;
constexpr long kTasks = 800;

void Populate(ado::Connection& cn) {
    // The client and the project go in first because the phases name project 1; the tasks come
    // after the phases they name.
    General::Transaction transaction(cn);
    cn.Execute("INSERT INTO tblClients (ClientID, ClientName) VALUES (1, 'Client')");
    cn.Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName) VALUES (1, 1, 'Project')");
    for (long p = 1; p <= kPhases; ++p)
        cn.Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName) VALUES (?, 1, ?)",
                   {P_Long(p), P_Text("Phase " + std::to_string(p))});
    // Tasks go round the phases, two to each: tasks 1 and 401 both belong to phase 1. The number
    // in each name keeps the names distinct, so DISTINCT in Direct cannot shorten the lists.
    for (long t = 1; t <= kTasks; ++t)
        cn.Execute("INSERT INTO tblTasks (TaskID, PhaseID, TaskName) VALUES (?, ?, ?)",
                   {P_Long(t), P_Long((t - 1) % kPhases + 1), P_Text("Task " + std::to_string(t))});
    transaction.Commit();
}

// Twenty fields over the tables an unsummarised report may use.
std::shared_ptr<clsQuickReport> Twenty_Field_Report() {
    auto r = std::make_shared<clsQuickReport>(kUser);
    r->ReportName = "Twenty fields";
    // Field IDs of the seeded catalogue. Each must exist there, since the item found is used
    // without a test, and their number must agree with the 20 that Measure checks.
    const long ids[] = {101, 102, 103, 201, 202, 203, 301, 302, 401, 402,
                        501, 601, 602, 603, 701, 801, 901, 1000, 1006, 1110};
    colQRFields catalogue;
    catalogue.LoadAllFieldsDB();
    for (long id : ids) {
        const clsQRField& f = *catalogue.Item(id);
        r->QRFields().Add(0, f.FieldID, f.SQLTableName, f.SQLFieldName, f.DescriptiveFieldName);
    }
    return r;
}

// One figure for all four statements, with their rows fetched.
double Direct(Raw& raw) {
    return Timed([&] {
        std::vector<Raw_Row> rows;
        raw.Exec("SELECT DISTINCT PhaseName FROM tblPhases", {}, &rows);
        raw.Exec("SELECT DISTINCT TaskName FROM tblTasks", {}, &rows);
        raw.Exec("SELECT * FROM tblQRFields", {}, &rows);
        raw.Exec("SELECT FieldID, TableName, FieldName, Description, IsQXDate FROM tblQRFields"
                 " WHERE Description IS NOT NULL ORDER BY FieldID",
                 {}, &rows);
    });
}

std::vector<Result> Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, int repeats) {
    General::Use_Connection(cn, kind);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    Client_Session session;
    session.User(kUser, "bench");
    std::vector<double> open, direct;
    for (int i = 0; i < repeats; ++i) {
        // Report and window are made anew and outside the clock, so each repeat measures a first
        // show and not the reopening of a window that is already filled.
        const auto report = Twenty_Field_Report();
        auto window = std::make_unique<frmQuickReports>(session);
        open.push_back(Timed([&] {
            window->LoadReport(report);
            window->show();
            // show only queues the painting; handling the events inside the timed part brings it
            // into the figure.
            QApplication::processEvents();
        }));
        // Guards the figure: a designer that listed fewer fields would look fast for the wrong
        // reason.
        if (window->lstReportFields().ListCount() != 20) Die("the designer did not list the 20 fields");
        window->hide();
        // The window is gone before the direct statements are timed and before the services and
        // the connection are dropped below.
        window.reset();
        direct.push_back(Direct(raw));
    }
    gobjSystemManager.reset();
    General::Drop_Connection();
    return {{"LoadReport and first show", Median(open), Median(direct), Load_Average(), repeats}};
}

void Report(const char* engine, const std::vector<Result>& results) {
    std::printf("\n%s: a 20-field report, the seeded catalogue, %ld phase and %ld task names\n", engine, kPhases,
                kTasks);
    std::printf("  (target under 300 ms)\n");
    Print_Results(results, 28);
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication reads it; the 0 leaves a platform the user has chosen in place.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 21, "qrdesigner_bench");
    // repeats is captured here because the callback that Measure_On_Each_Engine takes has no place
    // for it.
    const auto measure = [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, repeats); };
    Measure_On_Each_Engine("hv-qrdesigner-bench-", Populate, measure, Report);
    return 0;
}

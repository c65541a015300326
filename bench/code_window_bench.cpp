// The code window over 5,000 charge codes: its refresh (m_Refresh: the
// codes into the grid, the first row highlighted, painted) and the code
// search opened on them (its activation's search for "*", painted), each
// beside Charges_Get alone and the statement Charges_Get sends, run
// directly.  Target: under 300 ms for each window on each engine.
//
// Usage: code_window_bench [repeats]   HOURVANE_TEST_PG names a server,
// PostgreSQL in the same run.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPixmap>

#include "Bench_Common.h"
#include "Client_Globals.h"
#include "Client_Session.h"
#include "Scratch_Runs.h"
#include "frmCodeSearch.h"
#include "frmCostSetup.h"
#include "services/core/clsSystemManager.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/colChargesGen.h"
#include "ui/FlexGrid.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace {

using namespace bench;

// Must match the UserId literal 1 in both of Populate's single-row inserts, because Measure signs
// on with this number.
constexpr long kUser = 1;
// Serves as both the number of rows loaded and the number each check expects. The code formula in
// Populate stays free of duplicates only up to 100,000 rows.
constexpr long kCodes = 5000;
constexpr double kTargetMs = 300;

void Populate(ado::Connection& cn) {
    General::Transaction transaction(cn);
    cn.Execute("INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Active, LoggedIn, SignOffUser, "
               "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (1, 'bench', 'B', 'B', '1', '0', '0', 0, "
               "0, 0)");
    // The permission row names frmChargeSetup, although the window measured is of class
    // frmCostSetup.
    cn.Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (1, 'frmChargeSetup', 2)");
    static const char* const kWords[] = {"Analysis", "Consulting", "Design", "Engineering", "Fieldwork", "Survey"};
    Insert_Rows(
        cn, "INSERT INTO tblDefaultChargeCodes (Code, Description, Charge)", 3, kCodes,
        [](long i, std::vector<ado::Parameter>& params) {
            char code[16];
            // 7919 shares no factor with 100000, so codes do not repeat within 100,000 consecutive
            // rows, and they arrive out of code order: row 1 gives C07919, row 13 gives 102947 %
            // 100000, hence C02947. The ORDER BY therefore has real sorting to do.
            std::snprintf(code, sizeof code, "C%05ld", (i * 7919) % 100000);
            params.push_back(P_Text(code));
            params.push_back(P_Text(std::string(kWords[i % 6]) + " rate " + std::to_string(i)));
            // Charges run from 20.00 to 119.75 in quarter steps and start again every 400 rows;
            // row 401 gets 20.25.
            params.push_back(P_Double(20.0 + static_cast<double>(i % 400) / 4));
        },
        250);
    transaction.Commit();
}

// What Charges_Get sends with no filter; the code search's "*" lists the
// same rows.
const char* const kDirect = "SELECT Code, Description, Charge FROM tblDefaultChargeCodes ORDER BY Code";

// The time covers running the statement and collecting its rows. The count is checked after the
// clock stops, and a short read ends the run instead of giving a flattering baseline.
double Direct(Raw& raw) {
    std::vector<Raw_Row> rows;
    const double ms = Timed([&] { raw.Exec(kDirect, {}, &rows); });
    if (static_cast<long>(rows.size()) != kCodes) Die("the direct query read " + std::to_string(rows.size()));
    return ms;
}

// The connection and user are set process-wide before the services are created. The order of the
// results matters to Report, which holds the first two against the target.
std::vector<Result> Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, int repeats) {
    General::Use_Connection(cn, kind);
    General::Set_Current_User_Id(kUser);
    Client_Services& services = Client_Services::Process();
    // The services object and the global share one instance, so both pointers must be reset at the
    // end to release it.
    services.SystemManager = gobjSystemManager = std::make_shared<clsSystemManager>();
    services.ExpenseComponent = gobjExpenseComponent = std::make_shared<clsExpenseComponent>();
    std::vector<Result> results;
    {
        // The inner block destroys the window and then the session while the services and
        // connection still exist.
        Client_Session session;
        session.User(kUser, "bench");
        frmCostSetup window(session);
        window.CodeType(2);
        window.Load();
        window.Show_Modeless();
        auto& grid = *window.findChild<ui::FlexGrid*>(QStringLiteral("flxgrdCharges"));
        // The grid has one row more than there are codes, so 5,001 is expected here.
        if (grid.Rows() != kCodes + 1) Die("the code grid holds " + std::to_string(grid.Rows()) + " rows");
        results.push_back(Compare(
            "code window m_Refresh, painted", repeats,
            [&](int) {
                return Timed([&] {
                    window.m_Refresh();
                    // Grabbing renders the widget at once, which brings the painting inside the
                    // timed section instead of leaving it to the event loop.
                    const QPixmap painted = window.grab();
                    (void)painted;
                });
            },
            [&](int) { return Direct(raw); }));
        window.Unload();

        results.push_back(Compare(
            "code search opened on them, painted", repeats,
            [&](int) {
                // Each repeat builds a new search window, so construction, loading, the search,
                // painting and closing all count towards the time.
                return Timed([&] {
                    frmCodeSearch search(session);
                    search.SearchType(1);
                    search.Load();
                    search.Show_Modeless();
                    search.Activated();
                    const QPixmap painted = search.grab();
                    (void)painted;
                    const int listed = search.findChild<ui::ListView*>(QStringLiteral("lvwCodes"))->ListItems().Count();
                    if (listed != kCodes) Die("the code search lists " + std::to_string(listed));
                    search.Unload();
                });
            },
            [&](int) { return Direct(raw); }));

        results.push_back(Compare(
            "  Charges_Get alone", repeats,
            [&](int) {
                return Timed([&] {
                    // Three empty arguments mean no filter, matching the rows kDirect reads.
                    const auto codes = gobjSystemManager->Charges_Get({}, {}, {});
                    if (!codes || codes->Count() != kCodes) Die("Charges_Get read too few codes");
                });
            },
            [&](int) { return Direct(raw); }));
    }
    // Both holders of each service let go before the connection is dropped.
    services.ExpenseComponent.reset();
    services.SystemManager.reset();
    gobjExpenseComponent.reset();
    gobjSystemManager.reset();
    General::Drop_Connection();
    return results;
}

void Report(const char* engine, const std::vector<Result>& results) {
    std::printf("\n%s: %ld charge codes\n", engine, kCodes);
    Print_Results(results, 38);
    // Only the two windows are judged, not the Charges_Get line. The comparison is strict, so
    // exactly 300 ms counts as MISSED.
    for (size_t i = 0; i < 2 && i < results.size(); ++i)
        std::printf("  %s: target < %.0f ms %s\n", results[i].what, kTargetMs,
                    results[i].service_ms < kTargetMs ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform the caller has already set. This must come before QApplication,
    // which chooses its platform plugin when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 21, "code_window_bench");
    Measure_On_Each_Engine(
        "hv-code-window-bench-", Populate,
        [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, repeats); }, Report);
    return 0;
}

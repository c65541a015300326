// The project window on search_bench's generated file database (5 000
// clients, 20 000 projects, every project with its four rate codes):
// opening the window to its painted first state; its project search with
// no client chosen, which opens on the tree of every client; a click on a
// client, which lists that client's projects; and a found project shown
// with its code descriptions.  Each beside the statements the window's
// services send, run directly on sqlite3 (rows read into plain strings).
// Targets: opening the window and its search under 300 ms, a client's
// projects and a found project each under 50 ms.
//
// Usage: maintenance_bench [repeats]   HV_BENCH_KEEP keeps the file.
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
#include "Client_Session.h"
#include "Search_Data.h"
#include "database/Schema.h"
#include "frmProjectMaintenance.h"
#include "frmSearch.h"
#include "services/Schema.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsProject.h"
#include "services/search/clsFindComponent.h"
#include "ui/ListView.h"
#include "ui/Node.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "vb/Error.h"

namespace {

using namespace bench;

constexpr long kCodes = 400;
constexpr long kShownProject = 12345;

// What the window's opening reads: the user's level, the custom fields.
const char* const kPermission = "SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = ? AND FormId = ?";
const char* const kCustom_Fields = "SELECT KeyName, KeyValue FROM tblSystemKeys WHERE KeyName LIKE 'CF%'";
// The search's client roots, a client's projects, a project shown.
const char* const kClients_Of_Projects =
    "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE c.ClientID IN (SELECT p.ClientID FROM "
    "tblProjects p WHERE UCASE(p.ProjectName) LIKE ? ESCAPE '\\') ORDER BY c.ClientName";
const char* const kClient_Projects =
    "SELECT p.ProjectID, p.ClientID, p.ProjectName, p.Description, p.QXNote, p.IncludeExpenseInBudgetCalc, p.Active, "
    "p.OvertimeCostCode, p.OvertimeChargeCode, p.StandardCostCode, p.StandardChargeCode, p.BudgetTime, p.BudgetCost, "
    "p.BudgetCharge, p.BudgetStopIndicator, p.BudgetStopDate, c.ClientName FROM tblProjects p INNER JOIN tblClients c "
    "ON c.ClientID = p.ClientID WHERE p.ClientID = ? AND UCASE(p.ProjectName) LIKE ? ESCAPE '\\' ORDER BY p.ProjectName";
const char* const kProject = "SELECT * FROM tblProjects WHERE ProjectID = ?";
const char* const kName_Of_Client = "SELECT ClientName FROM tblClients WHERE ClientID = ?";
const char* const kCost_Codes = "SELECT Code, Description FROM tblDefaultCostCodes WHERE UCASE(LTRIM(RTRIM(Code))) = ? "
                                "OR UCASE(LTRIM(RTRIM(Code))) = ?";
const char* const kCharge_Codes = "SELECT Code, Description FROM tblDefaultChargeCodes WHERE UCASE(LTRIM(RTRIM(Code))) "
                                  "= ? OR UCASE(LTRIM(RTRIM(Code))) = ?";

std::string Code(const char* kind, long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%03ld", kind, n % kCodes);
    return text;
}

void Add_Codes(ado::Connection& cn) {
    using search_data::P;
    cn.BeginTrans();
    for (long n = 0; n < kCodes; ++n) {
        cn.Execute("INSERT INTO tblDefaultChargeCodes (Code, Description, Charge) VALUES (?, ?, 55)",
                   {P(Code("CH", n)), P("Charge rate " + std::to_string(n))});
        cn.Execute("INSERT INTO tblDefaultCostCodes (Code, Description, Cost) VALUES (?, ?, 30)",
                   {P(Code("CO", n)), P("Cost rate " + std::to_string(n))});
    }
    // Every project names two codes of each table.
    for (long p = 1; p <= search_data::kClients * search_data::kProjectsPerClient; ++p)
        cn.Execute("UPDATE tblProjects SET StandardChargeCode = ?, OvertimeChargeCode = ?, StandardCostCode = ?, "
                   "OvertimeCostCode = ? WHERE ProjectID = ?",
                   {P(Code("CH", p)), P(Code("CH", p + 1)), P(Code("CO", p)), P(Code("CO", p + 7)), P(p)});
    cn.Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (1, 'frmProjectMaintenance', 2)");
    cn.CommitTrans();
}

void Paint(QWidget& window) {
    const QPixmap painted = window.grab();
    (void)painted;
}

// The project search as the window opens it with no client: all clients,
// active or not, no permission filter, its tree of clients filled.
std::unique_ptr<frmSearch> Open_Project_Search(Client_Session& session) {
    auto window = std::make_unique<frmSearch>(session);
    window->SearchType(stProjects);
    window->ClientId(0);
    window->ActiveOnly(false);
    window->FilterByPermissions(false);
    window->PermissionType(ptResource);
    window->ID(search_data::kResource);
    window->Load();
    window->show();
    window->txtSearch().Text(QStringLiteral("*"));
    window->cmdSearch_Click();
    Paint(*window);
    return window;
}

ui::Node& Client_Node(frmSearch& window, long nth) {
    const auto roots = window.treResults().Nodes().Roots();
    if (static_cast<long>(roots.size()) != search_data::kClients) Die("the tree holds other clients");
    return *roots[static_cast<std::size_t>(nth)];
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 51;
    if (repeats < 1) Die("usage: maintenance_bench [repeats]");
    try {
        const std::filesystem::path file = Scratch_Database("hv-maintenance-bench-");
        double generate_ms = 0;
        std::vector<Result> results;
        {
            auto cn = std::make_shared<ado::Connection>();
            cn->Open("Provider=HVFile;Data Source=" + file.string());
            generate_ms = Timed([&] {
                hvdb::Create_Database(*cn, ado::dbAccess, QX_Schema());
                search_data::Populate(*cn);
                Add_Codes(*cn);
            });
            General::Use_Connection(cn, ado::dbAccess);
            gobjSystemManager = std::make_shared<clsSystemManager>();
            gobjFindComponent = std::make_shared<clsFindComponent>();
            gobjSystemOptions = std::make_shared<clsSystemOptions>();
            gobjSystemOptions->BudgetStandardHours = 450;
            gobjSystemOptions->StopIndicator = vb::Variant(std::string("Warn"));
            Client_Session session;
            session.User(1, "bench");
            session.Resource(search_data::kResource, nullptr);
            Raw_Sqlite raw(file.string(), /*wal=*/true);

            results.push_back(Compare(
                "project window: open to painted", repeats,
                [&](int) {
                    return Timed([&] {
                        frmProjectMaintenance window(session);
                        window.Load();
                        window.show();
                        Paint(window);
                        window.Unload();
                    });
                },
                [&](int) {
                    return Timed([&] {
                        std::vector<Raw_Row> level, keys;
                        raw.Exec(kPermission, {I(1), T("frmProjectMaintenance")}, &level);
                        raw.Exec(kCustom_Fields, {}, &keys);
                        if (level.size() != 1) Die("no permission row");
                    });
                }));
            results.push_back(Compare(
                "its project search: the client tree", repeats,
                [&](int) {
                    return Timed([&] {
                        auto search = Open_Project_Search(session);
                        search->Unload();
                    });
                },
                [&](int) {
                    return Timed([&] {
                        std::vector<Raw_Row> clients;
                        raw.Exec(kClients_Of_Projects, {T("%")}, &clients);
                        if (static_cast<long>(clients.size()) != search_data::kClients) Die("other clients");
                    });
                }));

            auto search = Open_Project_Search(session);
            results.push_back(Compare(
                "a client clicked: its projects listed", repeats,
                [&](int n) {
                    ui::Node& node = Client_Node(*search, (n * 37) % search_data::kClients);
                    return Timed([&] {
                        search->treResults_NodeClick(node);
                        Paint(*search);
                        if (search->lvwResults().ListItems().Count() != search_data::kProjectsPerClient)
                            Die("the client's projects were not listed");
                    });
                },
                [&](int n) {
                    return Timed([&] {
                        std::vector<Raw_Row> projects;
                        raw.Exec(kClient_Projects, {I((n * 37) % search_data::kClients + 1), T("%")}, &projects);
                    });
                }));
            search->Unload();
            search.reset();

            frmProjectMaintenance window(session);
            window.Load();
            window.show();
            results.push_back(Compare(
                "a found project shown with its codes", repeats,
                [&](int n) {
                    const long id = kShownProject + n;
                    return Timed([&] {
                        window.Show_Found(gobjSystemManager->Project_Get(id));
                        Paint(window);
                        if (window.m_objProject()->ProjectID != id) Die("another project shown");
                    });
                },
                [&](int n) {
                    const long id = kShownProject + n;
                    return Timed([&] {
                        std::vector<Raw_Row> project, client, costs, charges;
                        raw.Exec(kProject, {I(id)}, &project);
                        raw.Exec(kName_Of_Client, {I((id - 1) / search_data::kProjectsPerClient + 1)}, &client);
                        raw.Exec(kCost_Codes, {T(Code("CO", id)), T(Code("CO", id + 7))}, &costs);
                        raw.Exec(kCharge_Codes, {T(Code("CH", id)), T(Code("CH", id + 1))}, &charges);
                        if (costs.size() != 2 || charges.size() != 2) Die("the codes were not found");
                    });
                }));
            window.Unload();

            gobjSystemOptions.reset();
            gobjFindComponent.reset();
            gobjSystemManager.reset();
            General::Drop_Connection();
        }
        if (std::getenv("HV_BENCH_KEEP")) std::printf("kept %s\n", file.c_str());
        else std::filesystem::remove_all(file.parent_path());
        std::printf("\nSQLite (file database): %ld clients, %ld projects, %ld codes of each kind; generated in %.1f s\n",
                    search_data::kClients, search_data::kClients * search_data::kProjectsPerClient, kCodes,
                    generate_ms / 1000.0);
        std::printf("  window: from the call to the painted window; direct: the services' statements\n");
        Print_Results(results, 40);
        if (repeats != 51) std::printf("  (medians of %d)\n", repeats);
    } catch (const vb::Error& e) {
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    return 0;
}

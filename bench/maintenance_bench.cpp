// The project, phase and task windows on search_bench's generated file
// database (5 000 clients, 20 000 projects, 60 000 phases, 100 000 tasks,
// every project and task with rate codes): the project window opened to
// its painted first state; its project search with no client chosen,
// which opens on the tree of every client; a click on a client, listing
// its projects; a found project shown with its code descriptions; the
// phase and the task window's record searches in maintenance mode, opening
// on the client tree with "Global Phases" or "Global Tasks"; a project
// expanded in the task search's tree; a found task shown.  Each beside the
// statements the services send, run directly on sqlite3 (rows read into
// plain strings).  Targets: the windows and their searches opening under
// 300 ms; a client's projects, an expanded project and a found record each
// under 50 ms.
//
// Usage: maintenance_bench [repeats]   HV_BENCH_KEEP keeps the file.
#include <algorithm>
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
#include "frmTaskMaintenance.h"
#include "modAudit.h"
#include "frmSearch.h"
#include "services/Schema.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "services/search/clsFindComponent.h"
#include "ui/ListView.h"
#include "ui/Node.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "vb/Error.h"

namespace {

using namespace bench;

// Code wraps its number at this count, so the codes run from 000 to 399 and fit the three digits
// of its format.
constexpr long kCodes = 400;
// The first record shown, used as a project ID and later as a task ID, with the repeat's number
// added. The sum must stay within the 20,000 generated projects, which leaves room for n up to
// 7655.
constexpr long kShownProject = 12345;

// What the window's opening reads: the user's level, the custom fields.
const char* const kPermission = "SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = ? AND FormId = ?";
const char* const kCustom_Fields = "SELECT KeyName, KeyValue FROM tblSystemKeys WHERE KeyName LIKE 'CF%'";
// The search's client roots, a client's projects, a project shown: the
// rows the services read for "*" (every record with a name), each client
// walked in name order and left at its first record, the parent's id bound.
const char* const kClients_Of_Projects =
    "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblProjects p WHERE "
    "p.ClientID = c.ClientID) ORDER BY c.ClientName";
// The client is bound by ID and its name joined to each project row, so one statement returns the
// whole list a click needs.
const char* const kClient_Projects =
    "SELECT p.ProjectID, p.ClientID, p.ProjectName, p.Description, p.QXNote, p.IncludeExpenseInBudgetCalc, p.Active, "
    "p.OvertimeCostCode, p.OvertimeChargeCode, p.StandardCostCode, p.StandardChargeCode, p.BudgetTime, p.BudgetCost, "
    "p.BudgetCharge, p.BudgetStopIndicator, p.BudgetStopDate, c.ClientName FROM tblProjects p INNER JOIN tblClients c "
    "ON c.ClientID = p.ClientID WHERE p.ClientID = ? ORDER BY p.ProjectName";
const char* const kProject = "SELECT * FROM tblProjects WHERE ProjectID = ?";
const char* const kName_Of_Client = "SELECT ClientName FROM tblClients WHERE ClientID = ?";
const char* const kClients_Of_Phases =
    "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblPhases ph INNER JOIN "
    "tblProjects p ON p.ProjectID = ph.ProjectID WHERE p.ClientID = c.ClientID) ORDER BY "
    "c.ClientName";
const char* const kClients_Of_Tasks =
    "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblTasks t INNER JOIN "
    "tblPhases ph ON ph.PhaseID = t.PhaseId INNER JOIN tblProjects p ON p.ProjectID = ph.ProjectID WHERE p.ClientID = "
    "c.ClientID) ORDER BY c.ClientName";
const char* const kPhases_Of_Project_Tasks =
    "SELECT ph.PhaseID, ph.PhaseName, ph.Active FROM tblPhases ph WHERE ph.ProjectID = ? AND EXISTS (SELECT 1 FROM "
    "tblTasks t WHERE t.PhaseId = ph.PhaseID) ORDER BY ph.PhaseName";
const char* const kTask = "SELECT * FROM tblTasks WHERE TaskID = ?";
const char* const kPhase = "SELECT * FROM tblPhases WHERE PhaseID = ?";
// The column is trimmed and upper-cased before the comparison, so the bound codes must already be
// in that form, as those built by Code are. UCASE is not among SQLite's own functions, so the
// connection that runs this has to supply it. With two different codes bound, the benches expect
// exactly two rows.
const char* const kCost_Codes = "SELECT Code, Description FROM tblDefaultCostCodes WHERE UCASE(LTRIM(RTRIM(Code))) = ? "
                                "OR UCASE(LTRIM(RTRIM(Code))) = ?";
const char* const kCharge_Codes = "SELECT Code, Description FROM tblDefaultChargeCodes WHERE UCASE(LTRIM(RTRIM(Code))) "
                                  "= ? OR UCASE(LTRIM(RTRIM(Code))) = ?";

// Any n maps onto an existing code: Code("CO", 12345) is "CO345", since 12345 % 400 is 345. The
// direct statements call this with the same offsets as Add_Codes to find a project's codes without
// reading them from its row.
std::string Code(const char* kind, long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%03ld", kind, n % kCodes);
    return text;
}

// Handed to Open_Filled_File as its extra filling step. It updates projects and tasks rather than
// inserting them, so those rows must exist when it runs. One transaction covers the tens of
// thousands of statements, which would otherwise each commit on their own.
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
    // All tasks share the same four codes, so one statement is enough and the task bench can bind
    // them as literals whatever task it shows.
    cn.Execute("UPDATE tblTasks SET StandardChargeCode = 'CH001', OvertimeChargeCode = 'CH002', "
               "StandardCostCode = 'CO001', OvertimeCostCode = 'CO002'");
    // The user ID 1 is the one main gives the session. The opening bench stops unless kPermission
    // finds exactly one row for the project window.
    for (const char* form : {"frmProjectMaintenance", "frmTaskMaintenance"})
        cn.Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (1, ?, 2)",
                   {P(std::string(form))});
    cn.CommitTrans();
}

// grab() lays out and renders the window at once, so the painting falls inside the clock. show()
// alone would only queue it for the event loop, which main never starts.
void Paint(QWidget& window) {
    const QPixmap painted = window.grab();
    (void)painted;
}

// A record search as the windows open it with nothing chosen: all records,
// active or not, no permission filter, its tree of clients filled (with the
// global node in maintenance mode).
std::unique_ptr<frmSearch> Open_Search(Client_Session& session, int type, bool maintenance) {
    // The search's criteria are all set before Load, and the search itself is started by calling
    // the button's handler directly. The window is returned shown, painted and still loaded: the
    // caller owns it and calls Unload before letting it go.
    auto window = std::make_unique<frmSearch>(session);
    window->SearchType(type);
    window->ActiveOnly(false);
    window->FilterByPermissions(false);
    // The phase search alone asks for this, although the task search in maintenance mode is also
    // expected to show a global node, "Global Tasks".
    window->ShowGlobalPhases(type == stPhases);
    window->MaintenanceMode(maintenance);
    window->PermissionType(ptResource);
    window->ID(search_data::kResource);
    window->Load();
    window->show();
    window->txtSearch().Text(QStringLiteral("*"));
    window->cmdSearch_Click();
    Paint(*window);
    return window;
}

std::unique_ptr<frmSearch> Open_Project_Search(Client_Session& session) {
    return Open_Search(session, stProjects, false);
}

// Recognised by the start of the node's text, so a generated client must not have a name that
// begins with "Global ", or Client_Node would leave it out of its count.
bool Is_Global(const ui::Node& node) { return node.Text().startsWith(QLatin1String("Global ")); }

// The nth client of the tree (the global node, first or last, aside).
ui::Node& Client_Node(frmSearch& window, long nth) {
    // nth counts from 0 and must be below kClients. A global node at the front shifts the clients
    // by one, while one at the end leaves their positions alone, so only the front is looked at
    // for the offset.
    const auto roots = window.treResults().Nodes().Roots();
    const long globals = static_cast<long>(std::count_if(roots.begin(), roots.end(), [](const ui::Node* n) {
        return Is_Global(*n);
    }));
    // Besides catching a wrong tree, this makes the index below valid for every nth under
    // kClients.
    if (static_cast<long>(roots.size()) - globals != search_data::kClients) Die("the tree holds other clients");
    const std::size_t first = !roots.empty() && Is_Global(*roots.front()) ? 1 : 0;
    return *roots[first + static_cast<std::size_t>(nth)];
}

// The tree of a search opened in maintenance mode holds its global node.
void Check_Global_Node(frmSearch& window, const char* text) {
    // The node is looked for among all the roots, since its place may be first or last, and its
    // text must match exactly.
    const auto roots = window.treResults().Nodes().Roots();
    if (std::none_of(roots.begin(), roots.end(), [text](const ui::Node* n) { return n->Text() == QLatin1String(text); }))
        Die(std::string("no node ") + text);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform when QApplication is constructed, so this has to come first. The
    // final 0 leaves a value already set in the environment, so the windows can be watched on a
    // real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 101, "maintenance_bench");
    try {
        const std::filesystem::path file = Scratch_Database("hv-maintenance-bench-");
        double generate_ms = 0;
        std::vector<Result> results;
        {
            // cn, raw, the session and the windows live in this inner block, so their destructors
            // have run before Drop_Scratch gets the file. Add_Codes runs as part of the filling,
            // before anything is measured.
            auto cn = search_data::Open_Filled_File(file, generate_ms, Add_Codes);
            General::Use_Connection(cn, ado::dbAccess);
            // The benches fetch records through gobjSystemManager themselves, so it must exist
            // before the first Show_Found. These globals are released at the end of the block,
            // before the connection is dropped.
            gobjSystemManager = std::make_shared<clsSystemManager>();
            gobjFindComponent = std::make_shared<clsFindComponent>();
            gobjSystemOptions = std::make_shared<clsSystemOptions>();
            gobjSystemOptions->BudgetStandardHours = 450;
            gobjSystemOptions->StopIndicator = vb::Variant(std::string("Warn"));
            Client_Session session;
            session.User(1, "bench");
            session.Resource(search_data::kResource, nullptr);
            // The direct statements use a connection of their own to the same file, so they do not
            // pass through the ado layer that the windows' side is measured with.
            Raw_Sqlite raw(file.string(), /*wal=*/true);

            results.push_back(Compare(
                "project window: open to painted", repeats,
                [&](int) {
                    return Timed([&] {
                        // A new window is built for every repeat. Its construction, Unload and
                        // destruction are all inside the clock, so the figure is for a full open
                        // and close.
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
                        // Without this row the direct side would be timing a lookup that finds
                        // nothing, so the run stops.
                        if (level.size() != 1) Die("no permission row");
                    });
                }));
            results.push_back(Compare(
                "its project search: the client tree", repeats,
                [&](int) {
                    return Timed([&] {
                        // The whole life of the search window is timed, from its construction to
                        // its destruction, with the "*" search and the painting between.
                        auto search = Open_Project_Search(session);
                        search->Unload();
                    });
                },
                [&](int) {
                    return Timed([&] {
                        std::vector<Raw_Row> clients;
                        raw.Exec(kClients_Of_Projects, {}, &clients);
                        if (static_cast<long>(clients.size()) != search_data::kClients) Die("other clients");
                    });
                }));

            // This search stays open for all the repeats of the next bench, so building its tree
            // is not counted again with the clicks.
            auto search = Open_Project_Search(session);
            results.push_back(Compare(
                "a client clicked: its projects listed", repeats,
                [&](int n) {
                    // 37 shares no factor with the 5,000 clients, so no client comes up twice
                    // within 5,000 repeats. The node is found before the clock starts, which keeps
                    // the walk over the roots out of the figure.
                    ui::Node& node = Client_Node(*search, (n * 37) % search_data::kClients);
                    return Timed([&] {
                        search->treResults_NodeClick(node);
                        Paint(*search);
                        // The count is read after painting. Since two clicks in a row are on
                        // different clients, the list has to be replaced: leftovers from the
                        // previous client would make it too long.
                        if (search->lvwResults().ListItems().Count() != search_data::kProjectsPerClient)
                            Die("the client's projects were not listed");
                    });
                },
                [&](int n) {
                    return Timed([&] {
                        std::vector<Raw_Row> projects;
                        // The tree position counts from 0 and ClientID from 1, hence the added 1:
                        // n = 3 clicks position 111 and reads client 112. The two are the same
                        // client as long as the tree's name order follows the IDs.
                        raw.Exec(kClient_Projects, {I((n * 37) % search_data::kClients + 1)}, &projects);
                        if (projects.size() != search_data::kProjectsPerClient) Die("other projects");
                    });
                }));
            search->Unload();
            search.reset();

            // One window serves all the repeats, so this bench times the change of record and not
            // the opening.
            frmProjectMaintenance window(session);
            window.Load();
            window.show();
            results.push_back(Compare(
                "a found project shown with its codes", repeats,
                [&](int n) {
                    const long id = kShownProject + n;
                    return Timed([&] {
                        // Project_Get runs inside the clock, so the figure includes reading the
                        // record as well as filling the window's fields.
                        window.Show_Found(gobjSystemManager->Project_Get(id));
                        Paint(window);
                        // A window that kept the previous record would look fast, so the ID now
                        // held is compared with the one asked for.
                        if (window.m_objProject()->ProjectID != id) Die("another project shown");
                    });
                },
                [&](int n) {
                    const long id = kShownProject + n;
                    return Timed([&] {
                        std::vector<Raw_Row> project, client, costs, charges;
                        raw.Exec(kProject, {I(id)}, &project);
                        // Projects are numbered in blocks of kProjectsPerClient. With four to a
                        // client, project 12345 belongs to client (12345 - 1) / 4 + 1 = 3087.
                        raw.Exec(kName_Of_Client, {I((id - 1) / search_data::kProjectsPerClient + 1)}, &client);
                        // These are the codes Add_Codes gave the project, worked out again from
                        // its ID: project 12345 has CO345 and CO352, CH345 and CH346.
                        raw.Exec(kCost_Codes, {T(Code("CO", id)), T(Code("CO", id + 7))}, &costs);
                        raw.Exec(kCharge_Codes, {T(Code("CH", id)), T(Code("CH", id + 1))}, &charges);
                        if (costs.size() != 2 || charges.size() != 2) Die("the codes were not found");
                    });
                }));
            window.Unload();
            // The windows' own searches write the snapshot of the record
            // shown before the next one; the bench shows records directly.
            Audit::Audit_Clear();

            // The phase and task windows' record searches, in maintenance mode.
            const std::pair<int, const char*> searches[] = {{stPhases, "Global Phases"}, {stTasks, "Global Tasks"}};
            // The lambdas below copy type and global by init-capture, because C++17 does not let a
            // lambda capture structured bindings by name.
            for (const auto& [type, global] : searches) {
                // Both statements return clients only. The global node is checked on the window's
                // side and has no counterpart in the direct figure.
                const char* sql = type == stPhases ? kClients_Of_Phases : kClients_Of_Tasks;
                results.push_back(Compare(
                    type == stPhases ? "phase search: tree and Global Phases" : "task search: tree and Global Tasks",
                    repeats,
                    [&, type = type, global = global](int) {
                        return Timed([&] {
                            auto search = Open_Search(session, type, true);
                            // The check is within the clock, but it only walks the roots already
                            // in memory and sends no statement of its own.
                            Check_Global_Node(*search, global);
                            search->Unload();
                        });
                    },
                    [&, sql = sql](int) {
                        return Timed([&] {
                            std::vector<Raw_Row> clients;
                            raw.Exec(sql, {}, &clients);
                            if (static_cast<long>(clients.size()) != search_data::kClients) Die("other clients");
                        });
                    }));
            }

            // Kept open across the repeats, so each expansion starts from a tree whose client
            // roots are already there.
            auto tasks = Open_Search(session, stTasks, true);
            results.push_back(Compare(
                "task search: a project expanded", repeats,
                [&](int n) {
                    // 41 shares no factor with 5,000 either, so a project already expanded does
                    // not come up again within 5,000 repeats, which would spare the work being
                    // timed.
                    ui::Node& client = Client_Node(*tasks, (n * 41) % search_data::kClients);
                    // The client must be expanded first, because its first child is dereferenced
                    // on the next line. Doing it outside the clock leaves only the project's own
                    // expansion to be measured.
                    tasks->treResults_Expand(client);
                    ui::Node& project = *client.Child();
                    return Timed([&] {
                        // The handler is called directly to fill in the phases, and then the view
                        // is told to expand the node, so that Paint draws the new rows and not a
                        // collapsed project.
                        tasks->treResults_Expand(project);
                        tasks->treResults().expand(tasks->treResults().Nodes().Index_For(project));
                        Paint(*tasks);
                        if (project.Children() != search_data::kPhasesPerProject) Die("the project's phases are missing");
                    });
                },
                [&](int n) {
                    // The client was expanded before the clock: the
                    // project's phases are what the click reads.
                    const long client = (n * 41) % search_data::kClients + 1;
                    return Timed([&] {
                        std::vector<Raw_Row> phases;
                        // The first project of the client, by the generator's numbering: n = 1
                        // gives client 42 and, with four projects to a client, project 41 * 4 + 1
                        // = 165. The window takes the client's first child, which is the same
                        // project when names sort as the IDs do.
                        raw.Exec(kPhases_Of_Project_Tasks, {I((client - 1) * search_data::kProjectsPerClient + 1)},
                                 &phases);
                        if (phases.size() != search_data::kPhasesPerProject) Die("other phases");
                    });
                }));
            tasks->Unload();
            tasks.reset();

            // As with the project window, one window is opened outside the clock and then shown a
            // different task in every repeat.
            frmTaskMaintenance task_window(session);
            task_window.Load();
            task_window.show();
            results.push_back(Compare(
                "a found task shown with its codes", repeats,
                [&](int n) {
                    const long id = kShownProject + n;
                    return Timed([&] {
                        task_window.Show_Found(gobjSystemManager->Task_Get(id));
                        Paint(task_window);
                        if (task_window.m_objTask()->TaskID != id) Die("another task shown");
                    });
                },
                [&](int n) {
                    const long id = kShownProject + n;
                    return Timed([&] {
                        std::vector<Raw_Row> task, phase, project, client, costs, charges;
                        // The generator's hierarchy: task to phase to project to client.
                        const long phases = search_data::kClients * search_data::kProjectsPerClient *
                                            search_data::kPhasesPerProject;
                        // Tasks go round the phases that are not among the kGlobalPhases, starting
                        // again at phase 1 once these are used up. While the task ID is within
                        // that range the phase has the same number: task 12345 is in phase 12345,
                        // which, at three phases to a project, is in project 4115, and that in
                        // client 1029.
                        const long phase_id = (id - 1) % (phases - search_data::kGlobalPhases) + 1;
                        const long project_id = (phase_id - 1) / search_data::kPhasesPerProject + 1;
                        raw.Exec(kTask, {I(id)}, &task);
                        raw.Exec(kPhase, {I(phase_id)}, &phase);
                        raw.Exec(kProject, {I(project_id)}, &project);
                        raw.Exec(kName_Of_Client, {I((project_id - 1) / search_data::kProjectsPerClient + 1)}, &client);
                        // Every step of the chain must give one row. An ID worked out beyond the
                        // generated data would otherwise be timed as a quick, empty lookup.
                        if (task.size() != 1 || phase.size() != 1 || project.size() != 1 || client.size() != 1)
                            Die("the task's hierarchy was not found");
                        // The literals repeat the single UPDATE in Add_Codes and have to be
                        // changed together with it.
                        raw.Exec(kCost_Codes, {T("CO001"), T("CO002")}, &costs);
                        raw.Exec(kCharge_Codes, {T("CH001"), T("CH002")}, &charges);
                        if (costs.size() != 2 || charges.size() != 2) Die("the codes were not found");
                    });
                }));
            // window and task_window are destroyed only at the end of the block, after the globals
            // and the connection have been let go. Work that needs the services therefore belongs
            // in Unload and not in the destructors.
            task_window.Unload();

            gobjSystemOptions.reset();
            gobjFindComponent.reset();
            gobjSystemManager.reset();
            General::Drop_Connection();
        }
        Drop_Scratch(file);
        std::printf("\nSQLite (file database): %ld clients, %ld projects, %ld phases, %ld tasks, %ld codes of each "
                    "kind; generated in %.1f s\n",
                    search_data::kClients, search_data::kClients * search_data::kProjectsPerClient,
                    search_data::kClients * search_data::kProjectsPerClient * search_data::kPhasesPerProject,
                    search_data::kTasks, kCodes, generate_ms / 1000.0);
        std::printf("  window: from the call to the painted window; direct: the services' statements\n");
        // The targets are not tested here. The exit status of 0 means that the checks held, and
        // the times are to be read from the table.
        Print_Results(results, 40);
    } catch (const vb::Error& e) {
        Die_Of(e);
    }
    return 0;
}

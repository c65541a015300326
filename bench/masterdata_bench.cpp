// What the master-data services cost over the SQL they run: on a generated
// database of 200 resources in 20 groups, 5 000 clients and 20 000 projects
// (each with a phase and a task, codes set at every level, resource and
// group overrides, and some 350 000 permission rows: a resource's own
// grants overlap its group's by half), the default rate of
// a booking (Charge_Cost_Default_Get, 50 look-ups a sample) and a
// resource's permitted clients and projects (Resource_Get_Permitted), each
// through the services and as the same statements run directly on the
// engine (sqlite3's C calls; ODBC calls for PostgreSQL).
//
// Usage: masterdata_bench
// PostgreSQL runs too when HOURVANE_TEST_PG names a server.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bench_Common.h"
#include "ado/Connection.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsRVServices.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace {

using namespace bench;

// Builds one generated database per engine and times two service calls on it beside the same SQL
// sent straight to the engine. Generate fills the tables in one transaction; after its commit a
// second, raw connection is opened on the same data. Measure lends the ado connection to the
// services through General, checks on 200 bookings that Raw_Rate and the service give equal rates,
// and then hands both sides to Compare. The lent connection is shared state: it has to be set
// before a service is used and dropped before its owner closes it. main runs the file database
// first, then PostgreSQL if a server is named.
constexpr long kResources = 200, kGroups = 20, kClients = 5000, kProjects = 20000;
constexpr long kCodes = 50;
constexpr long kGroupClients = 1000, kGroupProjects = 4000;     // a group's own grants
// The row total follows from these four: 20 groups times (1000 + 4000) plus 200 resources times
// (250 + 1000) gives 350 000. They must stay below kClients and kProjects, since Generate wraps
// IDs round with a modulo and a longer run would grant the same ID twice.
constexpr long kResourceClients = 250, kResourceProjects = 1000;  // a resource's own grants
constexpr int kRepeats = 101;
// Also the stride between samples in Booking_Of, so that sample i and sample i + 1 take
// neighbouring, non-overlapping runs of bookings.
constexpr int kLookupsPerSample = 50;

// Deals resources out to the groups in turn, both counted from 1: resource 20 is in group 20,
// resource 21 in group 1 again, which makes ten resources a group. Generate stores this value and
// Measure passes it to the service, so the two must use the same rule.
long Group_Of(long resource) { return (resource - 1) % kGroups + 1; }
// Wraps n into the 50 codes that Generate gives a default rate, so Code("CH", 57) is "CH7" and a
// code made here has a default row.
std::string Code(const char* prefix, long n) { return prefix + std::to_string(n % kCodes); }

// ---- the statements the services run, for the direct runs ------------------

const std::string kLevels =
    "SELECT P.ClientID, R.ResourceGroupId, T.StandardChargeCode, T.StandardCostCode, PH.StandardChargeCode,"
    " PH.StandardCostCode, P.StandardChargeCode, P.StandardCostCode, C.StandardChargeCode, C.StandardCostCode"
    " FROM tblProjects P LEFT JOIN tblClients C ON C.ClientID = P.ClientID LEFT JOIN tblTasks T ON T.TaskID = ?"
    " LEFT JOIN tblPhases PH ON PH.PhaseID = ? LEFT JOIN tblResources R ON R.ResourceId = ? WHERE P.ProjectID = ?";
// The subqueries make this one row per project whatever rates exist: MAX over no rows is NULL, not
// a missing row. Columns 0 and 1 are the resource's own charge and cost, 2 and 3 the group's, 5
// and 7 the defaults. Raw_Rate does not read the counts in 4 and 6.
const std::string kRates =
    "SELECT (SELECT MAX(Charge) FROM tblResourceCharges WHERE ResourceID = ? AND ChargeCode = ?),"
    " (SELECT MAX(Cost) FROM tblResourceCosts WHERE ResourceID = ? AND CostCode = ?),"
    " (SELECT MAX(Charge) FROM tblResourceCharges WHERE ResourceGroupID = ? AND ChargeCode = ?),"
    " (SELECT MAX(Cost) FROM tblResourceCosts WHERE ResourceGroupID = ? AND CostCode = ?),"
    " (SELECT COUNT(*) FROM tblDefaultChargeCodes WHERE Code = ?),"
    " (SELECT MAX(Charge) FROM tblDefaultChargeCodes WHERE Code = ?),"
    " (SELECT COUNT(*) FROM tblDefaultCostCodes WHERE Code = ?),"
    " (SELECT MAX(Cost) FROM tblDefaultCostCodes WHERE Code = ?) FROM tblProjects WHERE ProjectID = ?";
// UNION, not UNION ALL: a client granted to both the group and the resource must come back once,
// because Measure compares the row count with the service's dictionary. The group's ID is bound
// first.
const std::string kPermittedClients =
    "SELECT ClientID FROM tblResourceGrpClientPermissions WHERE ResourceGroupID = ?"
    " UNION SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceID = ?";
const std::string kPermittedProjects =
    "SELECT ProjectID FROM tblResourceGrpProjPermissions WHERE ResourceGroupID = ?"
    " UNION SELECT ProjectID FROM tblResourceProjectPermissions WHERE ResourceID = ?";

// The rate look-up done directly: the same two statements, and the same
// choice of codes and rates.
double Raw_Rate(Raw& raw, long project, long phase, long task, long resource, double& cost) {
    std::vector<Raw_Row> levels;
    // The values follow the question marks in the text, where the joins come before the WHERE:
    // task, phase, resource, project. A missing task, phase or resource still leaves a row through
    // the left joins; a missing project leaves none and ends the run.
    raw.Exec(kLevels, {I(task), I(phase), I(resource), I(project)}, &levels);
    if (levels.empty()) Die("no project " + std::to_string(project));
    const Raw_Row& l = levels.front();
    const long group = static_cast<long>(l.Number(1));
    std::string charge_code, cost_code;
    // Columns 2 to 9 are charge and cost pairs for task, phase, project and client. The first
    // non-blank code wins, separately for each kind. Project 30 takes CH41 from its task and CO33
    // from its phase; project 1 has blanks down to its client and takes CH1 and CO1.
    for (int level = 0; level < 4; ++level) {
        const std::string charge = vb::Trim(l[2 + 2 * level]), costc = vb::Trim(l[3 + 2 * level]);
        if (charge_code.empty() && !charge.empty()) charge_code = charge;
        if (cost_code.empty() && !costc.empty()) cost_code = costc;
    }
    std::vector<Raw_Row> rates;
    // Thirteen values for thirteen question marks: a code is repeated because each mark takes its
    // own value.
    raw.Exec(kRates,
             {I(resource), T(charge_code), I(resource), T(cost_code), I(group), T(charge_code), I(group), T(cost_code),
              T(charge_code), T(charge_code), T(cost_code), T(cost_code), I(project)},
             &rates);
    // The row is there because the first statement already found this project and the second
    // selects from tblProjects by the same ID.
    const Raw_Row& r = rates.front();
    auto number = [&](int c) { return r.Number(static_cast<size_t>(c)); };
    double charge = number(0);
    cost = number(1);
    // The two fallbacks test differently. A resource rate of zero or less gives way to a group
    // rate if one exists; the default is used only while the rate is exactly zero, so a negative
    // rate with no group rate stays. For resource 1 and CH1 the own rate is 0, group 1 has 55, and
    // 55 is returned.
    if (charge <= 0 && group && !r.Is_Null(2)) charge = number(2);
    if (cost <= 0 && group && !r.Is_Null(3)) cost = number(3);
    if (charge == 0 && !charge_code.empty()) charge = number(5);
    if (cost == 0 && !cost_code.empty()) cost = number(7);
    return charge;
}

// ---- the database --------------------------------------------------------------

// Inserts rows through multi-row statements of at most `batch` rows.
class Bulk {
public:
    // head is the INSERT up to its column list and columns the number of values Row is given each
    // time; nothing here checks that they match. The connection is held by reference and must
    // outlive the object.
    Bulk(ado::Connection& cn, std::string head, int columns, long batch = 500)
        : cn_(cn), head_(std::move(head)), columns_(columns), batch_(batch) {}
    // Flush before the end: a destructor must not raise.
    void Row(std::vector<ado::Parameter> values) {
        // Values are kept flat, row after row, in the order the placeholders will take them. A
        // full batch goes out at once, so fewer than batch rows wait between calls.
        for (auto& v : values) params_.push_back(std::move(v));
        if (++rows_ == batch_) Flush();
    }
    // Callers must end with this, or the last part batch is lost. With nothing waiting it does
    // nothing, which matters when the rows fill the batches exactly: 5000 clients are ten batches
    // of 500 and the closing call sends no statement. The buffer is emptied only after Execute
    // returns.
    void Flush() {
        if (rows_ == 0) return;
        cn_.Execute(Multi_Insert(head_, columns_, rows_), params_);
        params_.clear();
        rows_ = 0;
    }

private:
    ado::Connection& cn_;
    std::string head_;
    int columns_;
    // rows_ counts the rows waiting in params_, which therefore holds rows_ times columns_ values;
    // the two are reset together.
    long batch_, rows_ = 0;
    std::vector<ado::Parameter> params_;
};

// Needs the schema in place and returns the milliseconds taken, the commit included. IDs and
// values come from formulas, so both engines get the same rows.
double Generate(ado::Connection& cn) {
    const double start = Now_Ms();
    cn.BeginTrans();
    for (long n = 0; n < kCodes; ++n) {
        cn.Execute("INSERT INTO tblDefaultChargeCodes (Code, Description, Charge) VALUES (?, ?, ?)",
                   {P_Text(Code("CH", n)), P_Text("Charge " + std::to_string(n)), P_Double(50.0 + n)});
        cn.Execute("INSERT INTO tblDefaultCostCodes (Code, Description, Cost) VALUES (?, ?, ?)",
                   {P_Text(Code("CO", n)), P_Text("Cost " + std::to_string(n)), P_Double(20.0 + n)});
    }
    {
        Bulk clients(cn, "INSERT INTO tblClients (ClientID, ClientName, StandardChargeCode, StandardCostCode)", 4);
        // Every client has both codes, so the search in Raw_Rate finds one at the client level at
        // the latest. Client 57 has CH7 and CO7.
        for (long c = 1; c <= kClients; ++c)
            clients.Row(
                {P_Long(c), P_Text("Client " + std::to_string(c)), P_Text(Code("CH", c)), P_Text(Code("CO", c))});
        clients.Flush();
    }
    {
        // Codes at the lower levels now and then, so the look-ups run through
        // every level.
        Bulk projects(cn, "INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, StandardChargeCode)", 4);
        Bulk phases(cn, "INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, StandardCostCode)", 4);
        Bulk tasks(cn, "INSERT INTO tblTasks (TaskID, PhaseId, TaskName, StandardChargeCode)", 4);
        // Project, phase and task share one number, which lets Measure pass b.project for all
        // three. The buffers fill in step, so a batch of projects goes in before its phases, and
        // these before their tasks.
        for (long p = 1; p <= kProjects; ++p) {
            const std::string n = std::to_string(p);
            // Four projects a client: project 20000 belongs to client 5000. Even projects have a
            // charge code of their own, such as CH9 for project 2.
            projects.Row({P_Long(p), P_Long((p - 1) / 4 + 1), P_Text("Project " + n),
                          P_Text(p % 2 ? "" : Code("CH", p + 7))});
            phases.Row({P_Long(p), P_Long(p), P_Text("Phase " + n), P_Text(p % 3 ? "" : Code("CO", p + 3))});
            tasks.Row({P_Long(p), P_Long(p), P_Text("Task " + n), P_Text(p % 5 ? "" : Code("CH", p + 11))});
        }
        projects.Flush();
        phases.Flush();
        tasks.Flush();
    }
    for (long g = 1; g <= kGroups; ++g)
        cn.Execute("INSERT INTO tblResourceGroups (GroupId, Name, Active) VALUES (?, ?, '1')",
                   {P_Long(g), P_Text("Group " + std::to_string(g))});
    {
        Bulk resources(cn, "INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId)", 3);
        for (long r = 1; r <= kResources; ++r)
            resources.Row({P_Long(r), P_Text("Resource " + std::to_string(r)), P_Long(Group_Of(r))});
        resources.Flush();
    }
    {
        // Each resource overrides five codes of each kind (one of them at 0,
        // which falls through), each group ten.
        Bulk charges(cn, "INSERT INTO tblResourceCharges (ChargeCode, ResourceID, ResourceGroupID, Charge)", 4);
        Bulk costs(cn, "INSERT INTO tblResourceCosts (CostCode, ResourceID, ResourceGroupID, Cost)", 4);
        for (long r = 1; r <= kResources; ++r)
            for (long k = 0; k < 5; ++k) {
                // Resource rows carry group 0 and group rows resource 0, so the look-ups by one ID
                // never pick up the other kind. Resource 7 gets CH7 at 0, then CH17 at 61 up to
                // CH47 at 64.
                charges.Row({P_Text(Code("CH", r + 10 * k)), P_Long(r), P_Long(0), P_Double(k == 0 ? 0 : 60.0 + k)});
                costs.Row({P_Text(Code("CO", r + 10 * k)), P_Long(r), P_Long(0), P_Double(k == 0 ? 0 : 30.0 + k)});
            }
        for (long g = 1; g <= kGroups; ++g)
            for (long k = 0; k < 10; ++k) {
                // A group's codes are five apart and cover those its resources override, so an own
                // rate of 0 ends at a group rate and not at the default. Resource 27 has CH27 at
                // 0; its group 7 reaches CH27 at k = 4, with 59.
                charges.Row({P_Text(Code("CH", g + 5 * k)), P_Long(0), P_Long(g), P_Double(55.0 + k)});
                costs.Row({P_Text(Code("CO", g + 5 * k)), P_Long(0), P_Long(g), P_Double(25.0 + k)});
            }
        charges.Flush();
        costs.Flush();
    }
    {
        Bulk group_clients(cn, "INSERT INTO tblResourceGrpClientPermissions (ResourceGroupID, ClientID)", 2);
        Bulk group_projects(cn, "INSERT INTO tblResourceGrpProjPermissions (ResourceGroupID, ProjectID)", 2);
        for (long g = 1; g <= kGroups; ++g) {
            // A run of neighbouring IDs that wraps at the end of the table: group 1 gets clients
            // 212 to 1211, group 20 gets 4221 to 5000 and then 1 to 220.
            for (long k = 0; k < kGroupClients; ++k)
                group_clients.Row({P_Long(g), P_Long((g * 211 + k) % kClients + 1)});
            for (long k = 0; k < kGroupProjects; ++k)
                group_projects.Row({P_Long(g), P_Long((g * 977 + k) % kProjects + 1)});
        }
        Bulk own_clients(cn, "INSERT INTO tblResourceClientPermissions (ResourceID, ClientID)", 2);
        Bulk own_projects(cn, "INSERT INTO tblResourceProjectPermissions (ResourceID, ProjectID)", 2);
        for (long r = 1; r <= kResources; ++r) {
            // Half of a resource's own grants are its group's too.
            for (long k = 0; k < kResourceClients; ++k)
                own_clients.Row({P_Long(r), P_Long((Group_Of(r) * 211 + 875 + k) % kClients + 1)});
            // The start moves by r % 10, so the overlap is 500 less that shift and the union 4500
            // plus it. Resource 1 owns 4479 to 5478 and its group 978 to 4977: 499 in common, 4501
            // permitted.
            for (long k = 0; k < kResourceProjects; ++k)
                own_projects.Row({P_Long(r), P_Long((Group_Of(r) * 977 + 3500 + k + r % 10) % kProjects + 1)});
        }
        group_clients.Flush();
        group_projects.Flush();
        own_clients.Flush();
        own_projects.Flush();
    }
    // The raw connection is a separate one and sees these rows only once they are committed.
    cn.CommitTrans();
    return Now_Ms() - start;
}

// ---- the measurements ------------------------------------------------------------

struct Booking {
    long project, resource;
};
// The same sample and n give the same booking, so both sides of Compare do equal work. The
// multipliers share no factor with the table sizes, so projects do not repeat within 20 000 steps.
// Sample 1, n 0 is k = 50: project 15951, resource 51.
Booking Booking_Of(int sample, int n) {
    const long k = sample * kLookupsPerSample + n;
    return {1 + (k * 7919) % kProjects, 1 + (k * 37) % kResources};
}

std::vector<Result> Measure(ado::Connection& cn, int kind, Raw& raw) {
    // The deleter does nothing because the caller owns cn; General only borrows it.
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), kind);
    std::vector<Result> results;
    {
        clsSystemManager manager;

        // The same bookings both ways; the two must agree.
        for (int n = 0; n < 200; ++n) {
            // n runs past 50 here, so this covers the bookings of samples 7 to 10.
            const Booking b = Booking_Of(7, n);
            double cost = 0, charge = 0, raw_cost = 0;
            manager.Charge_Cost_Default_Get(b.project, b.project, b.project, b.resource, false, cost, charge);
            const double raw_charge = Raw_Rate(raw, b.project, b.project, b.project, b.resource, raw_cost);
            // Exact comparison of doubles is right here: both sides pass on stored rates without
            // arithmetic.
            if (charge != raw_charge || cost != raw_cost)
                Die("the rates differ for project " + std::to_string(b.project));
        }
        results.push_back(Compare(
            "50 rate look-ups (Charge_Cost_Default_Get)", kRepeats,
            [&](int i) {
                return Timed([&] {
                    for (int n = 0; n < kLookupsPerSample; ++n) {
                        const Booking b = Booking_Of(i, n);
                        double cost = 0, charge = 0;
                        manager.Charge_Cost_Default_Get(b.project, b.project, b.project, b.resource, false, cost,
                                                        charge);
                    }
                });
            },
            [&](int i) {
                return Timed([&] {
                    for (int n = 0; n < kLookupsPerSample; ++n) {
                        const Booking b = Booking_Of(i, n);
                        double cost = 0;
                        Raw_Rate(raw, b.project, b.project, b.project, b.resource, cost);
                    }
                });
            }));
        // Ending the manager drops the thread's connection: hand it back.
    }
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), kind);

    clsRVServices rv;
    // Written by the service run and read by the direct run of the same i, so the service has to
    // go first for each i. The number of projects differs between resources, 4501 for resource 1
    // and 4508 for resource 38, so a count left from another sample would end the run.
    long clients_seen = 0, projects_seen = 0;
    results.push_back(Compare(
        "permitted clients and projects (Resource_Get_Permitted)", kRepeats,
        [&](int i) {
            const long resource = 1 + (i * 37) % kResources;
            std::shared_ptr<clsRVServices::Dictionary> clients, projects;
            const double ms =
                Timed([&] { rv.Resource_Get_Permitted(resource, Group_Of(resource), clients, projects); });
            clients_seen = clients->Count();
            projects_seen = projects->Count();
            return ms;
        },
        [&](int i) {
            const long resource = 1 + (i * 37) % kResources;
            std::vector<Raw_Row> clients, projects;
            const double ms = Timed([&] {
                raw.Exec(kPermittedClients, {I(Group_Of(resource)), I(resource)}, &clients);
                raw.Exec(kPermittedProjects, {I(Group_Of(resource)), I(resource)}, &projects);
            });
            // Outside the timed part, and a comparison of sizes, not of the IDs themselves.
            if (static_cast<long>(clients.size()) != clients_seen ||
                static_cast<long>(projects.size()) != projects_seen)
                Die("the permitted sets differ");
            return ms;
        }));
    std::printf("  (a resource is permitted about %ld clients and %ld projects)\n", clients_seen, projects_seen);
    // Must come before the caller's connection goes out of scope, as General holds a pointer that
    // does not keep it alive.
    General::Drop_Connection();
    return results;
}

void Report(const char* engine, double generate_ms, const std::vector<Result>& results) {
    std::printf("\n%s: %ld resources in %ld groups, %ld clients, %ld projects; generated in %.1f s\n", engine,
                kResources, kGroups, kClients, kProjects, generate_ms / 1000.0);
    Print_Results(results, 56);
}

void Run_File() {
    const std::filesystem::path scratch = Scratch_Database("hv-md-bench-");
    const std::string file = scratch.string();
    double generate_ms = 0;
    std::vector<Result> results;
    {
        // The inner block closes both connections before the directory is removed below.
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        // Kind 2 goes with the file engine and 1 with PostgreSQL; Create_Database and Measure must
        // be given the same one.
        hvdb::Create_Database(cn, 2, QX_Schema());
        // No ANALYZE: the desktops never run one, so the plans measured are
        // the ones they get.
        generate_ms = Generate(cn);
        Raw_Sqlite raw(file);
        results = Measure(cn, 2, raw);
    }
    std::filesystem::remove_all(scratch.parent_path());
    Report("SQLite (file database)", generate_ms, results);
}

void Run_Pg(const std::string& server) {
    double generate_ms = 0;
    std::vector<Result> results;
    {
        // Declared first so that it is destroyed last, after the connections that use it.
        const Pg_Schema schema(server, "hv_md_bench_");
        ado::Connection cn;
        cn.Open(schema.Connection_String());
        hvdb::Create_Database(cn, 1, QX_Schema());
        generate_ms = Generate(cn);
        // Gives the planner statistics on the freshly loaded tables, which it would otherwise have
        // to guess at until autovacuum came round.
        cn.Execute("ANALYZE");
        Raw_Odbc raw(schema.Connection_String());
        results = Measure(cn, 1, raw);
    }
    Report("PostgreSQL", generate_ms, results);
}

}  // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: masterdata_bench\n");
        return 2;
    }
    try {
        Run_File();
        // A variable that is set but empty counts as no server.
        if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) Run_Pg(server);
    } catch (const vb::Error& e) {
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    return 0;
}

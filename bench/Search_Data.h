// The search benchmarks' generated data (one seed, the same rows every
// run): 5 000 clients, 20 000 projects, 60 000 phases, 100 000
// tasks and the data permissions of 200 resources in 20 groups, the last
// phases and tasks global.
#pragma once

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "Bench_Common.h"
#include "ado/Connection.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"

namespace bench::search_data {

// Populate derives the other totals from these: 5000 * 4 gives 20 000 projects, and those times 3
// give 60 000 phases.
constexpr long kClients = 5000;
constexpr long kProjectsPerClient = 4;
constexpr long kPhasesPerProject = 3;
constexpr long kTasks = 100000;
// This has to stay a multiple of kGroups. Populate places resources by integer division, 200 / 20
// = 10 to a group, and a remainder would give the last resources a group number past kGroups.
constexpr long kResources = 200;
constexpr long kGroups = 20;
// The last phases and tasks are global ones (project 0, phase 0).
constexpr long kGlobalPhases = 10;
constexpr long kGlobalTasks = 30;

// The resource whose permissions filter the searches, and the patterns.
constexpr long kResource = 17;
// A task name takes two of the 25 words, so 25 * 25 - 24 * 24 = 49 of the 625 pairs hold this one,
// in first or second place.
inline const char* const kTaskPattern = "*audit*";  // about one task in twelve
inline const char* const kLikeTaskPattern = "%AUDIT%";

inline const char* const kWords[] = {"Audit", "Design", "Build",   "Review", "Survey", "Plan",   "Test",  "Deploy", "Support",
                              "Train", "Report", "Draft",   "Meet",   "Travel", "Research", "Model", "Paint", "Wire",
                              "Pour",  "Frame",  "Roof",    "Clean",  "Inspect", "Quote", "Order"};
// Names are picked modulo this count, so adding or removing a word renames nearly all rows and
// changes how many tasks the patterns match.
constexpr long kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a signed char can hold.
inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline ado::Parameter P(long v) { return General::Long_Param(v); }
inline ado::Parameter P(const std::string& v) { return General::Text_Param(v); }

// Every table filled by multi-row inserts inside one transaction: row by
// row, PostgreSQL spent most of a run's set-up on round trips.
inline void Populate(ado::Connection& cn) {
    // The generator's raw output is reduced with % and not through a standard distribution, whose
    // results differ between libraries. Tasks draw first, then the groups' permissions, then the
    // resources', so an added draw changes everything generated after it.
    std::mt19937 random(20240311);
    cn.BeginTrans();
    const long projects = kClients * kProjectsPerClient;
    const long phases = projects * kPhasesPerProject;
    char name[64];
    Insert_Rows(cn, "INSERT INTO tblClients (ClientID, ClientName, Active, BudgetTime)", 4, kClients,
                [&](long c, std::vector<ado::Parameter>& params) {
                    std::snprintf(name, sizeof name, "Client %05ld %s", c, kWords[c % kWordCount]);
                    // Every tenth client is inactive. The budget runs through the multiples of 15
                    // below 900 and starts again every 60 clients.
                    params.insert(params.end(), {P(c), P(std::string(name)), P(std::string(c % 10 ? "1" : "0")),
                                                 P(c * 15 % 900)});
                });
    Insert_Rows(cn, "INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active, BudgetTime)", 5, projects,
                [&](long p, std::vector<ado::Parameter>& params) {
                    std::snprintf(name, sizeof name, "%s project %ld", kWords[p % kWordCount], p);
                    // Projects 1 to 4 belong to client 1, project 5 to client 2, and so on, which
                    // counts on ids that start at 1.
                    params.insert(params.end(), {P(p), P((p - 1) / kProjectsPerClient + 1), P(std::string(name)),
                                                 P(std::string("1")), P(p % 600)});
                });
    Insert_Rows(cn, "INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Active, Global)", 5, phases,
                [&](long h, std::vector<ado::Parameter>& params) {
                    // Phases 59991 to 60000 go to project 0, so projects 19998 to 20000 have no
                    // phase of their own and project 19997 has two.
                    const bool global = h > phases - kGlobalPhases;
                    std::snprintf(name, sizeof name, "%s phase %ld", kWords[h % kWordCount], h);
                    params.insert(params.end(), {P(h), P(global ? 0 : (h - 1) / kPhasesPerProject + 1),
                                                 P(std::string(name)), P(std::string("1")),
                                                 P(std::string(global ? "1" : "0"))});
                });
    Insert_Rows(cn, "INSERT INTO tblTasks (TaskID, PhaseId, TaskName, Active, Global, BudgetTime)", 6, kTasks,
                [&](long t, std::vector<ado::Parameter>& params) {
                    // One draw gives both words: r = 27 takes word 27 % 25 = 2 and word 27 / 25 =
                    // 1, which makes "Build design" before the task number.
                    const long r = static_cast<long>(random() % (kWordCount * kWordCount));
                    const std::string task = std::string(kWords[r % kWordCount]) + " " +
                                             Lower(kWords[r / kWordCount]) + " " + std::to_string(t);
                    const bool global = t > kTasks - kGlobalTasks;
                    // The modulus leaves out the global phases, so an ordinary task belongs to an
                    // ordinary phase: task 59990 goes to phase 59990 and task 59991 back to phase
                    // 1.
                    params.insert(params.end(), {P(t), P(global ? 0 : (t - 1) % (phases - kGlobalPhases) + 1),
                                                 P(task), P(std::string("1")), P(std::string(global ? "1" : "0")),
                                                 P(t % 480)});
                });
    auto grant = [&](const char* table, const char* owner_column, const char* id_column, long owner, long count,
                     long range) {
        // The set drops repeated draws, so the owner gets exactly `count` different ids between 1
        // and `range`. The loop ends only if `count` is no more than `range`.
        std::set<long> drawn;
        while (static_cast<long>(drawn.size()) < count) drawn.insert(static_cast<long>(random() % range) + 1);
        // The vector lets row n take its id by index, from 0, in ascending order.
        const std::vector<long> ids(drawn.begin(), drawn.end());
        Insert_Rows(cn, std::string("INSERT INTO ") + table + " (" + owner_column + ", " + id_column + ")", 2,
                    count, [&](long n, std::vector<ado::Parameter>& params) {
                        params.insert(params.end(), {P(owner), P(ids[static_cast<size_t>(n)])});
                    }, 200, 0);
    };
    Insert_Rows(cn, "INSERT INTO tblResourceGroups (GroupId, Name, Active)", 3, kGroups,
                [&](long g, std::vector<ado::Parameter>& params) {
                    params.insert(params.end(), {P(g), P("Group " + std::to_string(g)), P(std::string("1"))});
                });
    // This makes 20 * 100 = 2000 client rows and 20 * 200 = 4000 project rows.
    for (long g = 1; g <= kGroups; ++g) {
        grant("tblResourceGrpClientPermissions", "ResourceGroupId", "ClientID", g, 100, kClients);
        grant("tblResourceGrpProjPermissions", "ResourceGroupId", "ProjectID", g, 200, projects);
    }
    Insert_Rows(cn, "INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId, Active)", 4, kResources,
                [&](long r, std::vector<ado::Parameter>& params) {
                    // Resource 10 falls in group 1 and resource 11 in group 2; kResource, 17, is
                    // in group (17 - 1) / 10 + 1 = 2.
                    params.insert(params.end(), {P(r), P("Resource " + std::to_string(r)),
                                                 P((r - 1) / (kResources / kGroups) + 1), P(std::string("1"))});
                });
    // A resource's own permissions are drawn without regard to its group's, so the same client or
    // project can be granted both ways.
    for (long r = 1; r <= kResources; ++r) {
        grant("tblResourceClientPermissions", "ResourceId", "ClientID", r, 50, kClients);
        grant("tblResourceProjectPermissions", "ResourceId", "ProjectID", r, 100, projects);
    }
    cn.CommitTrans();
}

// The file database of the window benchmarks: opened, given the schema
// and the search data (and what `more` adds) in `generate_ms`.
template <class More>
std::shared_ptr<ado::Connection> Open_Filled_File(const std::filesystem::path& file, double& generate_ms, More&& more) {
    auto cn = std::make_shared<ado::Connection>();
    cn->Open("Provider=HVFile;Data Source=" + file.string());
    // Opening the file is left out of the time. `more` runs after Populate has committed, so what
    // it writes is not part of that transaction.
    generate_ms = Timed([&] {
        hvdb::Create_Database(*cn, ado::dbAccess, QX_Schema());
        Populate(*cn);
        more(*cn);
    });
    return cn;
}

}  // namespace bench::search_data

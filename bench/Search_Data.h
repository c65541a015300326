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

constexpr long kClients = 5000;
constexpr long kProjectsPerClient = 4;
constexpr long kPhasesPerProject = 3;
constexpr long kTasks = 100000;
constexpr long kResources = 200;
constexpr long kGroups = 20;
// The last phases and tasks are global ones (project 0, phase 0).
constexpr long kGlobalPhases = 10;
constexpr long kGlobalTasks = 30;

// The resource whose permissions filter the searches, and the patterns.
constexpr long kResource = 17;
inline const char* const kTaskPattern = "*audit*";  // about one task in twelve
inline const char* const kLikeTaskPattern = "%AUDIT%";

inline const char* const kWords[] = {"Audit", "Design", "Build",   "Review", "Survey", "Plan",   "Test",  "Deploy", "Support",
                              "Train", "Report", "Draft",   "Meet",   "Travel", "Research", "Model", "Paint", "Wire",
                              "Pour",  "Frame",  "Roof",    "Clean",  "Inspect", "Quote", "Order"};
constexpr long kWordCount = sizeof(kWords) / sizeof(kWords[0]);

inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline ado::Parameter P(long v) { return General::Long_Param(v); }
inline ado::Parameter P(const std::string& v) { return General::Text_Param(v); }

inline void Populate(ado::Connection& cn) {
    std::mt19937 random(20240311);
    cn.BeginTrans();
    const long projects = kClients * kProjectsPerClient;
    const long phases = projects * kPhasesPerProject;
    char name[64];
    for (long c = 1; c <= kClients; ++c) {
        std::snprintf(name, sizeof name, "Client %05ld %s", c, kWords[c % kWordCount]);
        cn.Execute("INSERT INTO tblClients (ClientID, ClientName, Active, BudgetTime) VALUES (?, ?, ?, ?)",
                   {P(c), P(std::string(name)), P(std::string(c % 10 ? "1" : "0")), P(c * 15 % 900)});
    }
    for (long p = 1; p <= projects; ++p) {
        std::snprintf(name, sizeof name, "%s project %ld", kWords[p % kWordCount], p);
        cn.Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active, BudgetTime) VALUES (?, ?, ?, '1', ?)",
                   {P(p), P((p - 1) / kProjectsPerClient + 1), P(std::string(name)), P(p % 600)});
    }
    for (long h = 1; h <= phases; ++h) {
        const bool global = h > phases - kGlobalPhases;
        std::snprintf(name, sizeof name, "%s phase %ld", kWords[h % kWordCount], h);
        cn.Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Active, Global) VALUES (?, ?, ?, '1', ?)",
                   {P(h), P(global ? 0 : (h - 1) / kPhasesPerProject + 1), P(std::string(name)),
                    P(std::string(global ? "1" : "0"))});
    }
    for (long t = 1; t <= kTasks; ++t) {
        const long r = static_cast<long>(random() % (kWordCount * kWordCount));
        const std::string task =
            std::string(kWords[r % kWordCount]) + " " + Lower(kWords[r / kWordCount]) + " " + std::to_string(t);
        const bool global = t > kTasks - kGlobalTasks;
        cn.Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName, Active, Global, BudgetTime) "
                   "VALUES (?, ?, ?, '1', ?, ?)",
                   {P(t), P(global ? 0 : (t - 1) % (phases - kGlobalPhases) + 1), P(task),
                    P(std::string(global ? "1" : "0")), P(t % 480)});
    }
    auto grant = [&](const char* table, const char* owner_column, const char* id_column, long owner, long count,
                     long range) {
        std::set<long> ids;
        while (static_cast<long>(ids.size()) < count) ids.insert(static_cast<long>(random() % range) + 1);
        const std::string sql = std::string("INSERT INTO ") + table + " (" + owner_column + ", " + id_column +
                                ") VALUES (?, ?)";
        for (long id : ids) cn.Execute(sql, {P(owner), P(id)});
    };
    for (long g = 1; g <= kGroups; ++g) {
        cn.Execute("INSERT INTO tblResourceGroups (GroupId, Name, Active) VALUES (?, ?, '1')",
                   {P(g), P("Group " + std::to_string(g))});
        grant("tblResourceGrpClientPermissions", "ResourceGroupId", "ClientID", g, 100, kClients);
        grant("tblResourceGrpProjPermissions", "ResourceGroupId", "ProjectID", g, 200, projects);
    }
    for (long r = 1; r <= kResources; ++r) {
        cn.Execute("INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId, Active) VALUES (?, ?, ?, '1')",
                   {P(r), P("Resource " + std::to_string(r)), P((r - 1) / (kResources / kGroups) + 1)});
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
    generate_ms = Timed([&] {
        hvdb::Create_Database(*cn, ado::dbAccess, QX_Schema());
        Populate(*cn);
        more(*cn);
    });
    return cn;
}

}  // namespace bench::search_data

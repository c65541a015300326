// The launcher's checked copies: 200 files of 256 KiB in a signed updates
// folder, put into an empty client folder three ways, each the median of
// 11 runs on a warm page cache:
//   - the launcher's whole run (qxtime's Main with a script of 200 Replace
//     lines, the pause at 0): script and manifest verified, each file
//     staged, digested as written, checked and renamed, every step logged;
//   - the checked copy alone (sys::Replace_Verified_File per file, the
//     manifest verified once);
//   - a plain copy of the same files (std::filesystem::copy_file).
// Target: the launcher's run under 1 s.
// Then the database patch of a pre-patch database of 200 resources and
// 50,000 timesheets: modDBUpdates' run (lock, DBVERSION check, each
// statement's check, the statements, the record) beside the same
// statements run directly through sqlite3 or ODBC in one transaction, on
// the file database and, with HOURVANE_TEST_PG, on PostgreSQL (the server
// list).  Target: within 1.5 times the direct run.  Not a test: run by hand.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>

#include "Bench_Common.h"
#include "modDBUpdates.h"
#include "modInstaller.h"
#include "modRegistry.h"
#include "registry/Registry.h"
#include "sys/Manifest.h"
#include "sys/Shared_Folder.h"
#include "ui/App.h"
#include "vb/MsgBox.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 200;
constexpr std::size_t kFile_Size = 256 * 1024;
constexpr int kRuns = 11;

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <class F>
double Timed(F&& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Name(int i) { return "file" + std::to_string(1000 + i) + ".bin"; }

void Empty(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "launcher_bench: %s\n", why.c_str());
    std::exit(1);
}

// The pre-patch tables, on either engine; `series` makes the numbers
// 1..50000 as a table g(n).
void Make_Pre_Patch(bench::Raw& db, bool file) {
    const std::string date = file ? "DATETIME" : "TIMESTAMP";
    const char* drops[] = {"tblResources", "tblTimesheets", "tblForms", "tblTimesheetData", "tblFormPermissions",
                           "tblUserProjClientPermissions", "tblSystemKeys", "tblDateRange", "tblUserLastTimesheet",
                           "tblTemp"};
    for (const char* table : drops) db.Exec(std::string("DROP TABLE IF EXISTS ") + table, {});
    db.Exec("CREATE TABLE tblResources (ResourceID INTEGER PRIMARY KEY, ResourceName VARCHAR(50))", {});
    db.Exec("CREATE TABLE tblTimesheets (TimesheetID INTEGER PRIMARY KEY, ResourceID INTEGER, TimesheetDate " + date +
                ")", {});
    db.Exec("CREATE TABLE tblForms (FormName VARCHAR(100) PRIMARY KEY, Description VARCHAR(255), AllowReadOnly INTEGER, "
            "AuditEnable VARCHAR(1))", {});
    db.Exec("CREATE TABLE tblTimesheetData (ResourceID INTEGER NOT NULL, LineNum INTEGER NOT NULL, TimesheetID INTEGER "
            "NOT NULL, WorkDate " + date + " NOT NULL)", {});
    db.Exec("CREATE TABLE tblFormPermissions (FormID INTEGER NOT NULL, UserID INTEGER NOT NULL, PermissionLevel INTEGER "
            "NOT NULL)", {});
    db.Exec("CREATE TABLE tblUserProjClientPermissions (UserID INTEGER NOT NULL, ClientID INTEGER NOT NULL, ProjectID "
            "INTEGER NOT NULL)", {});
    const std::string series = file ? "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 50000) "
                                    : "WITH g(n) AS (SELECT generate_series(1, 50000)) ";
    db.Exec(series + "INSERT INTO tblResources SELECT n, 'Resource ' || n FROM g WHERE n <= 200", {});
    const std::string week = file ? "datetime('2003-01-06', '+' || ((n - 1) / 200 * 7) || ' days')"
                                  : "TIMESTAMP '2003-01-06' + ((n - 1) / 200 * 7) * INTERVAL '1 day'";
    db.Exec(series + "INSERT INTO tblTimesheets SELECT n, (n - 1) % 200 + 1, " + week + " FROM g", {});
}

// The patch through modDBUpdates against the same statements run directly.
bench::Result Patch_Bench(const char* what, bool file, int repeats, const std::string& ado_connection,
                          const std::function<std::unique_ptr<bench::Raw>()>& raw) {
    const modDBUpdates::Engine engine = file ? modDBUpdates::Engine::File : modDBUpdates::Engine::Server;
    const auto list = file ? modDBUpdates::Access_Updates(engine, "3.0.1") : modDBUpdates::Oracle_Updates(engine, "3.0.1");
    return bench::Compare(
        what, repeats,
        [&](int) {
            Make_Pre_Patch(*raw(), file);
            ado::Connection cn;
            cn.Open(ado_connection);
            modDBUpdates::Patch_Outcome outcome;
            const double ms = Timed([&] { outcome = modDBUpdates::Apply_Patch(cn, engine, list, "3.0.1"); });
            if (outcome.result != modDBUpdates::Patch_Result::Applied) Die("the patch failed: " + outcome.description);
            return ms;
        },
        [&](int) {
            // A connection of its own after the set-up, as the patch has:
            // neither side starts with the set-up's pages in its cache.
            Make_Pre_Patch(*raw(), file);
            auto db = raw();
            return Timed([&] {
                db->Begin();
                for (const auto& step : list) db->Exec(step.sql, {});
                db->Exec("UPDATE tblSystemKeys SET KeyValue = '3.0.1' WHERE KeyName = 'DBVERSION'", {});
                db->Commit();
            });
        });
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path home = fs::temp_directory_path() / ("hv-launcher-bench." + std::to_string(::getpid()));
    const fs::path share = home / "share";
    const fs::path updates = share / "Updates_3_0_1";
    const fs::path client = home / "client";
    fs::create_directories(updates);
    setenv("HOURVANE_MACHINE_SETTINGS", (home / "machine.ini").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);

    QApplication app(argc, argv);
    ui::App::Version(3, 0, 1);
    // No box may wait for anyone.
    vb::Set_MsgBox_Handler([](const std::string& prompt, int, const std::string&) {
        std::fprintf(stderr, "box: %s\n", prompt.c_str());
        return vb::vbOK;
    });

    std::mt19937 random(40);
    std::string bytes(kFile_Size, '\0');
    std::string script = "<Application>Hourvane</Application>\r\n<Version>3.0.1</Version>\r\n";
    for (int i = 0; i < kFiles; ++i) {
        for (char& c : bytes) c = static_cast<char>(random());
        std::ofstream(updates / Name(i), std::ios::binary) << bytes;
        script += "<Replace>[HVAPPPATH]" + Name(i) + "</Replace>\r\n";
    }
    std::ofstream(updates / "System.vts", std::ios::binary) << script;
    const sys::Key_Pair keys = sys::Make_Key_Pair();
    if (!sys::Sign_Folder(updates, keys.secret_hex)) Die("cannot sign the updates folder");

    const auto hklm = Registry::HKEY_LOCAL_MACHINE;
    Registry::Set_Value(hklm, sys::kShared_Folder_Key, sys::kShared_Folder_Value, share.string());
    Registry::Set_Value(hklm, modInstaller::kHourvane_Key, "HVexe", client.string());
    Registry::Set_Value(hklm, sys::kManifest_Key, sys::kManifest_Key_Value, keys.public_hex);
    Registry::Set_Value(hklm, modRegistry::kLauncher_Key, "Pause", "0");

    std::vector<double> launcher, checked, plain;
    for (int run = 0; run < kRuns; ++run) {
        Empty(client);
        Registry::Set_Value(hklm, modInstaller::kHourvane_Key, "Version", "3.0");
        launcher.push_back(Timed([&] {
            if (modInstaller::Main() != 0) Die("the launcher's run failed");
        }));
        if (fs::file_size(client / Name(kFiles - 1)) != kFile_Size) Die("the launcher did not copy every file");
        modInstaller::Release();

        Empty(client);
        checked.push_back(Timed([&] {
            const sys::Manifest manifest = sys::Manifest::Load(updates);
            for (int i = 0; i < kFiles; ++i)
                if (sys::Replace_Verified_File(manifest, Name(i), client / Name(i)) != sys::Integrity::Passed)
                    Die("a checked copy failed");
        }));

        Empty(client);
        plain.push_back(Timed([&] {
            for (int i = 0; i < kFiles; ++i) fs::copy_file(updates / Name(i), client / Name(i));
        }));
    }
    fs::remove_all(home);

    std::printf("launcher_bench: %d files of %zu KiB, median of %d runs\n", kFiles, kFile_Size / 1024, kRuns);
    std::printf("  %-48s %10.1f ms\n", "launcher run (script, manifest, checked copies)", Median(launcher));
    std::printf("  %-48s %10.1f ms\n", "checked copies alone (sys::Replace_Verified_File)", Median(checked));
    std::printf("  %-48s %10.1f ms\n", "plain copy (std::filesystem::copy_file)", Median(plain));
    std::printf("  ratio launcher / plain %.2f; target: launcher run under 1000 ms\n", Median(launcher) / Median(plain));

    std::vector<bench::Result> patches;
    const fs::path database = bench::Scratch_Database("hv-launcher-patch.");
    patches.push_back(Patch_Bench("patch, file database", true, 11, "Provider=HVFile;Data Source=" + database.string(),
                                  [&] { return std::make_unique<bench::Raw_Sqlite>(database.string(), true); }));
    std::unique_ptr<bench::Pg_Schema> pg;
    if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) {
        pg = std::make_unique<bench::Pg_Schema>(server, "hv_launcher_bench_");
        patches.push_back(Patch_Bench("patch, PostgreSQL", false, 5, pg->Connection_String(),
                                      [&] { return std::make_unique<bench::Raw_Odbc>(pg->Connection_String()); }));
    }
    fs::remove_all(database.parent_path());
    std::printf("launcher_bench: the patch of 200 resources and 50,000 timesheets; target within 1.5x\n");
    bench::Print_Results(patches, 24);
    bool within = Median(launcher) < 1000.0;
    for (const auto& r : patches) within = within && r.service_ms <= 1.5 * r.raw_ms;
    return within ? 0 : 1;
}

// The DBUpdate line: which data source the desktop uses, the local copy of
// the file database (kept as Hourvane.mdb.bak before it is replaced, so the
// patch then lands in the new copy), the patch, and DBVersion.txt.
#include <filesystem>
#include <fstream>
#include <optional>

#include "modDBUpdates.h"
#include "modInstaller.h"
#include "modRegistry.h"
#include "odbcconfig/DataSources.h"
#include "sys/Manifest.h"
#include "sys/Staged_File.h"
#include "ui/App.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace modInstaller {

namespace fs = std::filesystem;

namespace {

// Serves both as the file name in the two folders and as the name looked up in the manifest, so
// the manifest has to list the database under exactly this name.
constexpr const char* kLocal_Database = "Hourvane.mdb";
constexpr const char* kVersion_File = "DBVersion.txt";

// A source on "postgresql" gives 1 and so takes the same patch route as Oracle. 0 covers a family
// such as "sqlite", and is also the value left when no source is found, so DataSourceName has to
// tell those two apart.
int Launcher_Kind(const std::string& driver) {
    const std::string family = odbcconfig::Driver_Family(driver);
    if (family == "postgresql" || family == "oracle") return 1;
    if (family == "sqlserver") return 2;
    return 0;
}

// Attribute names match in any letter case. An attribute that is present but empty counts as
// missing.
bool Has_Value(const odbcconfig::DataSource& source, const std::string& name) {
    for (const auto& [key, value] : source.attributes)
        if (vb::LCase(key) == vb::LCase(name) && !value.empty()) return true;
    return false;
}

// Does not return: the exception passes through the helpers to DatabaseUpdate, which logs it and
// skips the steps still to come.
void Fail(const std::string& what) { vb::Raise(75, "qxtime", what); }

// Copies the updates folder's file database into the client folder, after
// the manifest has passed its bytes; the replaced copy stays as .bak.
void Update_Local_Copy(std::string& activity) {
    // The activity text belongs to the caller, whose error entry quotes it, so it is set before
    // each step that can fail.
    Launcher_State& s = State();
    activity = "updating local hourvanne mdb.";
    const fs::path offered = fs::path(s.UpdatesFolder) / kLocal_Database;
    if (!fs::exists(offered)) return;
    const fs::path target = fs::path(s.ClientFolder) / kLocal_Database;
    activity = "copying Hourvanne.mdb from '" + s.UpdatesFolder + "' to '" + s.ClientFolder + "'";
    std::optional<sys::Staged_File> staged;
    // Without a verified manifest nothing is staged, and the file is handled like one whose bytes
    // did not match.
    const sys::Integrity checked =
        s.manifest ? sys::Stage_Verified_File(*s.manifest, kLocal_Database, target, staged) : sys::Integrity::Failed;
    // This returns instead of raising, so the patch and the version file still get their turn,
    // working with the old local copy.
    if (checked == sys::Integrity::Failed) {
        Integrity_Failure("An error occurred whilst " + activity, offered.string());
        return;
    }
    if (checked == sys::Integrity::Not_Copied || !staged) Fail("Path/File access error");
    std::error_code ec;
    // The backup comes before the commit, so a failed backup leaves the current database
    // untouched. One generation is kept: each update overwrites the last .bak.
    if (fs::exists(target)) {
        fs::copy_file(target, fs::path(target.string() + ".bak"), fs::copy_options::overwrite_existing, ec);
        if (ec) Fail("Path/File access error");
    }
    if (!staged->Commit()) Fail("Path/File access error");

    activity = "writting registry key.";
    // Only a file-database source takes the path: on a server source it
    // would name the server's database.
    const auto existing = odbcconfig::Find_Data_Source("HourMill");
    odbcconfig::DataSource source;
    if (existing) {
        if (odbcconfig::Driver_Family(existing->driver) != "sqlite") return;
        // Name and scope are carried over so that the write addresses the entry that was found.
        source.name = existing->name;
        source.user_scope = existing->user_scope;
    } else {
        source.name = "HourMill";
        source.driver = "SQLite3";
    }
    source.database = target.string();
    std::string error;
    // The new database is already in place by now, but a failure here still keeps the patch from
    // running.
    if (!odbcconfig::Write_Data_Source(source, false, &error)) Fail(error);
}

void Update_Version_File(std::string& activity, bool patched_server) {
    Launcher_State& s = State();
    const fs::path file = fs::path(s.UpdatesFolder) / kVersion_File;
    activity = "checking for file '" + s.UpdatesFolder + "/" + kVersion_File + "'.";
    if (!fs::exists(file)) {
        // The file is created only after a server patch. In other runs it stays absent, and the
        // next run announces the patch again.
        if (patched_server) {
            activity = "writting out oracle updates.";
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << s.ScriptVersion;
            if (!out) Fail("Path/File access error");
            WriteLog("Database patched successfully.");
        }
        return;
    }
    activity = "finding DBVersion.txt.";
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail("Path/File access error");
    std::string line;
    std::getline(in, line);
    // The file may end its line with "\r\n", and getline removes only the "\n".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    in.close();
    activity = "checking DB version.";
    // Both texts go through the same normalising, so they are compared in one form. A file that is
    // not older is left as it is.
    if (modRegistry::NormaliseVersion(line) < modRegistry::NormaliseVersion(s.InstalledVersion)) {
        activity = "updating DBversion.txt.";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << Launcher_Version() << "\r\n";
        if (!out) Fail("Path/File access error");
    }
}

}  // namespace

// HVLink takes precedence over HVOracle. Finding neither means the file database is the one to
// patch.
void DatabaseUpdate() {
    Launcher_State& s = State();
    std::string activity;
    try {
        s.DataSourceName.clear();
        s.LauncherDatabaseKind = 0;
        activity = "testing for HVLink DSN.";
        std::optional<odbcconfig::DataSource> found = odbcconfig::Find_Data_Source("HVLink");
        if (found) {
            s.DataSourceName = "HVLink";
        } else {
            activity = "testing for HVOracle DSN.";
            found = odbcconfig::Find_Data_Source("HVOracle");
            // An HVOracle entry without a server name is dropped, which sends the run down the
            // file database route.
            if (found && Has_Value(*found, "ServerName")) s.DataSourceName = "HVOracle";
            else found.reset();
        }
        if (found) {
            activity = "extracting " + s.DataSourceName + " details.";
            s.LauncherDatabaseKind = Launcher_Kind(found->driver);
        }

        // Runs whichever source was found, and before the patch, which would otherwise be lost
        // with the replaced copy.
        Update_Local_Copy(activity);

        bool patched_server = false;
        // Read before Update_Version_File can create the file, so the announcement below reflects
        // the state at the start.
        const bool version_file = fs::exists(fs::path(s.UpdatesFolder) / kVersion_File);
        if (!found) {
            activity = "calling update access routine.";
            modDBUpdates::ApplyAccessUpdates();
        }
        // Announced for the file database too: its patch has just run.
        activity = "applying database patch.";
        if (!version_file) {
            Show_Window();
            Status("Applying database patch...");
            WriteLog("Applying database patches...");
            Process_Events();
            Pause();
            Pause();
        }
        // An existing version file silences the announcement but does not hold back this patch.
        // Kinds 0 and 2 get no patch here.
        if (found && s.LauncherDatabaseKind == 1) {
            activity = "executing oracle updates.";
            patched_server = modDBUpdates::ApplyOracleUpdates();
        }
        Update_Version_File(activity, patched_server);
    } catch (const vb::Error& e) {
        Log_SQL_Error_Record("An error occurred whilst " + activity, e, "");
    } catch (const std::exception& e) {
        // Errors from the standard library, such as fs::exists failing on an unreadable folder,
        // are given number 75 so they log in the same layout.
        Log_SQL_Error_Record("An error occurred whilst " + activity, vb::Error(75, "qxtime", e.what()), "");
    }
}

}  // namespace modInstaller

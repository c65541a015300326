// modInstaller, the launcher's run: start-up, the update script
// "System.vts" read from the updates folder and carried out line by line,
// the file commands, the update log "QXUpdates.Log" in the client folder,
// and the check of every file taken from the shared folder against the
// folder's signed manifest.  The state lives for one run, at module level.
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frmInstaller.h"
#include "sys/Manifest.h"

namespace vb {
class Error;
}

namespace modInstaller {

enum class UpdateCommandCode {
    None = 0,
    Application = 1,
    Version = 2,
    Replace = 3,
    Register = 4,
    GetRegKey = 5,
    Launch = 6,
    DBUpdate = 7,
    DBDump = 8,
    FindReplace = 9,
};

struct UpdateCommand {
    UpdateCommandCode Code = UpdateCommandCode::None;
    std::string Argument;  // placeholders expanded
};

inline constexpr std::string_view kInstaller_Title = "Installer";
inline constexpr std::string_view kScript_File = "System.vts";
inline constexpr std::string_view kLog_File = "QXUpdates.Log";
inline constexpr std::string_view kLauncher_File = "qxtime";
// The helper beside the launcher that starts a program's private copy and
// removes the copy when the program has ended.
inline constexpr std::string_view kPrivate_Run_Program = "qxtime-run";
inline constexpr std::string_view kHourvane_Key = "SOFTWARE\\Quorlex PLC\\Hourvane\\";
inline constexpr std::string_view kDefault_Installed_Version = "2.6.4";
// "[PROGFILES]", and the folder the client is installed in by default.
inline constexpr std::string_view kProgram_Files = "/opt/";
inline constexpr std::string_view kDefault_Client_Folder = "/opt/Quorlex PLC/Hourvane/";
// The error of a file that fails its integrity check.
inline constexpr long kIntegrity_Error = -2147221504 + 740;  // vbObjectError + 740
inline constexpr std::string_view kIntegrity_Description = "The file failed its integrity check.";
inline constexpr std::string_view kNot_Verified_Text =
    "The updates folder could not be verified. Please contact your system administrator.";

struct Launcher_State {
    std::string UpdatesFolder;  // no trailing "/"
    std::string SystemFolder;   // no trailing "/"
    std::string ClientFolder;   // with a trailing "/"
    std::string SharedFolder;   // with a trailing "/"
    std::string UpdateAppName;
    std::string ScriptVersion;
    std::string InstalledVersion;
    bool ErrorsOccurred = false;
    bool LogHeaderWritten = false;
    // Placeholder ("[name]") and value, in the order defined; made on first use.
    std::optional<std::vector<std::pair<std::string, std::string>>> Placeholders;
    std::ofstream log;
    std::string activity;  // quoted by start-up's error entry
    int pause_ms = 200;
    bool ended = false;  // start-up gave up: the program ends at once
    bool main_failed = false;  // the run itself stopped on an error
    std::unique_ptr<frmInstaller> window;
    std::optional<sys::Manifest> manifest;  // the updates folder's, once verified
    std::vector<std::string> failed_files;  // failed their integrity check, in order
    // The database update's detection: HVLink or HVOracle ("" for neither)
    // and its kind, the launcher's own codes (1 Oracle or PostgreSQL, 2 SQL
    // Server, 0 any other).
    std::string DataSourceName;
    int LauncherDatabaseKind = 0;
};

// The state of the run going on, or of the last one.
Launcher_State& State();

// The program's entry: runs the whole update.  0 after a run to its end,
// 1 when start-up gave up, 2 when the run stopped on an error.  Only the
// last leaves the progress window open, when it was shown
// (Window_Left_Open): the user reads it and closing it ends the program.
// Every other run ends the program, and with it the window.
int Main();
bool Window_Left_Open();
// Drops the last run's window and state.
void Release();

void InitialiseLauncher();
// One non-empty, non-comment line of the script.
UpdateCommand ExtractCommand(std::string_view line);
// One log record and a line break; the header box first in a run.
void WriteLog(std::string_view text);
// The pause between visible steps, handling window events meanwhile.
void Pause();

// The commands of the script.  RegisterFile and Launch raise their
// failures to Main; the others log them.
void ReplaceFile(const std::string& target);
void RegisterFile(const std::string& target);
void FindReplaceFile(const std::string& target);
void DefineRegistryPlaceholder(const std::string& argument);
void Launch(const std::string& command_line);
// Removes the private copies of shared programs (under the temporary
// folder) that earlier runs left: a launcher or helper that was killed
// never removed its own.  A copy still in use, or being made, stays.
void Remove_Leftover_Copies();
// The DBUpdate line: detection, the local database copy, the patch and
// DBVersion.txt.  Failures are logged; the run goes on.
void DatabaseUpdate();

// A Launch argument as a program and its arguments: blanks separate,
// double quotes group.  A whole argument naming an existing file is that
// program alone (the desktop's rule for a path with blanks).
std::vector<std::string> Split_Command_Line(std::string_view command_line);

// ---- shared by the modules' procedures ----
// A Layout A entry: head, description, number and source in one record,
// then an empty line.
void Log_Error_Record(const std::string& head, const vb::Error& error);
// A Layout C entry: head, description, number, source, "SQL:- " and the
// statement in one record, then a line break; sets ErrorsOccurred.
void Log_SQL_Error_Record(const std::string& head, const vb::Error& error, const std::string& sql);
// A file that failed its integrity check: an entry under the command's
// head, ErrorsOccurred, and the name for the warning at the end.
void Integrity_Failure(const std::string& head, const std::string& file);
void Show_Window();
// The launcher's own version, major.minor.revision.
std::string Launcher_Version();
void Status(const std::string& text);
void Process_Events();

}  // namespace modInstaller

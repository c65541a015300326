// The script's file commands: Replace, Register, FindReplace and GetRegKey.
// Every new file comes from the updates folder and goes in place only as a
// staged copy whose bytes the folder's manifest lists; a library's old copy
// is unregistered only once its new copy has passed.
#include <chrono>
#include <ctime>
#include <filesystem>

#include "modInstaller.h"
#include "modRegistry.h"
#include "sys/File_Version.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace modInstaller {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "qxtime";

std::string New_File(const std::string& target) {
    return State().UpdatesFolder + "/" + fs::path(target).filename().string();
}

bool Exists(const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

void Require(const std::string& file) {
    if (!Exists(file)) vb::Raise(53, kSource, "File not found");
}

fs::file_time_type Modified(const std::string& file) {
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(file, ec);
    if (ec) vb::Raise(53, kSource, "File not found");
    return time;
}

// In the general date-and-time form, local time.
std::string Date_Text(fs::file_time_type time) {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    return vb::General_Date_Text(vb::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                              local.tm_min, local.tm_sec));
}

std::string Copy_Text(const std::string& new_file, const std::string& target) {
    return "Attempting to copy file '" + new_file + "' to '" + fs::path(target).parent_path().string() + "/'...";
}

// The log text when the new file is to replace the existing target, or
// nothing.  Both versions known: by version order (for Register only while
// the texts differ); otherwise by date.
std::optional<std::string> Replacement(const std::string& target, const std::string& new_file, bool register_rule) {
    Require(new_file);
    const std::string old_version = sys::File_Version(target);
    const std::string new_version = sys::File_Version(new_file);
    if (!old_version.empty() && !new_version.empty() && (!register_rule || old_version != new_version)) {
        if (modRegistry::Compare_Versions(new_version, old_version) <= 0) return std::nullopt;
        return "Attempting to replace file '" + target + "' (Version: " + old_version + ") with file '" + new_file +
               "' (Version: " + new_version + ")...";
    }
    const fs::file_time_type old_date = Modified(target);
    const fs::file_time_type new_date = Modified(new_file);
    if (new_date <= old_date) return std::nullopt;
    return "Attempting to replace file '" + target + "' (Dated: " + Date_Text(old_date) + ") with file '" + new_file +
           "' (Dated: " + Date_Text(new_date) + ")...";
}

// The new file staged beside the target and checked; nothing when it
// failed the check (the failure is logged under `head`).  A copy that
// cannot be made raises.
std::optional<sys::Staged_File> Stage(const std::string& new_file, const std::string& target, const std::string& head) {
    Require(new_file);
    std::optional<sys::Staged_File> staged;
    const Launcher_State& s = State();
    const sys::Integrity result =
        s.manifest ? sys::Stage_Verified_File(*s.manifest, fs::path(new_file).filename().string(), target, staged)
                   : sys::Integrity::Failed;
    if (result == sys::Integrity::Failed) {
        Integrity_Failure(head, new_file);
        return std::nullopt;
    }
    if (result == sys::Integrity::Not_Copied) vb::Raise(75, kSource, "Path/File access error");
    return staged;
}

void Commit(sys::Staged_File& staged) {
    if (!staged.Commit()) vb::Raise(75, kSource, "Path/File access error");
}

// Replace's copy, and FindReplace's: true when the file went in place.
bool Put_In_Place(const std::string& new_file, const std::string& target, const std::string& head) {
    std::optional<sys::Staged_File> staged = Stage(new_file, target, head);
    if (!staged) return false;
    Commit(*staged);
    return true;
}

// The visible steps of a replacement: the window, the status, the
// decision's log text (when there is one), the pause, the checked copy and
// the closing line.
void Replace_In_Steps(const std::string& new_file, const std::string& target, const std::string* decision,
                      const std::string& head, const std::string& done) {
    Show_Window();
    Status("Replacing file '" + target + "'...");
    if (decision) WriteLog(*decision);
    Process_Events();
    Pause();
    if (Put_In_Place(new_file, target, head)) WriteLog(done);
}

}  // namespace

void ReplaceFile(const std::string& target) {
    const std::string head = "An error occurred replacing file '" + target + ":-";
    try {
        const std::string new_file = New_File(target);
        std::optional<std::string> decision;
        if (Exists(target)) {
            decision = Replacement(target, new_file, false);
            if (!decision) return;
        } else {
            decision = Copy_Text(new_file, target);
        }
        Replace_In_Steps(new_file, target, &*decision, head, "File '" + target + "' has been updated successfully.");
    } catch (const vb::Error& e) {
        Log_Error_Record(head, e);
        State().ErrorsOccurred = true;
    }
}

// No handler of its own: a failure other than the integrity check ends
// the run through Main.
void RegisterFile(const std::string& target) {
    Launcher_State& s = State();
    const std::string new_file = New_File(target);
    const std::string name = fs::path(target).filename().string();
    Require(new_file);
    std::optional<std::string> decision;
    const bool replacing = Exists(target);
    if (replacing) {
        decision = Replacement(target, new_file, true);
        if (!decision) return;
    } else {
        decision = Copy_Text(new_file, target);
    }
    std::optional<sys::Staged_File> staged = Stage(new_file, target, "An error occurred registering file '" + target + ":-");
    if (!staged) return;

    if (replacing) {
        Show_Window();
        Status("Unregistering file '" + name + "'...");
        WriteLog("Attempting to unregister file '" + target + "'...");
        Process_Events();
        Pause();
        // A library that will not unregister is still replaced.
        if (modRegistry::UnregisterServer(target))
            WriteLog("File '" + target + "' unregistered successfully.");
        else
            WriteLog("Unable to unregister file '" + target + "'.");
    }
    Show_Window();
    WriteLog(*decision);
    Status("Replacing file '" + target + "'...");
    Process_Events();
    Pause();
    Commit(*staged);
    WriteLog("Attempting to register file '" + target + "'...");
    Status("Registering file '" + name + "'...");
    Process_Events();
    Pause();
    if (modRegistry::RegisterServer(target)) {
        WriteLog("File '" + target + "' registered successfully.");
    } else {
        // The library is in place but not registered: the update is not done.
        WriteLog("Unable to register file '" + target + "'.");
        s.ErrorsOccurred = true;
    }
}

void FindReplaceFile(const std::string& target) {
    Launcher_State& s = State();
    const std::string head = "An error occurred findreplacing file '" + target + ":-";
    try {
        const std::string new_file = New_File(target);
        if (Exists(target)) {
            const std::optional<std::string> decision = Replacement(target, new_file, false);
            if (!decision) return;
            Replace_In_Steps(new_file, target, &*decision, head,
                             "File '" + target + "' has been located and updated successfully.");
            return;
        }
        vb::MsgBox("The automated upgrade software is unable to locate the following file:-" + vb::vbCrLf + vb::vbCrLf +
                       target + vb::vbCrLf + vb::vbCrLf +
                       "For this application to be successfully upgraded this file must be found." + vb::vbCrLf +
                       vb::vbCrLf + "Please use the following file dialog to locate this file.",
                   vb::vbExclamation, "Automated " + s.UpdateAppName + " " + s.ScriptVersion + " Upgrade");
        std::string path = target;
        if (modRegistry::LocateFile(path) && fs::path(path).filename() == fs::path(target).filename()) {
            // The user's choice: no version or date comparison.
            Replace_In_Steps(new_file, path, nullptr, head,
                             "File '" + path + "' has been located and updated successfully.");
        } else {
            WriteLog("An error occurred replacing file '" + target + "':-" + vb::vbCrLf +
                     "Description: The target file was not located." + vb::vbCrLf);
            s.ErrorsOccurred = true;
        }
    } catch (const vb::Error& e) {
        Log_Error_Record(head, e);
        s.ErrorsOccurred = true;
    }
}

// "[root\subkey:value]name": the value is read from the machine store
// whatever the root says.  Errors are logged but do not mark the run.
void DefineRegistryPlaceholder(const std::string& argument) {
    Launcher_State& s = State();
    try {
        const long c = vb::InStr(argument, ":");
        const long d = vb::InStr(argument, "]");
        const std::string value_name = vb::Mid(argument, c + 1, d - c - 1);
        const std::string key_path = vb::Mid(argument, 2, c - 2);
        const std::string subkey = vb::Mid(key_path, vb::InStr(key_path, "\\") + 1);
        const std::string placeholder = "[" + vb::Mid(argument, d + 1) + "]";
        const std::string value = modRegistry::ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, subkey, value_name);
        if (!s.Placeholders) s.Placeholders.emplace();
        for (const auto& [defined, ignored] : *s.Placeholders)
            if (defined == placeholder) vb::Raise(vb::vbErrDuplicateKey, kSource);
        s.Placeholders->emplace_back(placeholder, value);
    } catch (const vb::Error& e) {
        Log_Error_Record("An error occurred extracting registry key '" + argument + "':-", e);
    }
}

}  // namespace modInstaller

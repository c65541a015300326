// The launcher's run: start-up, the script's command loop, the log, and the
// end of the run.  Before any line runs, the script and the updates folder
// must pass the folder's signed manifest; a folder that does not runs
// nothing at all, not even Launch.
#include "modInstaller.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "modRegistry.h"
#include "sys/Manifest.h"
#include "sys/Program.h"
#include "sys/Shared_Folder.h"
#include "ui/App.h"
#include "ui/Screen.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace modInstaller {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "qxtime";

std::unique_ptr<Launcher_State>& Current() {
    static std::unique_ptr<Launcher_State> state = std::make_unique<Launcher_State>();
    return state;
}

std::string Upgrade_Title() {
    const Launcher_State& s = State();
    return "Automated " + s.UpdateAppName + " " + s.ScriptVersion + " Upgrade";
}

std::string Caption() { return State().window ? State().window->Caption().toStdString() : std::string(); }

// A Layout B entry: separate records, then two empty lines.
void Log_Error_Lines(const std::string& head, const vb::Error& error) {
    WriteLog(head);
    WriteLog(vb::vbTab + "Description: " + error.description);
    WriteLog(vb::vbTab + "Number     : " + std::to_string(error.number));
    WriteLog(vb::vbTab + "Source     : " + error.source);
    WriteLog("");
    WriteLog("");
}

vb::Error As_Error(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const vb::Error& e) {
        vb::Error copy = e;
        if (copy.source.empty()) copy.source = kSource;
        return copy;
    } catch (const std::exception& e) {
        return vb::Error(vb::vbErrInvalidProcedureCall, kSource, e.what());
    } catch (...) {
        return vb::Error(vb::vbErrInvalidProcedureCall, kSource, vb::Error_Description(5));
    }
}

std::string Expand_Placeholders(std::string text) {
    const Launcher_State& s = State();
    const std::pair<std::string, std::string> fixed[] = {
        {"[APPPATH]", ui::App::Path().toStdString() + "/"},
        {"[HVAPPPATH]", s.ClientFolder},
        {"[WINSYSDIR]", s.SystemFolder + "/"},
        {"[PROGFILES]", std::string(kProgram_Files)},
    };
    for (const auto& [placeholder, value] : fixed) text = vb::Replace(text, placeholder, value);
    if (s.Placeholders)
        for (const auto& [placeholder, value] : *s.Placeholders) text = vb::Replace(text, placeholder, value);
    return text;
}

UpdateCommandCode Code_Of(std::string_view name) {
    static const std::pair<std::string_view, UpdateCommandCode> names[] = {
        {"Application", UpdateCommandCode::Application}, {"Version", UpdateCommandCode::Version},
        {"Replace", UpdateCommandCode::Replace},         {"Register", UpdateCommandCode::Register},
        {"GetRegKey", UpdateCommandCode::GetRegKey},     {"Launch", UpdateCommandCode::Launch},
        {"DBUpdate", UpdateCommandCode::DBUpdate},       {"DBDump", UpdateCommandCode::DBDump},
        {"FindReplace", UpdateCommandCode::FindReplace},
    };
    for (const auto& [text, code] : names)
        if (text == name) return code;
    return UpdateCommandCode::None;
}

std::vector<std::string> Script_Lines(const std::string& script) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The script's bytes, read once: the same bytes are checked and run.
std::string Read_Script() {
    const fs::path script = fs::path(State().UpdatesFolder) / std::string(kScript_File);
    std::ifstream in(script, std::ios::binary);
    std::error_code ec;
    if (!in || !fs::is_regular_file(script, ec)) vb::Raise(53, kSource, "File not found");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) vb::Raise(57, kSource, "Device I/O error");
    return bytes.str();
}

bool Folder_Verified(const std::string& script) {
    Launcher_State& s = State();
    sys::Manifest manifest = sys::Manifest::Load(s.UpdatesFolder);
    if (!manifest.Matches(kScript_File, sys::Sha256(script))) return false;
    s.manifest.emplace(std::move(manifest));
    return true;
}

void Not_Verified() {
    Launcher_State& s = State();
    vb::MsgBox(std::string(kNot_Verified_Text), vb::vbExclamation, std::string(kInstaller_Title));
    Status(std::string(kNot_Verified_Text));
    Log_Error_Lines("An error occurred in sub Main():-",
                    vb::Error(kIntegrity_Error, kSource, "The updates folder could not be verified."));
    s.ErrorsOccurred = true;
}

void Carry_Out(const UpdateCommand& command, bool& SkipCommands) {
    Launcher_State& s = State();
    const std::string& argument = command.Argument;
    switch (command.Code) {
        case UpdateCommandCode::Version: {
            Status("Checking application is at version " + argument + "...");
            s.ScriptVersion = argument;
            s.InstalledVersion = modRegistry::ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, kHourvane_Key, "Version");
            if (s.InstalledVersion == modRegistry::kNot_Found) s.InstalledVersion = std::string(kDefault_Installed_Version);
            // Equal versions only; a newer installed version still runs the script.
            if (modRegistry::Compare_Versions(s.InstalledVersion, s.ScriptVersion) == 0) SkipCommands = true;
            return;
        }
        case UpdateCommandCode::Launch:
            if (!s.ErrorsOccurred) Launch(argument);
            return;
        case UpdateCommandCode::None:
        case UpdateCommandCode::DBDump: return;
        default: break;
    }
    if (SkipCommands) return;
    switch (command.Code) {
        case UpdateCommandCode::Application:
            s.UpdateAppName = argument;
            if (s.window) s.window->ApplicationName(QString::fromStdString(argument));
            break;
        case UpdateCommandCode::Replace: ReplaceFile(argument); break;
        case UpdateCommandCode::Register: RegisterFile(argument); break;
        case UpdateCommandCode::GetRegKey: DefineRegistryPlaceholder(argument); break;
        case UpdateCommandCode::FindReplace: FindReplaceFile(argument); break;
        case UpdateCommandCode::DBUpdate: DatabaseUpdate(); break;
        default: break;
    }
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : vb::vbCrLf) + line;
    return text;
}

void End_Of_Run() {
    Launcher_State& s = State();
    const std::string title = Caption();
    if (!s.failed_files.empty())
        vb::MsgBox("The following files failed their integrity check and were not used:-" + vb::vbCrLf + vb::vbCrLf +
                       Joined(s.failed_files),
                   vb::vbExclamation, title);
    if (s.ErrorsOccurred) {
        vb::MsgBox("The update process has completed however errors have occured." + vb::vbCrLf + vb::vbCrLf +
                       "Please review the log file '" + s.ClientFolder + "QXUpdates.log' for further details." +
                       vb::vbCrLf + vb::vbCrLf +
                       "The application may not function correctly until the update is successfully applied.",
                   vb::vbExclamation, title);
        Status("Update completed with errors." + vb::vbCrLf);
        if (s.LogHeaderWritten)
            WriteLog(vb::vbCrLf + s.UpdateAppName + " version " + s.ScriptVersion + " has not been successfully updated." +
                     vb::vbCrLf);
    } else {
        modRegistry::WriteRegistryValue(Registry::HKEY_LOCAL_MACHINE, kHourvane_Key, "Version", 1, s.ScriptVersion);
        Status("Update completed successfully." + vb::vbCrLf);
        if (s.LogHeaderWritten)
            WriteLog(vb::vbCrLf + s.UpdateAppName + " has been successfully updated to version " + s.ScriptVersion +
                     vb::vbCrLf);
    }
}

void Close_Run() {
    Launcher_State& s = State();
    if (s.log.is_open()) s.log.close();
    s.Placeholders.reset();
    ui::Screen::MousePointer(ui::vbDefault);
}

}  // namespace

Launcher_State& State() { return *Current(); }

void Release() { Current() = std::make_unique<Launcher_State>(); }

bool Window_Left_Open() { return State().main_failed && State().window && State().window->isVisible(); }

void Process_Events() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void Pause() {
    const int ms = State().pause_ms;
    QElapsedTimer waited;
    waited.start();
    do {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (waited.elapsed() < ms) QThread::msleep(1);
    } while (waited.elapsed() < ms);
}

std::string Launcher_Version() {
    return std::to_string(ui::App::Major()) + "." + std::to_string(ui::App::Minor()) + "." +
           std::to_string(ui::App::Revision());
}

void Show_Window() {
    Launcher_State& s = State();
    if (s.window && !s.window->isVisible()) s.window->Show_Modeless();
    Process_Events();
}

void Status(const std::string& text) {
    // The closing texts end in a line break: the window's status is the
    // text without it.
    std::string_view shown = text;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.remove_suffix(1);
    if (State().window) State().window->Status(QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
}

void WriteLog(std::string_view text) {
    try {
        Launcher_State& s = State();
        if (!s.log.is_open()) {
            if (s.ClientFolder.empty()) return;
            s.log.open(fs::path(s.ClientFolder) / std::string(kLog_File), std::ios::app | std::ios::binary);
            if (!s.log.is_open()) return;
        }
        if (!s.LogHeaderWritten) {
            const std::string rule(79, '-');
            s.log << "." << rule << "\r\n"
                  << "|Appliation   : " << s.UpdateAppName << "\r\n"
                  << "|Version      : " << s.ScriptVersion << "\r\n"
                  << "|Date Applied : " << vb::Format(vb::Variant(vb::Now()), "Short Date") << "\r\n"
                  << "'" << rule << "\r\n"
                  << "\r\n'Update log:-\r\n\r\n";
            s.LogHeaderWritten = true;
        }
        s.log << text << "\r\n";
        s.log.flush();
    } catch (...) {
    }
}

void Log_Error_Record(const std::string& head, const vb::Error& error) {
    const std::string source = error.source.empty() ? std::string(kSource) : error.source;
    WriteLog(head + vb::vbCrLf + vb::vbTab + "Description: " + error.description + vb::vbCrLf + vb::vbTab +
             "Number     : " + std::to_string(error.number) + vb::vbCrLf + vb::vbTab + "Source     : " + source +
             vb::vbCrLf);
}

void Log_SQL_Error_Record(const std::string& head, const vb::Error& error, const std::string& sql) {
    const std::string source = error.source.empty() ? std::string(kSource) : error.source;
    WriteLog(head + vb::vbCrLf + vb::vbTab + "Description: " + error.description + vb::vbCrLf + vb::vbTab +
             "Number     : " + std::to_string(error.number) + vb::vbCrLf + vb::vbTab + "Source     : " + source +
             vb::vbCrLf + vb::vbTab + "SQL:- " + vb::vbCrLf + vb::vbCrLf + sql + vb::vbCrLf + vb::vbCrLf);
    WriteLog("");
    State().ErrorsOccurred = true;
}

void Integrity_Failure(const std::string& head, const std::string& file) {
    Launcher_State& s = State();
    Log_Error_Record(head, vb::Error(kIntegrity_Error, kSource, std::string(kIntegrity_Description)));
    s.ErrorsOccurred = true;
    s.failed_files.push_back(file);
}

void InitialiseLauncher() {
    Launcher_State& s = State();
    s.activity = "obtaining Windows system folder.";
    try {
        s.SystemFolder = modRegistry::GetSystemFolder();
        s.SharedFolder = modRegistry::ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key,
                                                        sys::kShared_Folder_Value);
        if (s.SharedFolder.empty() || s.SharedFolder.back() != '/') s.SharedFolder += '/';
        s.UpdatesFolder = s.SharedFolder + "Updates_" + std::to_string(ui::App::Major()) + "_" +
                          std::to_string(ui::App::Minor()) + "_" + std::to_string(ui::App::Revision());

        s.ClientFolder = modRegistry::ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, kHourvane_Key, "HVexe");
        if (s.ClientFolder == modRegistry::kNot_Found) {
            s.ClientFolder = std::string(kDefault_Client_Folder);
            std::error_code ec;
            if (fs::is_directory(s.ClientFolder, ec)) {
                modRegistry::WriteRegistryValue(Registry::HKEY_LOCAL_MACHINE, kHourvane_Key, "HVexe", 1, s.ClientFolder);
            } else {
                const std::string launcher(kLauncher_File);
                vb::MsgBox("The automated upgrade software is unable to locate the Hourvane application :-" +
                               vb::vbCrLf + vb::vbCrLf + launcher + vb::vbCrLf + vb::vbCrLf +
                               "For the application to be successfully upgraded this file must be found." +
                               vb::vbCrLf + vb::vbCrLf + "Please use the following file dialog to locate this file.",
                           vb::vbExclamation, Upgrade_Title());
                std::string chosen = std::string(kProgram_Files) + launcher;
                if (modRegistry::LocateFile(chosen) && fs::path(chosen).filename() == launcher &&
                    fs::is_regular_file(chosen, ec)) {
                    s.ClientFolder = fs::path(chosen).parent_path().string() + "/";
                    modRegistry::WriteRegistryValue(Registry::HKEY_LOCAL_MACHINE, kHourvane_Key, "HVexe", 1,
                                                    s.ClientFolder);
                } else {
                    vb::MsgBox(launcher + " was not located - the upgrade cannot continue." + vb::vbCrLf + vb::vbCrLf +
                                   "Please contact your system administrator for further assistance.",
                               vb::vbExclamation, std::string(kInstaller_Title));
                    s.ended = true;
                    return;
                }
            }
        } else if (s.ClientFolder.empty() || s.ClientFolder.back() != '/') {
            s.ClientFolder += '/';
        }

        s.activity = "opening the log file '" + s.ClientFolder + std::string(kLog_File);
        s.log.open(fs::path(s.ClientFolder) / std::string(kLog_File), std::ios::app | std::ios::binary);
        if (!s.log.is_open()) {
            std::error_code ec;
            if (!fs::is_directory(s.ClientFolder, ec)) vb::Raise(76, kSource, "Path not found");
            vb::Raise(75, kSource, "Path/File access error");
        }
    } catch (...) {
        const vb::Error error = As_Error(std::current_exception());
        vb::MsgBox("mSetup Error:-" + error.description, vb::vbCritical, std::string(kInstaller_Title));
        Log_Error_Lines("An error occurred whilst " + s.activity + ":-", error);
    }
}

UpdateCommand ExtractCommand(std::string_view line) {
    UpdateCommand command;
    try {
        const long b = vb::InStr(line, ">");
        const std::string name = vb::Mid(line, 2, b - 2);
        // Without ">" or the closing tag, Mid is asked for a negative
        // length and raises error 5, as the desktop's run time did.
        const long c = vb::InStr(b, line, "</" + name + ">");
        const std::string argument = vb::Mid(line, b + 1, c - b - 1);
        command.Argument = Expand_Placeholders(argument);
        command.Code = Code_Of(name);
    } catch (...) {
        Log_Error_Record("An error during command extraction:-", As_Error(std::current_exception()));
        State().ErrorsOccurred = true;
        return UpdateCommand{};
    }
    return command;
}

std::vector<std::string> Split_Command_Line(std::string_view command_line) {
    const std::string whole = vb::Trim(command_line);
    std::error_code ec;
    if (!whole.empty() && whole.find('"') == std::string::npos && fs::is_regular_file(whole, ec)) return {whole};
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (char c : whole) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

namespace {

bool Lies_In(const fs::path& file, const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    auto f = file.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++f) {
        if (b->empty()) continue;  // the trailing separator
        if (f == file.end() || *f != *b) return false;
    }
    return f != file.end();
}

constexpr std::string_view kPrivate_Prefix = "hv-program.";
// A folder this young may be one another launcher is still filling.
constexpr std::chrono::minutes kLeftover_Age{1};

// Two locks keep a private folder.  The folder itself, locked shared
// (flock): a launcher holds it from making the folder until it ends, and
// hands it on to the helper that starts the program.  And the program's
// own: a shared record lock (fcntl) on the folder's lock file, taken by the
// program's process just before it starts, with or without the helper.
// A record lock belongs to that one process: it lasts exactly as long as
// the program, whoever started it and whatever became of them, and no
// process the program starts (a browser, say) inherits it to keep the
// folder after the program has ended.  Whoever can lock the folder alone
// and write-lock its lock file knows that nobody uses it any more.
constexpr std::string_view kCopy_Lock_File = "hv-program.lock";

class Folder_Lock {
public:
    Folder_Lock(const fs::path& folder, int how)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {
        if (fd_ >= 0 && ::flock(fd_, how | LOCK_NB) != 0) Close();
    }
    ~Folder_Lock() { Close(); }
    Folder_Lock(Folder_Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Folder_Lock& operator=(Folder_Lock&&) = delete;
    Folder_Lock(const Folder_Lock&) = delete;
    Folder_Lock& operator=(const Folder_Lock&) = delete;
    bool Held() const { return fd_ >= 0; }
    // Passed on to the next program started (and from it to nothing else).
    bool Inherited() const { return ::fcntl(fd_, F_SETFD, 0) == 0; }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

// An open file, closed when the handle goes.
class File_Handle {
public:
    File_Handle(const fs::path& file, int flags) : fd_(::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600)) {}
    ~File_Handle() {
        if (fd_ >= 0) ::close(fd_);
    }
    File_Handle(const File_Handle&) = delete;
    File_Handle& operator=(const File_Handle&) = delete;
    bool Open() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Whether a program started in `folder` still runs: its record lock on the
// folder's lock file stands.  A folder without one (made by an earlier
// launcher, or left half made) has no program to wait for.  A test is
// enough: no program starts in a folder as old as the ones looked at.
bool Program_Runs_In(const fs::path& folder) {
    const File_Handle lock_file(folder / std::string(kCopy_Lock_File), O_RDWR);
    if (!lock_file.Open()) return false;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(lock_file.Fd(), F_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
}

struct Private_Program {
    fs::path folder;
    fs::path copy;
    fs::path lock_file;
    Folder_Lock lock;
};

// A shared program copied into a new folder of this user's alone (mode
// 0700 under the temporary folder), the copy's bytes checked against the
// manifest: the file started is the one checked, whatever happens to the
// share's file meanwhile.  Nothing when the copy fails its check.
std::optional<Private_Program> Private_Copy(const sys::Manifest& manifest, const fs::path& shared) {
    std::string pattern = (fs::temp_directory_path() / (std::string(kPrivate_Prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    Private_Program program{pattern, fs::path(pattern) / shared.filename(),
                            fs::path(pattern) / std::string(kCopy_Lock_File), Folder_Lock(pattern, LOCK_SH)};
    std::error_code ec;
    // A shared program of the lock file's own name has no room beside it.
    const bool lock_made = program.copy != program.lock_file &&
                           File_Handle(program.lock_file, O_CREAT | O_EXCL | O_WRONLY).Open();
    if (!program.lock.Held() || !lock_made ||
        sys::Replace_Verified_File(manifest, shared.filename().string(), program.copy) != sys::Integrity::Passed) {
        fs::remove_all(program.folder, ec);
        return std::nullopt;
    }
    fs::permissions(program.copy, fs::perms::owner_all, ec);
    return program;
}

}  // namespace

void Remove_Leftover_Copies() {
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    if (ec) return;
    const auto young = fs::file_time_type::clock::now() - kLeftover_Age;
    for (fs::directory_iterator it(temporary, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        if (!folder.filename().string().starts_with(kPrivate_Prefix)) continue;
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        std::error_code age;
        if (fs::last_write_time(folder, age) > young || age) continue;
        const Folder_Lock alone(folder, LOCK_EX);
        std::error_code removed;
        if (alone.Held() && !Program_Runs_In(folder)) fs::remove_all(folder, removed);
    }
}

// A program in the shared folder runs only as a private copy that passed
// its folder's manifest, started through the helper beside the launcher
// that removes the copy once the program has ended; a local program (the
// client beside the launcher) runs as it is.  Either way the copy's program
// holds its folder's record lock, so a later run's tidy-up leaves the
// folder of a program still running even when the helper is missing or
// was killed.
void Launch(const std::string& command_line) {
    Launcher_State& s = State();
    std::vector<std::string> words = Split_Command_Line(command_line);
    if (words.empty()) vb::Raise(53, kSource, "File not found");
    fs::path program = words.front();
    words.erase(words.begin());
    std::error_code ec;
    const fs::path where = fs::weakly_canonical(fs::absolute(program, ec), ec);
    if (Lies_In(where, s.SharedFolder)) {
        const std::optional<Private_Program> copy = Private_Copy(sys::Manifest::Load(where.parent_path()), where);
        if (!copy) {
            Integrity_Failure("An error occurred launching file '" + program.string() + ":-", program.string());
            return;
        }
        const fs::path helper = fs::path(ui::App::Path().toStdString()) / std::string(kPrivate_Run_Program);
        bool started = false;
        if (::access(helper.c_str(), X_OK) == 0) {
            words.insert(words.begin(), {copy->folder.string(), copy->copy.string()});
            started = ::access(copy->copy.c_str(), X_OK) == 0 && copy->lock.Inherited() &&
                      sys::Start_Program(helper, words);
        } else {
            // A launcher handed over by the client without its helper: the
            // copy runs as it is, and a later run removes it once the
            // program has ended.
            started = sys::Start_Program(copy->copy, words, false, copy->lock_file);
        }
        if (!started) {
            fs::remove_all(copy->folder, ec);
            vb::Raise(53, kSource, "File not found");
        }
        return;
    }
    if (!sys::Start_Program(program, words)) vb::Raise(53, kSource, "File not found");
}

int Main() {
    Release();
    Launcher_State& s = State();
    s.pause_ms = modRegistry::Setting_Milliseconds("Pause", modRegistry::kDefault_Pause_Ms);
    s.window = std::make_unique<frmInstaller>();
    s.window->Load();
    ui::Screen::MousePointer(ui::vbHourglass);

    Remove_Leftover_Copies();
    InitialiseLauncher();
    if (s.ended) {
        Close_Run();
        return 1;
    }
    try {
        const std::string script = Read_Script();
        if (!Folder_Verified(script)) {
            Not_Verified();
            s.main_failed = true;
            Close_Run();
            return 2;
        }
        bool SkipCommands = false;
        for (const std::string& raw : Script_Lines(script)) {
            const std::string line = vb::Trim(raw);
            if (line.empty() || line.front() == '\'') continue;
            Carry_Out(ExtractCommand(line), SkipCommands);
        }
        End_Of_Run();
    } catch (...) {
        const vb::Error error = As_Error(std::current_exception());
        vb::MsgBox("Main Error:-" + error.description, vb::vbCritical, std::string(kInstaller_Title));
        Log_Error_Lines("An error occurred in sub Main():-", error);
        s.ErrorsOccurred = true;
        s.main_failed = true;
        Close_Run();
        return 2;
    }
    Close_Run();
    Pause();
    return 0;
}

}  // namespace modInstaller

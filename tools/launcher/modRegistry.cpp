// The launcher's registry and system routines.  Registration runs in a
// child process (qxtime-regsvr): a hung entry point is ended by killing the
// child, so nothing of the library is left loaded in the launcher.
#include "modRegistry.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "sys/File_Version.h"
#include "sys/Program.h"
#include "ui/App.h"
#include "ui/CommonDialog.h"
#include "ui/Screen.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Strings.h"

namespace modRegistry {

namespace fs = std::filesystem;

// For type 4 the text is parsed first and the double word written only when the parse succeeds.
// Other types go to the registry as the text stands, untrimmed.
void WriteRegistryValue(Registry::Hive root, std::string_view key, std::string_view value_name, int type,
                        std::string_view value) {
    if (type == 4) {
        std::uint32_t number = 0;
        const std::string text = vb::Trim(value);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole trimmed text must be an unsigned decimal number: " 12 " is stored as 12, while
        // "-1", "12x", an empty text and 4294967296 (one past the range) leave the registry as it
        // was.
        if (error != std::errc() || end != text.data() + text.size()) return;
        Registry::Set_DWord(root, key, value_name, number);
        return;
    }
    Registry::Set_Value(root, key, value_name, value);
}

// 3.0.1 becomes 000300000001. Four digits is a minimum width, so a part of 10000 makes the key
// longer and keys no longer sort as versions; Compare_Versions is the one for order.
std::string NormaliseVersion(std::string_view version) {
    if (version.empty()) return {};
    std::string key;
    for (std::string_view part : sys::Version_Parts(version)) {
        try {
            key += vb::Format(vb::Variant(std::string(part)), "0000");
        } catch (const vb::Error&) {
            key += part;
        }
    }
    return key;
}

int Compare_Versions(std::string_view a, std::string_view b) { return sys::Compare_Versions(a, b); }

int Setting_Milliseconds(std::string_view value_name, int default_ms) {
    const std::string text = vb::Trim(ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, kLauncher_Key, value_name));
    int ms = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // A missing setting needs no test of its own: it reads as "Not Found", which is not a number.
    // "250ms" also gives the default, since the number must reach the end of the text; "-5" parses
    // and becomes 0 below.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return default_ms;
    return std::max(ms, 0);
}

std::string GetSystemFolder() {
    std::string folder = ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, kLauncher_Key, "SystemFolder");
    // A stored but empty value falls back as well. The loop below turns "/opt/lib//" into
    // "/opt/lib" and stops at one character, so the root "/" survives.
    if (folder == kNot_Found || folder.empty()) folder = std::string(kDefault_System_Folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// `path` is both input and result, and is assigned as the last step, so a cancelled or failed
// dialog leaves the caller's value alone.
bool LocateFile(std::string& path) {
    try {
        const std::string name = fs::path(path).filename().string();
        // Up the path until a folder of that name exists; a relative path
        // that runs out opens the dialog without a starting folder.
        fs::path folder = fs::path(path);
        std::error_code ec;
        // With /a/b/c.txt and only /a existing, this ends at /a. The error_code form makes a
        // folder that cannot be examined count as missing instead of throwing.
        while (!folder.empty() && !fs::is_directory(folder, ec)) {
            const fs::path parent = folder.parent_path();
            // The root is its own parent; without this test the loop would not end there.
            if (parent == folder) break;
            folder = parent;
        }
        ui::CommonDialog dialog;
        dialog.DialogTitle(QStringLiteral("Locate File"));
        if (!folder.empty()) {
            std::string start = folder.string();
            if (start.back() != '/') start += '/';
            dialog.InitDir(QString::fromStdString(start));
        }
        const QString label = QString::fromStdString(name);
        // The file name serves as both the description and the pattern of the filter, so the
        // dialog lists files of that name.
        dialog.Filter(label + QLatin1Char('|') + label);
        dialog.Flags(ui::cdlOFNHideReadOnly);
        if (!dialog.ShowOpen()) {
            ui::Screen::MousePointer(ui::vbDefault);
            return false;
        }
        std::string chosen = dialog.FileName().toStdString();
        // Keeps the text before the first NUL. Without one, find returns npos and substr keeps it
        // all.
        chosen = chosen.substr(0, chosen.find('\0'));
        path = chosen;
        return true;
    } catch (...) {
        // An exception from the path handling or the dialog reads to the caller as no file chosen.
        return false;
    }
}

bool RegisterServer(const std::string& path) { return CallServerEntry(path, false); }
bool UnregisterServer(const std::string& path) { return CallServerEntry(path, true); }

bool CallServerEntry(const std::string& path, bool unregister) {
    std::error_code ec;
    // A missing file or a folder is refused before a child process is started.
    if (!fs::is_regular_file(path, ec)) return false;
    const fs::path helper = fs::path(ui::App::Path().toStdString()) / std::string(kServer_Entry_Program);
    const int timeout = Setting_Milliseconds("RegisterTimeout", kDefault_Register_Timeout_Ms);
    // The path is made absolute so that its meaning does not depend on the child's working
    // directory.
    const sys::Run_Result result =
        sys::Run_Program(helper, {unregister ? "unregister" : "register", fs::absolute(path).string()}, timeout);
    // The exit code counts only for a child that ended by itself; one that was killed or could not
    // be run is a failure whatever the code holds.
    return result.outcome == sys::Run_Result::Outcome::Exited && result.exit_code == 0;
}

}  // namespace modRegistry

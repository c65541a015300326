// The launcher's registry and system routines.  Registration runs in a
// child process (qxtime-regsvr): a hung entry point is ended by killing the
// child, so nothing of the library is left loaded in the launcher.
#include "modRegistry.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "sys/Program.h"
#include "ui/App.h"
#include "ui/CommonDialog.h"
#include "ui/Screen.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Strings.h"

namespace modRegistry {

namespace fs = std::filesystem;

namespace {

std::vector<std::string_view> Parts(std::string_view version) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

bool Is_Number(std::string_view part) {
    if (part.empty()) return false;
    for (char c : part)
        if (c < '0' || c > '9') return false;
    return true;
}

// Two numbers of any length: without leading zeros, the longer is larger.
int Compare_Numbers(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

void WriteRegistryValue(Registry::Hive root, std::string_view key, std::string_view value_name, int type,
                        std::string_view value) {
    if (type == 4) {
        std::uint32_t number = 0;
        const std::string text = vb::Trim(value);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size()) return;
        Registry::Set_DWord(root, key, value_name, number);
        return;
    }
    Registry::Set_Value(root, key, value_name, value);
}

std::string NormaliseVersion(std::string_view version) {
    if (version.empty()) return {};
    std::string key;
    for (std::string_view part : Parts(version)) {
        try {
            key += vb::Format(vb::Variant(std::string(part)), "0000");
        } catch (const vb::Error&) {
            key += part;
        }
    }
    return key;
}

int Compare_Versions(std::string_view a, std::string_view b) {
    const std::vector<std::string_view> left = Parts(a);
    const std::vector<std::string_view> right = Parts(b);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (i >= left.size()) return -1;
        if (i >= right.size()) return 1;
        const bool left_number = Is_Number(left[i]);
        const bool right_number = Is_Number(right[i]);
        int c = 0;
        if (left_number && right_number)
            c = Compare_Numbers(left[i], right[i]);
        else if (left_number != right_number)
            c = left_number ? -1 : 1;
        else
            c = left[i] < right[i] ? -1 : (right[i] < left[i] ? 1 : 0);
        if (c != 0) return c;
    }
    return 0;
}

int Setting_Milliseconds(std::string_view value_name, int default_ms) {
    const std::string text = vb::Trim(ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, kLauncher_Key, value_name));
    int ms = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return default_ms;
    return std::max(ms, 0);
}

std::string GetSystemFolder() {
    std::string folder = ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, kLauncher_Key, "SystemFolder");
    if (folder == kNot_Found || folder.empty()) folder = std::string(kDefault_System_Folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool LocateFile(std::string& path) {
    try {
        const std::string name = fs::path(path).filename().string();
        // Up the path until a folder of that name exists; a relative path
        // that runs out opens the dialog without a starting folder.
        fs::path folder = fs::path(path);
        std::error_code ec;
        while (!folder.empty() && !fs::is_directory(folder, ec)) {
            const fs::path parent = folder.parent_path();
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
        dialog.Filter(label + QLatin1Char('|') + label);
        dialog.Flags(ui::cdlOFNHideReadOnly);
        if (!dialog.ShowOpen()) {
            ui::Screen::MousePointer(ui::vbDefault);
            return false;
        }
        std::string chosen = dialog.FileName().toStdString();
        chosen = chosen.substr(0, chosen.find('\0'));
        path = chosen;
        return true;
    } catch (...) {
        return false;
    }
}

bool RegisterServer(const std::string& path) { return CallServerEntry(path, false); }
bool UnregisterServer(const std::string& path) { return CallServerEntry(path, true); }

bool CallServerEntry(const std::string& path, bool unregister) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const fs::path helper = fs::path(ui::App::Path().toStdString()) / std::string(kServer_Entry_Program);
    const int timeout = Setting_Milliseconds("RegisterTimeout", kDefault_Register_Timeout_Ms);
    const sys::Run_Result result =
        sys::Run_Program(helper, {unregister ? "unregister" : "register", fs::absolute(path).string()}, timeout);
    return result.outcome == sys::Run_Result::Outcome::Exited && result.exit_code == 0;
}

}  // namespace modRegistry

// The launcher's checked copies: 200 files of 256 KiB in a signed updates
// folder, put into an empty client folder three ways, each the median of
// 11 runs on a warm page cache:
//   - the launcher's whole run (qxtime's Main with a script of 200 Replace
//     lines, the pause at 0): script and manifest verified, each file
//     staged, digested as written, checked and renamed, every step logged;
//   - the checked copy alone (sys::Replace_Verified_File per file, the
//     manifest verified once);
//   - a plain copy of the same files (std::filesystem::copy_file).
// Target: the launcher's run under 1 s.  Not a test: run by hand.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>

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
    return Median(launcher) < 1000.0 ? 0 : 1;
}

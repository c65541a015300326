// The launcher tests' fixture.
#include "Launcher_Fixture.h"

#include <fstream>
#include <thread>

#include "modRegistry.h"
#include "registry/Registry.h"
#include "sys/File_Version.h"
#include "sys/Shared_Folder.h"
#include "ui/App.h"

namespace launcher_test {

// The version is patched into a fresh copy of the probe, so the result is still a program a Launch
// line can start. An empty version leaves plain text instead, for the case of a file that has no
// version to compare.
void Put_Versioned(const fs::path& file, const std::string& version) {
    if (version.empty()) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "no version in here";
        return;
    }
    fs::copy_file(HV_LAUNCHER_PROBE, file, fs::copy_options::overwrite_existing);
    Set_Version(file, version);
}

// A failed ASSERT_TRUE returns from this function only: the test is marked as failed, but its
// caller goes on with the file as it is.
void Set_Version(const fs::path& file, const std::string& version) {
    ASSERT_TRUE(sys::Write_File_Version(file, version));
}

// The base is about 30 days ago, so small offsets either way stay in the past. It is read from the
// clock at each call, so two files keep a sure order only if their offsets differ by whole
// seconds.
void Set_Date(const fs::path& file, int seconds) {
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    fs::last_write_time(file, base + std::chrono::seconds(seconds));
}

// Looks every 10 ms, and at least once even with a wait of 0. The size counts as well because the
// probe creates the file before its line is written out. A false answer takes the whole wait, so
// tests that expect no start pass a short one.
bool Launched(const fs::path& folder, int wait_ms) {
    for (int waited = 0; waited <= wait_ms; waited += 10) {
        std::error_code ec;
        if (fs::exists(folder / "launched", ec) && fs::file_size(folder / "launched", ec) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A missing file reads as an empty string. Binary mode keeps each CR LF as written, which the
// exact log comparisons rely on.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The settings must be in place before Main runs. The version set here matches the folder name
// Updates_3_0_1, and the stored public key is the partner of the secret key that Sign uses. share_
// is declared before updates_, so it exists when updates_ is initialised from it.
Launcher_Run::Launcher_Run() : updates_(share_.File("Updates_3_0_1")) {
    ui::App::Version(3, 0, 1);
    const auto hklm = Registry::HKEY_LOCAL_MACHINE;
    Registry::Set_Value(hklm, sys::kShared_Folder_Key, sys::kShared_Folder_Value, share_.Path().string());
    Registry::Set_Value(hklm, modInstaller::kHourvane_Key, "HVexe", client_.Path().string());
    Registry::Set_Value(hklm, sys::kManifest_Key, sys::kManifest_Key_Value, keys_.public_hex);
    Registry::Set_Value(hklm, modRegistry::kLauncher_Key, "Pause", "0");
    Registry::Set_Value(hklm, modRegistry::kLauncher_Key, "SystemFolder", share_.File("system").string());
    fs::create_directories(updates_);
}

// Members are destroyed after this body, so the temporary folders and the settings store still
// exist while Release runs.
Launcher_Run::~Launcher_Run() { modInstaller::Release(); }

std::string Launcher_Run::Log() const { return Read(Log_File()); }

void Launcher_Run::Script(const std::vector<std::string>& lines) const {
    std::ofstream out(updates_ / "System.vts", std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
}

void Launcher_Run::Sign() const { ASSERT_TRUE(sys::Sign_Folder(updates_, keys_.secret_hex)); }

// Signing comes last before Main, so the signature covers whatever files the test has put in the
// updates folder by then.
int Launcher_Run::Run() {
    Sign();
    return modInstaller::Main();
}

int Launcher_Run::Run_Unsigned() { return modInstaller::Main(); }

void Launcher_Run::Installed_Version(const std::string& version) const {
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, modInstaller::kHourvane_Key, "Version", version);
}

std::string Launcher_Run::Registry_Version() const {
    return modRegistry::ReadRegistryValue(Registry::HKEY_LOCAL_MACHINE, modInstaller::kHourvane_Key, "Version");
}

std::string Launcher_Run::Status() const {
    const auto& window = modInstaller::State().window;
    return window ? window->Status().toStdString() : std::string();
}

// Made on the first call and kept afterwards. The probe writes "launched" beside itself, so a
// start shows up in the client folder, where Launched(Client()) looks.
std::string Launcher_Run::Client_Program() const {
    const fs::path program = client_.File("hvapp");
    if (!fs::exists(program)) Put_Versioned(program, "1.0.0.0");
    return program.string();
}

}  // namespace launcher_test

// What the launcher's tests share: a temporary settings store with the
// shared folder, the client folder, the signing key and a pause of 0; an
// updates folder for a launcher of version 3.0.1; the script, signing,
// versioned files and file dates; a message-box responder; and the run.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modInstaller.h"
#include "sys/Manifest.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "vb/MsgBox.h"

namespace launcher_test {

namespace fs = std::filesystem;

// A copy of the probe program carrying `version` ("" for none: a text file).
void Put_Versioned(const fs::path& file, const std::string& version);
// Rewrites the version of a file that carries one.
void Set_Version(const fs::path& file, const std::string& version);
// Sets a file's modification time, `seconds` away from a fixed moment.
void Set_Date(const fs::path& file, int seconds);
// Waits for the probe's "launched" file in a folder, up to `wait_ms`: a
// started program can take seconds to run on a busy machine.
bool Launched(const fs::path& folder, int wait_ms = 30000);
std::string Read(const fs::path& file);

class Launcher_Run : public ::testing::Test {
protected:
    Launcher_Run();
    ~Launcher_Run() override;

    fs::path Updates() const { return updates_; }
    fs::path Client() const { return client_.Path(); }
    fs::path Log_File() const { return client_.File("QXUpdates.Log"); }
    std::string Log() const;

    // Writes System.vts (lines joined by CR LF).
    void Script(const std::vector<std::string>& lines) const;
    // Signs the updates folder as it is now.
    void Sign() const;
    // Signs, then runs Main.
    int Run();
    int Run_Unsigned();

    void Installed_Version(const std::string& version) const;
    std::string Registry_Version() const;
    std::string Status() const;
    // The probe as the client beside the launcher, for Launch lines.
    std::string Client_Program() const;

    hv::test::Settings_Scope settings_;
    hv::test::Temp_Folder share_{"hv-share"};
    hv::test::Temp_Folder client_{"hv-client"};
    fs::path updates_;
    sys::Key_Pair keys_ = sys::Make_Key_Pair();
    vb::MsgBox_Responder boxes_;
};

}  // namespace launcher_test

// Start-up's hand-over to a newer launcher in the shared folder: versions
// compared as text, only a launcher the signed manifest lists put in place,
// the launcher started minimised; and the shared-folder setting and the
// entity names.
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "Client_Globals.h"
#include "modGeneral.h"
#include "registry/Registry.h"
#include "sys/File_Version.h"
#include "sys/Manifest.h"
#include "sys/Shared_Folder.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"

namespace {

namespace fs = std::filesystem;

// Runs modGeneral::Launcher_Handover against two temporary folders, one playing the client's and
// one the shared folder. The constructor names the shared folder and the public key in the machine
// settings, Put_Launcher fills either folder with a probe program stamped with a version, and a
// test then calls the hand-over on the client's folder. The outcome is read from the returned
// flag, the version of the client's copy and the file "started" that appears there once the
// launcher has run. The last two tests do without the fixture and check the shared-folder setting
// and the entity names.
class Handover : public ::testing::Test {
protected:
    Handover() {
        // The members are built before this body runs, so the settings scope is in place before
        // the first write, and the folder and the keys already exist.
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key, sys::kShared_Folder_Value,
                            shared_.Path().string());
        // The public half goes into the settings; Put_Launcher signs with the secret half of the
        // same pair, so its signatures match until a test spoils something.
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kManifest_Key, sys::kManifest_Key_Value,
                            keys_.public_hex);
    }

    // A launcher with the given version in a folder ("" puts none there).
    // The shared folder's copy is signed as it is written.
    void Put_Launcher(const fs::path& folder, const std::string& version) {
        // An empty version returns before the folder is touched, so a launcher already there would
        // stay.
        if (version.empty()) return;
        const fs::path file = folder / modGeneral::kLauncher_File;
        fs::remove(file);  // a copy started by a hand-over may still run
        fs::copy_file(HV_LAUNCHER_PROBE, file, fs::copy_options::overwrite_existing);
        // The version is written before the folder is signed, because stamping changes the file
        // and a file changed after signing is refused. A failed ASSERT leaves this helper but not
        // the test that called it.
        ASSERT_TRUE(sys::Write_File_Version(file, version));
        if (folder != client_.Path()) {
            ASSERT_TRUE(sys::Sign_Folder(folder, keys_.secret_hex));
        }
    }

    // Polls every 10 ms, 3000 times at most, and returns as soon as the file has content.
    bool Started() {
        // Up to 30 s: a started program can take seconds to run on a busy machine.
        for (int i = 0; i < 3000; ++i) {
            // The file can exist for a moment before anything is written to it; waiting for a size
            // above zero keeps the caller from reading an empty text.
            if (fs::exists(client_.File("started")) && fs::file_size(client_.File("started")) > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    hv::test::Settings_Scope settings_;
    sys::Key_Pair keys_ = sys::Make_Key_Pair();
    hv::test::Temp_Folder shared_{"hv-shared"};
    hv::test::Temp_Folder client_{"hv-client"};
};

TEST_F(Handover, NoLauncherInTheSharedFolderMeansNoHandover) {
    Put_Launcher(client_.Path(), "3.0.0.1");
    EXPECT_FALSE(modGeneral::Launcher_Handover(client_.Path(), 0));
}

TEST_F(Handover, VersionsAreComparedAsNumbers) {
    struct Case {
        const char* local;
        const char* shared;
        bool hands_over;
    };
    const Case cases[] = {
        {"3.0.0.9", "3.0.0.10", true},  // 10 follows 9, though "1" sorts before "9"
        {"1.0.9", "1.0.10", true},
        {"3.0.0.10", "3.0.0.9", false},
        {"3.0.0.2", "3.0.0.2", false},
        {"3.0.0.2", "3.0.0.1", false},
    };
    // The rows share the two folders; each round replaces both launchers, so nothing of the row
    // before decides the result.
    for (const Case& c : cases) {
        Put_Launcher(client_.Path(), c.local);
        Put_Launcher(shared_.Path(), c.shared);
        EXPECT_EQ(modGeneral::Launcher_Handover(client_.Path(), 0), c.hands_over) << c.local << " / " << c.shared;
        EXPECT_EQ(sys::File_Version(client_.File(modGeneral::kLauncher_File)), c.hands_over ? c.shared : c.local);
    }
}

TEST_F(Handover, ANewerLauncherIsCopiedAndStartedMinimised) {
    Put_Launcher(client_.Path(), "3.0.0.1");
    Put_Launcher(shared_.Path(), "3.0.0.2");
    const auto start = std::chrono::steady_clock::now();
    // The second argument is a wait in milliseconds that the call must sit out before it returns,
    // as the next check shows; the other tests pass 0 to go on at once.
    EXPECT_TRUE(modGeneral::Launcher_Handover(client_.Path(), 300));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(sys::File_Version(client_.File(modGeneral::kLauncher_File)), "3.0.0.2");
    // The launcher runs as a program of its own, so its file may appear after the hand-over has
    // returned.
    ASSERT_TRUE(Started());
    std::ifstream in(client_.File("started"));
    std::string minimised;
    in >> minimised;
    EXPECT_EQ(minimised, "1");
}

TEST_F(Handover, ATamperedOrUnsignedLauncherIsRefused) {
    const struct {
        const char* what;
        // Runs after both launchers are in place and the shared folder is signed, so each row
        // differs from a working hand-over in one thing.
        std::function<void()> spoil;
    } cases[] = {
        {"a changed byte", [&] { std::ofstream(shared_.File(modGeneral::kLauncher_File), std::ios::app) << "x"; }},
        {"a forged signature", [&] { ASSERT_TRUE(sys::Sign_Folder(shared_.Path(), sys::Make_Key_Pair().secret_hex)); }},
        {"no manifest", [&] { fs::remove(shared_.File(std::string(sys::kManifest_File))); }},
        {"no key set",
         [&] { Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, sys::kManifest_Key, sys::kManifest_Key_Value); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is set again in each round because the row "no key set" deletes it; rows can
        // then stand in any order.
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kManifest_Key, sys::kManifest_Key_Value,
                            keys_.public_hex);
        Put_Launcher(client_.Path(), "3.0.0.1");
        Put_Launcher(shared_.Path(), "3.0.0.2");
        c.spoil();
        EXPECT_FALSE(modGeneral::Launcher_Handover(client_.Path(), 0));
        EXPECT_EQ(sys::File_Version(client_.File(modGeneral::kLauncher_File)), "3.0.0.1");
        EXPECT_FALSE(fs::exists(client_.File("started")));
    }
}

// The client's folder is left empty, so there is no local version to compare and the shared
// launcher is taken.
TEST_F(Handover, AMissingLocalLauncherIsOlderThanAnyShared) {
    Put_Launcher(shared_.Path(), "3.0.0.1");
    EXPECT_TRUE(modGeneral::Launcher_Handover(client_.Path(), 0));
    EXPECT_TRUE(fs::exists(client_.File(modGeneral::kLauncher_File)));
}

TEST(SharedFolder, GetsOneTrailingSeparator) {
    hv::test::Settings_Scope settings;
    // With nothing set, the text "Not Found" comes back in place of a path, and it gets the
    // separator too.
    EXPECT_EQ(modGeneral::Shared_Folder(), "Not Found/");
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key, "Path", "/srv/hourvane");
    EXPECT_EQ(modGeneral::Shared_Folder(), "/srv/hourvane/");
    // A path that already ends in a separator must not get a second one.
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key, "Path", "/srv/hourvane/");
    EXPECT_EQ(modGeneral::Shared_Folder(), "/srv/hourvane/");
}

TEST(EntityNames, AreNumberedOneToSix) {
    // The names are read after this call fills them; the checks take the first, one in the middle
    // and the last.
    modGeneral::Fill_Entity_Names();
    EXPECT_EQ(gstrEntityNames[1], "Client");
    EXPECT_EQ(gstrEntityNames[4], "Task");
    EXPECT_EQ(gstrEntityNames[6], "Resource Group");
}

}  // namespace

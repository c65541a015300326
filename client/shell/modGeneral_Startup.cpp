// modGeneral's entry procedure and close-down: the hand-over to a newer
// launcher in the shared folder, the entity names, loading the main window,
// and unloading everything at the end.
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include "Client_Globals.h"
#include "frmMain.h"
#include "modGeneral.h"
#include "modRegistry.h"
#include "sys/File_Version.h"
#include "sys/Manifest.h"
#include "sys/Program.h"
#include "sys/Shared_Folder.h"
#include "ui/App.h"
#include "ui/Forms.h"
#include "ui/Screen.h"

namespace modGeneral {

namespace {
bool& Ended() {
    static bool ended = false;
    return ended;
}
}  // namespace

std::string Shared_Folder() {
    std::string folder =
        modRegistry::Read_Registry_Value(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key, sys::kShared_Folder_Value);
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool Launcher_Handover(const std::filesystem::path& client_folder, int wait_ms) {
    const std::filesystem::path shared = std::filesystem::path(Shared_Folder()) / kLauncher_File;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(shared, ec)) return false;
    const std::filesystem::path local = client_folder / kLauncher_File;

    // Compared as numbers, part by part: 3.0.0.10 is newer than 3.0.0.9.
    // Any version is newer than none (no launcher here yet).
    const std::string local_version = sys::File_Version(local);
    const std::string shared_version = sys::File_Version(shared);
    if (shared_version.empty()) return false;
    if (!local_version.empty() && sys::Compare_Versions(local_version, shared_version) >= 0) return false;

    ui::Screen::MousePointer(ui::vbHourglass);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < wait_ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    // Only a launcher that the shared folder's signed manifest lists, byte
    // for byte as copied, is put in place and started.
    const sys::Manifest manifest = sys::Manifest::Load(shared.parent_path());
    const bool copied = sys::Replace_Verified_File(manifest, kLauncher_File, local) == sys::Integrity::Passed;
    ui::Screen::MousePointer(ui::vbDefault);
    // A launcher that cannot be put in place, fails its check or cannot be
    // started leaves the client to start as it is, rather than leaving the
    // user with nothing.
    if (!copied) return false;
    return sys::Start_Program(local, {}, /*minimised=*/true);
}

void Fill_Entity_Names() {
    gstrEntityNames = {"", "Client", "Project", "Phase", "Task", "Resource", "Resource Group"};
}

bool Main() {
    if (Launcher_Handover(ui::App::Path().toStdString())) {
        End_Program();
        return false;
    }
    Fill_Entity_Names();
    // Loaded, not shown: the load sequence shows it.
    if (frmMain* main = frmMain::Instance()) main->Load();
    return !Program_Ended();
}

void Close_Application() {
    // One window's unload may release another (a window it owns), so the
    // loop holds guarded pointers and skips a window that is gone.
    std::vector<QPointer<QWidget>> windows;
    for (ui::Loaded_Form* form : ui::Loaded_Form::All()) windows.emplace_back(form->Window());
    for (const QPointer<QWidget>& window : windows) {
        auto* form = dynamic_cast<ui::Loaded_Form*>(window.data());
        if (!form) continue;
        try {
            form->Unload();
        } catch (...) {
        }
    }
    Client_Services::Process().Release_All_But_System_Manager();
}

void End_Program() {
    Ended() = true;
    QCoreApplication::exit(0);
}

bool Program_Ended() { return Ended(); }
void Reset_Program_Ended() { Ended() = false; }

}  // namespace modGeneral

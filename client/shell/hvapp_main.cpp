// hvapp, the desktop client: the application object, the Qt message box
// behind vb::MsgBox, the first-run set-up when asked for, then the entry
// procedure and the event loop until the main window has gone.  The
// windows of the client's other libraries are registered here by name.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include <QApplication>

#include "Client_Globals.h"
#include "client/Client_Windows.h"
#include "frmAdminPassword.h"
#include "frmMain.h"
#include "modExpenses.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/First_Run.h"
#include "ui/App.h"
#include "ui/Message_Box.h"
#include "ui/frmVBError.h"

namespace {

// The set-up of hv_first_run, asked for by "./hv run": the embedded
// database and the data source HourMill when there is none, the schema of
// an empty database (the file's or a server's) and the first
// administrator.  The password comes from HOURVANE_ADMIN_PASSWORD, else the
// terminal, else a dialog.
bool First_Run_Set_Up() {
    First_Run::Options options;
    if (const char* name = std::getenv("HOURVANE_ADMIN_NAME"); name && *name) options.admin_name = name;
    if (!std::getenv("HOURVANE_ADMIN_PASSWORD") && !::isatty(STDIN_FILENO)) {
        const std::string admin = options.admin_name;
        options.ask_password = [admin](const First_Run::Target& target) {
            return frmAdminPassword::Ask(admin, target);
        };
    }
    try {
        if (First_Run::Ensure_Database(options) == First_Run::Outcome::Created)
            std::cout << "hvapp: database ready, first administrator " << options.admin_name << std::endl;
        return true;
    } catch (const vb::Error& e) {
        frmVBError::Show_Error(e);
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hourvane"));
    ui::App::Title(QStringLiteral("Hourvane"));
    ui::App::Version(HV_VERSION_MAJOR, HV_VERSION_MINOR, HV_VERSION_PATCH);
    ui::Message_Box::Install();

    // "./hv run" asks for the first-run set-up; an installed client is set
    // up by its installer and never creates a database by itself.
    if (const char* first = std::getenv("HOURVANE_FIRST_RUN"); first && std::string(first) == "1") {
        if (!First_Run_Set_Up()) return 1;
    }

    // The windows of the client's other libraries, opened by name from the
    // main window's menus.
    Register_Client_Windows();

    frmMain main_window;
    // The "..." beside the resource picks among the user's resources.
    frmMain::Resource_Finder([&main_window](bool active_only, long user_id) {
        return modFind::Find_User_Resource(main_window.Session(), active_only, user_id);
    });
    // Add Expense Claim first checks that claims can be entered at all.
    frmMain::Expense_Categories_Check([&main_window] { return modExpenses::Expense_Categories_Exist(main_window.Session()); });
    if (!modGeneral::Main()) return 0;
    const int result = QApplication::exec();
    // The claim form's preview is held while the main window lives.
    modExpenses::Release_Preview();
    return result;
}

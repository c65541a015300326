// What the timesheet window takes from the client around it: the user and
// the resource whose week it shows, the service objects, and the main
// window's menu items it enables.  It is the window's one tie to the shell,
// so tests hand it services of their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

class Client_Session;
class clsSystemManager;
class clsSystemOptions;
class clsTS_Grid_Manager;
class clsTS_Budget_Manager;
class clsTS_General_Manager;
class clsTimeSheetNew;
namespace ui {
class Form;
}

struct TS_Session {
    long UserId = 0;
    long ResourceID = 0;
    long ResourceGroupID = 0;

    std::shared_ptr<clsSystemManager> SystemManager;
    std::shared_ptr<clsSystemOptions> SystemOptions;
    std::shared_ptr<clsTS_Grid_Manager> TSGridManager;
    std::shared_ptr<clsTS_Budget_Manager> TSBudgetManager;
    std::shared_ptr<clsTS_General_Manager> TSGeneralManager;
    std::shared_ptr<clsTimeSheetNew> TimeSheetNew;

    // Enables or disables one of the main window's menu items by name.
    std::function<void(const QString& item, bool enabled)> Menu_Enabled;
    // A new instance of a companion window by name (the window catalogue's),
    // none when it is not there.
    std::function<std::unique_ptr<ui::Form>(const std::string& form_name)> Create_Window;
    // The client session the window was made for (the search window's
    // finders and the main window to centre over); none in a test.
    Client_Session* Client = nullptr;

    // The client's own: the session's user, resource, service objects and
    // the main window's menus, and the catalogue's windows for it.
    static TS_Session From_Client(Client_Session& client);
};

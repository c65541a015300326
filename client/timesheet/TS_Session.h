// What the timesheet window takes from the client around it: the user and
// the resource whose week it shows, the service objects, and the main
// window's menu items it enables.  It is the window's one tie to the shell,
// so tests hand it services of their own.
#pragma once

#include <functional>
#include <memory>

#include <QString>

class Client_Session;
class clsSystemManager;
class clsSystemOptions;
class clsTS_Grid_Manager;
class clsTS_Budget_Manager;
class clsTS_General_Manager;
class clsTimeSheetNew;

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

    // The client's own: the session's user, resource, service objects and
    // the main window's menus.
    static TS_Session From_Client(const Client_Session& client);
};

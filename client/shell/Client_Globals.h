// The client's process-wide state: the service objects that the main window
// creates at load and every client window uses (through its session, see
// Client_Session.h), the entity names, the scroll-bar width and the "no
// user" id.  Nothing else creates or replaces the service objects, except
// the system options, which the logon replaces.
#pragma once

#include <array>
#include <memory>
#include <string>

class clsSystemManager;
class clsFindComponent;
class clsSystemOptions;
class clsTS_Grid_Manager;
class clsTS_General_Manager;
class clsTS_Budget_Manager;
class clsExpenseComponent;
class clsTimeSheetNew;

// The user id that means nobody is logged in.
inline constexpr long NO_USER_ID = -4;

// The client's own name, the source of the errors its code raises.
inline constexpr const char* kClient_Name = "HVApp";

// The service objects, one set per process: the services keep one
// connection per thread, so a second set would share it anyway.
struct Client_Services {
    std::shared_ptr<clsSystemManager> SystemManager;
    std::shared_ptr<clsFindComponent> FindComponent;
    std::shared_ptr<clsSystemOptions> SystemOptions;
    std::shared_ptr<clsTS_Grid_Manager> TSGridManager;
    std::shared_ptr<clsTS_General_Manager> TSGeneralManager;
    std::shared_ptr<clsTS_Budget_Manager> TSBudgetManager;
    std::shared_ptr<clsExpenseComponent> ExpenseComponent;
    std::shared_ptr<clsTimeSheetNew> TimeSheetNew;

    // Releases every object but the system manager, which holds the
    // connection and goes last.
    void Release_All_But_System_Manager();

    static Client_Services& Process();
};

// The process's service objects under the names the client's modules use.
extern std::shared_ptr<clsSystemManager>& gobjSystemManager;
extern std::shared_ptr<clsFindComponent>& gobjFindComponent;
extern std::shared_ptr<clsSystemOptions>& gobjSystemOptions;
extern std::shared_ptr<clsTS_Grid_Manager>& gobjTSGridManager;
extern std::shared_ptr<clsTS_General_Manager>& gobjTSGeneralManager;
extern std::shared_ptr<clsTS_Budget_Manager>& gobjTSBudgetManager;
extern std::shared_ptr<clsExpenseComponent>& gobjExpenseComponent;
extern std::shared_ptr<clsTimeSheetNew>& gobjTimeSheetNew;

// Entity names by EntityType, 1 "Client" to 6 "Resource Group" (0 unused).
extern std::array<std::string, 7> gstrEntityNames;

// The width of a scroll bar in twips, for windows that size grid columns.
extern int gintScrollWidth;

// The client's process-wide objects; they start empty and the main window's
// load fills them.  The service objects are constant-initialised, so the
// names bound to them are valid before any other file's start-up code runs.
#include "Client_Globals.h"

#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/search/clsFindComponent.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"

namespace {
constinit Client_Services the_services{};
}  // namespace

Client_Services& Client_Services::Process() { return the_services; }

void Client_Services::Release_All_But_System_Manager() {
    FindComponent.reset();
    SystemOptions.reset();
    TSGridManager.reset();
    TSGeneralManager.reset();
    TSBudgetManager.reset();
    ExpenseComponent.reset();
    TimeSheetNew.reset();
}

std::shared_ptr<clsSystemManager>& gobjSystemManager = the_services.SystemManager;
std::shared_ptr<clsFindComponent>& gobjFindComponent = the_services.FindComponent;
std::shared_ptr<clsSystemOptions>& gobjSystemOptions = the_services.SystemOptions;
std::shared_ptr<clsTS_Grid_Manager>& gobjTSGridManager = the_services.TSGridManager;
std::shared_ptr<clsTS_General_Manager>& gobjTSGeneralManager = the_services.TSGeneralManager;
std::shared_ptr<clsTS_Budget_Manager>& gobjTSBudgetManager = the_services.TSBudgetManager;
std::shared_ptr<clsExpenseComponent>& gobjExpenseComponent = the_services.ExpenseComponent;
std::shared_ptr<clsTimeSheetNew>& gobjTimeSheetNew = the_services.TimeSheetNew;

std::array<std::string, 7> gstrEntityNames;

int gintScrollWidth = 0;

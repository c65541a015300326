// The client's process-wide objects; they start empty and the main window's
// load fills them.
#include "Client_Globals.h"

#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/search/clsFindComponent.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"

std::shared_ptr<clsSystemManager> gobjSystemManager;
std::shared_ptr<clsFindComponent> gobjFindComponent;
std::shared_ptr<clsSystemOptions> gobjSystemOptions;
std::shared_ptr<clsTS_Grid_Manager> gobjTSGridManager;
std::shared_ptr<clsTS_General_Manager> gobjTSGeneralManager;
std::shared_ptr<clsTS_Budget_Manager> gobjTSBudgetManager;
std::shared_ptr<clsExpenseComponent> gobjExpenseComponent;
std::shared_ptr<clsTimeSheetNew> gobjTimeSheetNew;

std::array<std::string, 7> gstrEntityNames;

int gintScrollWidth = 0;

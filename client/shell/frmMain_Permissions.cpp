// The main window's permission pass: each command stands for a window, the
// window's name is the permission key, and level 0 (no row, or no access)
// disables the command and its toolbar button.  Levels 1 and 2 leave it
// enabled; the window itself then enforces read only.  No item depends on
// a role or a user id.
#include <vector>

#include <QAction>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "frmMain.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUserPermission.h"
#include "ui/Menus.h"
#include "ui/ToolBar.h"
#include "vb/Convert.h"

namespace {

struct Permission_Row {
    const char* key;
    std::vector<const char*> items;
    const char* button;  // "" when none
};

// Rows 1 to 35, in the order they run (the two derived rows follow their
// sources below).
const Permission_Row kRows[] = {
    {"frmTimeSheet", {"mnuFileOpenTimesheet"}, "TimesheetOpenDefault"},
    {"frmTimeSheetPrint", {"mnuFilePrintTimesheet"}, "TimesheetPrint"},
    {"frmApproveTimesheets", {"mnuTimesheetsApprove"}, "TimesheetApprove"},
    {"frmRequestUnlock", {"mnuTimesheetsRequestUnlock"}, "TimesheetRequestUnlock"},
    {"frmUnlockTimesheet", {"mnuTimesheetsUnlock"}, "TimesheetUnlock"},
    {"frmAddExpense", {"mnuExpensesAdd"}, "ExpenseAdd"},
    {"frmViewExpenses", {"mnuExpensesView"}, "ExpenseView"},
    {"frmApproveExpenses", {"mnuExpensesApprove"}, "ExpenseApprove"},
    {"frmClientMaintenance", {"mnuMaintClient"}, ""},
    {"frmProjectMaintenance", {"mnuMaintUserData", "mnuMaintProject", "mnuMaintCloneProject"}, ""},
    {"frmPhaseMaintenance", {"mnuMaintPhase"}, ""},
    {"frmTaskMaintenance", {"mnuMaintTask"}, ""},
    {"frmUserMaintenance", {"mnuMaintUsers"}, ""},
    {"frmResourceGrpMaintenance", {"mnuMaintenanceResourcesGroups"}, ""},
    {"frmResourceMaintenance", {"mnuMaintenanceResourcesResources"}, ""},
    {"frmResourceTimeConfig", {"mnuMaintenanceResourceTimeConfig"}, ""},
    {"frmResourceAssignment", {"mnuMaintenanceResourceAssignments"}, ""},
    {nullptr, {}, ""},  // row 18: the Resources submenu
    {"frmCostSetup", {"mnuMaint_Cost_Rates"}, ""},
    {"frmChargeSetup", {"mnuMaint_Charge_Rates"}, ""},
    {"frmNCMaintenance", {"mnuNominalCodes"}, ""},
    {"frmExpenseMaintenance", {"mnuExpensesCategories"}, ""},
    {"frmPermissionsUserForm", {"mnuPermissionsUser"}, ""},
    {"frmPermissionsUserData", {"mnuMaintUserData"}, ""},
    {"frmPermissionsResourceData", {"mnuPermissionsResource"}, ""},
    {"frmPermissionsUserReport", {"mnuPermUserReport"}, ""},
    {nullptr, {}, ""},  // the Permissions submenu
    {"frmLoggedIn", {"mnuToolsLoggedInUsers"}, ""},
    {"frmNewpassword", {"mnuToolsChangePassword"}, ""},
    {"frmAuditTrail", {"mnuViewAudit"}, ""},
    {"frmAuditMaint", {"mnuToolsAuditControl"}, ""},
    {"frmOptions", {"mnuToolsOptions"}, ""},
    {"frmSystemKeys", {"mnuToolsSystemKeys"}, ""},
    {"frmReleaseTimesheets", {"mnuAdminReleaseTimesheets"}, ""},
    {"frmNotSubmitted", {"mnuTools_UnsubmittedTS"}, ""},
    {"frmExport", {"mnuExportWizard"}, ""},
};

// Rows 37 to 40: enabled exactly when the level is not 0.
const std::pair<const char*, const char*> kReport_Rows[] = {
    {"frmReportAnalysis", "mnuReportQuick"},
    {"frmReportMaintenance", "mnuReportMaintenance"},
    {"frmReportExpenses", "mnuReportExpenses"},
    {"frmReportAnalysis", "mnuReportAnalysis"},
};

bool Use_Email() {
    if (!gobjSystemOptions) return false;
    try {
        return vb::CBool(gobjSystemOptions->UseEmail);
    } catch (const vb::Error&) {
        return false;
    }
}

}  // namespace

void frmMain::m_Setup_Permissions() {
    auto item = [this](const char* name) -> QAction& { return Menus().Item(QString::fromLatin1(name)); };
    auto level = [this](const char* key) {
        return static_cast<long>(gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), key));
    };
    auto all_disabled = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (item(name).isEnabled()) return false;
        return true;
    };
    try {
        int row_number = 0;
        for (const Permission_Row& row : kRows) {
            ++row_number;
            if (!row.key) {
                if (row_number == 18) {
                    item("mnuMaintResource")
                        .setEnabled(!all_disabled({"mnuMaintenanceResourcesGroups", "mnuMaintenanceResourcesResources",
                                                   "mnuMaintenanceResourceTimeConfig",
                                                   "mnuMaintenanceResourceAssignments"}));
                } else {
                    item("mnuPermissions")
                        .setEnabled(!all_disabled(
                            {"mnuPermissionsUser", "mnuMaintUserData", "mnuPermissionsResource", "mnuPermUserReport"}));
                }
                continue;
            }
            if (level(row.key) != fplNoAccess) continue;
            for (const char* name : row.items) item(name).setEnabled(false);
            if (*row.button) tlbToolbar().Button(QString::fromLatin1(row.button)).setEnabled(false);
        }

        // Cloning creates projects and copies permission rows: a read-only
        // user on the project window may not clone.
        if (level("frmProjectMaintenance") == fplReadOnly) item("mnuMaintCloneProject").setEnabled(false);

        // The add-in slots, right after the Export Wizard row; the step
        // recovers from its own failures.
        Setup_Addins();

        for (const auto& [key, name] : kReport_Rows) item(name).setEnabled(level(key) != fplNoAccess);

        // The custom reports, right after the report rows; "&Custom" stays
        // disabled unless the component is installed and offers reports.
        Setup_Custom_Reports();

        // Requesting an unlock sends mail: without e-mail it is off,
        // whatever the permission.
        QAction& request = item("mnuTimesheetsRequestUnlock");
        QAction& request_button = tlbToolbar().Button(QStringLiteral("TimesheetRequestUnlock"));
        if (!Use_Email()) {
            request.setEnabled(false);
            request_button.setEnabled(false);
        } else if (level("frmRequestUnlock") != fplNoAccess) {
            request.setEnabled(true);
            request_button.setEnabled(true);
        }
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.m_Setup_Permissions");
    }
}

void frmMain::Hide_Empty_Menus() {
    auto disabled = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (Menus().Item(QString::fromLatin1(name)).isEnabled()) return false;
        return true;
    };
    if (disabled({"mnuExpensesApprove", "mnuExpensesAdd", "mnuExpensesView"}))
        Menus().Item(QStringLiteral("mnuExpenses")).setVisible(false);
    if (disabled({"mnuMaintClient", "mnuMaintProject", "mnuMaintPhase", "mnuMaintTask", "mnuMaintCloneProject",
                  "mnuUDF", "mnuMaintUsers", "mnuMaintResource", "mnuMaint_Charge_Rates", "mnuMaint_Cost_Rates",
                  "mnuNominalCodes", "mnuExpensesCategories", "mnuPermissions"}))
        Menus().Item(QStringLiteral("mnuMaintenance")).setVisible(false);
    if (disabled({"mnuReportQuick", "mnuReportMaintenance", "mnuReportExpenses", "mnuReportAnalysis",
                  "mnuReport_Custom"}))
        Menus().Item(QStringLiteral("mnuReport")).setVisible(false);
}

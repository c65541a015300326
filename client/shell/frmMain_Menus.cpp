// The main window's menu bar and toolbar, as designed: captions, shortcuts,
// separators and the states items start in.  Every item is one action
// found by its name; every toolbar button one action found by its key.
#include <QMenuBar>
#include <QStyle>

#include "frmMain.h"
#include "ui/Menus.h"
#include "ui/ToolBar.h"

namespace {

using Kind = ui::Menus::Kind;

// One row of the menu table, filled by position, so a row that sets a later column must spell out
// those before it. The four-column File row {"", "mnuFile", "&File", M} keeps the defaults of no
// shortcut, visible and enabled, while mnuUDF_2 writes I, "", false to reach the visible column. A
// new column belongs at the end with a default, or the existing rows shift.
struct Row {
    // Name of the menu row this one hangs under, or "" for a menu on the bar itself. The table
    // lists each parent above its children.
    const char* parent;
    // The key for every later lookup. The permission tables, Hide_Empty_Menus and the list items
    // repeat these strings as plain literals, so a rename here compiles without them and must be
    // carried through by hand.
    const char* name;
    // "&" marks the access key and separators carry "-". The text is only the starting one for
    // some rows: m_Setup_UDF_Menu overwrites the captions of the mnuUDF_ items it offers.
    const char* caption;
    Kind kind = Kind::Item;
    const char* shortcut = "";
    bool visible = true;
    // The starting state matters because the main permission loop only switches commands off. A
    // command starting at true stays available unless its level is fplNoAccess, and one starting
    // at false needs other code to enable it, as m_Setup_UDF_Menu does for mnuUDF once a list
    // field exists.
    bool enabled = true;
};

constexpr Kind M = Kind::Menu;
constexpr Kind S = Kind::Separator;
// Written out only in rows that go on to a later column, since Kind::Item is the default.
constexpr Kind I = Kind::Item;

// Rows are added from top to bottom. An item that a permission should control also needs an entry
// in the permission pass, or it keeps the state given here for every user. An item directly under
// mnuExpenses, mnuMaintenance or mnuReport also belongs in the lists of Hide_Empty_Menus, which
// otherwise can hide the menu while that item is still enabled.
const Row kMenuRows[] = {
    {"", "mnuFile", "&File", M},
    {"mnuFile", "mnuFileOpenTimesheet", "&Open Timesheet", I, "Ctrl+E"},
    {"mnuFile", "mnuFileBar1", "-", S},
    {"mnuFile", "mnuFilePrintTimesheet", "&Print Timesheet...", I, "Ctrl+P"},
    {"mnuFile", "mnuFilePrintSetup", "Printer &Setup..."},
    {"mnuFile", "mnuFileBar2", "-", S},
    {"mnuFile", "mnuFileExit", "E&xit"},

    {"", "mnuMainActCode", "&Timesheets", M},
    // The timesheet window enables these six while it is open.
    {"mnuMainActCode", "mnuAddProject", "&Add Task", I, "", true, false},
    {"mnuMainActCode", "mnuEditProject", "&Edit Task", I, "", true, false},
    {"mnuMainActCode", "mnuRemoveProject", "&Remove Task", I, "", true, false},
    {"mnuMainActCode", "mnuRevertToSaved", "Re&vert To Saved", I, "", true, false},
    {"mnuMainActCode", "mnuCopyPrevious", "&Copy Previous Tasks", I, "", true, false},
    {"mnuMainActCode", "mnuFavouriteTasks", "&Favourite Tasks", I, "", true, false},
    {"mnuMainActCode", "mnuSepBarRevert", "-", S},
    {"mnuMainActCode", "mnuTimesheetsApprove", "A&pprove Timesheets..."},
    {"mnuMainActCode", "mnuTimesheetBar1", "-", S},
    {"mnuMainActCode", "mnuTimesheetsRequestUnlock", "Re&quest Timesheet Unlock..."},
    {"mnuMainActCode", "mnuTimesheetsUnlock", "&Unlock Timesheets..."},

    {"", "mnuExpenses", "E&xpenses", M},
    {"mnuExpenses", "mnuExpensesApprove", "A&pprove Expense Claims..."},
    {"mnuExpenses", "mnusep9", "-", S},
    {"mnuExpenses", "mnuExpensesAdd", "&Add Expense Claim..."},
    {"mnuExpenses", "mnuExpensesView", "&View / Submit Expense Claims..."},

    {"", "mnuBilling", "&Billing", M, "", false},
    {"mnuBilling", "mnuBilling_Clients", "&Clients"},
    {"mnuBilling", "mnuBilling_CodeSetup", "Code &Setup", M},
    {"mnuBilling_CodeSetup", "mnuBilling_ChargeCodes", "&Charge Codes"},
    {"mnuBilling_CodeSetup", "mnuBilling_TaxCodes", "&Tax Codes"},

    {"", "mnuMaintenance", "&Maintenance", M},
    {"mnuMaintenance", "mnuMaintClient", "&Clients..."},
    {"mnuMaintenance", "mnuMaintProject", "&Projects..."},
    {"mnuMaintenance", "mnuMaintPhase", "P&hases..."},
    {"mnuMaintenance", "mnuMaintTask", "&Tasks..."},
    {"mnuMaintenance", "mnuMaintBar1", "-", S},
    {"mnuMaintenance", "mnuMaintCloneProject", "C&lone Project"},
    {"mnuMaintenance", "mnuMaintBar2", "-", S},
    {"mnuMaintenance", "mnuUDF", "List Maintenance", M, "", true, false},
    {"mnuUDF", "mnuUDF_1", "<UDF1>"},
    {"mnuUDF", "mnuUDF_2", "<UDF2>", I, "", false},
    {"mnuUDF", "mnuUDF_3", "<UDF3>", I, "", false},
    {"mnuMaintenance", "mnuUDFBar1", "-", S},
    {"mnuMaintenance", "mnuMaintUsers", "&Users..."},
    {"mnuMaintenance", "mnuMaintResource", "&Resources", M},
    {"mnuMaintResource", "mnuMaintenanceResourcesGroups", "&Groups..."},
    {"mnuMaintResource", "mnuMaintenanceResourcesResources", "&Resources..."},
    {"mnuMaintResource", "mnuMaintenanceResourceTimeConfig", "&Time Configuration..."},
    {"mnuMaintResource", "mnuMaintenanceResourceAssignments", "&Assignments..."},
    {"mnuMaintenance", "mnuMaintenanceBar3", "-", S},
    {"mnuMaintenance", "mnuMaint_Charge_Rates", "Ch&arge Maintenance..."},
    {"mnuMaintenance", "mnuMaint_Cost_Rates", "C&ost Maintenance..."},
    {"mnuMaintenance", "mnuMaintenanceBar5", "-", S},
    {"mnuMaintenance", "mnuNominalCodes", "&Nominal Codes..."},
    {"mnuMaintenance", "mnuExpensesCategories", "&Expense Categories..."},
    {"mnuMaintenance", "mnuMaintenanceBar4", "-", S},
    {"mnuMaintenance", "mnuPermissions", "Per&missions", M},
    {"mnuPermissions", "mnuPermissionsUser", "&User Form..."},
    {"mnuPermissions", "mnuMaintUserData", "U&ser Report Data..."},
    {"mnuPermissions", "mnuPermUserReport", "User Re&port...", I, "", false},
    {"mnuPermissions", "mnuPermissionsResource", "&Resource Data..."},

    {"", "mnuSystem", "T&ools", M},
    {"mnuSystem", "mnuToolsLoggedInUsers", "&Logged In Users...", I, "Ctrl+L"},
    {"mnuSystem", "mnuToolsChangePassword", "&Change Password..."},
    {"mnuSystem", "mnuSep6", "-", S},
    {"mnuSystem", "mnuViewAudit", "&View Audit Trail"},
    {"mnuSystem", "mnuSep4", "-", S},
    {"mnuSystem", "mnuToolsAuditControl", "&Audit Control..."},
    {"mnuSystem", "mnuSep11", "-", S},
    {"mnuSystem", "mnuToolsOptions", "&System Options..."},
    {"mnuSystem", "mnuToolsSystemKeys", "System &Keys"},
    {"mnuSystem", "mnuBar7", "-", S},
    {"mnuSystem", "mnuTools_UnsubmittedTS", "&Unsubmitted Timesheets"},
    {"mnuSystem", "mnuAdminReleaseTimesheets", "&Release Timesheets..."},
    {"mnuSystem", "mnuAddins", "A&dditional Tools", M},
    {"mnuAddins", "mnuExportWizard", "Export Wizard"},
    {"mnuAddins", "mnuAddin1", "Addin Slot 1"},
    {"mnuAddins", "mnuAddin2", "Addin Slot 2", I, "", false},
    {"mnuAddins", "mnuAddin3", "Addin Slot 3", I, "", false},
    {"mnuAddins", "mnuAddin4", "Addin Slot 4", I, "", false},
    {"mnuAddins", "mnuAddin5", "Addin Slot 5", I, "", false},

    {"", "mnuReport", "&Report", M},
    {"mnuReport", "mnuReportQuick", "&Instant Reports...", M},
    {"mnuReportQuick", "mnuReportQuickStandard", "Select Report"},
    {"mnuReportQuick", "mnuReport_Bar3", "-", S},
    {"mnuReportQuick", "mnuReportQuickNew", "Create New"},
    {"mnuReport", "mnuReport_Bar2", "-", S},
    {"mnuReport", "mnuReportMaintenance", "&Maintenance", M},
    {"mnuReportMaintenance", "mnuRepMaintClient", "&Client..."},
    {"mnuReportMaintenance", "mnuRepMaintProjects", "&Project..."},
    {"mnuReportMaintenance", "mnuRepMaintPhases", "P&hase..."},
    {"mnuReportMaintenance", "mnuRepMaintTasks", "&Task..."},
    {"mnuReport", "mnuReportExpenses", "&Expenses..."},
    {"mnuReport", "mnuReportAnalysis", "&Analysis", M},
    {"mnuReportAnalysis", "mnuRepAnalysisClient", "&Client..."},
    {"mnuReportAnalysis", "mnuRepAnalysisProject", "&Project..."},
    {"mnuReportAnalysis", "mnuRepAnalysisPhase", "P&hase..."},
    {"mnuReportAnalysis", "mnuRepAnalysisTask", "&Task..."},
    {"mnuReport", "mnuReport_Bar1", "-", S},
    {"mnuReport", "mnuReport_Custom", "&Custom", M, "", true, false},
    {"mnuReport_Custom", "mnuReport_Custom01", "Custom Report 1"},
    {"mnuReport_Custom", "mnuReport_Custom02", "Custom Report 2", I, "", false},
    {"mnuReport_Custom", "mnuReport_Custom03", "Custom Report 3", I, "", false},
    {"mnuReport_Custom", "mnuReport_Custom04", "Custom Report 4", I, "", false},
    {"mnuReport_Custom", "mnuReport_Custom05", "Custom Report 5", I, "", false},

    {"", "mnuHelp", "&Help", M},
    {"mnuHelp", "mnuHelpContents", "&Contents"},
    {"mnuHelp", "mnuHelpSearch", "&Search For Help On..."},
    {"mnuHelp", "mnuHelpBar1", "-", S},
    // The load completes this caption with the application title.
    {"mnuHelp", "mnuHelpAbout", "&About "},
};

// A toolbar button has no starting state of its own here; the permission pass disables it by key,
// together with the menu items of the same row.
struct Button_Row {
    const char* key;
    const char* caption;
    const char* tool_tip;
    // Kept as an enum value because the icon itself comes from the window's style, which is only
    // asked at run time in Build_Toolbar.
    QStyle::StandardPixmap picture;
};

// The order is significant: Build_Toolbar places its separators by index, so inserting or moving a
// button means adjusting those indexes too.
const Button_Row kButtons[] = {
    {"TimesheetOpenDefault", "Timesheet", "Open Timesheet", QStyle::SP_FileDialogDetailedView},
    {"TimesheetPrint", "Print", "Print Timesheet", QStyle::SP_DialogSaveButton},
    {"TimesheetApprove", "Approve", "Approve Timesheets", QStyle::SP_DialogApplyButton},
    {"TimesheetRequestUnlock", "Request Unlock", "Request Timesheet Unlock", QStyle::SP_MessageBoxQuestion},
    {"TimesheetUnlock", "Unlock", "Unlock Timesheets", QStyle::SP_BrowserReload},
    {"ExpenseAdd", "Add Claim", "Add Expense Claim", QStyle::SP_FileDialogNewFolder},
    {"ExpenseView", "Claims", "View / Submit Expense Claims", QStyle::SP_FileDialogContentsView},
    {"ExpenseApprove", "Approve Claims", "Approve Expense Claims", QStyle::SP_DialogYesButton},
};

}  // namespace

// Has to run before anything looks up a menu item, since menus_ is set here and Menu_Enabled
// dereferences it without a check. A second call would build another set on the same menu bar and
// replace the pointer.
void frmMain::Build_Menus() {
    menus_ = new ui::Menus(*menuBar());
    for (const Row& row : kMenuRows) {
        // The literals are read as Latin-1, so an accented letter saved as UTF-8 would show as two
        // wrong characters. An empty shortcut becomes an empty key sequence, which binds no key.
        menus_->Add({QString::fromLatin1(row.parent), QString::fromLatin1(row.name), QString::fromLatin1(row.caption),
                     row.kind, QKeySequence(QString::fromLatin1(row.shortcut)), row.visible, row.enabled});
    }
    // One connection serves the whole table, so a new row needs no wiring of its own here.
    connect(menus_, &ui::Menus::Clicked, this, &frmMain::Run_Command);
}

// Creates the toolbar that the permission pass later reaches by button key, so it must come before
// that pass.
void frmMain::Build_Toolbar() {
    toolbar_ = new ui::ToolBar(this);
    // Qt matches toolbars by object name when it saves and restores a window's layout, so this
    // name should stay stable.
    toolbar_->setObjectName(QStringLiteral("tlbToolbar"));
    // Counts by index rather than by element because the separators depend on the position.
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const Button_Row& b = kButtons[i];
        // Splits the eight buttons into three groups: 0 and 1 open and print, 2 to 4 approve and
        // unlock timesheets, 5 to 7 handle expense claims. The separator goes in before the button
        // at that index.
        if (i == 2 || i == 5) toolbar_->Add_Separator();
        toolbar_->Add_Button(QString::fromLatin1(b.key), QString::fromLatin1(b.caption),
                             QString::fromLatin1(b.tool_tip), style()->standardIcon(b.picture));
    }
    addToolBar(Qt::TopToolBarArea, toolbar_);
    connect(toolbar_, &ui::ToolBar::ButtonClick, this, &frmMain::Toolbar_Click);
}

// Answers from the action's current state, so before the permission pass it reflects the table and
// afterwards the user's rights. It looks at this item alone and does not check whether the menu
// above it is disabled.
bool frmMain::Menu_Enabled(const char* name) const {
    return menus_->Item(QString::fromLatin1(name)).isEnabled();
}

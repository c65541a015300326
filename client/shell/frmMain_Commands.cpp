// The main window's commands: every menu item and toolbar key runs here.
// Nearly every command opens one window modally, afresh, and releases it
// when it closes; only the timesheet window opens modeless, as a child.
#include <functional>
#include <map>

#include <QAction>
#include <QDateTime>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMetaObject>
#include <QPushButton>
#include <QUrl>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "Instant_Report_Chooser.h"
#include "Timesheet_Commands.h"
#include "Timesheet_Viewer.h"
#include "Window_Catalog.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUserPermission.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/clsResource.h"
#include "ui/App.h"
#include "ui/CommonDialog.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

// Holds the installed picker in a function-local static, built on the first call, so there is no
// start-up order to respect. The setter assigns through the returned reference and
// cmdResourceSearch_Click calls through it. Until something is installed the function is empty and
// tests false.
frmMain::Resource_Finder_Function& Finder() {
    static frmMain::Resource_Finder_Function finder;
    return finder;
}

// Kept the same way as the picker. An empty check tests false, which is how m_Add_Expense_Claim
// knows to go on without one.
std::function<bool()>& Categories_Check() {
    static std::function<bool()> check;
    return check;
}

// A command that opens one window: the item, the window's name, the
// property it sets first (none when empty) and its value.
struct Window_Command {
    const char* item;
    const char* form;
    // Must be an empty string and not null when there is no property, because Run_Command reads
    // its first character to decide.
    const char* property = "";
    int value = 0;
};

// Run_Command searches this table before its own branches, so a name added here hides a branch of
// the same name below. Rows with two entries take the defaults, no property and 0. One window can
// serve several items: frmCostSetup opens with CodeType 2 for charge rates and 1 for cost rates.
const Window_Command kWindow_Commands[] = {
    {"mnuMaintClient", "frmClientMaintenance"},
    {"mnuMaintProject", "frmProjectMaintenance"},
    {"mnuMaintPhase", "frmPhaseMaintenance"},
    {"mnuMaintTask", "frmTaskMaintenance"},
    {"mnuMaintCloneProject", "frmCloneProject"},
    {"mnuMaintUsers", "frmUserMaintenance"},
    {"mnuMaintenanceResourcesGroups", "frmResourceGrpMaintenance"},
    {"mnuMaintenanceResourcesResources", "frmResourceMaintenance"},
    {"mnuMaintenanceResourceTimeConfig", "frmResourceTimeConfig"},
    {"mnuMaintenanceResourceAssignments", "frmResourceAssignment"},
    {"mnuMaint_Charge_Rates", "frmCostSetup", "CodeType", 2},
    {"mnuMaint_Cost_Rates", "frmCostSetup", "CodeType", 1},
    {"mnuNominalCodes", "frmNCMaintenance"},
    {"mnuExpensesCategories", "frmExpenseMaintenance"},
    {"mnuMaintUserData", "frmPermissionsUserData"},
    {"mnuPermissionsResource", "frmPermissionsResourceData"},
    {"mnuPermUserReport", "frmPermissionsUserReport"},
    {"mnuToolsLoggedInUsers", "frmLoggedIn"},
    {"mnuToolsChangePassword", "frmNewpassword"},
    {"mnuViewAudit", "frmAuditTrail"},
    {"mnuToolsAuditControl", "frmAuditMaint"},
    {"mnuToolsOptions", "frmOptions"},
    {"mnuTools_UnsubmittedTS", "frmNotSubmitted"},
    {"mnuAdminReleaseTimesheets", "frmReleaseTimesheets"},
    {"mnuExportWizard", "frmExport"},
    {"mnuRepMaintClient", "frmReportMaintenance", "ReportType", 1},
    {"mnuRepMaintProjects", "frmReportMaintenance", "ReportType", 2},
    {"mnuRepMaintPhases", "frmReportMaintenance", "ReportType", 3},
    {"mnuRepMaintTasks", "frmReportMaintenance", "ReportType", 4},
    {"mnuReportExpenses", "frmReportExpenses"},
    {"mnuRepAnalysisClient", "frmReportAnalysis", "Analysis_Type", 1},
    {"mnuRepAnalysisProject", "frmReportAnalysis", "Analysis_Type", 2},
    {"mnuRepAnalysisPhase", "frmReportAnalysis", "Analysis_Type", 3},
    {"mnuRepAnalysisTask", "frmReportAnalysis", "Analysis_Type", 4},
};

// The commands whose failure ends them without a message.  A window that
// lacks a property its command sets is a fault of the program, never quiet.
bool Quiet_On_Failure(const QString& item, const vb::Error& failure) {
    // Tested before the list, so it wins over it: mnuRepMaintClient is listed as quiet, yet a
    // report window without a ReportType property still gets its message.
    if (failure.number == Window_Catalog::kErrNo_Such_Property) return false;
    // The names come both from the table and from Run_Command's branches; mnuToolsSystemKeys, for
    // one, is a branch. An item left out of this list has its failures reported.
    static const QStringList quiet = {
        "mnuMaintClient",     "mnuMaintUsers",        "mnuToolsOptions",      "mnuRepMaintClient",
        "mnuRepMaintProjects", "mnuRepMaintPhases",   "mnuRepMaintTasks",     "mnuRepAnalysisClient",
        "mnuRepAnalysisProject", "mnuRepAnalysisPhase", "mnuRepAnalysisTask", "mnuReportExpenses",
        "mnuToolsSystemKeys", "mnuExportWizard"};
    return quiet.contains(item);
}

// The timesheet window's commands, by the menu items that call them.
using Timesheet_Member = void (Timesheet_Commands::*)();
// Maps a menu item to the interface method it calls, so a new grid command needs one row and no
// branch. The map is returned by reference, which matters to the caller: its find() and end() come
// from two separate calls and must belong to the same map.
const std::map<QString, Timesheet_Member>& Timesheet_Members() {
    static const std::map<QString, Timesheet_Member> members = {
        {"mnuAddProject", &Timesheet_Commands::Add_Task_To_Grid},
        {"mnuEditProject", &Timesheet_Commands::Edit_Project_In_Grid},
        {"mnuRemoveProject", &Timesheet_Commands::Remove_Project_From_Grid},
        {"mnuRevertToSaved", &Timesheet_Commands::Revert_To_Saved},
        {"mnuCopyPrevious", &Timesheet_Commands::GetPreviousTasks},
        {"mnuFavouriteTasks", &Timesheet_Commands::GetFavourites},
    };
    return members;
}

}  // namespace

// A later call replaces the earlier picker, and an empty function removes it, after which the
// search button answers that the feature is not available.
void frmMain::Resource_Finder(Resource_Finder_Function finder) { Finder() = std::move(finder); }

void frmMain::Expense_Categories_Check(std::function<bool()> check) { Categories_Check() = std::move(check); }

// ---- dispatch ------------------------------------------------------------------------------

void frmMain::Run_Command(const QString& name) {
    // The name is looked up in the window table, then among the timesheet commands, then in the
    // branches, and the first match ends the search. One trap covers all three, so a failure
    // inside a command, or inside the window it shows, ends in the handler below. A name that
    // matches nothing has no effect.
    try {
        for (const Window_Command& c : kWindow_Commands) {
            if (name != QLatin1String(c.item)) continue;
            Properties properties;
            // mnuMaint_Charge_Rates gives one pair, CodeType and 2; mnuMaintClient gives an empty
            // list.
            if (*c.property) properties.emplace_back(c.property, c.value);
            // The item's current menu text goes along as the caption, so a message about a window
            // that cannot be made uses the wording the user clicked.
            Show_Window(c.form, Menus().Item(name).text(), properties);
            return;
        }
        if (auto member = Timesheet_Members().find(name); member != Timesheet_Members().end()) {
            // Without an open timesheet the command ends silently. A window of that name that
            // lacks the interface makes Timesheet() raise instead, and the trap below reports it.
            if (Timesheet_Commands* timesheet = Timesheet()) (timesheet->*(member->second))();
            return;
        }
        if (name == "mnuFileOpenTimesheet") m_Open_Timesheet();
        else if (name == "mnuFilePrintTimesheet") m_Print_Timesheet();
        else if (name == "mnuFilePrintSetup") m_Print_SetUp();
        else if (name == "mnuFileExit") Unload();
        else if (name == "mnuTimesheetsApprove") mnuTimesheetsApprove_Click();
        else if (name == "mnuTimesheetsRequestUnlock") m_Request_Timesheet_Unlock();
        else if (name == "mnuTimesheetsUnlock") m_Unlock_Timesheets();
        else if (name == "mnuExpensesApprove") m_Approve_Expense_Claims();
        else if (name == "mnuExpensesAdd") m_Add_Expense_Claim();
        else if (name == "mnuExpensesView") m_View_Expense_Claims();
        else if (name == "mnuPermissionsUser") {
            // Show_Window returns once the modal window has closed, and the main window is then
            // made active again.
            Show_Window("frmPermissionsUserForm", Menus().Item(name).text());
            activateWindow();
        } else if (name == "mnuToolsSystemKeys") {
            Show_Window("frmSystemKeys", Menus().Item(name).text());
            // Runs after the modal window has closed, so the menu is set up again from whatever
            // was changed there. A failure in Show_Window skips this step.
            m_Setup_UDF_Menu();
        } else if (name == "mnuReportQuickStandard") {
            // The chooser runs the loop: choose, prompt, show, choose again.
            std::unique_ptr<ui::Form> chooser = Window_Catalog::Create("frmQuickReportSelect", session_);
            // The cast gives null both when the catalogue made no window and when the window lacks
            // the interface, so the two cases share the message below.
            if (auto* loop = dynamic_cast<Instant_Report_Chooser*>(chooser.get())) loop->Select_Report_Loop();
            else Window_Catalog::Not_Available(QStringLiteral("Instant Reports"));
        } else if (name == "mnuReportQuickNew") {
            // The designer on a new report, shown modally.
            std::unique_ptr<ui::Form> designer = Window_Catalog::Create("frmQuickReports", session_);
            // The method is called by name, so the designer must expose LoadNewReport to Qt's
            // meta-object system; otherwise invokeMethod returns false and the message below
            // appears. The direct connection runs it before the call returns, so the report is
            // loaded when the window is shown.
            if (designer && QMetaObject::invokeMethod(designer.get(), "LoadNewReport", Qt::DirectConnection)) {
                designer->Show_Modal();
                designer->Unload();
            } else {
                Window_Catalog::Not_Available(QStringLiteral("Instant Report Designer"));
            }
        } else if (name == "mnuUDF_1" || name == "mnuUDF_2" || name == "mnuUDF_3") {
            mnuUDF_Click(name);
        } else if (name == "mnuAddin1" || name == "mnuAddin2") {
            // The slot is the name's last character: mnuAddin2 gives 2.
            mnuAddin_Click(name.back().digitValue());
        } else if (name.startsWith("mnuReport_Custom0")) {
            // Takes the last digit, so mnuReport_Custom03 gives 3. The zero in the prefix limits
            // this to single-digit numbers.
            mnuReport_Custom_Click(name.back().digitValue());
        } else if (name == "mnuHelpContents") {
            Display_Help();
        } else if (name == "mnuHelpSearch") {
            try {
                Display_Help();
            } catch (...) {
                Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.mnuHelpSearch_Click");
            }
        } else if (name == "mnuHelpAbout") {
            // Built directly and not through the catalogue, so there is no unavailable case to
            // handle.
            frmAbout about(session_);
            about.Show_Modal();
            about.Unload();
        }
        // The Billing menu's commands and the slots 3 to 5 do nothing.
    } catch (...) {
        // Whatever was thrown is turned into a vb::Error first, because the quiet test needs an
        // error number to look at.
        const vb::Error failure = As_Vb_Error(std::current_exception());
        if (Quiet_On_Failure(name, failure)) return;
        // The source text is built from the item, for example .frmMain.mnuMaintTask_Click.
        Report_Error(failure, ".frmMain." + name.toStdString() + "_Click");
    }
}

void frmMain::Toolbar_Click(const QString& key) {
    // Keys lead to the same methods as the menu items, but failures are handled differently: the
    // quiet list is not consulted, and reports from here share one source name instead of naming
    // the key.
    try {
        if (key == "TimesheetOpenDefault") m_Open_Timesheet();
        else if (key == "TimesheetPrint") m_Print_Timesheet();
        else if (key == "TimesheetApprove") m_Approve_Timesheets();  // no refresh of an open timesheet
        else if (key == "TimesheetRequestUnlock") m_Request_Timesheet_Unlock();
        else if (key == "TimesheetUnlock") m_Unlock_Timesheets();
        else if (key == "ExpenseAdd") m_Add_Expense_Claim();
        else if (key == "ExpenseView") m_View_Expense_Claims();
        else if (key == "ExpenseApprove") m_Approve_Expense_Claims();
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.tlbToolbar_ButtonClick");
    }
}

// ---- windows --------------------------------------------------------------------------------

void frmMain::Show_Window(const std::string& form_name, const QString& caption, const Properties& properties) {
    // The window belongs to this call. If setting a property or showing it throws, the pointer
    // still destroys it on the way out to the command's trap.
    std::unique_ptr<ui::Form> window = Window_Catalog::Create(form_name, session_);
    if (!window) {
        // Returns normally after the message, so a caller with further steps carries on as if the
        // window had been closed.
        Window_Catalog::Not_Available(caption);
        return;
    }
    // Set before showing, so the window already has its mode when it appears. A property the
    // window does not declare raises an error and the window is never shown.
    for (const auto& [property, value] : properties) Window_Catalog::Set_Property(*window, property, value);
    window->Show_Modal();
    window->Unload();
}

ui::Form* frmMain::Timesheet_Window() {
    // Searches the loaded forms by name instead of using timesheet_, so the answer depends on what
    // is loaded and not on what the member still holds. The result is null when nothing is found
    // or the window is not a ui::Form; the caller does not own it.
    return qobject_cast<ui::Form*>(ui::Loaded_Form::Find(QStringLiteral("frmTimesheet")) ?
                                       ui::Loaded_Form::Find(QStringLiteral("frmTimesheet"))->Window() :
                                       nullptr);
}

bool frmMain::Is_Timesheet_Form_Loaded() {
    try {
        // Tells only that a form of this name is loaded, not that it takes the timesheet commands.
        // A failed lookup is reported and counts as not loaded.
        return ui::Loaded_Form::Find(QStringLiteral("frmTimesheet")) != nullptr;
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.Is_Timesheet_Form_Loaded");
        return false;
    }
}

Timesheet_Commands* frmMain::Timesheet() {
    // Null means simply not open, which callers treat as nothing to do. An open window of the
    // wrong kind raises, so it cannot be mistaken for that case.
    ui::Form* window = Timesheet_Window();
    if (!window) return nullptr;
    auto* commands = dynamic_cast<Timesheet_Commands*>(window);
    if (!commands)
        vb::Raise(Window_Catalog::kErrNo_Such_Property, kClient_Name,
                  "The window frmTimesheet does not take the timesheet commands.");
    return commands;
}

// Closes the open timesheet window as a user's close would, so it asks
// about unsaved changes; false when it stays open (Cancel, or a save that
// did not go through).
bool frmMain::Close_Timesheet() {
    ui::Form* open = Timesheet_Window();
    // Asked before anything is released: a refusal leaves both the window and timesheet_
    // untouched. With no window open the test is skipped and the call succeeds.
    if (open && !open->Unload_For(ui::vbFormControlMenu)) return false;
    // Also drops an object still held here when no loaded window was found.
    timesheet_.reset();
    return true;
}

void frmMain::m_Open_Timesheet(bool at_start_up) {
    // The menu item's state is the gate for the toolbar, start-up and a change of resource too, so
    // those paths cannot open what the menu does not offer.
    if (!Menu_Enabled("mnuFileOpenTimesheet")) return;
    // The old window must be gone before the new one is made, since the open timesheet is found by
    // name. If the user keeps it, nothing else happens.
    if (!Close_Timesheet()) return;
    std::unique_ptr<ui::Form> window = Window_Catalog::Create("frmTimesheet", session_);
    if (!window) {
        // At start-up the client simply opens without a timesheet.
        if (!at_start_up) Window_Catalog::Not_Available(QStringLiteral("Timesheet"));
        return;
    }
    if (!dynamic_cast<Timesheet_Commands*>(window.get()))
        vb::Raise(Window_Catalog::kErrNo_Such_Property, kClient_Name,
                  "The window frmTimesheet does not take the timesheet commands.");
    // Ownership moves to the member only after the interface check; a window that fails the check
    // is destroyed by the local pointer and never becomes a child. Add_Child receives a reference
    // to the object held here.
    timesheet_ = std::move(window);
    Add_Child(*timesheet_);
}

// The read-only viewer prints the open timesheet window's week unseen, or
// else shows the resource's latest week (an empty viewer without one).
void frmMain::m_Print_Timesheet() {
    try {
        std::unique_ptr<ui::Form> window = Window_Catalog::Create("frmTimesheetView", session_);
        // A second view of the same object, valid only while window holds it. It is null too when
        // the catalogue made nothing.
        auto* viewer = dynamic_cast<Timesheet_Viewer*>(window.get());
        if (!viewer) {
            Window_Catalog::Not_Available(QStringLiteral("Print Timesheet"));
            return;
        }
        if (ui::Form* open = Timesheet_Window()) {
            // Read by name through Qt's property system, because the window is known here just as
            // a ui::Form. The time of day is dropped before the date is rebuilt for the viewer.
            const QDate week = open->property("Timesheet_Date").toDateTime().date();
            viewer->DisplayTimeSheet(session_.ResourceID(), true, vb::DateSerial(week.year(), week.month(), week.day()));
        } else {
            // An id of 0 or below means no resource, so nothing is loaded and the viewer opens
            // empty. Otherwise today's date is passed, with false because the viewer is shown.
            if (session_.ResourceID() > 0) viewer->DisplayTimeSheet(session_.ResourceID(), false, vb::Date());
            window->Show_Modal();
        }
        // Lets events still waiting be handled before the viewer is unloaded.
        QCoreApplication::processEvents();
        window->Unload();
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.m_Print_Timesheet");
    }
}

void frmMain::m_Print_SetUp() {
    try {
        // The dialog object lives as long as the window, so its flags are set on each call, ahead
        // of showing it.
        dlgCommonDialog_->Flags(ui::cdlPDPrintSetup);
        dlgCommonDialog_->ShowPrinter(this);
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.m_Print_SetUp");
    }
}

void frmMain::m_Approve_Timesheets() { Show_Window("frmApproveTimesheets", QStringLiteral("Approve Timesheets")); }

void frmMain::m_Request_Timesheet_Unlock() {
    // The caption is used only in the message for an unavailable window; Show_Window does not
    // title the window with it.
    Show_Window("frmRequestUnlock", QStringLiteral("Request Timesheet Unlock"));
}

void frmMain::m_Unlock_Timesheets() { Show_Window("frmUnlockTimesheet", QStringLiteral("Unlock Timesheets")); }

void frmMain::m_View_Expense_Claims() {
    Show_Window("frmViewExpenses", QStringLiteral("View / Submit Expense Claims"));
}

void frmMain::m_Approve_Expense_Claims() {
    Show_Window("frmApproveExpenses", QStringLiteral("Approve Expense Claims"));
}

void frmMain::m_Add_Expense_Claim() {
    // Asked first, so the user does not go through the checks below for a window that cannot open.
    if (!Window_Catalog::Has("frmAddExpense")) {
        Window_Catalog::Not_Available(QStringLiteral("Add Expense Claim"));
        return;
    }
    // The first pair of parentheses fetches the stored function, the second runs it. When it
    // returns false the command stops without a message from here.
    if (Categories_Check() && !Categories_Check()()) return;
    // Judged for the session's current resource, which the search button can change, and not for
    // the logged-on user.
    if (!gobjExpenseComponent->Resource_Expense_Claims_Permitted(session_.ResourceID())) {
        vb::MsgBox("Expense claims are not permitted for this resource.", vb::vbExclamation);
        return;
    }
    Show_Window("frmAddExpense", QStringLiteral("Add Expense Claim"), {{"EditMode", false}});
}

void frmMain::mnuTimesheetsApprove_Click() {
    // Returns after the approval window has closed, so the grid below is rebuilt from the state
    // the approvals left. When Updates() returns true the open timesheet is left as it is.
    m_Approve_Timesheets();
    Timesheet_Commands* timesheet = Timesheet();
    if (!timesheet || timesheet->Updates()) return;
    timesheet->Build_Timesheet_Grid(timesheet->TimesheetID());
    timesheet->End_Ts_Move();
}

void frmMain::cmdResourceSearch_Click() {
    // A save that did not go through keeps everything as it is: the week's
    // edits would be lost with the window.
    if (Timesheet_Commands* timesheet = Timesheet(); timesheet && timesheet->Apply_Enabled()) {
        // The outcome is read from Apply_Failed() straight after the call, since the click itself
        // returns nothing.
        timesheet->cmdApply_Click();
        if (timesheet->Apply_Failed()) return;
    }
    if (!Finder()) {
        Window_Catalog::Not_Available(QStringLiteral("Resource Search"));
        return;
    }
    // A null result means the user cancelled; the open timesheet and the resource then stay,
    // though edits applied above remain saved.
    std::shared_ptr<clsResource> chosen = Finder()(true, session_.UserId());
    QApplication::processEvents();
    if (!chosen) return;
    // The old window goes before the resource changes: when it stays (its
    // save question answered Cancel), so does the resource.
    if (!Close_Timesheet()) return;
    // The id and the object are set in one call so they keep describing the same resource. This
    // must come before the timesheet opens, because the new window is created from this session.
    session_.Resource(chosen->ResourceID, chosen);
    txtResource_->Text(QString::fromStdString(vb::Text(chosen->ResourceName)));
    // Must come before m_Open_Timesheet, which does nothing while the item is disabled. The item
    // is only ever enabled here; without access its state stays as it was.
    if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), "frmTimeSheet") != fplNoAccess)
        Menus().Item(QStringLiteral("mnuFileOpenTimesheet")).setEnabled(true);
    m_Open_Timesheet();
}

void frmMain::Display_Help() {
    try {
        // Checked on each request, so a help file put in place while the client runs is found
        // without a restart.
        if (!QFile::exists(help_file_)) {
            vb::MsgBox("The Help file cannot be located.\r\rPlease contact a system administrator.",
                       vb::vbExclamation | vb::vbOKOnly);
            return;
        }
        // The help of the active window: its topic is its name.
        QUrl url = QUrl::fromLocalFile(help_file_);
        // The main window's own name is the topic unless a child is active. With the timesheet in
        // front the address ends in #frmTimesheet.
        QString topic = objectName();
        if (ui::Form* child = Active_Child()) topic = child->objectName();
        url.setFragment(topic);
        // A desktop without a browser or viewer takes nothing: say so
        // rather than leave the command looking dead.
        if (!ui::Desktop::Open(url))
            vb::MsgBox("The Help file cannot be opened: no browser or help viewer was found on this desktop.\r\r"
                       "Please contact a system administrator.",
                       vb::vbExclamation | vb::vbOKOnly);
    } catch (...) {
        // Failures are reported here and go no further, so the menu commands that call this do not
        // see them.
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.Display_Help");
    }
}

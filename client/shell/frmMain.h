// frmMain, the client's MDI frame: the load sequence (splash, service
// objects, window placement, logon, permissions, first timesheet), the
// client session it fills (the current user and resource, the status line)
// and hands to every window it opens, the menu bar and toolbar with their
// permissions, the commands, the add-in slots and custom reports, the List
// Maintenance items, and the unload sequence.
//
// The timesheet window is the MDI child named "frmTimesheet", made by the window catalogue; it implements
// Timesheet_Commands, through which the main window calls it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QVariant>

#include "Client_Session.h"
#include "ui/MDIForm.h"

class QPushButton;
class QTimer;
class Outbox_Courier;
namespace AddIn_Loader {
class Object;
}
class clsResource;
class clsSystemOptions;
class frmSplash;
class Timesheet_Commands;

namespace ui {
class CommonDialog;
class Form;
class ImageList;
class Menus;
class StatusBar;
class TextBox;
class ToolBar;
}  // namespace ui

class frmMain : public ui::MDIForm {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The program's one main window (VB's default instance), or none.
    static frmMain* Instance();

    // ---- the client session: the current user and resource ----
    Client_Session& Session() { return session_; }
    long UserId() const { return session_.UserId(); }
    const std::string& UserName() const { return session_.UserName(); }
    long ResourceID() const { return session_.ResourceID(); }
    long ResourceGroupID() const { return session_.ResourceGroupID(); }
    const std::shared_ptr<clsResource>& Resource() const { return session_.Resource(); }

    // ---- steps of the load sequence ----
    void M_Login();
    void m_Setup_Permissions();
    void m_Setup_UDF_Menu();

    // Opens the lookup-list window on one custom field's list.
    void m_List_Maintenance(const std::string& field_id);

    // The add-in slots' identifiers as read at set-up (empty: unused).
    const std::string& AddinProgID(int slot) const { return slot == 1 ? gstrAddinProgID1_ : gstrAddinProgID2_; }

    // ---- controls ----
    ui::Menus& Menus() { return *menus_; }
    ui::ToolBar& tlbToolbar() { return *toolbar_; }
    ui::StatusBar& staMainStatusbar() { return *status_bar_; }
    ui::TextBox& txtResource() { return *txtResource_; }
    QPushButton& cmdResourceSearch() { return *cmdResourceSearch_; }
    ui::ImageList& imgList() { return *images_; }
    QTimer& Timer() { return *Timer_; }
    const QString& Help_File() const { return help_file_; }

    // How long the splash stays, 2000 ms unless a test shortens it.
    static int Splash_Interval();
    static void Splash_Interval(int ms);

    // Runs the command of a menu item or toolbar key, as a click would.
    void Run_Command(const QString& name);
    void Toolbar_Click(const QString& key);

    bool Is_Timesheet_Form_Loaded();

    // The resource picker behind the "..." button (modFind's
    // Find_User_Resource, from the search window's part of the client):
    // the active resources assigned to the user, or none when cancelled.
    using Resource_Finder_Function = std::function<std::shared_ptr<clsResource>(bool active_only, long user_id)>;
    static void Resource_Finder(Resource_Finder_Function finder);
    // The check Add Expense Claim runs first (the expense windows' own);
    // false stops the command.  Without one the command goes on.
    static void Expense_Categories_Check(std::function<bool()> check);

    // Where the logon reads the system options: the system manager's
    // SystemOptions_Get unless replaced (tests of a database without them).
    using Options_Reader_Function = std::function<std::shared_ptr<clsSystemOptions>()>;
    static void Options_Reader(Options_Reader_Function reader);

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void Build_Menus();
    void Build_Toolbar();
    void Build_Resource_Bar();
    void Build_Status_Bar();

    void Load_Sequence();
    void Show_Splash();
    void Timer_Timer();
    void Create_Service_Objects();
    void Restore_Placement();
    void Hide_Empty_Menus();
    void Get_Resource_For_User();
    bool m_Change_Temporary_Password(long user_id);
    void Display_Help();
    bool Menu_Enabled(const char* name) const;

    // Add-ins and custom reports: two steps of the permission pass and the
    // items' commands.
    void Setup_Addins();
    void Setup_Custom_Reports();
    void mnuAddin_Click(int slot);
    void mnuReport_Custom_Click(int report_number);
    void mnuUDF_Click(const QString& item);

    // Commands.  Show_Window sets the properties given (each one the
    // window must declare) and shows the window modally.
    using Properties = std::vector<std::pair<const char*, QVariant>>;
    void Show_Window(const std::string& form_name, const QString& caption, const Properties& properties = {});
    void m_Open_Timesheet(bool at_start_up = false);
    bool Close_Timesheet();
    void m_Print_Timesheet();
    void m_Print_SetUp();
    void m_Approve_Timesheets();
    void m_Request_Timesheet_Unlock();
    void m_Unlock_Timesheets();
    void m_Add_Expense_Claim();
    void m_View_Expense_Claims();
    void m_Approve_Expense_Claims();
    void mnuTimesheetsApprove_Click();
    void cmdResourceSearch_Click();
    ui::Form* Timesheet_Window();
    // The open timesheet window's commands, or none when it is not open.
    Timesheet_Commands* Timesheet();

    ui::Menus* menus_ = nullptr;
    ui::ToolBar* toolbar_ = nullptr;
    ui::StatusBar* status_bar_ = nullptr;
    ui::TextBox* txtResource_ = nullptr;
    QPushButton* cmdResourceSearch_ = nullptr;
    std::unique_ptr<ui::ImageList> images_;
    ui::CommonDialog* dlgCommonDialog_ = nullptr;
    QTimer* Timer_ = nullptr;
    Outbox_Courier* outbox_courier_ = nullptr;  // a child of the window
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<ui::Form> timesheet_;  // the open timesheet window, if any
    QString help_file_;

    // The add-in slots' identifiers and objects (an object lives only during
    // set-up and one activation), and the custom-reports component, kept
    // from set-up until the client ends.
    std::string gstrAddinProgID1_;
    std::string gstrAddinProgID2_;
    std::unique_ptr<AddIn_Loader::Object> gobjAddin1_;
    std::unique_ptr<AddIn_Loader::Object> gobjAddin2_;
    std::unique_ptr<AddIn_Loader::Object> gobjCustomReports_;

    Client_Session session_;
};

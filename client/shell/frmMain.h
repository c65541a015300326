// frmMain, the client's MDI frame: the load sequence (splash, service
// objects, window placement, logon, permissions, first timesheet), the
// current user and resource that every window reads, the menu bar and
// toolbar with their permissions, the commands, the add-in slots and custom
// reports, the List Maintenance items, and the unload sequence.
//
// The timesheet window (a later part of the client) is reached by name: it
// is the MDI child named "frmTimesheet", and the main window calls its
// members through Qt's meta-object system: the invokable methods
// cmdApply_Click, Add_Task_To_Grid, Edit_Project_In_Grid,
// Remove_Project_From_Grid, Revert_To_Saved, GetPreviousTasks,
// GetFavourites, Build_Timesheet_Grid(int) and End_Ts_Move, and the
// properties Updates (bool), TimesheetID (int) and Timesheet_Date.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "ui/MDIForm.h"

class QPushButton;
class QTimer;
namespace AddIn_Loader {
class Object;
}
class clsResource;
class clsSystemOptions;
class frmSplash;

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

    // ---- the current user and resource ----
    long UserId() const { return user_id_; }
    const std::string& UserName() const { return user_name_; }
    long ResourceID() const { return resource_id_; }
    void ResourceID(long id) { resource_id_ = id; }
    long ResourceGroupID() const;
    const std::shared_ptr<clsResource>& Resource() const { return resource_; }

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
    void Display_Help();
    bool Menu_Enabled(const char* name) const;

    // Add-ins and custom reports: two steps of the permission pass and the
    // items' commands.
    void Setup_Addins();
    void Setup_Custom_Reports();
    void mnuAddin_Click(int slot);
    void mnuReport_Custom_Click(int report_number);
    void mnuUDF_Click(const QString& item);

    // Commands.
    void Show_Window(const std::string& form_name, const QString& caption,
                     const std::function<void(ui::Form&)>& setup = {});
    void m_Open_Timesheet(bool at_start_up = false);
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
    void Timesheet_Call(const char* member);
    ui::Form* Timesheet_Window();

    ui::Menus* menus_ = nullptr;
    ui::ToolBar* toolbar_ = nullptr;
    ui::StatusBar* status_bar_ = nullptr;
    ui::TextBox* txtResource_ = nullptr;
    QPushButton* cmdResourceSearch_ = nullptr;
    std::unique_ptr<ui::ImageList> images_;
    ui::CommonDialog* dlgCommonDialog_ = nullptr;
    QTimer* Timer_ = nullptr;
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

    long user_id_;  // NO_USER_ID until a logon succeeds
    std::string user_name_;
    long resource_id_ = 0;
    std::shared_ptr<clsResource> resource_;
};

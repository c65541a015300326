// modGeneral, the client's shared module: the entry procedure and the
// close-down, the window, list and record routines every window calls, and
// the text routines (time texts, key filters, list keys, date texts, the
// expense list key readers).  Their texts and results are part of what the
// windows store and compare, so they are exact.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "vb/Date.h"
#include "vb/Variant.h"

class Client_Session;
class QWidget;

namespace ui {
class Form;
class ImageCombo;
class ListItems;
class ListView;
class TreeView;
}  // namespace ui

namespace modGeneral {

// ---- start-up and close-down -------------------------------------------------

// The launcher's file name, in the shared folder and beside the client.
inline constexpr const char* kLauncher_File = "qxtime";

// The entry procedure: hands over to a newer launcher in the shared folder
// (the program then ends: false), or fills the entity names and loads the
// main window (true).  The main window must have been created.
bool Main();

// The hand-over check on its own: true when the shared folder's launcher is
// newer (its version text sorts after the local one, compared as text), in
// which case it waited `wait_ms` (handling window events), copied the
// launcher beside the client and started it minimised.  The copy must pass
// the shared folder's signed manifest (sys/Manifest.h); one that does not
// is neither put in place nor started.
bool Launcher_Handover(const std::filesystem::path& client_folder, int wait_ms = 3000);

// The shared folder as the machine's setting names it, with a trailing "/"
// ("Not Found/" when the setting is missing, as the reader gives it).
std::string Shared_Folder();

void Fill_Entity_Names();

// Unloads every loaded window, errors ignored, then releases the service
// objects other than the system manager (the main window's unload closes
// the connection and releases that).
void Close_Application();

// Ends the program: no window is left, and the event loop, when running,
// returns.  Program_Ended tells start-up not to run it.
void End_Program();
bool Program_Ended();
void Reset_Program_Ended();  // for tests

// ---- windows, lists and records ------------------------------------------------

// Centres a window over the main window when it is a child of it, else on
// the screen; never above or left of the edge.
void Centre_Form(ui::Form& window, QWidget* main_window);
// Per-user "Form_<name>": Top, Left, Height, Width.
bool Save_Form_Position(ui::Form& window);
bool Restore_Form_Position(ui::Form& window);
// Switches the controls directly inside `container` (a window or a frame)
// to read only (enabled false) or back.
void Set_Form_Read_Only(QWidget& container, QWidget& window, bool enabled, bool labels_too);
// Gives a tree view the check-box pictures as its state images.
void Set_Tree_State_Images(ui::TreeView& tree);
// "Do you wish to save the changes you have made?": Yes, No (and Cancel
// unless no_cancel).  Returns vbYes, vbNo or vbCancel.
int Ask_Save_Changes(bool no_cancel);
// The four rate-code boxes: a box holding text with an empty tag is invalid.
bool Validate_Code_Fields(QWidget& window);
short Number_Selected(const ui::ListView& list);
long ListItems_Selected(const ui::ListView& list);
void Fill_Stop_Indicator_Combo(ui::ImageCombo& combo);
std::string Timesheet_Status_Text(long state);
void Label_Budget_OCX(QWidget& budget, bool access_keys);
// The default charge and cost rates of a booking (ids as texts; overtime
// when the flag is "Y").  On a failure, reported, both keep their values.
void Default_Charge(const std::string& project_id, const std::string& phase_id, const std::string& task_id,
                    const std::string& resource_id, const std::string& overtime, double& charge_rate,
                    double& cost_rate);
// The resources assigned to the session's user: " E.ResourceID IN (3, 7,
// 12)", or " E.ResourceID IN (0) " for none.
std::string Create_Resource_List(const Client_Session& session);
void Load_Resource_Timesheets(ui::ListView& list, const std::string& resource_key);
// Deletes the session's user's rows of that print run.
void Cleanup_Report_Table_This_User(const Client_Session& session, long run_id);

// ---- time texts, key filters and text routines --------------------------------

// Minutes to a time text ("01:30"; 0 gives "") or a time text to minutes.
vb::Variant Convert_Minutes_HHMM(const vb::Variant& value);
// The typed time, checked and normalised; "" when invalid (after
// "Invalid time entry." unless quiet).
std::string Convert_HHMM_Minutes(std::string_view typed, int max_hours, bool quiet = false);

int Time_KeyPress(int key, std::string_view text);
int Decimal_KeyPress(int key, std::string_view text, int decimals);
int Numeric_KeyPress(int key);
int Upper_Case_Key(int key);

std::string Fix_Quotes(std::string_view text);
std::string Replace_Char(std::string_view text, char find, std::string_view replacement);
void Select_Text(QWidget* control);
std::string Make_List_Key(std::string_view id);
std::string List_Key_To_ID(std::string_view key);

std::string Format_Sort_Date(const vb::Variant& date);
std::string Format_US_Date(const vb::Variant& date);
std::string Format_Medium_Date(const vb::Variant& date);

// The first day of the month `months` after this one (0 this month), and
// the last day of that month: the windows that publish Start_Of_Month and
// End_Of_Month answer with these.
vb::Date Start_Of_Month(int months);
vb::Date End_Of_Month(int months);

std::string Get_ExpenseID(std::string_view key);
std::string Get_ResourceID(std::string_view key);
std::string Get_GroupID(std::string_view key);
std::string Get_CategoryID(std::string_view key);
std::string Get_ClientID(std::string_view key);
std::string Get_ProjectID(std::string_view key);
std::string Get_PhaseID(std::string_view key);
std::string Get_TaskID(std::string_view key);

}  // namespace modGeneral

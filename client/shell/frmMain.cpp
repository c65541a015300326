// The main window's construction, its load sequence with the logon, the
// choice of the first resource, and its unload sequence.
#include "frmMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "AddIn_Loader.h"
#include "Client_Globals.h"
#include "Client_Trap.h"
#include "Outbox_Courier.h"
#include "colLookupLists.h"
#include "frmLogin.h"
#include "frmSplash.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "Window_Catalog.h"
#include "registry/Settings.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUser.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/clsResource.h"
#include "services/search/clsFindComponent.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "ui/App.h"
#include "ui/CommonDialog.h"
#include "ui/ImageList.h"
#include "ui/Menus.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/frmVBError.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"

namespace {

// Builds the main window and takes the client from splash to logoff. The constructor sets up
// menus, bars and timer; Form_Load then runs Load_Sequence, which shows the splash, creates the
// services, restores the placement and logs the user on before setting up permissions. The session
// is the shared state: M_Login puts the user and resource into it, and later steps and Form_Unload
// read them. Asking for the program's end does not stop the running method, so callers return and
// Load_Sequence checks afterwards. Form_Unload must log out before it closes the connection.
frmMain*& The_Instance() {
    static frmMain* instance = nullptr;
    return instance;
}

// Returned by reference, so Options_Reader sets the same object that M_Login calls. While it is
// empty, M_Login takes the options from the system manager.
frmMain::Options_Reader_Function& Reader() {
    static frmMain::Options_Reader_Function reader;
    return reader;
}

// Milliseconds the splash stays up. Show_Splash reads it when it starts the timer, so a change has
// to be made before the window loads.
int& Splash_Ms() {
    static int ms = 2000;
    return ms;
}

std::string Title() { return ui::App::Title().toStdString(); }

// A stored placement number, or the default when it is missing or broken.
long Setting_Number(const char* key, long fallback) {
    // The fallback goes along as the default text, so a setting that is not stored comes back as
    // that number. The test below catches stored text that is no number: "abc" for MainLeft gives
    // 3000.
    const std::string text = vb::GetSetting(Title(), "Settings", key, std::to_string(fallback));
    if (!vb::IsNumeric(vb::Variant(text))) return fallback;
    return vb::CLng(vb::Variant(text));
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : ui::MDIForm(parent), images_(std::make_unique<ui::ImageList>()) {
    setObjectName(QStringLiteral("frmMain"));
    // From here on Instance returns this window, although its menus and bars are not built yet.
    The_Instance() = this;
    session_.Main_Window(this);
    Caption(ui::App::Title());

    Timer_ = new QTimer(this);
    Timer_->setObjectName(QStringLiteral("Timer"));
    Timer_->setSingleShot(false);
    connect(Timer_, &QTimer::timeout, this, &frmMain::Timer_Timer);

    dlgCommonDialog_ = new ui::CommonDialog(this);
    dlgCommonDialog_->setObjectName(QStringLiteral("dlgCommonDialog"));

    images_->Add(QStringLiteral("NodeCheckBox_NO"), style()->standardIcon(QStyle::SP_DialogCancelButton));
    images_->Add(QStringLiteral("NodeCheckBox_YES"), style()->standardIcon(QStyle::SP_DialogApplyButton));
    images_->Add(QStringLiteral("Stop"), style()->standardIcon(QStyle::SP_MessageBoxCritical));
    images_->Add(QStringLiteral("Warn"), style()->standardIcon(QStyle::SP_MessageBoxWarning));
    images_->Add(QStringLiteral("Future"), style()->standardIcon(QStyle::SP_MessageBoxInformation));

    Build_Menus();
    // Lets the session enable or disable an item by name. The menu is asked first, so a name found
    // in both places changes only the menu item, and an unknown name does nothing. The tool bar
    // pointer is tested because this is registered before Build_Toolbar runs.
    session_.Menu_Enabler([this](const QString& item, bool enabled) {
        if (menus_->Has(item)) menus_->Item(item).setEnabled(enabled);
        else if (toolbar_ && toolbar_->Has_Button(item)) toolbar_->Button(item).setEnabled(enabled);
    });
    Build_Toolbar();
    Build_Resource_Bar();
    Build_Status_Bar();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &frmMain::Display_Help);
    resize(ui::Twips_To_Pixels(8500), ui::Twips_To_Pixels(8500));
}

frmMain::~frmMain() {
    // Cleared only if this window is still the registered one, so the end of an older window does
    // not unregister a newer one.
    if (The_Instance() == this) The_Instance() = nullptr;
}

frmMain* frmMain::Instance() { return The_Instance(); }

void frmMain::Options_Reader(Options_Reader_Function reader) { Reader() = std::move(reader); }

int frmMain::Splash_Interval() { return Splash_Ms(); }
void frmMain::Splash_Interval(int ms) { Splash_Ms() = ms; }

void frmMain::Build_Resource_Bar() {
    auto* bar = new QToolBar(QStringLiteral("Resource"), this);
    bar->setObjectName(QStringLiteral("picResource"));
    bar->setMovable(false);
    auto* strip = new QWidget(bar);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(QStringLiteral("Resource:"), strip);
    label->setObjectName(QStringLiteral("lblResource"));
    txtResource_ = new ui::TextBox(strip);
    txtResource_->setObjectName(QStringLiteral("txtResource"));
    txtResource_->Locked(true);
    txtResource_->setMinimumWidth(ui::Twips_To_Pixels(3600));
    // The box only displays the resource name: it is locked, takes no focus, and is filled by
    // Get_Resource_For_User. The button beside it is the way to choose.
    txtResource_->setFocusPolicy(Qt::NoFocus);
    cmdResourceSearch_ = new QPushButton(QStringLiteral("..."), strip);
    cmdResourceSearch_->setObjectName(QStringLiteral("cmdResourceSearch"));
    cmdResourceSearch_->setToolTip(QStringLiteral("Resource Search"));
    cmdResourceSearch_->setFixedWidth(ui::Twips_To_Pixels(450));
    row->addWidget(label);
    row->addWidget(txtResource_);
    row->addWidget(cmdResourceSearch_);
    row->addStretch();
    bar->addWidget(strip);
    // The break puts the resource bar on a row of its own, below the bar added before it.
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, bar);
    connect(cmdResourceSearch_, &QPushButton::clicked, this, &frmMain::cmdResourceSearch_Click);
}

void frmMain::Build_Status_Bar() {
    status_bar_ = new ui::StatusBar(this);
    status_bar_->setObjectName(QStringLiteral("staMainStatusbar"));
    // The order matters: M_Login writes the user's name to panel 1 by number, and Load_Sequence
    // takes fewer than three panels to mean that the Outbox panel has not been added. The date is
    // written once, here.
    status_bar_->Add_Panel(QStringLiteral("User"));
    status_bar_->Add_Panel(QStringLiteral("Date"), QString::fromStdString(vb::Format(vb::Today(), "Short Date")),
                           1500);
    setStatusBar(status_bar_);
    // The logon dialog reports its progress through the session, so the session needs the status
    // bar before M_Login runs.
    session_.Status_Bar(status_bar_);
}

// ---- load ---------------------------------------------------------------------------------

void frmMain::Form_Load() {
    try {
        // What escapes the load sequence ends the program after the report. M_Login,
        // Get_Resource_For_User and the loading of the pick lists catch their own errors, so those
        // do not arrive here.
        Load_Sequence();
    } catch (...) {
        frmVBError::Show_Error(As_Vb_Error(std::current_exception()));
        modGeneral::Close_Application();
        modGeneral::End_Program();
    }
}

void frmMain::Load_Sequence() {
    Caption(ui::App::Title());
    Menus().Item(QStringLiteral("mnuHelpAbout")).setText(QStringLiteral("&About ") + ui::App::Title() +
                                                          QStringLiteral(" ..."));
    Show_Splash();
    help_file_ = ui::App::Path() + QLatin1Char('/') + ui::App::Title() + QStringLiteral(".html");
    // The logon and the steps after it work through these services, so they have to exist before
    // M_Login.
    Create_Service_Objects();
    // The style answers in pixels, while the width is kept in twips.
    gintScrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent) * ui::Twips_Per_Pixel;
    Restore_Placement();

    M_Login();
    // M_Login returns normally even when the logon was cancelled or refused, so the outcome is
    // read here. Without this check the steps below would run with no user.
    if (modGeneral::Program_Ended() || !Loaded()) return;

    m_Setup_Permissions();
    Hide_Empty_Menus();
    // Get_Resource_For_User has already switched this menu item by whether the last resource may
    // be used, and the permissions have been applied since. A resource id of 0 means that none is
    // chosen.
    if (Menu_Enabled("mnuFileOpenTimesheet") && session_.ResourceID() != 0) m_Open_Timesheet(true);
    m_Setup_UDF_Menu();
    cmdResourceSearch_->setFocus();
    // Notices written while no mail server was set go once one is; the
    // status bar says how many went and how many wait.
    outbox_courier_ = new Outbox_Courier(this, [this](const QString& text) {
        // With only the User and Date panels there, an empty text adds nothing. The first real
        // text creates the Outbox panel, and from then on an empty text just blanks it.
        if (text.isEmpty() && status_bar_->Panels_Count() < 3) return;
        if (status_bar_->Panels_Count() < 3) status_bar_->Add_Panel(QStringLiteral("Outbox"));
        status_bar_->Panel_Text(QStringLiteral("Outbox"), text);
    });
    // The custom fields' pick lists.  A list that cannot be read is
    // reported and leaves the client running; only the windows that use it
    // then fail.
    try {
        gcolLookupLists.LoadDB();
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.Form_Load");
    }
}

void frmMain::Show_Splash() {
    splash_ = std::make_unique<frmSplash>();
    splash_->Show_Modeless();
    Timer_->start(Splash_Ms());
    // Drawn at once and pending events handled, so the splash is visible before the wait begins.
    splash_->repaint();
    QApplication::processEvents();
    // The splash stays the whole interval, even when the user closed it.
    while (Timer_->isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void frmMain::Timer_Timer() {
    // The splash may already be gone, hence the test.
    if (splash_) splash_->Unload();
    splash_.reset();
    // The timer repeats, so without this stop it would stay active and Show_Splash would never
    // return.
    Timer_->stop();
}

void frmMain::Create_Service_Objects() {
    // Held by reference, so the assignments below fill the session's own set and not a copy.
    Client_Services& services = session_.Services();
    services.SystemManager = std::make_shared<clsSystemManager>();
    services.FindComponent = std::make_shared<clsFindComponent>();
    services.SystemOptions = std::make_shared<clsSystemOptions>();
    services.TSGridManager = std::make_shared<clsTS_Grid_Manager>();
    services.TSGeneralManager = std::make_shared<clsTS_General_Manager>();
    services.TSBudgetManager = std::make_shared<clsTS_Budget_Manager>();
    services.ExpenseComponent = std::make_shared<clsExpenseComponent>();
    services.TimeSheetNew = std::make_shared<clsTimeSheetNew>();
}

void frmMain::Restore_Placement() {
    // The state comes first because it decides whether the stored position and size are used at
    // all. With nothing stored the window starts maximized and the four numbers are not read.
    WindowState(static_cast<int>(Setting_Number("WindowState", ui::vbMaximized)));
    if (WindowState() != ui::vbMaximized) {
        Left(static_cast<int>(Setting_Number("MainLeft", 3000)));
        Top(static_cast<int>(Setting_Number("MainTop", 1000)));
        Width(static_cast<int>(Setting_Number("MainWidth", 8500)));
        Height(static_cast<int>(Setting_Number("MainHeight", 8500)));
    }
    // Shown after the placement, so it does not appear in one place and jump to another, and
    // before M_Login, whose dialog centres over it.
    show();
}

// ---- logon ----------------------------------------------------------------------------------

void frmMain::M_Login() {
    try {
        long user_id = NO_USER_ID;
        {
            // The inner block destroys the dialog, and the password typed in it, before the rest
            // of the logon runs. Only the user id leaves the block.
            frmLogin login(session_);
            login.Show_Modal();
            if (login.Cancelled()) {
                modGeneral::Close_Application();
                modGeneral::End_Program();
                return;
            }
            user_id = login.UserId();
            login.Unload();
        }
        // The id is stored before the checks and lookups below, since Form_Unload logs out the
        // user the session holds. If a later step fails, the logon is still undone when the window
        // closes. The name follows in a second call, once it has been looked up.
        session_.User(user_id);
        if (user_id == NO_USER_ID) {
            modGeneral::Close_Application();
            modGeneral::End_Program();
            return;
        }

        // A reader set through Options_Reader takes the place of the system manager here. Either
        // may give null, which is treated as options that are not set.
        std::shared_ptr<clsSystemOptions> options = Reader() ? Reader()() : gobjSystemManager->SystemOptions_Get();
        if (!options) {
            vb::MsgBox("The System Options are not set in the database or have become corrupted.  Please contact a "
                       "system administrator",
                       vb::vbCritical | vb::vbOKOnly, Title());
            // The number and the source text are what the handler below recognises, so they must
            // change together with its test. The user has already seen the message box and then
            // gets the error report too.
            vb::Raise(vb::vbErrApplication, "Database System Options",
                      "The System Options are not set in the database or have become corrupted");
        }
        gobjSystemOptions = options;

        // The logon dialog knows these two numbers as Login's refusals; as a user id they end the
        // program as well.
        if (user_id == -1 || user_id == -2) {
            modGeneral::Close_Application();
            modGeneral::End_Program();
            return;
        }

        session_.User(user_id, gobjSystemManager->Get_UserName_From_UserID(user_id));
        // Comes before the resource is chosen, so a user who keeps a temporary password gets no
        // further.
        if (!m_Change_Temporary_Password(user_id)) {
            modGeneral::Close_Application();
            modGeneral::End_Program();
            return;
        }
        status_bar_->Panel_Text(1, QString::fromStdString(session_.UserName()));
        toolbar_->Refresh();
        Get_Resource_For_User();
    } catch (...) {
        const vb::Error failure = As_Vb_Error(std::current_exception());
        // An error other than the options one is only reported. Load_Sequence then carries on,
        // because the program was not told to end.
        Report_Error(failure, "..frmMain..M_Login");
        // Without its options the client cannot work: after the report the
        // program ends instead of going on half set up.
        if (failure.number == vb::vbErrApplication && failure.source == "Database System Options") {
            modGeneral::Close_Application();
            modGeneral::End_Program();
        }
    }
}

// A password an administrator set is temporary: its user changes it before
// going on, and leaving the dialog without a change ends the logon as a
// cancelled one does (the user is logged out again).
bool frmMain::m_Change_Temporary_Password(long user_id) {
    if (!gobjSystemManager->User_Get(user_id)->PasswordChangeRequired) return true;
    vb::MsgBox("You must change your password before you can continue.", vb::vbExclamation | vb::vbOKOnly, Title());
    // If no window can be created nothing is changed, so the check below still finds the password
    // temporary and logs the user out.
    if (std::unique_ptr<ui::Form> window = Window_Catalog::Create("frmNewpassword", session_)) {
        window->Show_Modal();
        window->Unload();
    }
    // The user is fetched again because the dialog's change has to be judged by the present state,
    // not by what was read before it opened.
    const std::shared_ptr<clsUser> user = gobjSystemManager->User_Get(user_id);
    if (!user->PasswordChangeRequired) return true;
    gobjSystemManager->LogOut(user_id, user->LastLoggedInResourceId);
    // Clears the user after the logout, so Form_Unload does not log the same user out a second
    // time.
    session_.User(NO_USER_ID);
    return false;
}

void frmMain::Get_Resource_For_User() {
    try {
        const long user_id = session_.UserId();
        const long last = gobjSystemManager->Get_Users_last_Resource(user_id);
        // Here -1 means the user has no last resource. Without one there is no timesheet to open,
        // so the menu item and its button are both switched off.
        if (last == -1) {
            Menus().Item(QStringLiteral("mnuFileOpenTimesheet")).setEnabled(false);
            toolbar_->Button(QStringLiteral("TimesheetOpenDefault")).setEnabled(false);
            return;
        }
        // Since the last logon the resource may have become inactive or the user may have lost the
        // right to it, so both are checked before it is used again.
        if (gobjSystemManager->Is_Resource_Active(last) &&
            gobjSystemManager->User_Has_Resource_Permission(user_id, last)) {
            Menus().Item(QStringLiteral("mnuFileOpenTimesheet")).setEnabled(true);
            // The session gets the resource first, because the next line reads the name back from
            // it.
            session_.Resource(last, gobjSystemManager->Resource_Get(last));
            txtResource_->Text(QString::fromStdString(vb::Text(session_.Resource()->ResourceName)));
        } else {
            session_.Clear_Resource();
            Menus().Item(QStringLiteral("mnuFileOpenTimesheet")).setEnabled(false);
            toolbar_->Button(QStringLiteral("TimesheetOpenDefault")).setEnabled(false);
        }
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmMain.Get_Resource_For_User");
    }
}

// ---- unload -----------------------------------------------------------------------------------

void frmMain::Form_Unload(int& /*Cancel*/) {
    // A failing step ends the unload without a message; the window still
    // goes and the program ends.
    try {
        // A minimized window's numbers are not a useful placement, so the ones saved earlier are
        // kept.
        if (WindowState() != ui::vbMinimized) {
            vb::SaveSetting(Title(), "Settings", "MainLeft", std::to_string(Left()));
            vb::SaveSetting(Title(), "Settings", "MainTop", std::to_string(Top()));
            vb::SaveSetting(Title(), "Settings", "MainWidth", std::to_string(Width()));
            vb::SaveSetting(Title(), "Settings", "MainHeight", std::to_string(Height()));
            vb::SaveSetting(Title(), "Settings", "WindowState", std::to_string(WindowState()));
        }
        if (modGeneral::EMail_Logged_On()) modGeneral::Logoff_EMail();
        // With no user there is nobody to log out, as after a cancelled logon or a refused
        // password change. The manager is tested too, since the last step of an earlier unload
        // lets it go.
        if (session_.UserId() != NO_USER_ID && gobjSystemManager) {
            gobjSystemManager->LogOut(session_.UserId(), session_.ResourceID());
            QApplication::processEvents();
            // Keeps the resource's id but drops the object, so the session no longer holds it when
            // the connection closes.
            session_.Resource(session_.ResourceID(), nullptr);
            modGeneral::Close_Application();
        }
        // The custom-reports component lives until the client ends; it goes
        // while the connection it was handed is still open.
        gobjCustomReports_.reset();
        if (gobjSystemManager) {
            // Last of the database steps, since the logout above still needs the connection. The
            // manager is released only after it has closed it.
            gobjSystemManager->Close_Database_Connection();
            gobjSystemManager.reset();
        }
    } catch (...) {
    }
    // Stands outside the try block, so the program ends even when a step above threw and the rest
    // were skipped.
    modGeneral::End_Program();
}

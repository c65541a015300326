// The client session: what a window knows of the client around it — the
// logged-on user, the resource whose timesheets and expenses are being
// worked on, the service objects, the status line and the main window to
// centre over.  The main window fills its session as the logon and the
// resource picker go; Window_Catalog's factories hand it to each window
// they make, and a window test makes one of its own, so no window reaches
// up to the main window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "Client_Globals.h"
#include "ui/StatusBar.h"

class clsResource;
class clsSystemManager;

class Client_Session {
public:
    Client_Session() = default;
    Client_Session(const Client_Session&) = delete;
    Client_Session& operator=(const Client_Session&) = delete;

    // ---- the user: NO_USER_ID until a logon succeeds ----
    long UserId() const { return user_id_; }
    const std::string& UserName() const { return user_name_; }
    void User(long id, std::string name = {});

    // ---- the resource being worked on: 0 for none ----
    long ResourceID() const { return resource_id_; }
    const std::shared_ptr<clsResource>& Resource() const { return resource_; }
    // The resource's group, 0 without a resource.
    long ResourceGroupID() const;
    void Resource(long id, std::shared_ptr<clsResource> resource);
    void Clear_Resource() { Resource(0, nullptr); }

    // ---- the service objects (the process's) ----
    Client_Services& Services() const { return Client_Services::Process(); }
    // The system manager; error 91 when the client has none.
    clsSystemManager& System_Manager() const;

    // ---- the status line: the main window's, a test's, or none ----
    void Status_Bar(ui::StatusBar* bar) { status_bar_ = bar; }
    ui::StatusBar* Status_Bar() const { return status_bar_; }
    // The first panel's text, painted at once; nothing without a status line.
    void Status_Text(const QString& text) const;
    QString Status_Text() const;

    // ---- the main window's menu items, which some windows enable: a
    // handler the main window installs; nothing happens without one ----
    using Menu_Handler = std::function<void(const QString& item, bool enabled)>;
    void Menu_Enabler(Menu_Handler handler) { menu_enabler_ = std::move(handler); }
    void Menu_Enabled(const QString& item, bool enabled) const {
        if (menu_enabler_) menu_enabler_(item, enabled);
    }

    // ---- the main window: what windows are centred over; none in a test ----
    void Main_Window(QWidget* window) { main_window_ = window; }
    QWidget* Main_Window() const { return main_window_; }

private:
    long user_id_ = NO_USER_ID;
    std::string user_name_;
    long resource_id_ = 0;
    std::shared_ptr<clsResource> resource_;
    QPointer<ui::StatusBar> status_bar_;
    QPointer<QWidget> main_window_;
    Menu_Handler menu_enabler_;
};

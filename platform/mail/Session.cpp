// The session object, its Outbox folder and the component's creation.
#include "Session.h"

#include "Mail_Errors.h"
#include "Session_State.h"

namespace mail {
namespace {

// Built on first call, so a factory can be installed even during another file's static
// initialisation.
Session_Factory& Installed_Factory() {
    static Session_Factory factory;
    return factory;
}

}  // namespace

std::shared_ptr<Message> Messages::Add(std::string subject, std::string text) {
    if (!session_->logged_on) Raise(MAPI_E_NOT_INITIALIZED, "The mail session is not logged on.");
    return std::make_shared<Message>(session_, std::move(subject), std::move(text));
}

// `state_` is declared before `outbox_`, so it exists when the folder takes its share; swapping
// the members would hand the folder a null state.
Session::Session() : state_(std::make_shared<Session_State>()), outbox_("Outbox", state_) {}

// Messages share the state and may outlive the session, so the flag tells them it has ended.
Session::~Session() { state_->logged_on = false; }

void Session::Logon(std::string_view profile, std::string_view password, bool /*show_dialog*/,
                    bool /*new_session*/, bool /*no_mail*/) {
    // Read into a local first: if this raises, the earlier settings and logon stay as they were.
    Mail_Settings settings = Read_Mail_Settings(profile, password);
    state_->settings = std::move(settings);
    state_->logged_on = true;
}

void Session::Logoff() {
    state_->logged_on = false;
    // Only the password is wiped; `Settings()` still returns the rest.
    state_->settings.password.clear();
}

bool Session::Logged_On() const { return state_->logged_on; }

Folder& Session::Outbox() {
    if (!state_->logged_on) Raise(MAPI_E_NOT_INITIALIZED, "The mail session is not logged on.");
    return outbox_;
}

const Mail_Settings& Session::Settings() const { return state_->settings; }

std::shared_ptr<Session> Create_Session() {
    // Asked before the switch, so an installed factory works even with mail switched off.
    if (const Session_Factory& factory = Installed_Factory()) return factory();
    if (Mail_Switched_Off())
        Raise(kErr_Cannot_Create, "ActiveX component can't create object: mail is switched off on this machine.");
    return std::make_shared<Session>();
}

Session_Factory Set_Session_Factory(Session_Factory factory) {
    Session_Factory previous = std::move(Installed_Factory());
    Installed_Factory() = std::move(factory);
    return previous;
}

}  // namespace mail

// The mail session, the stand-in for the workstation's MAPI session:
// created by Create_Session (the component's creation, which fails with 429
// when mail is switched off on this machine), logged on with a profile of
// the machine's mail settings, its Outbox holding the Messages collection
// in which notices are made, and logged off at the end.
//
//   auto session = mail::Create_Session();
//   session->Logon("", "", true, false, true);
//   auto message = session->Outbox().Messages().Add();
//   message->Subject("...");  message->Text("...");
//   auto& to = message->Recipients().Add();
//   to.Name("someone@example.com");  to.Type(mail::CdoTo);  to.Resolve();
//   message->Update();  message->Send(false, false);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Mail_Settings.h"
#include "Message.h"

namespace mail {

class Messages {
public:
    explicit Messages(std::shared_ptr<Session_State> session) : session_(std::move(session)) {}
    // A new message of this session; MAPI_E_NOT_INITIALIZED when it is not
    // logged on.
    std::shared_ptr<Message> Add(std::string subject = {}, std::string text = {});

private:
    std::shared_ptr<Session_State> session_;
};

class Folder {
public:
    Folder(std::string name, std::shared_ptr<Session_State> session)
        : name_(std::move(name)), messages_(std::move(session)) {}
    const std::string& Name() const { return name_; }
    mail::Messages& Messages() { return messages_; }

private:
    std::string name_;
    mail::Messages messages_;
};

class Session {
public:
    Session();
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Reads the profile's settings ("" the machine's default) and checks
    // them (Read_Mail_Settings).  There is no profile dialog and no shared
    // workstation session: show_dialog, new_session and no_mail change
    // nothing.  A password given replaces the stored SMTP password.
    virtual void Logon(std::string_view profile = {}, std::string_view password = {}, bool show_dialog = true,
                       bool new_session = true, bool no_mail = false);
    // Messages made in the session can no longer be sent.  Logging off a
    // session that is not logged on does nothing.
    virtual void Logoff();
    virtual bool Logged_On() const;
    // MAPI_E_NOT_INITIALIZED when not logged on.
    virtual Folder& Outbox();

    // The settings the session logged on with (for the tests and the
    // administrator's diagnostics; the password is in there).
    const Mail_Settings& Settings() const;

private:
    std::shared_ptr<Session_State> state_;
    Folder outbox_;
};

// The component's creation ("MAPI.Session"): a new session, or 429 when
// the machine's settings switch mail off.  A factory installed replaces it.
std::shared_ptr<Session> Create_Session();

using Session_Factory = std::function<std::shared_ptr<Session>()>;
// Installs a factory (empty: the default) and returns the one replaced.
Session_Factory Set_Session_Factory(Session_Factory factory);

}  // namespace mail

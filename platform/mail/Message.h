// One mail message as the session's object model has it: subject, plain
// text, recipients, Update and Send.  Send composes the RFC 5322 text and
// hands it to the session's transport: a file in the outbox folder, or the
// SMTP server.  A message is sent once.
#pragma once

#include <memory>
#include <string>

#include "Recipients.h"

namespace mail {

struct Session_State;

class Message {
public:
    explicit Message(std::shared_ptr<Session_State> session, std::string subject = {}, std::string text = {});

    const std::string& Subject() const { return subject_; }
    void Subject(std::string subject) { subject_ = std::move(subject); }
    const std::string& Text() const { return text_; }
    void Text(std::string text) { text_ = std::move(text); }
    mail::Recipients& Recipients() { return recipients_; }

    // Saves the message in its folder; here nothing is kept before Send, so
    // it only checks that the message can still be sent.
    void Update(bool make_permanent = true, bool refresh_object = false);

    // Resolves the recipients (blank ones are left out) and delivers the
    // message.  With save_copy and SMTP delivery, a copy goes into the
    // SentItems folder when the settings name one.  There is no send
    // dialog: show_dialog raises MAPI_E_NO_SUPPORT.  Not logged on:
    // MAPI_E_NOT_INITIALIZED; sent before: MAPI_E_SUBMITTED; no recipient:
    // MAPI_E_NO_RECIPIENTS; transport failures as the transport raises them.
    void Send(bool save_copy = true, bool show_dialog = false);
    bool Sent() const { return sent_; }

private:
    void Require_Sendable() const;

    std::shared_ptr<Session_State> session_;
    std::string subject_;
    std::string text_;
    mail::Recipients recipients_;
    bool sent_ = false;
};

}  // namespace mail

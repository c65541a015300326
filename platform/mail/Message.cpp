// Composing and sending one message.  The text is built here once, from the
// resolved recipients and the cleaned subject, so nothing a user typed can
// add a header or a recipient of its own.
#include "Message.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "Mail_Errors.h"
#include "Outbox_Writer.h"
#include "Session_State.h"
#include "Smtp_Sender.h"

namespace mail {
namespace {

struct Addressed {
    std::vector<Mailbox> to, cc, bcc;
    std::vector<std::string> envelope;  // each address once
};

// The message text.  The Bcc header goes only into files: whatever delivers
// a file later (sendmail -t) reads it there and takes it out.
std::string Compose(const Mail_Settings& s, const std::string& subject, const std::string& text,
                    const Addressed& a, const std::string& date, const std::string& message_id, bool with_bcc) {
    std::string out = "Date: " + date + "\r\n";
    out += Address_Header("From", {s.from});
    if (!a.to.empty()) out += Address_Header("To", a.to);
    if (!a.cc.empty()) out += Address_Header("Cc", a.cc);
    if (a.to.empty() && a.cc.empty()) out += "To: undisclosed-recipients:;\r\n";
    if (with_bcc && !a.bcc.empty()) out += Address_Header("Bcc", a.bcc);
    out += Unstructured_Header("Subject", subject);
    out += "Message-ID: <" + message_id + ">\r\n";
    const Encoded_Body body = Encode_Body(text);
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: " + body.transfer_encoding + "\r\n";
    out += "\r\n";
    out += body.text;
    return out;
}

}  // namespace

Message::Message(std::shared_ptr<Session_State> session, std::string subject, std::string text)
    : session_(std::move(session)), subject_(std::move(subject)), text_(std::move(text)) {}

void Message::Require_Sendable() const {
    if (!session_ || !session_->logged_on) Raise(MAPI_E_NOT_INITIALIZED, "The mail session is not logged on.");
    if (sent_) Raise(MAPI_E_SUBMITTED, "This message has been sent already.");
}

void Message::Update(bool /*make_permanent*/, bool /*refresh_object*/) { Require_Sendable(); }

void Message::Send(bool save_copy, bool show_dialog) {
    Require_Sendable();
    if (show_dialog) Raise(MAPI_E_NO_SUPPORT, "The mail session has no send dialog; send the message without one.");

    Addressed a;
    for (const auto& r : recipients_) {
        if (r->Blank()) continue;
        if (!r->Resolved()) r->Resolve();
        const Mailbox& box = r->Mailbox();
        (r->Type() == CdoCc ? a.cc : r->Type() == CdoBcc ? a.bcc : a.to).push_back(box);
        if (std::find(a.envelope.begin(), a.envelope.end(), box.address) == a.envelope.end())
            a.envelope.push_back(box.address);
    }
    if (a.envelope.empty()) Raise(MAPI_E_NO_RECIPIENTS, "The message has no recipient.");

    const Mail_Settings& s = session_->settings;
    const std::string date = Rfc5322_Date(std::time(nullptr));
    const std::string domain = s.from.address.substr(s.from.address.rfind('@') + 1);
    const std::string id = Unique_Token() + "@" + domain;

    if (s.transport == Transport_Kind::Outbox) {
        Write_Message_File(s.outbox, Compose(s, subject_, text_, a, date, id, true));
        sent_ = true;
        return;
    }
    Smtp_Send(s, a.envelope, Compose(s, subject_, text_, a, date, id, false));
    sent_ = true;
    if (save_copy && !s.sent_items.empty()) {
        try {
            Write_Message_File(s.sent_items, Compose(s, subject_, text_, a, date, id, true));
        } catch (const vb::Error& e) {
            throw vb::Error(e.number, e.source, "The message was sent, but no copy could be kept. " + e.description);
        }
    }
}

}  // namespace mail

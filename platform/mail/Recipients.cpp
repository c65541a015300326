// Recipients and their resolution: the only place an address typed into a
// user's record becomes an address the transport will use, so every check
// on it (one address, no line breaks, a valid form) happens here.
#include "Recipients.h"

#include "Mail_Errors.h"

namespace mail {
namespace {

std::string Shown(const std::string& text) { return "\"" + Clean_Header_Value(text) + "\""; }

bool Blank_Text(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

Recipient::Recipient(std::string name, std::string address, long type) {
    Name(std::move(name));
    Address(std::move(address));
    Type(type);
}

void Recipient::Name(std::string name) {
    name_ = std::move(name);
    // An address that came from the old name must not outlive it.
    if (resolved_ && from_name_) address_.clear();
    resolved_.reset();
}

void Recipient::Address(std::string address) {
    address_ = std::move(address);
    resolved_.reset();
}

void Recipient::Type(long type) {
    if (type != CdoTo && type != CdoCc && type != CdoBcc)
        Raise(MAPI_E_INVALID_PARAMETER, "A recipient's type is 1 (To), 2 (Cc) or 3 (Bcc), not " +
                                            std::to_string(type) + ".");
    type_ = type;
}

bool Recipient::Blank() const {
    return Blank_Text(name_) && Blank_Text(address_);
}

void Recipient::Resolve(bool /*show_dialog*/) {
    const bool from_name = Blank_Text(address_);
    const std::string& source = from_name ? name_ : address_;
    mail::Mailbox box;
    switch (Parse_Mailbox(source, box)) {
        case Address_Problem::None:
            break;
        case Address_Problem::Empty:
            Raise(MAPI_E_NOT_FOUND, "The recipient has neither a name nor an address.");
        case Address_Problem::Line_Break:
            Raise(MAPI_E_NOT_FOUND, "The recipient " + Shown(source) +
                                        " holds a line break or a control character and is refused.");
        case Address_Problem::Several:
            Raise(MAPI_E_AMBIGUOUS_RECIP, "The recipient " + Shown(source) + " names more than one address.");
        case Address_Problem::Invalid:
            Raise(MAPI_E_NOT_FOUND, "The recipient " + Shown(source) + " is not an e-mail address.");
    }
    if (!box.display.empty()) {
        name_ = box.display;
    } else if (!from_name && !Blank_Text(name_)) {
        // An address set beside a plain name: the name is the display name.
        mail::Mailbox named;
        if (Parse_Mailbox(name_, named) != Address_Problem::None) box.display = Clean_Header_Value(name_);
    }
    address_ = box.address;
    resolved_ = std::move(box);
    from_name_ = from_name;
}

const mail::Mailbox& Recipient::Mailbox() const {
    if (!resolved_) Raise(MAPI_E_NOT_FOUND, "The recipient " + Shown(name_) + " has not been resolved.");
    return *resolved_;
}

Recipient& Recipients::Add(std::string name, std::string address, long type) {
    items_.push_back(std::make_unique<Recipient>(std::move(name), std::move(address), type));
    return *items_.back();
}

Recipient& Recipients::Item(long index) {
    if (index < 1 || index > Count()) vb::Raise(vb::vbErrSubscriptOutOfRange, kMail_Source);
    return *items_[static_cast<std::size_t>(index - 1)];
}

void Recipients::Delete() { items_.clear(); }

void Recipients::Resolve(bool show_dialog) {
    for (auto& r : items_)
        if (!r->Blank()) r->Resolve(show_dialog);
}

bool Recipients::Resolved() const {
    for (const auto& r : items_)
        if (!r->Blank() && !r->Resolved()) return false;
    return true;
}

}  // namespace mail

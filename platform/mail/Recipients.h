// A message's recipients as the mail session's object model has them: each
// with a name (the notices put the address there), an address, a type (To,
// Cc, Bcc) and Resolve, which turns the name into one checked address.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Mime_Text.h"

namespace mail {

inline constexpr long CdoTo = 1;
inline constexpr long CdoCc = 2;
inline constexpr long CdoBcc = 3;

class Recipient {
public:
    Recipient() = default;
    Recipient(std::string name, std::string address, long type);

    const std::string& Name() const { return name_; }
    void Name(std::string name);  // a new name undoes an earlier Resolve
    // The resolved address, or the one set; "SMTP:addr" is taken as addr.
    const std::string& Address() const { return address_; }
    void Address(std::string address);
    long Type() const { return type_; }
    void Type(long type);  // CdoTo, CdoCc or CdoBcc; else MAPI_E_INVALID_PARAMETER

    // The address (or, without one, the name) read as one e-mail address,
    // "addr" or "Display <addr>".  Nothing: MAPI_E_NOT_FOUND; a line break
    // or control character: MAPI_E_NOT_FOUND, refused; several addresses:
    // MAPI_E_AMBIGUOUS_RECIP.  There is no address book, hence no dialog.
    void Resolve(bool show_dialog = false);
    bool Resolved() const { return resolved_.has_value(); }
    // Neither a name nor an address: such a recipient is left out at Send.
    bool Blank() const;
    const mail::Mailbox& Mailbox() const;  // after Resolve

private:
    std::string name_;
    std::string address_;
    long type_ = CdoTo;
    std::optional<mail::Mailbox> resolved_;
    bool from_name_ = false;
};

class Recipients {
public:
    // The recipient lives as long as its message.
    Recipient& Add(std::string name = {}, std::string address = {}, long type = CdoTo);
    long Count() const { return static_cast<long>(items_.size()); }
    Recipient& Item(long index);  // 1-based; error 9 outside
    void Delete();                // removes them all
    void Resolve(bool show_dialog = false);  // every recipient that is not blank
    bool Resolved() const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<Recipient>> items_;
};

}  // namespace mail

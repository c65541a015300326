// The text of a mail message as RFC 5322 and MIME want it: addresses
// checked and written, header values cleaned of line breaks (so no value
// can start a header of its own), encoded (RFC 2047) and folded, the body
// in CRLF lines as 7bit or quoted-printable, and the Date header's form.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

// One address with its optional display name.
struct Mailbox {
    std::string display;
    std::string address;  // local@domain
};

enum class Address_Problem {
    None,
    Empty,
    Line_Break,  // holds CR, LF or another control character
    Several,     // more than one address (",", ";")
    Invalid,     // not local@domain
};

// Reads "addr", "SMTP:addr", "<addr>" or "Display Name <addr>".  `out` is
// filled only when the result is None.
Address_Problem Parse_Mailbox(std::string_view text, Mailbox& out);
// A dot-atom local part, "@", and a domain of letters, digits, hyphens
// and dots (or an address literal in brackets).  ASCII only.
bool Valid_Address(std::string_view address);

// The text as valid UTF-8: each byte that does not start a well-formed
// sequence becomes U+FFFD.
std::string Valid_Utf8(std::string_view text);

// A header value with every CR, LF or CRLF, and every other control
// character, turned into one blank: the value stays one header.
std::string Clean_Header_Value(std::string_view value);

// "Name: value" CRLF, the value cleaned, then folded at blanks (ASCII) or
// written as UTF-8 encoded-words (anything else), lines within 78
// characters where the words allow.
std::string Unstructured_Header(std::string_view name, std::string_view value);
// "To: a@x, \"B\" <b@y>" CRLF, folded between the mailboxes.
std::string Address_Header(std::string_view name, const std::vector<Mailbox>& mailboxes);
// One mailbox as a header writes it.
std::string Format_Mailbox(const Mailbox& mailbox);

struct Encoded_Body {
    std::string transfer_encoding;  // "7bit" or "quoted-printable"
    std::string text;               // CRLF lines, ending with CRLF
};
// Lines ended by CRLF, CR or LF become CRLF lines.  Plain ASCII with no
// line over 998 characters stays as it is (7bit); anything else goes as
// quoted-printable of its UTF-8.
Encoded_Body Encode_Body(std::string_view text);

std::string Base64(std::string_view bytes);

// "Tue, 05 Mar 2024 14:03:09 +0100", the local time with its offset,
// English names whatever the program's locale.
std::string Rfc5322_Date(std::time_t when);

}  // namespace mail

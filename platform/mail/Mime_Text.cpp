// Message text routines: address checks, header cleaning, encoded-words,
// folding, the body's transfer encoding and the Date header.  Everything
// here is a pure function of its input, so the tests can pin each form.
#include "Mime_Text.h"

#include <cstdint>
#include <cstdio>

#include "vb/Strings.h"

namespace mail {
namespace {

bool Is_Space(char c) { return c == ' ' || c == '\t'; }
// The parameter is unsigned on purpose: as a signed char, a UTF-8 byte such as 0xC3 would be
// negative and pass for a control character. Tab counts as control here, so callers that allow it
// exempt it themselves.
bool Is_Control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && Is_Space(s.front())) s.remove_prefix(1);
    while (!s.empty() && Is_Space(s.back())) s.remove_suffix(1);
    return s;
}

// The period is left out because Valid_Address treats it separately, by its position.
bool Is_Atext(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-':
        case '/': case '=': case '?': case '^': case '_': case '`': case '{': case '|': case '}': case '~':
            return true;
        default:
            return false;
    }
}

bool Is_Ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

bool Valid_Domain_Label(std::string_view label) {
    // Refusing the empty label is also what refuses "a..b" and a domain with a dot at either end.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// The length of the UTF-8 sequence at s[i] (already valid UTF-8).
std::size_t Sequence_Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

// The text cut into pieces of at most `max_bytes`, never inside a character.
std::vector<std::string> Utf8_Chunks(std::string_view text, std::size_t first_max, std::size_t max_bytes) {
    // Starting with one empty piece keeps back() valid and means that empty text yields one empty
    // piece.
    std::vector<std::string> chunks(1);
    std::size_t limit = first_max;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Sequence_Length(static_cast<unsigned char>(text[i]));
        // A character longer than the limit still goes into an empty piece, so the loop moves on
        // and no character is split.
        if (!chunks.back().empty() && chunks.back().size() + n > limit) {
            chunks.emplace_back();
            // Only the first piece shares its line with the header's name; later ones get the full
            // width.
            limit = max_bytes;
        }
        chunks.back().append(text.substr(i, n));
        i += n;
    }
    return chunks;
}

// CDO's one-off addresses carry their type in front: "SMTP:someone@site".
bool Starts_With_Smtp(std::string_view text) {
    // At least one character must follow the colon, so a bare "SMTP:" is not taken as a prefix.
    if (text.size() <= 5 || text[4] != ':') return false;
    // Setting bit 0x20 folds case: 'S' (0x53) becomes 's' (0x73).
    for (std::size_t i = 0; i < 4; ++i)
        if ((text[i] | 0x20) != "smtp"[i]) return false;
    return true;
}

std::string Encoded_Word(std::string_view chunk) { return "=?UTF-8?B?" + Base64(chunk) + "?="; }

// The payload bytes one encoded word may carry in `columns` characters.
std::size_t Word_Bytes(std::size_t columns) {
    // The twelve characters are the wrapper, "=?UTF-8?B?" and "?=". With 75 columns, 63 remain,
    // which hold 15 whole groups of four, so 45 bytes; the finished word is 72 characters long.
    const std::size_t base64_chars = columns > 12 ? columns - 12 : 4;
    const std::size_t bytes = base64_chars / 4 * 3;
    return bytes < 3 ? 3 : bytes;  // one character of up to four bytes still fits a word of its own
}

std::string Hex2(unsigned char b) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {'=', digits[b >> 4], digits[b & 0x0F]};
}

}  // namespace

bool Valid_Address(std::string_view address) {
    // Splitting at the last "@" leaves any earlier one in the local part, where Is_Atext refuses
    // it: "a@b@c" fails.
    const auto at = address.rfind('@');
    if (at == std::string_view::npos || address.size() > 254) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.') return false;
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (local[i] == '.') {
            // Reading i + 1 stays in range because a local part ending in a period was refused
            // above.
            if (local[i + 1] == '.') return false;
        } else if (!Is_Atext(local[i])) {
            return false;
        }
    }
    if (domain.empty()) return false;
    if (domain.front() == '[') {
        if (domain.size() < 3 || domain.back() != ']') return false;
        // Only the characters of a literal are checked; the letters beyond the hex digits admit
        // the "IPv6:" tag, as in "[IPv6:::1]".
        for (char c : domain.substr(1, domain.size() - 2))
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
                  c == '.' || c == 'v' || c == 'V' || c == 'I' || c == 'P'))
                return false;
        return true;
    }
    std::size_t start = 0;
    while (true) {
        const auto dot = domain.find('.', start);
        // For the last label the length is npos, which takes the rest. After a trailing dot, start
        // equals the size, so the label is empty and refused.
        if (!Valid_Domain_Label(domain.substr(start, dot == std::string_view::npos ? dot : dot - start)))
            return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

Address_Problem Parse_Mailbox(std::string_view text, Mailbox& out) {
    text = Trim(text);
    if (text.empty()) return Address_Problem::Empty;
    // This runs before the text is taken apart, so neither the display name nor the address can
    // carry a line break further.
    for (unsigned char c : text)
        if (Is_Control(c) && c != '\t') return Address_Problem::Line_Break;
    if (Starts_With_Smtp(text)) text = Trim(text.substr(5));

    Mailbox parsed;
    const auto open = text.find('<');
    if (open != std::string_view::npos) {
        const auto close = text.find('>', open);
        if (close == std::string_view::npos || !Trim(text.substr(close + 1)).empty()) {
            // A second "<" tells two mailboxes from a malformed one: "<a@x> <b@y>" is Several,
            // while "<a@x> junk" and "<a@x" are Invalid.
            return text.find('<', close == std::string_view::npos ? open + 1 : close) != std::string_view::npos
                       ? Address_Problem::Several
                       : Address_Problem::Invalid;
        }
        std::string_view display = Trim(text.substr(0, open));
        if (display.size() >= 2 && display.front() == '"' && display.back() == '"') {
            display = display.substr(1, display.size() - 2);
            // Undoes the backslash escapes that Format_Mailbox writes, so a name survives being
            // written and read again.
            for (std::size_t i = 0; i < display.size(); ++i) {
                if (display[i] == '\\' && i + 1 < display.size()) ++i;
                parsed.display += display[i];
            }
        } else {
            // Outside quotes a comma separates people, as in "a@x, Bob <b@y>"; a quoted "Doe,
            // Jane" took the branch above and keeps its comma.
            if (display.find_first_of(",;") != std::string_view::npos) return Address_Problem::Several;
            parsed.display = std::string(display);
        }
        const std::string_view address = Trim(text.substr(open + 1, close - open - 1));
        if (address.find_first_of(",;<") != std::string_view::npos) return Address_Problem::Several;
        parsed.address = std::string(address);
    } else {
        if (text.find_first_of(",;") != std::string_view::npos) return Address_Problem::Several;
        if (text.find_first_of(" \t") != std::string_view::npos) {
            // "a@x b@y" names two people; "john smith" names nobody.
            int ats = 0;
            for (char c : text) ats += c == '@';
            return ats > 1 ? Address_Problem::Several : Address_Problem::Invalid;
        }
        parsed.address = std::string(text);
    }
    if (!Valid_Address(parsed.address)) return Address_Problem::Invalid;
    out = std::move(parsed);
    return Address_Problem::None;
}

std::string Valid_Utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = vb::Utf8_Length_At(text, i)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Only one byte is skipped, so a well-formed character right after a bad byte is still
            // kept.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string Clean_Header_Value(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Steps over the LF while c still holds the CR, so the pair gives one blank: "Hi\r\nBcc:
        // x" becomes "Hi Bcc: x".
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
        out += Is_Control(c) ? ' ' : static_cast<char>(c);
    }
    return Valid_Utf8(out);
}

std::string Unstructured_Header(std::string_view name, std::string_view value) {
    const std::string clean = Clean_Header_Value(value);
    std::string out = std::string(name) + ":";
    // Plain text holding "=?" is encoded too, or a mail reader could decode it as an encoded-word
    // and show something else.
    bool encode = !Is_Ascii(clean) || clean.find("=?") != std::string::npos;

    std::vector<std::string_view> words;
    // Splits at each single blank, so a run of blanks gives empty words and the join below
    // restores the same number. The words are views into clean.
    for (std::size_t start = 0;;) {
        const auto blank = clean.find(' ', start);
        words.push_back(std::string_view(clean).substr(start, blank == std::string::npos ? blank : blank - start));
        if (words.back().size() > 900) encode = true;  // no line may pass 998
        if (blank == std::string::npos) break;
        start = blank + 1;
    }

    if (encode) {
        // An encoded line may have 76 characters, less the name, colon and blank. For "Subject:"
        // that leaves 67, so 39 bytes. The subtraction is unsigned, so the name must be short.
        const std::size_t first = 76 - out.size() - 1;
        const auto chunks = Utf8_Chunks(clean, Word_Bytes(first), Word_Bytes(75));
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            if (i) out += "\r\n";
            // The leading blank makes each further line a continuation of the header. Readers drop
            // the white space between adjacent encoded-words, so the pieces join without a gap.
            out += " " + Encoded_Word(chunks[i]);
        }
        return out + "\r\n";
    }

    std::size_t line = out.size();
    for (const auto word : words) {
        // Fold only before a word, so no folded line is blanks alone.
        if (line + 1 + word.size() > 78 && !word.empty() && line > name.size() + 1) {
            out += "\r\n";
            // The blank added next opens the continuation line. It is the value's own blank, so
            // unfolding gives back the original text.
            line = 0;
        }
        out += ' ';
        out += word;
        line += 1 + word.size();
    }
    return out + "\r\n";
}

// The address is written unchanged, so it must have passed Valid_Address before; only the display
// name is cleaned here.
std::string Format_Mailbox(const Mailbox& mailbox) {
    const std::string display = Clean_Header_Value(mailbox.display);
    if (Trim(display).empty()) return mailbox.address;
    if (!Is_Ascii(display) || display.find("=?") != std::string::npos) {
        std::string words;
        for (const auto& chunk : Utf8_Chunks(display, Word_Bytes(75), Word_Bytes(75))) {
            // These words are parted by blanks and not folded, so a long name can take its line
            // past 78 characters.
            if (!words.empty()) words += ' ';
            words += Encoded_Word(chunk);
        }
        return words + " <" + mailbox.address + ">";
    }
    // An ASCII name is quoted whatever it holds, so commas and periods need no test and only the
    // quote and backslash are escaped.
    std::string quoted = "\"";
    for (char c : display) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\" <" + mailbox.address + ">";
}

// An empty list would give a header with no value, so Compose leaves such a header out.
std::string Address_Header(std::string_view name, const std::vector<Mailbox>& mailboxes) {
    std::string out = std::string(name) + ":";
    std::size_t line = out.size();
    for (std::size_t i = 0; i < mailboxes.size(); ++i) {
        const std::string text = Format_Mailbox(mailboxes[i]);
        if (i) {
            out += ',';
            ++line;
        }
        // The comma stays on the line before the fold, and the first mailbox stays beside the
        // header's name.
        if (i && line + 1 + text.size() > 78) {
            out += "\r\n";
            line = 0;
        }
        out += ' ' + text;
        line += 1 + text.size();
    }
    return out + "\r\n";
}

Encoded_Body Encode_Body(std::string_view text) {
    const std::string valid = Valid_Utf8(text);
    std::string lines;
    lines.reserve(valid.size() + valid.size() / 32);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < valid.size() && valid[i + 1] == '\n') ++i;
            lines += "\r\n";
        } else {
            lines += c;
        }
    }
    // An empty body stays empty. The size test comes first because size() - 2 would wrap around
    // for a single character.
    if (!lines.empty() && (lines.size() < 2 || lines.compare(lines.size() - 2, 2, "\r\n") != 0)) lines += "\r\n";

    bool plain = true;
    std::size_t length = 0;
    for (std::size_t i = 0; i < lines.size() && plain; ++i) {
        const auto c = static_cast<unsigned char>(lines[i]);
        if (c == '\r') {  // always the start of CRLF here
            ++i;
            length = 0;
            continue;
        }
        // The count leaves out the CRLF, as the 998 limit does. Tab is the one control character
        // that may go as 7bit.
        if (c >= 0x80 || (Is_Control(c) && c != '\t') || ++length > 998) plain = false;
    }
    if (plain) return {"7bit", lines};

    std::string out;
    for (std::size_t start = 0; start < lines.size();) {
        // The search succeeds each time: text that gets here is not empty, and so was given a
        // final CRLF above.
        const auto end = lines.find("\r\n", start);
        const std::string_view line = std::string_view(lines).substr(start, end - start);
        std::string current;
        for (std::size_t j = 0; j < line.size(); ++j) {
            const auto b = static_cast<unsigned char>(line[j]);
            const bool last = j + 1 == line.size();
            std::string token;
            // A blank or tab at the end of a line is written as =20 or =09, since mail transport
            // may strip it there; "=" itself becomes =3D.
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !last))
                token = static_cast<char>(b);
            else
                token = Hex2(b);
            // Leaves room for the "=" of a soft line break within the 76 characters allowed.
            // Tokens go in whole: with 74 characters in the line, "=C3" would make 77 and so
            // starts the next one.
            if (current.size() + token.size() > 75) {
                out += current + "=\r\n";
                current.clear();
            }
            current += token;
        }
        out += current + "\r\n";
        start = end + 2;
    }
    return {"quoted-printable", out};
}

std::string Base64(std::string_view bytes) {
    static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned keeps a byte of 0x80 or more from spreading its sign bit over the
        // other bits.
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        // Padding stands in for missing bytes: "M" gives "TQ==" and "Ma" gives "TWE=".
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[v & 63] : '=';
    }
    return out;
}

std::string Rfc5322_Date(std::time_t when) {
    // Fixed tables are used because strftime would take the names from the locale.
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&when, &local);
    long offset = local.tm_gmtoff / 60;
    const char sign = offset < 0 ? '-' : '+';
    // The sign is taken first, since both the quotient and the remainder of a negative offset
    // would be negative. An offset of -12600 seconds is -210 minutes, written "-0330".
    if (offset < 0) offset = -offset;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday % 7],
                  local.tm_mday, months[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec, sign, offset / 60, offset % 60);
    return text;
}

}  // namespace mail

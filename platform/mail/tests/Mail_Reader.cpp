// The tests' mail reader.
#include "Mail_Reader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hv::test {
namespace {

// Takes a composed message apart so that tests can check it piece by piece. Read_Mail splits head
// from body and unfolds the headers but decodes nothing; Header and Body decode when asked, while
// Crlf_Only and Longest_Line look at the untouched raw text. Encoded words and quoted-printable
// bodies share the same byte decoders. The remaining functions list and read an outbox folder on
// disk, and Data_Home_Scope redirects the data folder through the environment.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Gives -1 for a character that is no hex digit, which lets Decode_Quoted_Printable tell an escape
// from a stray equals sign.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string Decode_Base64(const std::string& text) {
    static const std::string table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const auto at = table.find(c);
        if (at == std::string::npos) continue;
        // Six bits join per character and a byte leaves once eight are there. For "TWFu", T (19)
        // and W (22) make 1238 in 12 bits; shifted right by 4 that is 77, "M", and 4 bits wait for
        // the next character. Older bits shift out at the top of the unsigned value, and fewer
        // than eight left at the end are dropped.
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

Mail_Text Read_Mail(const std::string& text) {
    Mail_Text mail;
    mail.raw = text;
    const auto split = text.find("\r\n\r\n");
    // The head keeps the CRLF of its last header line. Without a blank line the whole text is head
    // and the body is empty.
    const std::string head = text.substr(0, split == std::string::npos ? text.size() : split + 2);
    mail.raw_body = split == std::string::npos ? "" : text.substr(split + 4);
    std::size_t start = 0;
    while (start < head.size()) {
        auto end = head.find("\r\n", start);
        // A last line without CRLF runs to the end of the head, and the step past it then ends the
        // loop.
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(start, end - start);
        start = end + 2;
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !mail.headers.empty()) {
            mail.headers.back().second += line;  // unfolding drops only the CRLF
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // Only the one blank after the colon is dropped; further blanks belong to the value.
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        mail.headers.emplace_back(line.substr(0, colon), value);
    }
    return mail;
}

std::optional<std::string> Mail_Text::Header(const std::string& name) const {
    // Names compare without regard to ASCII case, and the first match wins; Header_Count is the
    // way to notice a repeated header.
    for (const auto& [n, v] : headers)
        if (Lower(n) == Lower(name)) return Decode_Encoded_Words(v);
    return std::nullopt;
}

long Mail_Text::Header_Count(const std::string& name) const {
    return std::count_if(headers.begin(), headers.end(), [&](const auto& h) { return Lower(h.first) == Lower(name); });
}

std::string Mail_Text::Body() const {
    const auto encoding = Header("Content-Transfer-Encoding");
    // Quoted-printable is the one encoding undone here; with another, or with no such header, the
    // body comes back as it stands.
    if (encoding && Lower(*encoding) == "quoted-printable") return Decode_Quoted_Printable(raw_body);
    return raw_body;
}

bool Mail_Text::Crlf_Only() const {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Each CR needs an LF after it and each LF a CR before it. Empty text passes, and so does
        // a last line with no line end.
        if (raw[i] == '\r' && (i + 1 >= raw.size() || raw[i + 1] != '\n')) return false;
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) return false;
    }
    return true;
}

std::size_t Mail_Text::Longest_Line() const {
    std::size_t longest = 0;
    for (std::size_t start = 0; start < raw.size();) {
        auto end = raw.find("\r\n", start);
        if (end == std::string::npos) end = raw.size();
        // Measures bytes of the raw text, so a folded header counts line by line.
        longest = std::max(longest, end - start);
        start = end + 2;
    }
    return longest;
}

std::string Decode_Encoded_Words(const std::string& value) {
    std::string out;
    std::size_t i = 0;
    bool last_was_word = false;
    // Blanks are held back until it is known what follows them: dropped between two encoded words,
    // written before anything else.
    std::string pending_blank;
    while (i < value.size()) {
        if (value.compare(i, 2, "=?") == 0) {
            const auto q1 = value.find('?', i + 2);
            const auto q2 = q1 == std::string::npos ? q1 : value.find('?', q1 + 1);
            // The search starts after the second question mark, so that a Q payload beginning with
            // an escape, as in "?Q?=C3", is not mistaken for the closing mark.
            const auto end = q2 == std::string::npos ? q2 : value.find("?=", q2 + 1);
            if (end != std::string::npos) {
                const std::string kind = Lower(value.substr(q1 + 1, q2 - q1 - 1));
                const std::string payload = value.substr(q2 + 1, end - q2 - 1);
                // Blanks between two encoded words are not part of the text.
                if (!last_was_word) out += pending_blank;
                pending_blank.clear();
                if (kind == "b") {
                    out += Decode_Base64(payload);
                } else {
                    std::string q = payload;
                    // Underscores become blanks before the escapes are decoded; the other way
                    // round, a real underscore written as =5F would be lost.
                    std::replace(q.begin(), q.end(), '_', ' ');
                    out += Decode_Quoted_Printable(q);
                }
                last_was_word = true;
                i = end + 2;
                continue;
            }
        }
        if (value[i] == ' ' || value[i] == '\t') {
            pending_blank += value[i++];
            continue;
        }
        // An unfinished "=?" also arrives here and is copied as ordinary text.
        out += pending_blank;
        pending_blank.clear();
        out += value[i++];
        last_was_word = false;
    }
    return out + pending_blank;
}

std::string Decode_Quoted_Printable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        if (text.compare(i + 1, 2, "\r\n") == 0) {
            i += 2;  // soft line break
        } else if (i + 2 < text.size() && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
            // For "=C3" this is 12 * 16 + 3 = 195; the skip below passes both digits.
            out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
            i += 2;
        } else {
            out += '=';
        }
    }
    return out;
}

std::string Read_File(const std::filesystem::path& path) {
    // Binary mode keeps the line ends as stored. A file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> Mail_Files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto name = entry.path().filename().string();
        // A message claimed for sending ends in ".sending", so it is not listed.
        if (!name.empty() && name[0] != '.' && entry.path().extension() == ".eml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::filesystem::path> All_Files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

Data_Home_Scope::Data_Home_Scope(const std::filesystem::path& folder) {
    // Copied at once, as setenv may invalidate the pointer getenv returned. An unset variable
    // leaves old_ empty, and the destructor then unsets it again.
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

Data_Home_Scope::~Data_Home_Scope() {
    if (old_)
        ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace hv::test

// For tests: reads a message back the way a mail reader would (headers
// unfolded, encoded-words and the transfer encoding decoded), lists an
// outbox folder's finished files, and points the outbox's default folder at
// a test's own place.  Written apart from the composing code, so the tests
// check the text against the standard, not against itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hv::test {

struct Mail_Text {
    std::string raw;
    std::vector<std::pair<std::string, std::string>> headers;  // unfolded, raw values
    std::string raw_body;

    // The header's value, decoded (RFC 2047); nothing when it is missing.
    std::optional<std::string> Header(const std::string& name) const;
    long Header_Count(const std::string& name) const;
    // The body decoded from its transfer encoding.
    std::string Body() const;
    // True when every line ends with CRLF (no bare CR or LF anywhere).
    bool Crlf_Only() const;
    // The longest line, CRLF not counted.
    std::size_t Longest_Line() const;
};

Mail_Text Read_Mail(const std::string& text);
std::string Read_File(const std::filesystem::path& path);

// The finished message files of a folder (".eml"), in name order.
std::vector<std::filesystem::path> Mail_Files(const std::filesystem::path& folder);
// Everything in the folder, hidden files too.
std::vector<std::filesystem::path> All_Files(const std::filesystem::path& folder);

std::string Decode_Encoded_Words(const std::string& value);
std::string Decode_Quoted_Printable(const std::string& text);
// Base64 to bytes; characters outside the alphabet (padding, line ends) are skipped.
std::string Decode_Base64(const std::string& text);

// Sets $XDG_DATA_HOME for a test and puts it back afterwards.
class Data_Home_Scope {
public:
    explicit Data_Home_Scope(const std::filesystem::path& folder);
    ~Data_Home_Scope();
    Data_Home_Scope(const Data_Home_Scope&) = delete;
    Data_Home_Scope& operator=(const Data_Home_Scope&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace hv::test

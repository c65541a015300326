// Reading ADO and ODBC connection strings: "key=value" pairs split by ";",
// keys without regard to case, values optionally in braces
// ("Driver={SQLite3 ODBC Driver}").  ADO's "ODBC;" prefix is dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ado {

class ConnectionString {
public:
    explicit ConnectionString(std::string_view text);

    // The value of the first pair with this key (case-insensitive).
    std::optional<std::string> Get(std::string_view key) const;
    // The first of several spellings that is present.
    std::optional<std::string> Get_Any(std::initializer_list<std::string_view> keys) const;
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

    // The text without ADO's leading "ODBC;", as an ODBC driver takes it.
    const std::string& Odbc_Text() const { return odbc_text_; }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::string odbc_text_;
};

}  // namespace ado

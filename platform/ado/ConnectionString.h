// Reading ADO and ODBC connection strings, the one reader of them all:
// "key=value" pairs split by ";", keys without regard to case, keys and
// plain values trimmed, values optionally in braces kept as written
// ("Driver={SQLite3 ODBC Driver}", "}}" standing for "}").  ADO's "ODBC;"
// prefix and other bare words are dropped.  When a key is given twice the
// last pair counts (a value appended to a string overrides, as the
// PostgreSQL driver has always read it), and Text() hands a driver only
// that one, so a driver reads what the provider read.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ado {

class ConnectionString {
public:
    explicit ConnectionString(std::string_view text);

    // The value of the last pair with this key (case-insensitive).
    std::optional<std::string> Get(std::string_view key) const;
    // The first of several spellings that is present.
    std::optional<std::string> Get_Any(std::initializer_list<std::string_view> keys) const;
    bool Has(std::string_view key) const { return Get(key).has_value(); }
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

    // Sets `key` to `value`, dropping every pair spelt one of `spellings`.
    void Set(std::initializer_list<std::string_view> spellings, std::string key, std::string value);

    // The pairs as a driver takes them: "key=value;" for the counting pair
    // of each key, a value in braces where it holds ";", "{", "}", "=" or
    // blanks at either end.
    std::string Text() const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace ado

// The connection-string reader shared by the provider choice, the
// connection's login arguments and the ODBC provider.
#include "ConnectionString.h"

#include "SqlScan.h"

namespace ado {

using sql::Same_Text;
using sql::Trim;

// Reads pairs from left to right, keeping order and duplicates. "ODBC;Driver={A;B};UID=x" skips
// the first word and gives Driver as "A;B" and UID as "x".
ConnectionString::ConnectionString(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t eq = text.find('=', i);
        const size_t semi = text.find(';', i);
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            // A bare word without "=" (ADO's "ODBC" prefix): not a pair.
            if (semi == std::string_view::npos) break;
            i = semi + 1;
            continue;
        }
        // The first "=" ends the key, and later ones belong to the value: "PWD=a=b" gives "a=b".
        std::string key(Trim(text.substr(i, eq - i)));
        size_t j = eq + 1;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
        std::string value;
        if (j < text.size() && text[j] == '{') {
            // Braced value: may hold ";"; "}}" stands for one "}".
            ++j;
            while (j < text.size()) {
                if (text[j] == '}') {
                    if (j + 1 < text.size() && text[j + 1] == '}') {
                        value += '}';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            // Anything between the closing brace and the next ";" is dropped. A brace that is
            // never closed takes the rest of the text as its value.
            const size_t next = text.find(';', j);
            i = next == std::string_view::npos ? text.size() : next + 1;
        } else {
            const size_t next = text.find(';', j);
            const size_t end = next == std::string_view::npos ? text.size() : next;
            value = std::string(Trim(text.substr(j, end - j)));
            i = next == std::string_view::npos ? text.size() : next + 1;
        }
        // A pair without a key, as in "=x", could not be looked up and is left out.
        if (!key.empty()) pairs_.emplace_back(std::move(key), std::move(value));
    }
}

std::optional<std::string> ConnectionString::Get(std::string_view key) const {
    // Searching from the end makes the last of several equal keys win.
    for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it)
        if (Same_Text(it->first, key)) return it->second;
    return std::nullopt;
}

std::optional<std::string> ConnectionString::Get_Any(std::initializer_list<std::string_view> keys) const {
    // The order of keys decides, not their place in the text: the first spelling found is used
    // even when another stands later.
    for (std::string_view key : keys)
        if (auto v = Get(key)) return v;
    return std::nullopt;
}

void ConnectionString::Set(std::initializer_list<std::string_view> spellings, std::string key, std::string value) {
    // Duplicates and other spellings all go, so no older value can be found under another name.
    // The new pair is added at the end.
    std::erase_if(pairs_, [&](const auto& pair) {
        if (Same_Text(pair.first, key)) return true;
        for (std::string_view s : spellings)
            if (Same_Text(pair.first, s)) return true;
        return false;
    });
    pairs_.emplace_back(std::move(key), std::move(value));
}

namespace {

std::string Render_Value(const std::string& value) {
    // These characters would be misread when the text is parsed again, and outer spaces would be
    // trimmed. Braces keep both: "a;b}" becomes "{a;b}}}".
    const bool plain = value.find_first_of(";{}=") == std::string::npos &&
                       (value.empty() || (value.front() != ' ' && value.back() != ' '));
    if (plain) return value;
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}') out += '}';
    }
    return out + "}";
}

}  // namespace

std::string ConnectionString::Text() const {
    std::string text;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        bool counts = true;
        // A pair counts only when no later one has its key, matching what Get returns:
        // "UID=a;PWD=b;UID=c" is written as "PWD=b;UID=c;".
        for (size_t k = i + 1; k < pairs_.size() && counts; ++k) counts = !Same_Text(pairs_[k].first, pairs_[i].first);
        if (counts) text += pairs_[i].first + "=" + Render_Value(pairs_[i].second) + ";";
    }
    return text;
}

}  // namespace ado

// Connection-string parsing shared by the provider selection.
#include "ConnectionString.h"

#include "SqlScan.h"

namespace ado {

using sql::Same_Text;
using sql::Trim;

ConnectionString::ConnectionString(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 5 && Same_Text(text.substr(0, 5), "ODBC;")) text.remove_prefix(5);
    else if (Same_Text(text, "ODBC")) text = {};
    odbc_text_ = std::string(text);

    size_t i = 0;
    while (i < text.size()) {
        const size_t eq = text.find('=', i);
        const size_t semi = text.find(';', i);
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            // A bare word without "=" (not a pair); skip it.
            if (semi == std::string_view::npos) break;
            i = semi + 1;
            continue;
        }
        std::string key(Trim(text.substr(i, eq - i)));
        size_t j = eq + 1;
        while (j < text.size() && text[j] == ' ') ++j;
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
            const size_t next = text.find(';', j);
            i = next == std::string_view::npos ? text.size() : next + 1;
        } else {
            const size_t next = text.find(';', j);
            const size_t end = next == std::string_view::npos ? text.size() : next;
            value = std::string(Trim(text.substr(j, end - j)));
            i = next == std::string_view::npos ? text.size() : next + 1;
        }
        if (!key.empty()) pairs_.emplace_back(std::move(key), std::move(value));
    }
}

std::optional<std::string> ConnectionString::Get(std::string_view key) const {
    for (const auto& [k, v] : pairs_)
        if (Same_Text(k, key)) return v;
    return std::nullopt;
}

std::optional<std::string> ConnectionString::Get_Any(std::initializer_list<std::string_view> keys) const {
    for (std::string_view key : keys)
        if (auto v = Get(key)) return v;
    return std::nullopt;
}

}  // namespace ado

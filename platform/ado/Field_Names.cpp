// The spellings of folded result names.
#include "Field_Names.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

#include "SqlScan.h"

namespace ado {

namespace {

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

bool Has_Capital(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

struct Known_Names {
    std::mutex lock;
    std::mutex loading;  // held while the schema's names are being loaded
    std::unordered_map<std::string, std::string> spelled;  // folded -> as written
    std::function<void()> source;
    bool source_asked = false;
};

// One instance in the process, whichever library asks.
Known_Names& Known() {
    static Known_Names names;
    return names;
}

// A quoted name's text without its quotes ("...", `...`, [...]).
std::string_view Unquoted(std::string_view name) {
    if (name.size() >= 2) return name.substr(1, name.size() - 2);
    return name;
}

}  // namespace

void Know_Name(std::string_view name) {
    if (name.empty()) return;
    Known_Names& k = Known();
    const std::lock_guard guard(k.lock);
    k.spelled.emplace(Folded(name), std::string(name));
}

void Name_Source(std::function<void()> load) {
    Known_Names& k = Known();
    const std::lock_guard guard(k.lock);
    k.source = std::move(load);
    k.source_asked = false;
}

std::string Spelled_Field_Name(std::string_view returned, std::string_view sql) {
    if (returned.empty() || Has_Capital(returned)) return std::string(returned);
    Known_Names& k = Known();
    {
        // One caller loads; another arriving meanwhile waits for the load
        // rather than reading the names before the schema's are in.
        const std::lock_guard loading(k.loading);
        std::function<void()> load;
        {
            const std::lock_guard guard(k.lock);
            if (!k.source_asked && k.source) {
                k.source_asked = true;
                load = k.source;
            }
        }
        if (load) load();  // outside the names' lock: it makes names known
    }
    {
        // A column of the schema reads as the schema writes it, as the file
        // database gives it whatever case the statement used.
        const std::lock_guard guard(k.lock);
        if (const auto found = k.spelled.find(std::string(returned)); found != k.spelled.end()) return found->second;
    }
    sql::Lexer lexer(sql, false);
    sql::Token token;
    while (lexer.Next(token)) {
        if (token.kind != sql::Token_Kind::Word && token.kind != sql::Token_Kind::Name) continue;
        const std::string_view text = token.kind == sql::Token_Kind::Name ? Unquoted(token.text) : token.text;
        if (text.size() == returned.size() && sql::Same_Text(text, returned)) return std::string(text);
    }
    return std::string(returned);
}

void Spell_Field_Names(std::vector<std::string>& names, std::string_view sql) {
    for (std::string& name : names) name = Spelled_Field_Name(name, sql);
}

}  // namespace ado

// The flat store of a result's cells, and its index of column names.
#include "ResultSet.h"

#include <limits>

#include "SqlScan.h"

namespace ado {

namespace {

// FNV-1a over the ASCII upper case, so the index agrees with Same_Text.
std::uint32_t Name_Hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') u = static_cast<unsigned char>(u - 'a' + 'A');
        h = (h ^ u) * 16777619u;
    }
    return h;
}

}  // namespace

void ResultSet::Add_Text(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) text = text.substr(0, std::numeric_limits<std::uint32_t>::max());
    Cell& c = Push(vb::VarType::String);
    c.offset = text_.size();
    c.size = static_cast<std::uint32_t>(text.size());
    text_.append(text);
}

void ResultSet::Add(const vb::Variant& v) {
    switch (v.Type()) {
        case vb::VarType::Empty: Push(vb::VarType::Empty).whole = 0; return;
        case vb::VarType::Null: Add_Null(); return;
        case vb::VarType::Boolean: Add_Boolean(v.Bool()); return;
        case vb::VarType::Integer: Push(vb::VarType::Integer).whole = v.Integer(); return;
        case vb::VarType::Long: Add_Long(v.Long()); return;
        case vb::VarType::Single: Push(vb::VarType::Single).real = v.Single(); return;
        case vb::VarType::Double: Add_Double(v.Double()); return;
        case vb::VarType::Currency: Add_Currency(v.Currency()); return;
        case vb::VarType::Date: Add_Date(v.Date()); return;
        case vb::VarType::String: Add_Text(v.String()); return;
    }
}

void ResultSet::Add_Row(std::initializer_list<vb::Variant> values) {
    for (const vb::Variant& v : values) Add(v);
}

void ResultSet::Index_Names() {
    size_t size = 8;
    while (size < 2 * names.size()) size *= 2;
    slots_.assign(size, 0);
    for (size_t i = 0; i < names.size(); ++i) {
        size_t at = Name_Hash(names[i]) & (size - 1);
        bool seen = false;
        for (; slots_[at] != 0; at = (at + 1) & (size - 1)) {
            if (sql::Same_Text(names[static_cast<size_t>(slots_[at] - 1)], names[i])) {
                seen = true;  // the first of equal names answers
                break;
            }
        }
        if (!seen) slots_[at] = static_cast<std::int32_t>(i + 1);
    }
}

int ResultSet::Index_Of(std::string_view name) const {
    if (slots_.empty()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (sql::Same_Text(names[i], name)) return static_cast<int>(i);
        return -1;
    }
    const size_t mask = slots_.size() - 1;
    for (size_t at = Name_Hash(name) & mask; slots_[at] != 0; at = (at + 1) & mask) {
        const int column = slots_[at] - 1;
        if (sql::Same_Text(names[static_cast<size_t>(column)], name)) return column;
    }
    return -1;
}

}  // namespace ado

// The flat store of a result's cells, and its index of column names.
#include "ResultSet.h"

#include <limits>
#include <utility>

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

namespace {

// At most 16 MB of blocks wait in a thread's pool.
constexpr size_t kMostPooled = 256;

std::vector<std::unique_ptr<std::byte[]>>& Pool() {
    thread_local std::vector<std::unique_ptr<std::byte[]>> pool;
    return pool;
}

}  // namespace

ResultSet::Block ResultSet::Take_Block() {
    auto& pool = Pool();
    if (pool.empty()) return std::make_unique_for_overwrite<std::byte[]>(kPoolBlock);
    Block b = std::move(pool.back());
    pool.pop_back();
    return b;
}

void ResultSet::Give_Back(Block block) {
    auto& pool = Pool();
    if (pool.size() < kMostPooled) pool.push_back(std::move(block));
}

void ResultSet::Release_Blocks() {
    for (size_t i = 1; i < cell_blocks_.size(); ++i) Give_Back(std::move(cell_blocks_[i]));
    for (Text_Block& b : text_blocks_)
        if (b.pooled) Give_Back(std::move(b.data));
    cell_blocks_.clear();
    text_blocks_.clear();
    cell_count_ = 0;
    text_block_ = 0;
}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept {
    if (this == &other) return *this;
    Release_Blocks();
    names = std::move(other.names);
    types = std::move(other.types);
    cell_blocks_ = std::move(other.cell_blocks_);
    cell_count_ = std::exchange(other.cell_count_, 0);
    text_blocks_ = std::move(other.text_blocks_);
    text_block_ = std::exchange(other.text_block_, 0);
    slots_ = std::move(other.slots_);
    other.cell_blocks_.clear();
    other.text_blocks_.clear();
    return *this;
}

void ResultSet::Add_Text(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) text = text.substr(0, std::numeric_limits<std::uint32_t>::max());
    Cell& c = Push(vb::VarType::String);
    c.offset = 0;
    c.size = static_cast<std::uint32_t>(text.size());
    if (text.empty()) return;
    size_t block = text_block_;
    if (text.size() > kLongText) {
        // A long text: a block of its own, the short texts' block staying.
        block = text_blocks_.size();
        text_blocks_.push_back(Text_Block{std::make_unique_for_overwrite<std::byte[]>(text.size()), text.size(), 0, false});
    } else if (text_blocks_.empty() || text_blocks_[block].size - text_blocks_[block].used < text.size()) {
        block = text_block_ = text_blocks_.size();
        // The small first block only for a text that fits it.
        if (text_blocks_.empty() && text.size() <= kFirstText)
            text_blocks_.push_back(Text_Block{std::make_unique_for_overwrite<std::byte[]>(kFirstText), kFirstText, 0, false});
        else
            text_blocks_.push_back(Text_Block{Take_Block(), kPoolBlock, 0, true});
    }
    Text_Block& b = text_blocks_[block];
    std::memcpy(b.data.get() + b.used, text.data(), text.size());
    c.offset = (static_cast<std::uint64_t>(block) << 32) | b.used;
    b.used += text.size();
}

void ResultSet::Clear_Rows() {
    cell_count_ = 0;
    // The first text block stays for the next row; the others go back.
    for (size_t i = 1; i < text_blocks_.size(); ++i)
        if (text_blocks_[i].pooled) Give_Back(std::move(text_blocks_[i].data));
    if (text_blocks_.size() > 1) text_blocks_.resize(1);
    if (!text_blocks_.empty()) text_blocks_.front().used = 0;
    text_block_ = 0;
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
    // A few names are found as fast by a scan (their lengths mostly differ)
    // as by hashing, and a result read once costs no index.
    if (names.size() <= kScanned_Names) {
        slots_.clear();
        return;
    }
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

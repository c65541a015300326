// The items of one pick list, in the order they were added (the load adds
// them sorted by text).  An item with a code is also filed under it; codes
// compare with their case, as tblListItems keeps them, so "AB" and "ab"
// are two items.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "clsLookupItem.h"

class colLookupItems {
public:
    // Text, code, active flag; ItemKey and OriginalKey both take the code.
    // A second item with the same non-empty code raises 457.
    std::shared_ptr<clsLookupItem> Add(const std::string& ItemText, const std::string& ItemKey, bool Active);
    // By 1-based position (9 outside), or by code (5 when none has it).
    const std::shared_ptr<clsLookupItem>& Item(long index) const;
    const std::shared_ptr<clsLookupItem>& Item(std::string_view key) const;
    bool Exists(std::string_view key) const { return !key.empty() && by_key_.count(std::string(key)) != 0; }
    long Count() const { return static_cast<long>(items_.size()); }
    void Remove(long index);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    const std::string& ListID() const { return list_id_; }
    void ListID(std::string id) { list_id_ = std::move(id); }

    // Writes the new (state 3) and changed (state 1) items to tblListItems
    // in one transaction, and returns them to state 0 with OriginalKey the
    // code written.  A new item without a code gets one of its own, so that
    // a later update finds its row alone.  On failure nothing is written
    // and every item keeps its state.
    bool SaveDB();

private:
    void Reindex();
    std::string Free_Code(const std::vector<std::string>& taken) const;

    std::vector<std::shared_ptr<clsLookupItem>> items_;
    std::unordered_map<std::string, std::size_t> by_key_;  // code as filed -> 0-based position
    std::string list_id_;
};

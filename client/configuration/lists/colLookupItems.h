// The items of one pick list, in the order they were added (the load adds
// them sorted by text); an item with a code is also filed under it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "clsLookupItem.h"
#include "vb/Collection.h"

class colLookupItems {
public:
    // Text, code, active flag; ItemKey and OriginalKey both take the code.
    // A second item with the same non-empty code raises 457.
    std::shared_ptr<clsLookupItem> Add(const std::string& ItemText, const std::string& ItemKey, bool Active);
    // By 1-based position, or by code (5 when none has it).
    const std::shared_ptr<clsLookupItem>& Item(long index) const { return items_.Item(index); }
    const std::shared_ptr<clsLookupItem>& Item(std::string_view key) const { return items_.Item(key); }
    long Count() const { return items_.Count(); }
    void Remove(long index) { items_.Remove(index); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    const std::string& ListID() const { return list_id_; }
    void ListID(std::string id) { list_id_ = std::move(id); }

private:
    vb::Collection<std::shared_ptr<clsLookupItem>> items_;
    std::string list_id_;
};

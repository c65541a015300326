// The items of one pick list, and their save.
#include "colLookupItems.h"

#include <algorithm>

#include "ado/Connection.h"
#include "ado/DataType.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"

// Holds the items in list order beside an index from code to position, and writes the pending ones
// to tblListItems. Callers add or edit items and set ItemState themselves; SaveDB picks its work
// by that state alone. The index follows OriginalKey rather than ItemKey, so an edited code is
// found under its new name only after a successful save refiles it. Items without a code stay out
// of the index and are reached by position.
std::shared_ptr<clsLookupItem> colLookupItems::Add(const std::string& ItemText, const std::string& ItemKey,
                                                   bool Active) {
    if (!ItemKey.empty() && by_key_.count(ItemKey)) vb::Raise(vb::vbErrDuplicateKey);
    auto item = std::make_shared<clsLookupItem>();
    item->ItemText = ItemText;
    item->ItemKey = ItemKey;
    item->OriginalKey = ItemKey;
    item->Active = Active;
    // The size before the push is the position the item is about to take.
    if (!ItemKey.empty()) by_key_[ItemKey] = items_.size();
    items_.push_back(item);
    return item;
}

const std::shared_ptr<clsLookupItem>& colLookupItems::Item(long index) const {
    if (index < 1 || index > Count()) vb::Raise(vb::vbErrSubscriptOutOfRange);
    return items_[static_cast<std::size_t>(index - 1)];
}

const std::shared_ptr<clsLookupItem>& colLookupItems::Item(std::string_view key) const {
    const auto it = key.empty() ? by_key_.end() : by_key_.find(std::string(key));
    if (it == by_key_.end()) vb::Raise(vb::vbErrInvalidProcedureCall);
    return items_[it->second];
}

void colLookupItems::Remove(long index) {
    // Called for its range check alone, which raises before erase could get a bad iterator.
    Item(index);
    items_.erase(items_.begin() + (index - 1));
    Reindex();
}

// Rebuilt whole, since a removal shifts every later position and a save can change codes.
void colLookupItems::Reindex() {
    by_key_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i]->OriginalKey.empty()) by_key_[items_[i]->OriginalKey] = i;
}

std::string colLookupItems::Free_Code(const std::vector<std::string>& taken) const {
    for (long n = 1;; ++n) {
        std::string code = "#" + std::to_string(n);
        bool used = std::find(taken.begin(), taken.end(), code) != taken.end();
        // Both codes count: one may be an unsaved edit, the other is still the code in the table.
        for (const auto& item : items_) used = used || item->ItemKey == code || item->OriginalKey == code;
        if (!used) return code;
    }
}

bool colLookupItems::SaveDB() {
    ado::Connection& cn = General::Connection();
    // The items written and their codes, applied only once the whole save
    // has landed, so that a failure leaves every item as it was.
    std::vector<std::pair<clsLookupItem*, std::string>> written;
    // New items' codes are chosen against the list's stored keys as well;
    // another desktop adding to the list at the same moment may still take
    // the same code first, and the list's unique key then refuses this
    // save, which chooses again.
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        // A retry starts over, so pairs from the failed attempt must not be applied later.
        written.clear();
        bool generated = false;
        try {
            General::Transaction transaction(cn);
            std::vector<std::string> taken;
            for (ado::Reader stored = cn.Read("SELECT ItemKey FROM tblListItems WHERE ListID = ?",
                                              {General::Text_Param(list_id_)});
                 stored.Read();)
                taken.push_back(vb::Text(stored[0]));
            for (const auto& item : items_) {
                if (item->ItemState != 3 && item->ItemState != 1) continue;
                std::string code = item->ItemKey;
                if (item->ItemState == 3 && code.empty()) {
                    // Recorded at once, so the next codeless item in this save moves on: with "A"
                    // and "ab" stored, the first gets "#1", the second "#2".
                    taken.push_back(code = Free_Code(taken));
                    generated = true;
                }
                const ado::Parameter active = General::Long_Param(item->Active ? 1 : 0);
                if (item->ItemState == 3)
                    cn.Execute("INSERT INTO tblListItems (ListID, ItemKey, ItemText, Active) VALUES (?, ?, ?, ?)",
                               {General::Text_Param(list_id_), General::Text_Param(code),
                                General::Text_Param(item->ItemText), active});
                else
                    cn.Execute(
                        "UPDATE tblListItems SET ItemKey = ?, ItemText = ?, Active = ? WHERE ListID = ? AND ItemKey = ?",
                        {General::Text_Param(code), General::Text_Param(item->ItemText), active,
                         General::Text_Param(list_id_), General::Text_Param(item->OriginalKey)});
                written.emplace_back(item.get(), std::move(code));
            }
            transaction.Commit();
            break;
        } catch (const vb::Error& e) {
            // Only a clash that a newly chosen code could cure is retried, up to five attempts in
            // all; with no generated code the same statements would fail again.
            if (!generated || e.number != ado::adErrUniqueKey || attempt >= kAttempts) throw;
        }
    }
    for (auto& [item, code] : written) {
        item->ItemState = 0;
        item->ItemKey = code;
        item->OriginalKey = code;
    }
    Reindex();
    return true;
}

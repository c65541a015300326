// The scripting run time's Dictionary: text keys, items kept in insertion
// order, Keys() and Items() giving the same entry at the same index.  Keys
// compare binary (case counts) unless the dictionary is made for text compare.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Collection.h"
#include "Error.h"
#include "Strings.h"

namespace vb {

// The scripting run time's "Element not found" (Remove of a missing key).
inline constexpr long vbErrElementNotFound = 32811;

template <class T>
class Dictionary {
public:
    explicit Dictionary(int compareMode = vbBinaryCompare) : compare_(compareMode) {}

    int CompareMode() const { return compare_; }
    // Only while empty, as the scripting run time.
    void Set_CompareMode(int mode) {
        if (!keys_.empty()) Raise(vbErrInvalidProcedureCall);
        compare_ = mode;
    }

    void Add(std::string_view key, T item) {
        std::string k = Fold(key);
        if (index_.count(k)) Raise(vbErrDuplicateKey);
        index_.emplace(std::move(k), keys_.size());
        keys_.emplace_back(key);
        items_.push_back(std::move(item));
    }

    // Item(key): as the scripting run time, a missing key is added with an
    // empty item, so `d.Item("k") = v` writes or creates.
    T& Item(std::string_view key) {
        const auto it = index_.find(Fold(key));
        if (it != index_.end()) return items_[it->second];
        Add(key, T{});
        return items_.back();
    }
    T& operator[](std::string_view key) { return Item(key); }
    // Reading without creating: a missing key raises error 5.
    const T& Item(std::string_view key) const {
        const auto it = index_.find(Fold(key));
        if (it == index_.end()) Raise(vbErrInvalidProcedureCall);
        return items_[it->second];
    }
    // nullptr when the key is absent.
    const T* Find(std::string_view key) const {
        const auto it = index_.find(Fold(key));
        return it == index_.end() ? nullptr : &items_[it->second];
    }
    void Set_Item(std::string_view key, T item) { Item(key) = std::move(item); }

    bool Exists(std::string_view key) const { return index_.count(Fold(key)) != 0; }
    long Count() const { return static_cast<long>(keys_.size()); }

    void Remove(std::string_view key) {
        const auto it = index_.find(Fold(key));
        if (it == index_.end()) Raise(vbErrElementNotFound);
        const size_t at = it->second;
        index_.erase(it);
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < keys_.size(); ++i) index_[Fold(keys_[i])] = i;
    }
    void RemoveAll() {
        keys_.clear();
        items_.clear();
        index_.clear();
    }

    // Renames a key in place (the scripting run time's Key property).
    void Set_Key(std::string_view old_key, std::string_view new_key) {
        const auto it = index_.find(Fold(old_key));
        if (it == index_.end()) Raise(vbErrElementNotFound);
        std::string folded = Fold(new_key);
        if (index_.count(folded) && folded != it->first) Raise(vbErrDuplicateKey);
        const size_t at = it->second;
        index_.erase(it);
        index_.emplace(std::move(folded), at);
        keys_[at] = std::string(new_key);
    }

    const std::vector<std::string>& Keys() const { return keys_; }
    const std::vector<T>& Items() const { return items_; }

private:
    std::string Fold(std::string_view key) const {
        return compare_ == vbBinaryCompare ? std::string(key) : detail::Fold_Key(key);
    }

    int compare_;
    std::vector<std::string> keys_;
    std::vector<T> items_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace vb

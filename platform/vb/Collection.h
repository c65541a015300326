// VB's Collection: ordered, 1-based, each item with an optional text key that
// is compared without regard to case.  A missing key is error 5, a position
// outside 1..Count error 9, a duplicate key error 457 (and nothing is added).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Error.h"
#include "Fold.h"

namespace vb {

// A place in a collection, by 1-based position or by key, for Add's before
// and after arguments and for Item and Remove.  0 / "" means "not given".
struct Collection_Position {
    long index = 0;
    std::string key;
    bool by_key = false;

    Collection_Position() = default;
    Collection_Position(int i) : index(i) {}
    Collection_Position(long i) : index(i) {}
    Collection_Position(std::string_view k) : key(k), by_key(true) {}
    Collection_Position(const char* k) : key(k ? k : ""), by_key(true) {}
    Collection_Position(const std::string& k) : key(k), by_key(true) {}
    bool given() const { return by_key ? !key.empty() : index != 0; }
};

namespace detail {
// Keys are the same when their upper-case mappings are (Fold.h).
inline std::string Fold_Key(std::string_view key) { return Fold_Upper(key); }
}  // namespace detail

template <class T>
class Collection {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    // VB's Add(Item, Key, Before, After): at most one of before and after.
    void Add(T item, std::string_view key = {}, Collection_Position before = {}, Collection_Position after = {}) {
        if (before.given() && after.given()) Raise(vbErrInvalidProcedureCall);
        if (!before.given() && !after.given()) {
            Append(std::move(item), key);
            return;
        }
        std::string folded = detail::Fold_Key(key);
        if (!key.empty() && index_.count(folded)) Raise(vbErrDuplicateKey);
        size_t at = items_.size();
        if (before.given()) at = Position_Of(before) - 1;
        else if (after.given()) at = Position_Of(after);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), std::string(key));
        if (at + 1 != items_.size()) Reindex_From(at);
        if (!key.empty()) index_[std::move(folded)] = at;
    }

    T& Item(int index) { return Item(static_cast<long>(index)); }
    const T& Item(int index) const { return Item(static_cast<long>(index)); }
    T& Item(long index) { return items_[Position_Of(Collection_Position(index)) - 1]; }
    const T& Item(long index) const { return items_[Position_Of(Collection_Position(index)) - 1]; }
    T& Item(std::string_view key) { return items_[Position_Of(Collection_Position(key)) - 1]; }
    const T& Item(std::string_view key) const { return items_[Position_Of(Collection_Position(key)) - 1]; }
    T& Item(const char* key) { return Item(std::string_view(key)); }
    const T& Item(const char* key) const { return Item(std::string_view(key)); }
    T& operator()(int index) { return Item(index); }
    T& operator()(long index) { return Item(index); }
    T& operator()(std::string_view key) { return Item(key); }

    long Count() const { return static_cast<long>(items_.size()); }

    void Remove(int index) { Remove(static_cast<long>(index)); }
    void Remove(long index) { Erase(Position_Of(Collection_Position(index)) - 1); }
    void Remove(std::string_view key) { Erase(Position_Of(Collection_Position(key)) - 1); }
    void Remove(const char* key) { Remove(std::string_view(key)); }

    bool Exists(std::string_view key) const { return !key.empty() && index_.count(detail::Fold_Key(key)) != 0; }
    bool ItemExists(std::string_view key) const { return Exists(key); }

    // The key an item was added with ("" when none); not part of VB's
    // Collection, but callers that rebuild a collection need it.
    const std::string& Key(int index) const { return Key(static_cast<long>(index)); }
    const std::string& Key(long index) const { return keys_[Position_Of(Collection_Position(index)) - 1]; }
    // 1-based position of a key, 0 when absent.
    long Index_Of(std::string_view key) const {
        if (key.empty()) return 0;
        const auto it = index_.find(detail::Fold_Key(key));
        return it == index_.end() ? 0 : static_cast<long>(it->second) + 1;
    }

    void Clear() {
        items_.clear();
        keys_.clear();
        index_.clear();
    }

    // For Each, in insertion order.
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    // At the end, the usual case: the key is looked up once, and a
    // duplicate leaves everything as it was.
    void Append(T item, std::string_view key) {
        const size_t at = items_.size();
        if (!key.empty() && !index_.try_emplace(detail::Fold_Key(key), at).second) Raise(vbErrDuplicateKey);
        try {
            items_.push_back(std::move(item));
            keys_.emplace_back(key);
        } catch (...) {
            if (items_.size() > at) items_.pop_back();
            if (!key.empty()) index_.erase(detail::Fold_Key(key));
            throw;
        }
    }

    // 1-based position of an item; raises when there is none.
    size_t Position_Of(const Collection_Position& where) const {
        if (where.by_key) {
            const long at = Index_Of(where.key);
            if (at == 0) Raise(vbErrInvalidProcedureCall);
            return static_cast<size_t>(at);
        }
        if (where.index < 1 || where.index > Count()) Raise(vbErrSubscriptOutOfRange);
        return static_cast<size_t>(where.index);
    }

    void Erase(size_t at) {
        if (!keys_[at].empty()) index_.erase(detail::Fold_Key(keys_[at]));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
        Reindex_From(at);
    }

    void Reindex_From(size_t from) {
        for (size_t i = from; i < keys_.size(); ++i)
            if (!keys_[i].empty()) index_[detail::Fold_Key(keys_[i])] = i;
    }

    std::vector<T> items_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, size_t> index_;  // folded key -> 0-based position
};

}  // namespace vb

// The ordered keyed list under every record collection of the master data
// (colItems, colClients, colProjects, colPhases, colTasks): members by
// 1-based position or by a text key, in insertion order, with the
// collection's own errors (5 missing key, 9 bad position, 457 duplicate).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vb/Collection.h"

template <class T>
class Record_List {
public:
    using value_type = std::shared_ptr<T>;

    const value_type& Item(int vntIndex) const { return list_.Item(vntIndex); }
    const value_type& Item(long vntIndex) const { return list_.Item(vntIndex); }
    const value_type& Item(std::string_view vntKey) const { return list_.Item(vntKey); }
    const value_type& Item(const char* vntKey) const { return list_.Item(vntKey); }
    const value_type& Item(const std::string& vntKey) const { return list_.Item(std::string_view(vntKey)); }

    long Count() const { return list_.Count(); }

    void Remove(int vntIndex) { list_.Remove(vntIndex); }
    void Remove(long vntIndex) { list_.Remove(vntIndex); }
    void Remove(std::string_view vntKey) { list_.Remove(vntKey); }
    void Remove(const char* vntKey) { list_.Remove(vntKey); }
    void Remove(const std::string& vntKey) { list_.Remove(std::string_view(vntKey)); }

    // Removes every member `drop` answers True for, the others keeping
    // their order and keys: one pass, where Remove one by one renumbers the
    // rest each time (the permission filters drop thousands at once).
    template <class Predicate>
    void Remove_If(Predicate drop) {
        vb::Collection<value_type> kept;
        for (long i = 1; i <= list_.Count(); ++i)
            if (!drop(*list_.Item(i))) kept.Add(list_.Item(i), list_.Key(i));
        list_ = std::move(kept);
    }

    // NewEnum: for-each in insertion order.
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

protected:
    // Appends under `sKey` when it is not empty, else without a key; a key
    // already present raises 457 and nothing is added.
    const value_type& Append(value_type member, std::string_view sKey) {
        list_.Add(std::move(member), sKey);
        return list_.Item(list_.Count());
    }

    bool Has_Key(std::string_view key) const { return list_.Exists(key); }

private:
    vb::Collection<value_type> list_;
};

// Every custom field's pick list, loaded in one go: a list for each field
// whose TYPE key says drop-down list (2) or combo (3), filed under the
// field's id, each with its items sorted by text.  The client holds one
// collection, gcolLookupLists, which the main window loads as it opens.
#pragma once

#include <memory>
#include <string_view>

#include "clsLookupList.h"
#include "vb/Collection.h"

class colLookupLists {
public:
    // Replaces the content.  A failure keeps the lists loaded so far and
    // raises the error with the source "colLookupLists.LoadDB" and the
    // description "Source: <source>", CR LF CR LF, "Description:<text>".
    void LoadDB();
    // By 1-based position or by list id (5 when there is none).
    const std::shared_ptr<clsLookupList>& Item(long index) const { return lists_.Item(index); }
    const std::shared_ptr<clsLookupList>& Item(std::string_view list_id) const { return lists_.Item(list_id); }
    long Count() const { return lists_.Count(); }
    void Remove(long index) { lists_.Remove(index); }
    auto begin() const { return lists_.begin(); }
    auto end() const { return lists_.end(); }

private:
    vb::Collection<std::shared_ptr<clsLookupList>> lists_;
};

extern colLookupLists gcolLookupLists;

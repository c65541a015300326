// colItems: the general list of clsItem that most list services return.
// Lists to be searched by id key their members by the id's decimal text,
// which AddObject and ItemExists use.
#pragma once

#include <memory>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsItem.h"
#include "vb/Variant.h"

class colItems : public Record_List<clsItem> {
public:
    std::shared_ptr<clsItem> Add(const vb::Variant& Key, const vb::Variant& Value, const vb::Variant& Active,
                                 const vb::Variant& Desc, std::string_view sKey = {});
    // Adds the object itself under its Key as text; returns an empty value.
    vb::Variant AddObject(const std::shared_ptr<clsItem>& pobjItem);
    // True when a member is keyed by the decimal text of the id; never fails.
    bool ItemExists(long plngID) const;
};

// colItems: Add builds a new clsItem; AddObject keys an existing one by its
// Key; ItemExists looks a member up by an id's decimal text.
#include "services/masterdata/colItems.h"

#include <string>

#include "vb/Convert.h"
#include "vb/Error.h"

std::shared_ptr<clsItem> colItems::Add(const vb::Variant& Key, const vb::Variant& Value, const vb::Variant& Active,
                                       const vb::Variant& Desc, std::string_view sKey) {
    auto item = std::make_shared<clsItem>();
    item->Key = Key;
    item->Value = Value;
    item->Active = Active;
    item->Description = Desc;
    return Append(std::move(item), sKey);
}

vb::Variant colItems::AddObject(const std::shared_ptr<clsItem>& pobjItem) {
    if (!pobjItem) vb::Raise(vb::vbErrObjectNotSet);
    Append(pobjItem, vb::CStr(pobjItem->Key));
    return {};
}

bool colItems::ItemExists(long plngID) const {
    try {
        return Has_Key(std::to_string(plngID));
    } catch (...) {
        return false;
    }
}

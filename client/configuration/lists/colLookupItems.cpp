// The items of one pick list.
#include "colLookupItems.h"

std::shared_ptr<clsLookupItem> colLookupItems::Add(const std::string& ItemText, const std::string& ItemKey,
                                                   bool Active) {
    auto item = std::make_shared<clsLookupItem>();
    item->ItemText = ItemText;
    item->ItemKey = ItemKey;
    item->OriginalKey = ItemKey;
    item->Active = Active;
    items_.Add(item, ItemKey);
    return item;
}

// colAuditItems: Add builds a clsAuditItem and files it under its ItemKey.
#include "services/core/colAuditItems.h"

std::shared_ptr<clsAuditItem> colAuditItems::Add(const Audit_Value& OldValue, const Audit_Value& NewValue,
                                                 const std::string& ItemKey, const std::string& Description) {
    auto item = std::make_shared<clsAuditItem>();
    item->Key = ItemKey;
    item->ItemKey = ItemKey;
    item->Description = Description;
    item->OldValue = OldValue;
    item->NewValue = NewValue;
    return Append(std::move(item), ItemKey);
}

// colAuditItems: an ordered list of clsAuditItem keyed by ItemKey.
#pragma once

#include <memory>
#include <string>

#include "services/core/clsAuditItem.h"
#include "services/masterdata/Record_List.h"

class colAuditItems : public Record_List<clsAuditItem> {
public:
    // Files the pair under ItemKey (also its Key); a duplicate raises 457.
    std::shared_ptr<clsAuditItem> Add(const Audit_Value& OldValue, const Audit_Value& NewValue,
                                      const std::string& ItemKey, const std::string& Description);
};

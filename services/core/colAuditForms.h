// colAuditForms: an ordered list of clsFormAudit keyed by form name.
#pragma once

#include <memory>
#include <string>

#include "services/core/clsFormAudit.h"
#include "services/masterdata/Record_List.h"
#include "vb/Variant.h"

class colAuditForms : public Record_List<clsFormAudit> {
public:
    // Appends a form's switches under its name.  The result is always
    // False (callers never read it); a duplicate name raises 457.
    bool Add(const std::string& FormName, const vb::Variant& Description, const std::string& AuditEnable,
             const std::string& AuditNewRecord, const std::string& AuditAmendRecord,
             const std::string& AuditViewRecord, const std::string& AuditDeleteRecord, bool Changed);
};

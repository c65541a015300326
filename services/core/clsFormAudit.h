// clsFormAudit: the audit switches of one form (columns of tblForms) as the
// audit options window edits them.  The switches hold the table's flag
// texts: "Y" on, "N" off, "X" not auditable.
#pragma once

#include <string>

#include "vb/Variant.h"

class clsFormAudit {
public:
    vb::Variant Key;  // free for the caller
    std::string AuditNewRecord;
    std::string AuditViewRecord;
    std::string AuditAmendRecord;
    std::string AuditEnabled;
    std::string AuditDeleteRecord;
    std::string Name;  // the form name
    bool Changed = false;
    std::string Description;
};

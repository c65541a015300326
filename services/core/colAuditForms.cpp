// colAuditForms: Add builds a clsFormAudit and files it under the form name.
#include "services/core/colAuditForms.h"

#include "vb/Convert.h"

// Copies one form's switches, as the flag texts they arrive in, into a new record and leaves the
// keying to the inherited list. The texts are not checked here.
bool colAuditForms::Add(const std::string& FormName, const vb::Variant& Description, const std::string& AuditEnable,
                        const std::string& AuditNewRecord, const std::string& AuditAmendRecord,
                        const std::string& AuditViewRecord, const std::string& AuditDeleteRecord, bool Changed) {
    auto form = std::make_shared<clsFormAudit>();
    form->Name = FormName;
    form->Description = vb::Text(Description);
    form->AuditEnabled = AuditEnable;
    form->AuditNewRecord = AuditNewRecord;
    form->AuditAmendRecord = AuditAmendRecord;
    form->AuditViewRecord = AuditViewRecord;
    form->AuditDeleteRecord = AuditDeleteRecord;
    form->Changed = Changed;
    // Every field is set before this call, because the move may leave form empty.
    Append(std::move(form), FormName);
    return false;
}

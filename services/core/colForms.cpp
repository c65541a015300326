// colForms: Add builds a clsForm and appends it.
#include "services/core/colForms.h"

// Fills a new clsForm before Append sees it, so a form is complete when it enters the list; the
// caller gets what Append returns.
std::shared_ptr<clsForm> colForms::Add(const std::string& FormName, const std::string& Description,
                                       bool AllowReadOnly, std::string_view sKey) {
    auto form = std::make_shared<clsForm>();
    form->FormName = FormName;
    form->Description = Description;
    form->AllowReadOnly = AllowReadOnly;
    return Append(std::move(form), sKey);
}

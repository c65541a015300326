// clsForm: one permission key of tblForms (a client window, or an add-in's
// identifier) as the form-permission window lists it.
#pragma once

#include <string>

class clsForm {
public:
    bool AllowReadOnly = false;  // level 1 may be offered for this form
    std::string Description;
    std::string FormName;
};

// clsUserPermission: one form permission of a user, as the form-permission
// window hands the whole set to User_Permissions_Save.
#pragma once

#include <memory>
#include <string>

#include "services/masterdata/colItems.h"

// A user's level on a permission key; no row at all means fplNoAccess.
enum FormPermissionLevel : long {
    fplNoAccess = 0,
    fplReadOnly = 1,
    fplReadWrite = 2,
};

class clsUserPermission {
public:
    std::shared_ptr<colItems> colControls;  // may be none; never stored
    long PermisisonLevel = fplNoAccess;     // a FormPermissionLevel
    std::string FormName;
};

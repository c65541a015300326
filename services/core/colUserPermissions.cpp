// colUserPermissions: Add builds a clsUserPermission and appends it.
#include "services/core/colUserPermissions.h"

// Builds the permission for one form and appends it. The colControls pointer is passed on without
// a null check, and the controls behind it are not copied here.
std::shared_ptr<clsUserPermission> colUserPermissions::Add(const std::string& FormName, long PermisisonLevel,
                                                           const std::shared_ptr<colItems>& colControls,
                                                           std::string_view sKey) {
    auto permission = std::make_shared<clsUserPermission>();
    permission->colControls = colControls;
    permission->PermisisonLevel = PermisisonLevel;
    permission->FormName = FormName;
    return Append(std::move(permission), sKey);
}

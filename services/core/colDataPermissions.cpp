// colDataPermissions: Add builds a clsDataPermission and appends it.
#include "services/core/colDataPermissions.h"

// Builds one client's permission record and appends it under the key the caller chooses.
std::shared_ptr<clsDataPermission> colDataPermissions::Add(bool Allow, long Id,
                                                           const std::shared_ptr<colItems>& colProjects,
                                                           std::string_view sKey) {
    auto permission = std::make_shared<clsDataPermission>();
    permission->Allow = Allow;
    permission->Id = Id;
    // Only the pointer is copied, so later changes to the caller's collection show here too.
    permission->colProjects = colProjects;
    return Append(std::move(permission), sKey);
}

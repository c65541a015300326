// clsDataPermission: one client's data permission with its projects, as
// the data-permission windows hand an owner's complete set to the saves.
#pragma once

#include <memory>

#include "services/masterdata/colItems.h"

class clsDataPermission {
public:
    // One clsItem per project of the client: Key the project id, Active
    // the Boolean True when that project is permitted.
    std::shared_ptr<colItems> colProjects;
    long Id = 0;         // the client id
    bool Allow = false;  // the client itself is permitted
};

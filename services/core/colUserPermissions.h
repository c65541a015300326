// colUserPermissions: an ordered keyed list of clsUserPermission.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/core/clsUserPermission.h"
#include "services/masterdata/Record_List.h"

// Extends the inherited keyed list with a typed Add, so callers hand over a form name, level and
// controls instead of a finished record.
class colUserPermissions : public Record_List<clsUserPermission> {
public:
    std::shared_ptr<clsUserPermission> Add(const std::string& FormName, long PermisisonLevel,
                                           const std::shared_ptr<colItems>& colControls, std::string_view sKey = {});
};

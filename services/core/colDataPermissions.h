// colDataPermissions: an ordered keyed list of clsDataPermission.
#pragma once

#include <memory>
#include <string_view>

#include "services/core/clsDataPermission.h"
#include "services/masterdata/Record_List.h"

// Supplies the typed Add for a list of data permissions; storage, lookup and counting come from
// Record_List, and leaving sKey out passes an empty key.
class colDataPermissions : public Record_List<clsDataPermission> {
public:
    std::shared_ptr<clsDataPermission> Add(bool Allow, long Id, const std::shared_ptr<colItems>& colProjects,
                                           std::string_view sKey = {});
};

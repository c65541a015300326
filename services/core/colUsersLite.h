// colUsersLite: an ordered keyed list of clsUserLite for the user lists.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/core/clsUserLite.h"
#include "services/masterdata/Record_List.h"

class colUsersLite : public Record_List<clsUserLite> {
public:
    // Creates a clsUserLite and appends it under sKey (without a key when
    // sKey is empty); a duplicate key raises 457.
    std::shared_ptr<clsUserLite> Add(long UserID, const std::string& UserName, const std::string& ForeName,
                                     const std::string& Surname, const std::string& Active,
                                     std::string_view sKey = {});
};

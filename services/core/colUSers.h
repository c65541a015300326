// colUSers: an ordered keyed list of clsUser, as the user searches fill it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/core/clsUser.h"
#include "services/masterdata/Record_List.h"

class colUSers : public Record_List<clsUser> {
public:
    // Creates a clsUser from the arguments and appends it under sKey (or
    // without a key when sKey is empty); a duplicate key raises 457.
    std::shared_ptr<clsUser> Add(bool CreateAsResource, long UserID, const std::string& UserName,
                                 const std::string& Surname, const std::string& ForeName, const std::string& JobTitle,
                                 const std::string& Address, const std::string& Postcode,
                                 const std::string& TelNoInternal, const std::string& TelNoHome,
                                 const std::string& FaxNo, const std::string& Email, const std::string& Title,
                                 const std::string& Active, long LastLoggedInResourceId, long UserResourceId,
                                 const std::string& Id, std::string_view sKey = {});
};

// colUsersLite: Add builds the light record and appends it.
#include "services/core/colUsersLite.h"

// Makes a clsUserLite from five values and appends it; UserID does not become the key by itself,
// so lookup by id needs that id passed as sKey.
std::shared_ptr<clsUserLite> colUsersLite::Add(long UserID, const std::string& UserName, const std::string& ForeName,
                                               const std::string& Surname, const std::string& Active,
                                               std::string_view sKey) {
    auto user = std::make_shared<clsUserLite>();
    user->UserID = UserID;
    user->UserName = UserName;
    user->ForeName = ForeName;
    user->Surname = Surname;
    user->Active = Active;
    return Append(std::move(user), sKey);
}

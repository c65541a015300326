// colUSers: Add builds the record from its arguments and appends it.
#include "services/core/colUSers.h"

// Turns a long row of loose arguments into one clsUser and passes it to Append. Most parameters
// are strings standing side by side, so the compiler cannot notice two that are swapped; callers
// must keep to the declared order.
std::shared_ptr<clsUser> colUSers::Add(bool CreateAsResource, long UserID, const std::string& UserName,
                                       const std::string& Surname, const std::string& ForeName,
                                       const std::string& JobTitle, const std::string& Address,
                                       const std::string& Postcode, const std::string& TelNoInternal,
                                       const std::string& TelNoHome, const std::string& FaxNo,
                                       const std::string& Email, const std::string& Title, const std::string& Active,
                                       long LastLoggedInResourceId, long UserResourceId, const std::string& Id,
                                       std::string_view sKey) {
    auto user = std::make_shared<clsUser>();
    user->CreateAsResource = CreateAsResource;
    user->UserID = UserID;
    user->UserName = UserName;
    user->Surname = Surname;
    user->ForeName = ForeName;
    user->JobTitle = JobTitle;
    user->Address = Address;
    user->Postcode = Postcode;
    user->TelNoInternal = TelNoInternal;
    user->TelNoHome = TelNoHome;
    user->FaxNo = FaxNo;
    user->Email = Email;
    user->Title = Title;
    user->Active = Active;
    user->LastLoggedInResourceId = LastLoggedInResourceId;
    user->UserResourceId = UserResourceId;
    // Id is text and separate from the numeric UserID. Neither becomes the list key, which is sKey
    // alone.
    user->Id = Id;
    // The move empties the local pointer, so user must not be used after this call.
    return Append(std::move(user), sKey);
}

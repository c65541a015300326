// clsUser: one row of tblUsers as the user window and the services pass it
// around.  Properties only, in the order of the class's interface; the
// password never travels in it.
#pragma once

#include <string>

class clsUser {
public:
    std::string Id;  // the user's own reference ("User ID" on screen), not UserID
    long UserResourceId = 0;
    long LastLoggedInResourceId = 0;
    std::string Active;  // "1" active, "0" inactive
    std::string Title;
    std::string Email;
    std::string FaxNo;
    std::string TelNoHome;
    std::string TelNoInternal;
    std::string Postcode;
    std::string Address;
    std::string JobTitle;
    std::string ForeName;
    std::string Surname;
    std::string UserName;  // the login name
    long UserID = 0;       // 0 until the user is first saved
    // Not stored: asks the first save of a new user to create his resource;
    // User_Save sets it back to False.
    bool CreateAsResource = false;
    // Read only: the stored password is a temporary one, to be changed at
    // the next logon.
    bool PasswordChangeRequired = false;
};

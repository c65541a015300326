// clsUserLite: the light user record of the user lists (searches, active
// lists).  Properties only, in the order of the class's interface.
#pragma once

#include <string>

class clsUserLite {
public:
    std::string Active;
    std::string Surname;
    std::string ForeName;
    std::string UserName;
    long UserID = 0;
};

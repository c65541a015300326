// One refusal of a save: the property at fault (empty when the refusal is
// about the whole profile), a short title and the sentence shown to the user.
#pragma once

#include <string>

class clsValidationError {
public:
    std::string ClassProperty;
    std::string FailReason;
    std::string FailDescription;
};

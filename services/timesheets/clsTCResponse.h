// clsTCResponse: one validation response (code and text), shared by every
// check of the timesheet services and the task-complete check.
#pragma once

#include <string>

class clsTCResponse {
public:
    long TC_Type = 0;  // TCResponseType, by the check that gave it
    std::string Message;
};

// clsTSTaskComplete: one task booked on a week, the input of the
// task-complete check of the master data services.
#pragma once

#include <string>

#include "vb/Date.h"

class clsTSTaskComplete {
public:
    std::string Task;  // the task's text as the timesheet shows it
    vb::Date Date_Used;
    long TaskID = 0;
};

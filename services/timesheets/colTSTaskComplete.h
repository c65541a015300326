// colTSTaskComplete: an ordered keyed list of clsTSTaskComplete, the tasks
// of a week that the task-complete check walks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/timesheets/clsTSTaskComplete.h"

class colTSTaskComplete : public Record_List<clsTSTaskComplete> {
public:
    std::shared_ptr<clsTSTaskComplete> Add(long TaskID, vb::Date Date_Used, const std::string& Task,
                                           std::string_view sKey = {});
};

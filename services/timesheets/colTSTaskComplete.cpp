// colTSTaskComplete: Add builds the record and appends it (under sKey when given).
#include "services/timesheets/colTSTaskComplete.h"

std::shared_ptr<clsTSTaskComplete> colTSTaskComplete::Add(long TaskID, vb::Date Date_Used, const std::string& Task,
                                                          std::string_view sKey) {
    auto member = std::make_shared<clsTSTaskComplete>();
    member->TaskID = TaskID;
    member->Date_Used = Date_Used;
    member->Task = Task;
    return Append(std::move(member), sKey);
}

// colTCResponses: an ordered keyed list of clsTCResponse, the responses of
// a validation in the order the check found them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/timesheets/clsTCResponse.h"

class colTCResponses : public Record_List<clsTCResponse> {
public:
    // A key already present raises 457, with that number, and adds nothing.
    std::shared_ptr<clsTCResponse> Add(const std::string& Message, long TC_Type, std::string_view sKey = {});
};

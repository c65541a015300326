// colTCResponses: Add builds the response and appends it; an error while
// adding reaches the caller with its number unchanged.
#include "services/timesheets/colTCResponses.h"

#include "vb/Error.h"

std::shared_ptr<clsTCResponse> colTCResponses::Add(const std::string& Message, long TC_Type, std::string_view sKey) {
    return vb::Trap(".colTCResponses.Add", [&]() -> std::shared_ptr<clsTCResponse> {
        auto member = std::make_shared<clsTCResponse>();
        member->Message = Message;
        member->TC_Type = TC_Type;
        return Append(std::move(member), sKey);
    });
}

// The session's raiser: one source, the code's name beside the text, so the
// error window says both what went wrong and which mail code it was.
#include "Mail_Errors.h"

#include <cstdint>
#include <cstdio>

namespace mail {

std::string Error_Name(long number) {
    const char* name = nullptr;
    switch (number) {
        case kErr_Cannot_Create: return "429";
        case MAPI_E_CALL_FAILED: name = "MAPI_E_CALL_FAILED"; break;
        case MAPI_E_INVALID_PARAMETER: name = "MAPI_E_INVALID_PARAMETER"; break;
        case MAPI_E_NO_SUPPORT: name = "MAPI_E_NO_SUPPORT"; break;
        case MAPI_E_NOT_FOUND: name = "MAPI_E_NOT_FOUND"; break;
        case MAPI_E_LOGON_FAILED: name = "MAPI_E_LOGON_FAILED"; break;
        case MAPI_E_USER_CANCEL: name = "MAPI_E_USER_CANCEL"; break;
        case MAPI_E_NETWORK_ERROR: name = "MAPI_E_NETWORK_ERROR"; break;
        case MAPI_E_DISK_ERROR: name = "MAPI_E_DISK_ERROR"; break;
        case MAPI_E_NOT_INITIALIZED: name = "MAPI_E_NOT_INITIALIZED"; break;
        case MAPI_E_NO_RECIPIENTS: name = "MAPI_E_NO_RECIPIENTS"; break;
        case MAPI_E_SUBMITTED: name = "MAPI_E_SUBMITTED"; break;
        case MAPI_E_AMBIGUOUS_RECIP: name = "MAPI_E_AMBIGUOUS_RECIP"; break;
        default: return std::to_string(number);
    }
    char code[16];
    std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(static_cast<std::uint32_t>(number)));
    return std::string(name) + "(" + code + ")";
}

void Raise(long number, std::string description) {
    if (number != kErr_Cannot_Create) description += " [" + Error_Name(number) + "]";
    throw vb::Error(number, kMail_Source, std::move(description));
}

}  // namespace mail

// The numbers the mail session raises, as the workstation's mail system
// numbered them (MAPI's codes, 0x8004xxxx, kept as VB saw them: negative
// longs), and the one raiser every part of the session uses.
#pragma once

#include <string>

#include "vb/Error.h"

namespace mail {

// The session's component cannot be created: mail is switched off here.
inline constexpr long kErr_Cannot_Create = 429;
inline constexpr long MAPI_E_CALL_FAILED = -2147467259;        // 0x80004005
inline constexpr long MAPI_E_INVALID_PARAMETER = -2147024809;  // 0x80070057
inline constexpr long MAPI_E_NO_SUPPORT = vb::vbObjectError + 0x102;
inline constexpr long MAPI_E_NOT_FOUND = vb::vbObjectError + 0x10F;
inline constexpr long MAPI_E_LOGON_FAILED = vb::vbObjectError + 0x111;
inline constexpr long MAPI_E_USER_CANCEL = vb::vbObjectError + 0x113;
inline constexpr long MAPI_E_NETWORK_ERROR = vb::vbObjectError + 0x115;
inline constexpr long MAPI_E_DISK_ERROR = vb::vbObjectError + 0x116;
inline constexpr long MAPI_E_NOT_INITIALIZED = vb::vbObjectError + 0x605;
inline constexpr long MAPI_E_NO_RECIPIENTS = vb::vbObjectError + 0x607;
inline constexpr long MAPI_E_SUBMITTED = vb::vbObjectError + 0x608;
inline constexpr long MAPI_E_AMBIGUOUS_RECIP = vb::vbObjectError + 0x700;

// The source every error of the session carries.
inline constexpr const char* kMail_Source = "MAPI.Session";

// Raises vb::Error with the number, the session's source and the text
// followed by the code's name ("... [MAPI_E_NOT_FOUND(8004010F)]").  No
// caller ever passes a password in `description`.
[[noreturn]] void Raise(long number, std::string description);

// "MAPI_E_NOT_FOUND(8004010F)" for the numbers above, else the number.
std::string Error_Name(long number);

}  // namespace mail

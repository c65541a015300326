// Delivery through an SMTP server with libcurl: STARTTLS when the server
// offers it (or always, or TLS from the start, as the settings say), the
// envelope from the sender and the resolved recipients, the message text as
// composed (libcurl doubles leading dots on the wire).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Mail_Settings.h"

namespace mail {

// Raises MAPI_E_NETWORK_ERROR when the message does not reach the server or
// the server refuses it, MAPI_E_LOGON_FAILED when it refuses the login.
// No text raised or logged holds the password.
void Smtp_Send(const Mail_Settings& settings, const std::vector<std::string>& recipients, std::string_view text);

}  // namespace mail

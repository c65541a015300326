// The client's shared e-mail session: one mail session for the life of the
// program, opened by the first window that sends a notice (Login_EMail),
// kept in gobjMAPISession for every other window, and logged off when the
// main window closes.  The notices' texts and recipients are the windows'.
#pragma once

#include <memory>
#include <string_view>

namespace mail {
class Session;
}

// The shared session: empty until the first Login_EMail; after a failed
// logon it may hold a session that is not logged on.
extern std::shared_ptr<mail::Session> gobjMAPISession;

namespace modGeneral {

// True once a logon has succeeded; windows may also set it.
bool EMail_Logged_On();
void EMail_Logged_On(bool logged_on);

// Creates a new session into gobjMAPISession and logs it on (no profile
// named, the workstation's session shared).  On failure the flag is false:
// with 429 the user is told the mail files are missing, a cancelled logon
// shows nothing, anything else goes to the error window.
bool Login_EMail();

// Logs the session off and releases it.  The main window calls it when it
// closes, only while EMail_Logged_On() holds; the flag stays as it was.
void Logoff_EMail();

// The expense approval window's trap: with 429, tells the user the mail
// component must be installed; any other number shows nothing.
void EMail_DLL_Registered(long number);

// The sending windows' steps for one notice, for those that want them in
// one call: a message in the shared session's outbox with the subject and
// text, one recipient named by the address; when the address is blank after
// trimming nothing is sent (false).  Otherwise the recipient is made a To
// recipient and resolved, the message saved and sent without a dialog, and
// the window repainted, user input held back (true).  Failures are raised for the window's
// own trap: no session (91), not logged on, a bad address, the transport's.
bool Send_EMail_Notice(std::string_view address, std::string_view subject, std::string_view text);

// The messages, exact.
inline constexpr const char* kEMail_Not_Installed =
    "The required files for email are not installed on your computer.\r\n\r\n"
    "             Please contact a system administrator.";
inline constexpr const char* kEMail_DLL_Not_Registered =
    "To use the email function, the CDO DLL needs to \r\n"
    "be registered on the client machine.\r\n\r\n"
    "Please contact a system adminstrator.";

}  // namespace modGeneral

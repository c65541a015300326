// Where the session's mail goes, as the machine's settings say: under
// HKEY_LOCAL_MACHINE "SOFTWARE\Hourvane\Mail" (or "...\Mail\Profiles\<name>"
// for a named profile).  Read once at logon, checked there, so a session that
// logged on has a usable transport.
//
//   Transport        "smtp", "outbox" or "none" (mail switched off); when
//                    missing, "smtp" if SmtpServer is set, else "outbox"
//   SmtpServer       host, host:port, [v6]:port, smtp://host[:port] or
//                    smtps://host[:port]
//   SmtpUser, SmtpPassword, SmtpPasswordFile (a file holding the password;
//                    preferred, since the settings file is readable by all)
//   UseTLS           "try" (default: STARTTLS when offered), "require",
//                    "smtps" (TLS from the start) or "0" (never)
//   CAFile           a CA bundle for the server's certificate
//   From             the sender, "addr" or "Name <addr>"; default login@host
//   Outbox           the folder for message files (and, with a server,
//                    of those waiting to be delivered); default
//                    $XDG_DATA_HOME/hourvane/outbox
//   SentItems        a folder that keeps a copy of each message sent by SMTP
//   Timeout          seconds one SMTP delivery may take (default 60, at
//                    most kLongest_Smtp_Timeout_Seconds)
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Mime_Text.h"

namespace mail {

inline constexpr std::string_view kMail_Key = "SOFTWARE\\Hourvane\\Mail";
inline constexpr long kLongest_Smtp_Timeout_Seconds = 3600;

enum class Transport_Kind { Outbox, Smtp };
enum class Tls_Mode { Try, Required, Implicit, Off };

struct Mail_Settings {
    std::string profile;  // "" for the machine's default
    Transport_Kind transport = Transport_Kind::Outbox;
    std::string smtp_url;   // smtp:// or smtps://, credentials taken out
    std::string smtp_host;  // host[:port], for messages
    std::string user;
    std::string password;   // never logged, never put into an error text
    Tls_Mode tls = Tls_Mode::Try;
    std::string ca_file;
    Mailbox from;
    std::filesystem::path outbox;
    std::filesystem::path sent_items;  // empty: no copies kept
    long timeout_seconds = 60;
};

// True when the machine's default settings switch mail off (Transport
// "none"): the session's component then "cannot be created".
bool Mail_Switched_Off();

// Reads and checks the settings of a profile ("" the default).  A profile
// password given replaces the stored one.  Mail switched off raises 429; a
// missing profile, an unusable server text, sender or outbox folder, or an
// unreadable password file raise MAPI_E_LOGON_FAILED with the reason.
Mail_Settings Read_Mail_Settings(std::string_view profile = {}, std::string_view password = {});

// $XDG_DATA_HOME/hourvane/outbox (~/.local/share/hourvane/outbox).
std::filesystem::path Default_Outbox();

}  // namespace mail

// Reading the mail settings from the machine's store and checking them, so
// that a bad setting fails the logon with its reason rather than the first
// notice.  The server text goes through libcurl's URL parser: only smtp and
// smtps are taken, and credentials written into it are moved out of the URL.
#include "Mail_Settings.h"

#include <curl/curl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>

#include "Mail_Errors.h"
#include "registry/Registry.h"

namespace mail {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

std::string Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string Login_Name() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "hourvane";
}

std::string Host_Name() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "localhost";
    return name;
}

Mailbox Default_Sender() {
    Mailbox box;
    box.address = Login_Name() + "@" + Host_Name();
    if (!Valid_Address(box.address)) box.address = "hourvane@" + Host_Name();
    if (!Valid_Address(box.address)) box.address = "hourvane@localhost";
    return box;
}

[[noreturn]] void Logon_Failed(const Mail_Settings& s, const std::string& reason) {
    const std::string where = s.profile.empty() ? std::string() : " (mail profile \"" + s.profile + "\")";
    Raise(MAPI_E_LOGON_FAILED, "The mail session cannot log on" + where + ": " + reason);
}

struct Url_Deleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct Curl_Text_Deleter {
    void operator()(char* p) const { curl_free(p); }
};
using Curl_Text = std::unique_ptr<char, Curl_Text_Deleter>;

std::string Url_Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    Curl_Text owned(text);
    return owned.get();
}

// Fills smtp_url and smtp_host from the server text; the user and password
// written into it (smtp://user:pw@host) are kept only when the settings
// name none.
void Read_Server(Mail_Settings& s, const std::string& server) {
    for (unsigned char c : server)
        if (c <= 0x20 || c == 0x7F) Logon_Failed(s, "the setting SmtpServer holds blanks or control characters.");
    std::string text = server;
    if (text.find("://") == std::string::npos)
        text = (s.tls == Tls_Mode::Implicit ? "smtps://" : "smtp://") + text;

    std::unique_ptr<CURLU, Url_Deleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        Logon_Failed(s, "the setting SmtpServer is not a server name or an smtp:// address.");
    const std::string scheme = Lower(Url_Part(url.get(), CURLUPART_SCHEME));
    if (scheme == "smtps")
        s.tls = Tls_Mode::Implicit;
    else if (scheme != "smtp")
        Logon_Failed(s, "the setting SmtpServer must name an smtp:// or smtps:// server.");
    if (s.tls == Tls_Mode::Implicit && scheme == "smtp") curl_url_set(url.get(), CURLUPART_SCHEME, "smtps", 0);

    const std::string user = Url_Part(url.get(), CURLUPART_USER);
    const std::string password = Url_Part(url.get(), CURLUPART_PASSWORD);
    if (s.user.empty() && !user.empty()) {
        char* decoded = curl_easy_unescape(nullptr, user.c_str(), static_cast<int>(user.size()), nullptr);
        if (decoded) s.user = Curl_Text(decoded).get();
    }
    if (s.password.empty() && !password.empty()) {
        char* decoded = curl_easy_unescape(nullptr, password.c_str(), static_cast<int>(password.size()), nullptr);
        if (decoded) s.password = Curl_Text(decoded).get();
    }
    curl_url_set(url.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(url.get(), CURLUPART_OPTIONS, nullptr, 0);

    const std::string host = Url_Part(url.get(), CURLUPART_HOST);
    if (host.empty()) Logon_Failed(s, "the setting SmtpServer names no host.");
    const std::string port = Url_Part(url.get(), CURLUPART_PORT);
    s.smtp_host = port.empty() ? host : host + ":" + port;
    s.smtp_url = Url_Part(url.get(), CURLUPART_URL);
}

}  // namespace

std::filesystem::path Default_Outbox() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path base =
        data && *data ? std::filesystem::path(data) : std::filesystem::path(Home()) / ".local" / "share";
    return base / "hourvane" / "outbox";
}

bool Mail_Switched_Off() {
    return Lower(Trimmed(Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, kMail_Key, "Transport").value_or(""))) ==
           "none";
}

Mail_Settings Read_Mail_Settings(std::string_view profile, std::string_view password) {
    Mail_Settings s;
    s.profile = Trimmed(profile);
    std::string key(kMail_Key);
    if (!s.profile.empty()) {
        if (s.profile.find('\\') != std::string::npos) Logon_Failed(s, "the profile name is not valid.");
        key += "\\Profiles\\" + s.profile;
        if (!Registry::Key_Exists(Registry::HKEY_LOCAL_MACHINE, key))
            Logon_Failed(s, "there is no such mail profile on this machine.");
    }
    const auto get = [&key](std::string_view name) {
        return Trimmed(Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, key, name).value_or(""));
    };

    const std::string server = get("SmtpServer");
    const std::string transport = Lower(get("Transport"));
    if (transport == "none") Raise(kErr_Cannot_Create, "Mail is switched off on this machine (Transport \"none\").");
    if (transport.empty())
        s.transport = server.empty() ? Transport_Kind::Outbox : Transport_Kind::Smtp;
    else if (transport == "smtp")
        s.transport = Transport_Kind::Smtp;
    else if (transport == "outbox")
        s.transport = Transport_Kind::Outbox;
    else
        Logon_Failed(s, "the setting Transport must be \"smtp\", \"outbox\" or \"none\".");

    const std::string tls = Lower(get("UseTLS"));
    if (tls.empty() || tls == "try")
        s.tls = Tls_Mode::Try;
    else if (tls == "1" || tls == "yes" || tls == "true" || tls == "require" || tls == "required" || tls == "starttls")
        s.tls = Tls_Mode::Required;
    else if (tls == "smtps" || tls == "implicit")
        s.tls = Tls_Mode::Implicit;
    else if (tls == "0" || tls == "no" || tls == "false" || tls == "off" || tls == "none")
        s.tls = Tls_Mode::Off;
    else
        Logon_Failed(s, "the setting UseTLS must be \"try\", \"require\", \"smtps\" or \"0\".");

    s.user = get("SmtpUser");
    if (!password.empty()) {
        s.password = std::string(password);
    } else if (const std::string file = get("SmtpPasswordFile"); !file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        if (!in || !std::getline(in, line)) Logon_Failed(s, "the file named by SmtpPasswordFile cannot be read.");
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        s.password = line;
    } else {
        // Not trimmed: blanks may belong to a password.
        s.password = Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, key, "SmtpPassword").value_or("");
    }
    s.ca_file = get("CAFile");

    if (const std::string from = get("From"); from.empty()) {
        s.from = Default_Sender();
    } else if (Parse_Mailbox(from, s.from) != Address_Problem::None) {
        Logon_Failed(s, "the setting From is not one valid e-mail address.");
    }

    if (const std::string timeout = get("Timeout"); !timeout.empty()) {
        char* end = nullptr;
        const long seconds = std::strtol(timeout.c_str(), &end, 10);
        if (end && !*end && seconds > 0 && seconds <= kLongest_Smtp_Timeout_Seconds) s.timeout_seconds = seconds;
    }
    if (const std::string sent = get("SentItems"); !sent.empty()) s.sent_items = sent;

    // The folder is named with a server too: the files written while there
    // was none wait there to be delivered.
    const std::string outbox = get("Outbox");
    s.outbox = outbox.empty() ? Default_Outbox() : std::filesystem::path(outbox);
    if (s.transport == Transport_Kind::Smtp) {
        if (server.empty()) Logon_Failed(s, "the setting SmtpServer is empty.");
        Read_Server(s, server);
        // A password never crosses the network in the clear unless the
        // settings say so outright (UseTLS "0").
        if (!s.user.empty() && s.tls == Tls_Mode::Try) s.tls = Tls_Mode::Required;
    } else {
        std::error_code ec;
        std::filesystem::create_directories(s.outbox, ec);
        if (!std::filesystem::is_directory(s.outbox) || access(s.outbox.c_str(), W_OK | X_OK) != 0)
            Logon_Failed(s, "the outbox folder \"" + s.outbox.string() + "\" cannot be created or written.");
    }
    return s;
}

}  // namespace mail

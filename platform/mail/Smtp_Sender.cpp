// The SMTP transport.  One connection per message: notices are few, and a
// connection kept open across the program's life would only go stale.
#include "Smtp_Sender.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "Mail_Errors.h"

namespace mail {
namespace {

// Sends one composed message in a single blocking libcurl transfer. Smtp_Send builds the handle,
// the recipient list and the options; while curl_easy_perform runs, libcurl pulls the text through
// Read_Text out of an Upload on the caller's stack. The recipient list, error buffer and Upload
// are passed as bare pointers, so they have to live until the transfer ends. A result other than
// CURLE_OK is turned into a raised error that carries the server's wording.
struct Easy_Deleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct List_Deleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Upload {
    std::string_view rest;
};

size_t Read_Text(char* buffer, size_t size, size_t count, void* data) {
    auto* upload = static_cast<Upload*>(data);
    // Copies what fits and moves the view past it, so the next call goes on from there. Once
    // nothing is left this returns 0, which libcurl takes as the end of the upload.
    const size_t n = std::min(size * count, upload->rest.size());
    std::memcpy(buffer, upload->rest.data(), n);
    upload->rest.remove_prefix(n);
    return n;
}

// What the server said, with the password taken out should any layer ever
// echo it.
std::string Scrubbed(std::string text, const std::string& password) {
    if (password.size() >= 3)
        for (auto at = text.find(password); at != std::string::npos; at = text.find(password, at))
            text.replace(at, password.size(), "****");
    return text;
}

}  // namespace

void Smtp_Send(const Mail_Settings& s, const std::vector<std::string>& recipients, std::string_view text) {
    static std::once_flag once;
    // Senders may run on several threads, so the process-wide setup of libcurl goes through
    // call_once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, Easy_Deleter> curl(curl_easy_init());
    if (!curl) Raise(MAPI_E_NETWORK_ERROR, "The mail transport could not be started.");
    CURL* c = curl.get();

    std::unique_ptr<curl_slist, List_Deleter> rcpt;
    for (const auto& address : recipients) {
        curl_slist* next = curl_slist_append(rcpt.get(), ("<" + address + ">").c_str());
        // A failed append leaves the old list untouched and still owned by rcpt, which frees it as
        // the error leaves.
        if (!next) Raise(MAPI_E_NETWORK_ERROR, "The mail transport ran out of memory.");
        // From the second address on, append returns the same head that rcpt already holds.
        // Without the release, reset would free the list it is about to keep.
        rcpt.release();
        rcpt.reset(next);
    }
    const std::string from = "<" + s.from.address + ">";
    Upload upload{text};
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, s.smtp_url.c_str());
    // A URL with any other scheme makes the transfer fail.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // Connecting gets at most 15 seconds of the whole: a timeout of 60 gives 15, one of 5 gives 5.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::min(s.timeout_seconds, 15L));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, s.timeout_seconds);
    switch (s.tls) {
        // Try goes on in plain text when the server offers no STARTTLS; the next two modes fail
        // instead.
        case Tls_Mode::Try: curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY)); break;
        case Tls_Mode::Required:
        case Tls_Mode::Implicit: curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)); break;
        case Tls_Mode::Off: curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE)); break;
    }
    if (!s.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, s.ca_file.c_str());
    if (!s.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, s.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Read_Text);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));

    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK) return;

    long response = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
    // The buffer starts zeroed, so an empty one means libcurl left no detail and its general text
    // for the code is used.
    std::string said = error[0] ? error : curl_easy_strerror(result);
    // The code stays 0 when no server reply was received, and then no number is added.
    if (response > 0) said += " (server reply " + std::to_string(response) + ")";
    said = Scrubbed(std::move(said), s.password);
    const std::string server = "the mail server " + s.smtp_host;

    switch (result) {
        case CURLE_LOGIN_DENIED:
            Raise(MAPI_E_LOGON_FAILED, Scrubbed("The login of \"" + s.user + "\" was refused by " + server + ": " + said,
                                                s.password));
        case CURLE_USE_SSL_FAILED:
            Raise(MAPI_E_NETWORK_ERROR, "The message was not sent: " + server +
                                            " offers no TLS, which these settings require: " + said);
        default:
            Raise(MAPI_E_NETWORK_ERROR, "The message could not be sent through " + server + ": " + said);
    }
}

}  // namespace mail

// The outbox's files are this system's own (Compose writes them), so their
// headers are read with a small parser: unfolded lines, addresses in angle
// brackets or bare, quoted display names kept whole.
#include "Outbox_Delivery.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "Smtp_Sender.h"
#include "vb/Error.h"

namespace mail {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSending = ".sending";
constexpr std::string_view kStamp_Format = "%Y%m%dT%H%M%SZ";
constexpr size_t kStamp_Length = 16;  // "20261227T230512Z"

// A claim's name carries the time it was made: renaming does not touch a
// file's modification time (that stays the time the message was written),
// and whether it touches the change time is up to the file system.
std::string Claim_Stamp(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, kStamp_Format.data(), &utc);
    return text;
}

std::optional<std::chrono::system_clock::time_point> Stamp_Time(std::string_view stamp) {
    if (stamp.size() != kStamp_Length || stamp[8] != 'T' || stamp.back() != 'Z') return std::nullopt;
    for (size_t i = 0; i + 1 < stamp.size(); ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return std::nullopt;
    std::tm utc{};
    if (std::sscanf(std::string(stamp).c_str(), "%4d%2d%2dT%2d%2d%2dZ", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &utc.tm_sec) != 6)
        return std::nullopt;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

// A claim as found in the outbox: the message's own name and when it was
// claimed.
struct Claim {
    fs::path path;
    std::string message;  // "<token>.eml"
    std::chrono::system_clock::time_point claimed;
};

std::optional<Claim> Read_Claim(const fs::path& file) {
    std::string name = file.filename().string();
    if (name.empty() || name.front() == '.' || !name.ends_with(kSending)) return std::nullopt;
    name.resize(name.size() - kSending.size());
    Claim claim{file, name, {}};
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot + 1 + kStamp_Length == name.size()) {
        if (const auto at = Stamp_Time(std::string_view(name).substr(dot + 1))) {
            claim.message = name.substr(0, dot);
            claim.claimed = *at;
        }
    }
    if (!claim.message.ends_with(".eml") || claim.message.size() == 4) return std::nullopt;
    if (claim.message == name) {
        // Claimed by an earlier release, which named no time: the rename
        // changed the file's status time, so that stands for it.
        struct stat st{};
        if (::stat(file.c_str(), &st) != 0) return std::nullopt;
        claim.claimed = std::chrono::system_clock::from_time_t(st.st_ctim.tv_sec);
    }
    return claim;
}

// Puts back into the outbox every message whose claim is older than the
// bound: its desktop ended before it sent or returned it.  Renaming the
// claim is what takes it, so of two runs only one can.
int Take_Back_Stale_Claims(const fs::path& outbox) {
    const auto now = std::chrono::system_clock::now();
    std::vector<Claim> stale;
    std::error_code ec;
    for (fs::directory_iterator it(outbox, ec), end; !ec && it != end; it.increment(ec))
        if (auto claim = Read_Claim(it->path()); claim && now - claim->claimed > kStale_Claim)
            stale.push_back(std::move(*claim));
    int taken = 0;
    for (const Claim& claim : stale) {
        std::error_code moved;
        fs::rename(claim.path, outbox / claim.message, moved);
        if (moved) continue;
        ++taken;
        std::ofstream log(outbox / "delivery.log", std::ios::app | std::ios::binary);
        log << claim.message << ": claimed for sending at " << Claim_Stamp(claim.claimed)
            << " and neither sent nor returned since; taken back into the outbox.\n";
    }
    return taken;
}

bool Is_Message(const fs::path& file) {
    const std::string name = file.filename().string();
    return !name.empty() && name.front() != '.' && file.extension() == ".eml";
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The header block's lines, each unfolded, and where the body begins.
std::vector<std::string> Header_Lines(const std::string& text, size_t& body) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (;;) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos || end == at) {
            body = end == std::string::npos ? text.size() : end + 2;
            return lines;
        }
        std::string line = text.substr(at, end - at);
        if ((line.front() == ' ' || line.front() == '\t') && !lines.empty())
            lines.back() += line;
        else
            lines.push_back(std::move(line));
        at = end + 2;
    }
}

// The addresses of one address header's value.
void Addresses_Of(const std::string& value, std::vector<std::string>& out) {
    std::vector<std::string> parts;
    std::string part;
    bool quoted = false;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && quoted && i + 1 < value.size()) {
            part += c;
            part += value[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    for (std::string& p : parts) {
        std::string address;
        const size_t open = p.rfind('<');
        const size_t close = p.rfind('>');
        if (open != std::string::npos && close != std::string::npos && close > open) {
            address = p.substr(open + 1, close - open - 1);
        } else {
            const size_t first = p.find_first_not_of(" \t");
            const size_t last = p.find_last_not_of(" \t");
            if (first != std::string::npos) address = p.substr(first, last - first + 1);
        }
        // "undisclosed-recipients:;" names nobody.
        if (address.empty() || address.find('@') == std::string::npos || address.find(':') != std::string::npos)
            continue;
        if (std::find(out.begin(), out.end(), address) == out.end()) out.push_back(address);
    }
}

struct Outgoing {
    std::vector<std::string> recipients;
    std::string text;  // without its Bcc header
};

Outgoing Read_Outgoing(const std::string& text) {
    Outgoing out;
    size_t body = 0;
    for (const std::string& line : Header_Lines(text, body)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = Lower(line.substr(0, colon));
        if (name == "to" || name == "cc" || name == "bcc") Addresses_Of(line.substr(colon + 1), out.recipients);
    }
    // The same text with the Bcc header (and its folded lines) left out.
    bool in_bcc = false;
    for (size_t at = 0; at < body;) {
        // The header block may end without its line break: stop at its end.
        const size_t end = std::min(text.find("\r\n", at), body);
        const std::string one = text.substr(at, end - at);
        const bool folded = !one.empty() && (one.front() == ' ' || one.front() == '\t');
        if (!folded) in_bcc = Lower(one.substr(0, 4)) == "bcc:";
        if (!in_bcc) out.text += one + "\r\n";
        at = end + 2;
    }
    out.text += text.substr(body);
    return out;
}

std::string Read_Whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Log_Failure(const fs::path& outbox, const std::string& line) {
    std::ofstream log(outbox / "delivery.log", std::ios::app | std::ios::binary);
    log << line << "\n";
}

}  // namespace

int Outbox_Waiting(const fs::path& outbox) {
    std::error_code ec;
    int n = 0;
    for (fs::directory_iterator it(outbox, ec), end; !ec && it != end; it.increment(ec))
        if (Is_Message(it->path())) ++n;
    return n;
}

Outbox_Report Deliver_Outbox(const Mail_Settings& settings) {
    Outbox_Report report;
    if (!settings.outbox.empty()) report.taken_back = Take_Back_Stale_Claims(settings.outbox);
    if (settings.transport == Transport_Kind::Smtp && !settings.outbox.empty()) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(settings.outbox, ec), end; !ec && it != end; it.increment(ec))
            if (Is_Message(it->path())) files.push_back(it->path());
        // The names begin with the time they were written.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // Claimed by renaming: of two runs, only one can.
            fs::path claimed = file;
            claimed += ".";
            claimed += Claim_Stamp(std::chrono::system_clock::now());
            claimed += kSending;
            fs::rename(file, claimed, ec);
            if (ec) continue;
            try {
                const Outgoing outgoing = Read_Outgoing(Read_Whole(claimed));
                if (outgoing.recipients.empty())
                    vb::Raise(vb::vbErrInvalidProcedureCall, {}, "The message names no recipient.");
                Smtp_Send(settings, outgoing.recipients, outgoing.text);
                fs::remove(claimed, ec);
                ++report.sent;
            } catch (const vb::Error& e) {
                fs::rename(claimed, file, ec);
                const std::string reason = file.filename().string() + ": " + e.description;
                Log_Failure(settings.outbox, reason);
                report.failures.push_back(reason);
            }
        }
    }
    report.waiting = Outbox_Waiting(settings.outbox);
    return report;
}

}  // namespace mail

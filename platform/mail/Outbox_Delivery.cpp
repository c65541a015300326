// The outbox's files are this system's own (Compose writes them), so their
// headers are read with a small parser: unfolded lines, addresses in angle
// brackets or bare, quoted display names kept whole.
#include "Outbox_Delivery.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "Smtp_Sender.h"
#include "vb/Error.h"

namespace mail {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSending = ".sending";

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

// The outbox's files are this system's own (Compose writes them), so their
// headers are read with a small parser: unfolded lines, addresses in angle
// brackets or bare, quoted display names kept whole.
#include "Outbox_Delivery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#include "Smtp_Sender.h"
#include "vb/Error.h"

namespace mail {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSending = ".sending";
constexpr std::string_view kHeld = ".held";  // before kSending: made under a lock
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

// One message file, open, and locked exclusively for as long as this
// object lives when the file system grants the lock.  The lock is flock's,
// which belongs to this open file: another run in the same program is
// refused it as surely as another process, closing some other descriptor
// of the file does not drop it, and the kernel drops it when the process
// ends, however it ends.
//
// An outbox shared by several machines lies on a network file system.  The
// Linux NFS client hands flock locks to the server as whole-file locks
// (NLM for NFSv3, the protocol's own for NFSv4), so every machine sees
// them; there an exclusive lock needs the file open for writing, which is
// why it is opened so when the account may.  A file system that refuses
// the lock gets the claims of earlier releases, taken back by age.  One
// mounted so that locks stay on each machine (NFS "nolock", "local_lock")
// cannot keep two machines' senders apart and must not hold a shared
// outbox.
class Claim_Lock {
public:
    enum class Hold {
        Held,        // open and locked by this object
        Busy,        // another run holds the lock
        Gone,        // no such file: another run claimed, returned or sent it
        No_Lock,     // open, but the file system gives no lock on it
        Unreadable,  // could not be opened
    };

    explicit Claim_Lock(const fs::path& file) {
        fd_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            error_ = errno;
            hold_ = error_ == ENOENT ? Hold::Gone : Hold::Unreadable;
            return;
        }
        int locked;
        while ((locked = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked == 0) {
            hold_ = Hold::Held;
        } else {
            error_ = errno;
            hold_ = error_ == EWOULDBLOCK ? Hold::Busy : Hold::No_Lock;
        }
    }
    ~Claim_Lock() {
        if (fd_ >= 0) ::close(fd_);
    }
    Claim_Lock(const Claim_Lock&) = delete;
    Claim_Lock& operator=(const Claim_Lock&) = delete;

    Hold State() const { return hold_; }
    int Error() const { return error_; }

    // Whether `path` names the very file this object opened.
    bool Names(const fs::path& path) const {
        struct stat mine{}, named{};
        return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && ::stat(path.c_str(), &named) == 0 &&
               mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
    }

    // The file's whole text, read through this object, so what is sent is
    // the file that is locked.
    std::string Text() const {
        std::string text;
        char chunk[16384];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd_, chunk, sizeof chunk, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0)
                vb::Raise(vb::vbErrInvalidProcedureCall, {},
                          std::string("The message could not be read: ") + std::strerror(errno));
            if (n == 0) return text;
            text.append(chunk, static_cast<size_t>(n));
            at += n;
        }
    }

private:
    int fd_ = -1;
    Hold hold_ = Hold::Unreadable;
    int error_ = 0;
};

// A claim as found in the outbox: the message's own name, whether it was
// made under a lock, and when it was claimed.
struct Claim {
    fs::path path;
    std::string message;  // "<token>.eml"
    bool held = false;
    std::chrono::system_clock::time_point claimed;
};

std::optional<Claim> Read_Claim(const fs::path& file) {
    std::string name = file.filename().string();
    if (name.empty() || name.front() == '.' || !name.ends_with(kSending)) return std::nullopt;
    name.resize(name.size() - kSending.size());
    const bool held = name.ends_with(kHeld);
    if (held) name.resize(name.size() - kHeld.size());
    Claim claim{file, name, held, {}};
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

// Puts back into the outbox every message whose sender ended before it
// sent or returned it: a claim made under a lock that nobody holds any
// more, or a claim made without one that is older than the bound.  A held
// claim is left alone however old its name says it is.  Renaming the
// claim is what takes it, so of two runs only one can; a claim made under
// a lock is renamed back under that lock, taken by this run, so neither a
// live sender nor another run can be holding it meanwhile.
int Take_Back_Abandoned_Claims(const fs::path& outbox, const Outbox_Clock& clock) {
    const auto now = clock();
    std::vector<Claim> found;
    std::error_code ec;
    for (fs::directory_iterator it(outbox, ec), end; !ec && it != end; it.increment(ec))
        if (auto claim = Read_Claim(it->path()); claim && (claim->held || now - claim->claimed > kStale_Claim))
            found.push_back(std::move(*claim));
    int taken = 0;
    for (const Claim& claim : found) {
        std::error_code moved;
        if (claim.held) {
            // Busy: its sender runs.  No lock to be had, or gone: left for
            // a later run, which may tell.
            const Claim_Lock lock(claim.path);
            if (lock.State() != Claim_Lock::Hold::Held || !lock.Names(claim.path)) continue;
            fs::rename(claim.path, outbox / claim.message, moved);
        } else {
            fs::rename(claim.path, outbox / claim.message, moved);
        }
        if (moved) continue;
        ++taken;
        std::ofstream log(outbox / "delivery.log", std::ios::app | std::ios::binary);
        log << claim.message << ": claimed for sending at " << Claim_Stamp(claim.claimed)
            << (claim.held ? " by a sender that has ended" : "")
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

Outbox_Report Deliver_Outbox(const Mail_Settings& settings, const Outbox_Clock& clock) {
    Outbox_Report report;
    if (!settings.outbox.empty()) report.taken_back = Take_Back_Abandoned_Claims(settings.outbox, clock);
    if (settings.transport == Transport_Kind::Smtp && !settings.outbox.empty()) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(settings.outbox, ec), end; !ec && it != end; it.increment(ec))
            if (Is_Message(it->path())) files.push_back(it->path());
        // The names begin with the time they were written.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // Locked first, then claimed by renaming (of two runs, only one
            // can), and the lock kept until the claim has gone: a claim
            // named as held is held from the moment it has the name.
            const Claim_Lock lock(file);
            const Claim_Lock::Hold hold = lock.State();
            if (hold == Claim_Lock::Hold::Busy || hold == Claim_Lock::Hold::Gone) continue;
            if (hold == Claim_Lock::Hold::Unreadable) {
                const std::string reason =
                    file.filename().string() + ": the message could not be opened: " + std::strerror(lock.Error());
                Log_Failure(settings.outbox, reason);
                report.failures.push_back(reason);
                continue;
            }
            fs::path claimed = file;
            claimed += ".";
            claimed += Claim_Stamp(clock());
            if (hold == Claim_Lock::Hold::Held) claimed += kHeld;
            claimed += kSending;
            fs::rename(file, claimed, ec);
            if (ec) continue;
            if (!lock.Names(claimed)) {
                // Not the file opened: its name was given to another since.
                fs::rename(claimed, file, ec);
                continue;
            }
            try {
                const Outgoing outgoing = Read_Outgoing(lock.Text());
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

// The test SMTP sink.  Plain sockets and poll(): every wait is bounded, so a
// client that stops talking ends the connection instead of hanging a test.
#include "Smtp_Sink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "Mail_Reader.h"

namespace hv::test {
namespace {

constexpr int kIdle_Ms = 5000;

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Inside_Brackets(const std::string& line) {
    const auto open = line.find('<');
    const auto close = line.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

// Reads CRLF lines from a socket, each wait bounded.
class Line_Reader {
public:
    explicit Line_Reader(int fd) : fd_(fd) {}
    bool Next(std::string& line) {
        while (true) {
            const auto end = buffer_.find("\r\n");
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                return true;
            }
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, kIdle_Ms) <= 0) return false;
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
    std::string buffer_;
};

void Say(int fd, const std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

int Bound_Socket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

int Closed_Port() {
    int port = 0;
    ::close(Bound_Socket(port));
    return port;
}

Smtp_Sink::Smtp_Sink() : Smtp_Sink(Options{}) {}

Smtp_Sink::Smtp_Sink(Options options) : options_(std::move(options)) {
    listener_ = Bound_Socket(port_);
    if (::listen(listener_, 8) != 0) {
        ::close(listener_);
        throw std::runtime_error("listen");
    }
    thread_ = std::thread([this] { Run(); });
}

Smtp_Sink::~Smtp_Sink() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

void Smtp_Sink::Run() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Serve(client);
        ::close(client);
    }
}

void Smtp_Sink::Serve(int client) {
    Line_Reader reader(client);
    Delivery current;
    std::string line;
    Say(client, "220 sink.test ESMTP\r\n");
    while (!stop_ && reader.Next(line)) {
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(line);
        }
        const std::string verb = Upper(line.substr(0, line.find(' ')));
        if (verb == "EHLO" || verb == "HELO") {
            current = Delivery{};
            current.helo = line.size() > 5 ? line.substr(5) : "";
            if (verb == "HELO") {
                Say(client, "250 sink.test\r\n");
            } else {
                Say(client, std::string("250-sink.test\r\n250-8BITMIME\r\n") +
                                (options_.advertise_auth ? "250-AUTH PLAIN\r\n" : "") + "250 SIZE 10000000\r\n");
            }
        } else if (verb == "AUTH") {
            std::string rest = line.size() > 11 ? line.substr(11) : "";  // after "AUTH PLAIN "
            if (rest.empty()) {
                Say(client, "334 \r\n");
                if (!reader.Next(rest)) return;
            }
            current.auth = Decode_Base64(rest);
            Say(client, "235 2.7.0 Authentication successful\r\n");
        } else if (verb == "MAIL") {
            current.mail_from = Inside_Brackets(line);
            current.rcpt.clear();
            Say(client, "250 2.1.0 Ok\r\n");
        } else if (verb == "RCPT") {
            const std::string to = Inside_Brackets(line);
            if (options_.refused_recipients.count(to)) {
                Say(client, "550 5.1.1 No such user\r\n");
            } else {
                current.rcpt.push_back(to);
                Say(client, "250 2.1.5 Ok\r\n");
            }
        } else if (verb == "DATA") {
            Say(client, "354 End data with <CR><LF>.<CR><LF>\r\n");
            std::string data;
            bool ended = false;
            while (reader.Next(line)) {
                if (line == ".") {
                    ended = true;
                    break;
                }
                if (!line.empty() && line[0] == '.') line.erase(0, 1);
                data += line + "\r\n";
            }
            if (!ended) return;
            current.data = data;
            {
                std::unique_lock lock(mutex_);
                deliveries_.push_back(current);
                if (options_.hold_answers) {
                    holding_ = true;
                    arrived_.notify_all();
                    released_.wait_for(lock, std::chrono::seconds(30), [&] { return release_ || stop_.load(); });
                    holding_ = false;
                }
            }
            arrived_.notify_all();
            Say(client, "250 2.0.0 Ok: queued\r\n");
        } else if (verb == "RSET" || verb == "NOOP") {
            Say(client, "250 2.0.0 Ok\r\n");
        } else if (verb == "QUIT") {
            Say(client, "221 2.0.0 Bye\r\n");
            return;
        } else {
            Say(client, "502 5.5.2 Error: command not recognized\r\n");
        }
    }
}

bool Smtp_Sink::Wait_For(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, limit, [&] { return deliveries_.size() >= count; });
}

bool Smtp_Sink::Wait_Holding(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, limit, [&] { return holding_; });
}

void Smtp_Sink::Release() {
    {
        std::lock_guard lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
}

std::vector<Smtp_Sink::Delivery> Smtp_Sink::Deliveries() const {
    std::lock_guard lock(mutex_);
    return deliveries_;
}

std::vector<std::string> Smtp_Sink::Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

}  // namespace hv::test

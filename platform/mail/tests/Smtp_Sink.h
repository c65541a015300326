// For tests: a small SMTP server on 127.0.0.1 in a thread of its own.  It
// listens on a free port, speaks EHLO/HELO, AUTH PLAIN, MAIL, RCPT, DATA,
// RSET, NOOP and QUIT (no STARTTLS), records every message it takes, and
// never waits on a quiet client for more than a few seconds.  It can hold
// back its answer to a message until released: a send that takes long.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace hv::test {

class Smtp_Sink {
public:
    struct Options {
        bool advertise_auth = false;
        std::set<std::string> refused_recipients;  // answered 550
        // Each message, once recorded, is answered only after Release()
        // (or after half a minute, or when the sink ends).
        bool hold_answers = false;
    };
    struct Delivery {
        std::string helo;
        std::string mail_from;  // inside the angle brackets
        std::vector<std::string> rcpt;
        std::string auth;  // the decoded AUTH PLAIN text ("\0user\0password")
        std::string data;  // the message as the client meant it (dots unstuffed)
    };

    Smtp_Sink();
    explicit Smtp_Sink(Options options);
    ~Smtp_Sink();
    Smtp_Sink(const Smtp_Sink&) = delete;
    Smtp_Sink& operator=(const Smtp_Sink&) = delete;

    int Port() const { return port_; }
    std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
    // Waits until `count` messages have arrived, at most `limit`.
    bool Wait_For(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10));
    std::vector<Delivery> Deliveries() const;
    // With hold_answers: waits until a message is waiting for its answer,
    // at most `limit`; Release() lets every answer go from then on.
    bool Wait_Holding(std::chrono::milliseconds limit = std::chrono::seconds(10));
    void Release();
    // Every command line received (AUTH lines included), for checks on what
    // went over the wire.
    std::vector<std::string> Commands() const;

private:
    void Run();
    void Serve(int client);

    Options options_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable released_;
    bool holding_ = false;
    bool release_ = false;
    std::vector<Delivery> deliveries_;
    std::vector<std::string> commands_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
int Closed_Port();

}  // namespace hv::test

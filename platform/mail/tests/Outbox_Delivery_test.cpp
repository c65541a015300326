// The outbox delivered once a server is set: every waiting notice reaches
// the server once, with its recipients (Bcc in the envelope only); a notice
// the server refuses stays for the next run with its reason logged; without
// a server nothing is sent and the waiting ones are counted.  A claim held
// by a running sender stays its own whatever the clocks say, and one whose
// sender died goes back at the next run.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <thread>

#include "Mail_Fixture.h"
#include "Smtp_Sink.h"
#include "mail/Outbox_Delivery.h"

namespace {

using hv::test::Read_Mail;
using hv::test::Smtp_Sink;

class Outbox_Delivery : public hv::test::Mail_Test {
protected:
    // Notices written while no server was set.
    void Write_Waiting() {
        Unset("SmtpServer");
        Set("From", "Hourvane <hourvane@example.com>");
        auto session = Logged_On();
        Send_Notice(*session, "approver@example.com", "New timesheet for approval.", "First.");
        auto message = session->Outbox().Messages().Add("Hourvane Notification", "Second.");
        message->Recipients().Add("\"Smith, Jo\" <jo@example.com>");
        message->Recipients().Add("cc@example.com", "", mail::CdoCc);
        message->Recipients().Add("hidden@example.com", "", mail::CdoBcc);
        message->Send(false, false);
        Send_Notice(*session, "refused@example.com", "Refused", "Third.");
    }
    void Use(const Smtp_Sink& sink) {
        Set("SmtpServer", sink.Server());
        Set("Timeout", "10");
    }
    // A message file as the outbox holds it, under `name`.
    std::filesystem::path Write_File(const std::string& name, const std::string& subject) {
        std::filesystem::create_directories(Default_Outbox());
        const auto path = Default_Outbox() / name;
        std::ofstream file(path, std::ios::binary);
        file << "To: approver@example.com\r\nSubject: " << subject << "\r\n\r\nText.\r\n";
        return path;
    }
    static std::set<std::string> Subjects(const Smtp_Sink& sink) {
        std::set<std::string> subjects;
        for (const auto& delivery : sink.Deliveries())
            subjects.insert(Read_Mail(delivery.data).Header("Subject").value_or(""));
        return subjects;
    }
};

// The claim name a desktop gives a message it is sending, as made `ago`;
// `held`: made under a lock (nobody holds a file the test writes).
std::string Claimed_Name(const std::string& message, std::chrono::seconds ago, bool held = false) {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - ago);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return message + "." + stamp + (held ? ".held" : "") + ".sending";
}

// A desktop's clock set `offset` away from this machine's.
mail::Outbox_Clock Clock_Off_By(std::chrono::seconds offset) {
    return [offset] { return std::chrono::system_clock::now() + offset; };
}

// A server that takes connections (the kernel's backlog does) and never
// says a word: a sender talking to it waits for its greeting.
class Mute_Server {
public:
    Mute_Server() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 8) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("mute server");
        port_ = ntohs(address.sin_port);
    }
    ~Mute_Server() { ::close(fd_); }
    Mute_Server(const Mute_Server&) = delete;
    Mute_Server& operator=(const Mute_Server&) = delete;
    std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A child process, killed and reaped at the latest when this goes.
class Child_Process {
public:
    explicit Child_Process(pid_t pid) : pid_(pid) {}
    ~Child_Process() { Kill(); }
    Child_Process(const Child_Process&) = delete;
    Child_Process& operator=(const Child_Process&) = delete;
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

private:
    pid_t pid_;
};

// Waits, at most ten seconds, for a claim made under a lock to appear.
bool Held_Claim_Appears(const std::filesystem::path& outbox) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        for (const auto& file : hv::test::All_Files(outbox))
            if (file.filename().string().ends_with(".held.sending")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(Outbox_Delivery, WaitingNoticesGoOnceAServerIsSetAndARefusedOneStays) {
    Write_Waiting();
    ASSERT_EQ(mail::Outbox_Waiting(Default_Outbox()), 3);
    // Still no server: nothing goes, all are counted.
    mail::Outbox_Report none = mail::Deliver_Outbox(mail::Read_Mail_Settings());
    EXPECT_EQ(none.sent, 0);
    EXPECT_EQ(none.waiting, 3);

    Smtp_Sink::Options options;
    options.refused_recipients = {"refused@example.com"};
    Smtp_Sink sink(options);
    Use(sink);
    const mail::Outbox_Report first = mail::Deliver_Outbox(mail::Read_Mail_Settings());
    EXPECT_EQ(first.sent, 2);
    EXPECT_EQ(first.waiting, 1);
    ASSERT_EQ(first.failures.size(), 1u);
    ASSERT_TRUE(sink.Wait_For(2));
    const auto deliveries = sink.Deliveries();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].rcpt, std::vector<std::string>{"approver@example.com"});
    EXPECT_EQ(Read_Mail(deliveries[0].data).Header("Subject"), "New timesheet for approval.");
    EXPECT_EQ(deliveries[1].rcpt,
              (std::vector<std::string>{"jo@example.com", "cc@example.com", "hidden@example.com"}));
    const auto second = Read_Mail(deliveries[1].data);
    EXPECT_EQ(second.Body(), "Second.\r\n");
    EXPECT_FALSE(second.Header("Bcc")) << "the Bcc header stays out of the text sent";
    EXPECT_TRUE(second.Crlf_Only());

    // The refused one is kept, its reason logged, and goes on a later run
    // once the server takes it; nothing is sent twice.
    const auto kept = hv::test::Mail_Files(Default_Outbox());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(*Read_Mail(hv::test::Read_File(kept[0])).Header("Subject"), "Refused");
    const std::string log = hv::test::Read_File(Default_Outbox() / "delivery.log");
    EXPECT_NE(log.find(kept[0].filename().string()), std::string::npos) << log;

    Smtp_Sink later;
    Use(later);
    const mail::Outbox_Report next = mail::Deliver_Outbox(mail::Read_Mail_Settings());
    EXPECT_EQ(next.sent, 1);
    EXPECT_EQ(next.waiting, 0);
    ASSERT_TRUE(later.Wait_For(1));
    EXPECT_EQ(later.Deliveries().size(), 1u);
    EXPECT_EQ(mail::Deliver_Outbox(mail::Read_Mail_Settings()).sent, 0);
    EXPECT_EQ(later.Deliveries().size(), 1u);
}

TEST_F(Outbox_Delivery, AServerThatIsNotThereKeepsEveryNotice) {
    Write_Waiting();
    int port = 0;
    {
        Smtp_Sink gone;
        port = gone.Port();
    }
    Set("SmtpServer", "127.0.0.1:" + std::to_string(port));
    Set("Timeout", "5");
    const mail::Outbox_Report report = mail::Deliver_Outbox(mail::Read_Mail_Settings());
    EXPECT_EQ(report.sent, 0);
    EXPECT_EQ(report.waiting, 3);
    EXPECT_EQ(report.failures.size(), 3u);
    EXPECT_EQ(hv::test::Mail_Files(Default_Outbox()).size(), 3u);
}

// A desktop that ended while it held a claim never sends the message nor
// returns it.  A claim made under a lock that nobody holds goes back at
// the next run whatever time it names.  One made without a lock (by an
// earlier release) goes back once past the bound; within it, or stamped
// by a clock that runs ahead, it may be a live desktop's and stays its own.
TEST_F(Outbox_Delivery, AStaleClaimIsTakenBackAndSentOnceAFreshOneIsLeftAlone) {
    using namespace std::chrono_literals;
    const std::chrono::seconds bound = mail::kStale_Claim;
    struct Case {
        const char* subject;
        std::string name;
        bool taken_back;
    };
    const Case cases[] = {
        {"Stale", Claimed_Name("20261201T080000-1-1-00000001.eml", bound + 10min), true},
        {"Days old", Claimed_Name("20261202T080000-1-1-00000002.eml", 72h), true},
        {"Fresh", Claimed_Name("20261203T080000-1-1-00000003.eml", 1min), false},
        {"Near the bound", Claimed_Name("20261204T080000-1-1-00000004.eml", bound - 5min), false},
        {"Clock ahead", Claimed_Name("20261205T080000-1-1-00000005.eml", -30min), false},
        // An earlier release's claim names no time; its rename just now is
        // what the file system remembers.
        {"Unstamped, just claimed", "20261206T080000-1-1-00000006.eml.sending", false},
        {"Unheld, just claimed", Claimed_Name("20261208T080000-1-1-00000008.eml", 1min, true), true},
        {"Unheld, clock ahead", Claimed_Name("20261209T080000-1-1-00000009.eml", -30min, true), true},
    };
    for (const Case& c : cases) Write_File(c.name, c.subject);
    Write_File("20261207T080000-1-1-00000007.eml", "Waiting");

    Smtp_Sink sink;
    Use(sink);
    const mail::Outbox_Report report = mail::Deliver_Outbox(mail::Read_Mail_Settings());
    EXPECT_EQ(report.taken_back, 4);
    EXPECT_EQ(report.sent, 5);
    EXPECT_EQ(report.waiting, 0);
    ASSERT_TRUE(sink.Wait_For(5));
    EXPECT_EQ(Subjects(sink),
              (std::set<std::string>{"Stale", "Days old", "Unheld, just claimed", "Unheld, clock ahead", "Waiting"}));
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(Default_Outbox() / c.name), !c.taken_back) << c.subject;
    const std::string log = hv::test::Read_File(Default_Outbox() / "delivery.log");
    EXPECT_NE(log.find("20261201T080000-1-1-00000001.eml: claimed for sending at "), std::string::npos) << log;
    EXPECT_NE(log.find("20261208T080000-1-1-00000008.eml: claimed for sending at "), std::string::npos) << log;

    // Nothing goes twice, and the live claims stay their desktops' own.
    EXPECT_EQ(mail::Deliver_Outbox(mail::Read_Mail_Settings()).sent, 0);
    EXPECT_EQ(sink.Deliveries().size(), 5u);
    EXPECT_EQ(hv::test::All_Files(Default_Outbox()).size(), 5u);  // four claims and the log
}

// Two desktops delivering one outbox at the same time, stale claims among
// the waiting messages: every message reaches the server exactly once.
TEST_F(Outbox_Delivery, TwoRunsAtOnceSendEachMessageOnce) {
    std::set<std::string> expected;
    for (int i = 0; i < 24; ++i) {
        const std::string subject = "Notice " + std::to_string(i);
        char name[64];
        std::snprintf(name, sizeof name, "20261201T0800%02d-1-%d-0000000a.eml", i % 60, i);
        Write_File(i % 4 == 0 ? Claimed_Name(name, mail::kStale_Claim + std::chrono::hours(1)) : name, subject);
        expected.insert(subject);
    }
    Smtp_Sink sink;
    Use(sink);
    const mail::Mail_Settings settings = mail::Read_Mail_Settings();
    mail::Outbox_Report first, second;
    std::thread one([&] { first = mail::Deliver_Outbox(settings); });
    std::thread two([&] { second = mail::Deliver_Outbox(settings); });
    one.join();
    two.join();
    EXPECT_EQ(first.sent + second.sent, 24);
    EXPECT_EQ(first.taken_back + second.taken_back, 6);
    EXPECT_TRUE(first.failures.empty() && second.failures.empty());
    ASSERT_TRUE(sink.Wait_For(24));
    EXPECT_EQ(sink.Deliveries().size(), 24u);
    EXPECT_EQ(Subjects(sink), expected);
}

// A sender in the middle of a send (its server slow to answer, its desktop
// suspended) while another desktop, whose clock reads far past the time in
// the claim's name, delivers the same outbox: the claim is held, so it
// stays the sender's own, and each message reaches a server once.
TEST_F(Outbox_Delivery, AHeldClaimStaysItsSendersWhateverTheClocksSay) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        std::chrono::seconds sender_clock, other_clock;
    };
    const Case cases[] = {
        {"the sender's clock two and a half hours behind", -150min, 0s},
        {"the sender paused two and a half hours", 0s, 150min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Default_Outbox());
        Write_File("20261201T080000-1-1-00000001.eml", "First");
        Write_File("20261201T080001-1-2-00000002.eml", "Second");
        Write_File("20261201T080002-1-3-00000003.eml", "Third");

        Smtp_Sink::Options slow_answers;
        slow_answers.hold_answers = true;
        Smtp_Sink slow(slow_answers);
        Smtp_Sink other;
        Set("Timeout", "60");
        Set("SmtpServer", slow.Server());
        const mail::Mail_Settings sender_settings = mail::Read_Mail_Settings();
        Set("SmtpServer", other.Server());
        const mail::Mail_Settings other_settings = mail::Read_Mail_Settings();

        mail::Outbox_Report paused;
        std::thread sender([&] { paused = mail::Deliver_Outbox(sender_settings, Clock_Off_By(c.sender_clock)); });
        const bool holding = slow.Wait_Holding();
        const mail::Outbox_Report meanwhile =
            holding ? mail::Deliver_Outbox(other_settings, Clock_Off_By(c.other_clock)) : mail::Outbox_Report{};
        slow.Release();
        sender.join();
        ASSERT_TRUE(holding) << "the first sender never reached its server";

        EXPECT_EQ(meanwhile.taken_back, 0);
        EXPECT_EQ(meanwhile.sent, 2);
        EXPECT_EQ(paused.sent, 1);
        EXPECT_EQ(paused.waiting, 0);
        EXPECT_EQ(Subjects(slow), std::set<std::string>{"First"});
        EXPECT_EQ(Subjects(other), (std::set<std::string>{"Second", "Third"}));
        EXPECT_EQ(slow.Deliveries().size() + other.Deliveries().size(), 3u);
        EXPECT_TRUE(hv::test::All_Files(Default_Outbox()).empty());
    }
}

// A sender process killed while it holds a claim: while it runs, another
// run leaves the claim alone however far its clock reads; once it is dead,
// the next run takes the claim back and the message goes once.
TEST_F(Outbox_Delivery, ADeadSendersClaimIsTakenBackAtTheNextRun) {
    Write_File("20261201T080000-1-1-00000001.eml", "Claimed by the dead");
    Write_File("20261201T080001-1-2-00000002.eml", "Waiting");
    const Mute_Server mute;
    Set("SmtpServer", mute.Server());
    Set("Timeout", "60");
    const mail::Mail_Settings stuck = mail::Read_Mail_Settings();

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        mail::Deliver_Outbox(stuck);
        ::_exit(0);
    }
    Child_Process child(pid);
    ASSERT_TRUE(Held_Claim_Appears(Default_Outbox()));

    Smtp_Sink sink;
    Use(sink);
    const mail::Mail_Settings settings = mail::Read_Mail_Settings();
    const mail::Outbox_Report alive = mail::Deliver_Outbox(settings, Clock_Off_By(std::chrono::hours(3)));
    EXPECT_EQ(alive.taken_back, 0);
    EXPECT_EQ(alive.sent, 1);
    EXPECT_EQ(Subjects(sink), std::set<std::string>{"Waiting"});

    child.Kill();
    const mail::Outbox_Report next = mail::Deliver_Outbox(settings);
    EXPECT_EQ(next.taken_back, 1);
    EXPECT_EQ(next.sent, 1);
    EXPECT_EQ(next.waiting, 0);
    ASSERT_TRUE(sink.Wait_For(2));
    EXPECT_EQ(sink.Deliveries().size(), 2u);
    EXPECT_EQ(Subjects(sink), (std::set<std::string>{"Claimed by the dead", "Waiting"}));
    const std::string log = hv::test::Read_File(Default_Outbox() / "delivery.log");
    EXPECT_NE(log.find("20261201T080000-1-1-00000001.eml: claimed for sending at "), std::string::npos) << log;
    EXPECT_EQ(mail::Deliver_Outbox(settings).sent, 0);
}

// A message whose header block ends without its line break (no body) is
// sent as it stands, its Bcc left out, and the run ends.
TEST_F(Outbox_Delivery, AMessageOfHeadersAloneIsSent) {
    std::filesystem::create_directories(Default_Outbox());
    {
        std::ofstream file(Default_Outbox() / "headers-only.eml", std::ios::binary);
        file << "To: approver@example.com\r\nBcc: hidden@example.com\r\nSubject: No body";
    }
    Smtp_Sink sink;
    Use(sink);
    const mail::Outbox_Report report = mail::Deliver_Outbox(mail::Read_Mail_Settings());
    EXPECT_EQ(report.sent, 1);
    EXPECT_EQ(report.waiting, 0);
    ASSERT_TRUE(sink.Wait_For(1));
    const auto deliveries = sink.Deliveries();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].rcpt, (std::vector<std::string>{"approver@example.com", "hidden@example.com"}));
    EXPECT_EQ(deliveries[0].data.find("hidden@"), std::string::npos);
}

}  // namespace

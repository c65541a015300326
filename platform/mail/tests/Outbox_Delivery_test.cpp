// The outbox delivered once a server is set: every waiting notice reaches
// the server once, with its recipients (Bcc in the envelope only); a notice
// the server refuses stays for the next run with its reason logged; without
// a server nothing is sent and the waiting ones are counted.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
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

// The claim name a desktop gives a message it is sending, as made `ago`.
std::string Claimed_Name(const std::string& message, std::chrono::seconds ago) {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - ago);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return message + "." + stamp + ".sending";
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
// returns it: the next run takes back a claim past the bound and sends it
// once; a claim within the bound, or stamped by a clock that runs ahead, is
// a live desktop's and stays its own.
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
    };
    for (const Case& c : cases) Write_File(c.name, c.subject);
    Write_File("20261207T080000-1-1-00000007.eml", "Waiting");

    Smtp_Sink sink;
    Use(sink);
    const mail::Outbox_Report report = mail::Deliver_Outbox(mail::Read_Mail_Settings());
    EXPECT_EQ(report.taken_back, 2);
    EXPECT_EQ(report.sent, 3);
    EXPECT_EQ(report.waiting, 0);
    ASSERT_TRUE(sink.Wait_For(3));
    EXPECT_EQ(Subjects(sink), (std::set<std::string>{"Stale", "Days old", "Waiting"}));
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(Default_Outbox() / c.name), !c.taken_back) << c.subject;
    const std::string log = hv::test::Read_File(Default_Outbox() / "delivery.log");
    EXPECT_NE(log.find("20261201T080000-1-1-00000001.eml: claimed for sending at "), std::string::npos) << log;

    // Nothing goes twice, and the live claims stay their desktops' own.
    EXPECT_EQ(mail::Deliver_Outbox(mail::Read_Mail_Settings()).sent, 0);
    EXPECT_EQ(sink.Deliveries().size(), 3u);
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

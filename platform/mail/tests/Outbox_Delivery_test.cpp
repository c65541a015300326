// The outbox delivered once a server is set: every waiting notice reaches
// the server once, with its recipients (Bcc in the envelope only); a notice
// the server refuses stays for the next run with its reason logged; without
// a server nothing is sent and the waiting ones are counted.
#include <filesystem>
#include <fstream>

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
};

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

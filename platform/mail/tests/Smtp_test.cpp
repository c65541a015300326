// Delivery through a real SMTP conversation with a sink on 127.0.0.1: the
// envelope, the text as it arrives, dot-stuffing, refusals, a server that is
// not there, the rule that a password needs TLS, and the copy kept on send.
#include "Mail_Fixture.h"
#include "Smtp_Sink.h"

namespace {

using hv::test::Read_Mail;
using hv::test::Smtp_Sink;

// Each test starts its own sink, points the settings at it with Use, and only then logs on; a test
// that changes a setting later logs on again before it sends.
class Smtp : public hv::test::Mail_Test {
protected:
    // Sets just what a plain send needs. Login, TLS and transport settings are left alone, so a
    // test that depends on them sets them itself, after this call.
    void Use(const Smtp_Sink& sink) {
        Set("SmtpServer", sink.Server());
        // A display name with an address, so that the tests can tell the two uses apart: the
        // envelope takes the bare address, the header both parts.
        Set("From", "Hourvane <hourvane@example.com>");
        Set("Timeout", "10");
    }
};

TEST_F(Smtp, ASubmissionNoticeArrivesWithItsSubjectBodyAndEnvelope) {
    Smtp_Sink sink;
    Use(sink);
    auto session = Logged_On();
    Send_Notice(*session, "approver@example.com", "New timesheet for approval.",
                "A timesheet for Jane Smith has been submitted and added to your list for approval.");

    // The sink records in its own thread, so wait before looking. ASSERT ends the test here if
    // nothing came; otherwise at(0) would throw on an empty list.
    ASSERT_TRUE(sink.Wait_For(1));
    const auto delivery = sink.Deliveries().at(0);
    EXPECT_EQ(delivery.mail_from, "hourvane@example.com");
    EXPECT_EQ(delivery.rcpt, std::vector<std::string>{"approver@example.com"});
    const auto mail = Read_Mail(delivery.data);
    EXPECT_EQ(mail.Header("Subject"), "New timesheet for approval.");
    EXPECT_EQ(mail.Header("To"), "approver@example.com");
    EXPECT_EQ(mail.Header("From"), "\"Hourvane\" <hourvane@example.com>");
    EXPECT_TRUE(mail.Header("Date"));
    // The text was given without a line end; the message that arrives closes its last line with
    // CRLF.
    EXPECT_EQ(mail.Body(), "A timesheet for Jane Smith has been submitted and added to your list for approval.\r\n");
    EXPECT_TRUE(mail.Crlf_Only());
    // The server took it; no file was written.
    EXPECT_TRUE(hv::test::Mail_Files(Default_Outbox()).empty());
}

TEST_F(Smtp, LinesOfDotsSurviveTheEndOfDataMarker) {
    Smtp_Sink sink;
    Use(sink);
    auto session = Logged_On();
    // A line holding a single dot ends DATA in SMTP, so a sender must double leading dots: "."
    // travels as ".." and "..two" as "...two". Unstuffed, the message would stop after "before",
    // and "..two" would lose a dot.
    Send_Notice(*session, "a@example.com", "Dots", "before\r\n.\r\n..two\r\n.\r\nafter");
    ASSERT_TRUE(sink.Wait_For(1));
    EXPECT_EQ(Read_Mail(sink.Deliveries().at(0).data).Body(), "before\r\n.\r\n..two\r\n.\r\nafter\r\n");
}

TEST_F(Smtp, BccRecipientsAreInTheEnvelopeButNotInTheText) {
    Smtp_Sink sink;
    Use(sink);
    auto session = Logged_On();
    auto message = session->Outbox().Messages().Add("Hourvane Notification", "Please submit.");
    message->Recipients().Add("to@example.com");
    message->Recipients().Add("cc@example.com", "", mail::CdoCc);
    message->Recipients().Add("hidden@example.com", "", mail::CdoBcc);
    message->Recipients().Add("to@example.com", "", mail::CdoCc);  // twice: one RCPT
    message->Send(false, false);
    ASSERT_TRUE(sink.Wait_For(1));
    const auto delivery = sink.Deliveries().at(0);
    // Four recipients were added but three are expected, in the order of their first adding; the
    // comparison of vectors checks the order too.
    EXPECT_EQ(delivery.rcpt, (std::vector<std::string>{"to@example.com", "cc@example.com", "hidden@example.com"}));
    const auto mail = Read_Mail(delivery.data);
    EXPECT_EQ(mail.Header_Count("Bcc"), 0);
    // Searches the raw message, so the address would be found in any header or in the body, not
    // just under Bcc.
    EXPECT_EQ(delivery.data.find("hidden@example.com"), std::string::npos);
}

TEST_F(Smtp, ARecipientTheServerRefusesFailsTheSendAsANetworkError) {
    Smtp_Sink::Options options;
    options.refused_recipients = {"gone@example.com"};
    Smtp_Sink sink(options);
    Use(sink);
    auto session = Logged_On();
    auto message = session->Outbox().Messages().Add("s", "t");
    message->Recipients().Add("gone@example.com");
    EXPECT_EQ(Raised([&] { message->Send(false, false); }), mail::MAPI_E_NETWORK_ERROR);
    // The error must name the host and port, so that a user can tell which server refused.
    EXPECT_NE(last_error_.find("127.0.0.1:" + std::to_string(sink.Port())), std::string::npos) << last_error_;
    EXPECT_FALSE(message->Sent());
    EXPECT_TRUE(sink.Deliveries().empty());
}

TEST_F(Smtp, AServerThatIsNotThereFailsTheSendAndNotTheLogon) {
    // Use is not called, as there is no sink. The logon below stands outside Raised: it must
    // succeed with nothing listening, and only Send may fail.
    Set("SmtpServer", "127.0.0.1:" + std::to_string(hv::test::Closed_Port()));
    Set("Timeout", "5");
    auto session = Logged_On();
    auto message = session->Outbox().Messages().Add("s", "t");
    message->Recipients().Add("a@example.com");
    EXPECT_EQ(Raised([&] { message->Send(false, false); }), mail::MAPI_E_NETWORK_ERROR);
    EXPECT_NE(last_error_.find("MAPI_E_NETWORK_ERROR(80040115)"), std::string::npos) << last_error_;
}

TEST_F(Smtp, APasswordIsNotSentToAServerWithoutTlsAndNeverShown) {
    Smtp_Sink::Options options;
    // With AUTH on offer, the missing TLS is what stops the login, not a server that takes no
    // logins. UseTLS stays unset, so its default is what is tested.
    options.advertise_auth = true;
    Smtp_Sink sink(options);
    Use(sink);
    Set("SmtpUser", "hourvane");
    Set("SmtpPassword", "s3cret-pw");
    auto session = Logged_On();
    auto message = session->Outbox().Messages().Add("s", "t");
    message->Recipients().Add("a@example.com");
    EXPECT_EQ(Raised([&] { message->Send(false, false); }), mail::MAPI_E_NETWORK_ERROR);
    EXPECT_NE(last_error_.find("TLS"), std::string::npos) << last_error_;
    EXPECT_EQ(last_error_.find("s3cret-pw"), std::string::npos);
    // rfind with position 0 matches only at the start of the line, so this looks for AUTH commands
    // and not for the word elsewhere.
    for (const auto& line : sink.Commands()) EXPECT_EQ(line.rfind("AUTH", 0), std::string::npos) << line;
    EXPECT_TRUE(sink.Deliveries().empty());
}

TEST_F(Smtp, WithTlsSwitchedOffOutrightTheLoginGoesAsConfigured) {
    Smtp_Sink::Options options;
    options.advertise_auth = true;
    Smtp_Sink sink(options);
    Use(sink);
    Set("SmtpUser", "hourvane");
    Set("SmtpPassword", "s3cret-pw");
    // The one setting that differs from the test before, where the same login was withheld.
    Set("UseTLS", "0");
    auto session = Logged_On();
    Send_Notice(*session, "a@example.com", "s", "t");
    ASSERT_TRUE(sink.Wait_For(1));
    // The length is given because the text holds NULs: 1 + 8 + 1 + 9 = 19. Without it the string
    // would end at the first NUL and be empty.
    EXPECT_EQ(sink.Deliveries().at(0).auth, std::string("\0hourvane\0s3cret-pw", 19));
}

TEST_F(Smtp, SwitchingTheSettingsMovesTheNextSessionBetweenServerAndOutbox) {
    Smtp_Sink sink;
    Use(sink);
    // A fresh session for every send, so each one starts from the settings as they then stand.
    Send_Notice(*Logged_On(), "a@example.com", "By server", "1");
    Unset("SmtpServer");
    Send_Notice(*Logged_On(), "a@example.com", "By file", "2");
    Set("SmtpServer", sink.Server());
    // The server is set again, yet the outbox must be used: Transport outranks SmtpServer.
    Set("Transport", "outbox");
    Send_Notice(*Logged_On(), "a@example.com", "By file again", "3");

    ASSERT_TRUE(sink.Wait_For(1));
    // Wait_For is content with one message or more; this makes sure that neither of the other two
    // went to the server.
    ASSERT_EQ(sink.Deliveries().size(), 1u);
    EXPECT_EQ(Read_Mail(sink.Deliveries()[0].data).Header("Subject"), "By server");
    const auto files = hv::test::Mail_Files(Default_Outbox());
    ASSERT_EQ(files.size(), 2u);
    // Compared as a set, so the order in which the files are listed does not matter.
    std::set<std::string> subjects;
    for (const auto& f : files) subjects.insert(*Read_Mail(hv::test::Read_File(f)).Header("Subject"));
    EXPECT_EQ(subjects, (std::set<std::string>{"By file", "By file again"}));
}

TEST_F(Smtp, ACopyIsKeptInSentItemsOnlyWhenAskedAndConfigured) {
    Smtp_Sink sink;
    Use(sink);
    hv::test::Temp_Folder sent("hv-sent");
    auto session = Logged_On();
    Send_Notice(*session, "a@example.com", "No folder set", "1");  // save_copy false anyway
    auto message = session->Outbox().Messages().Add("No folder, copy asked", "2");
    message->Recipients().Add("a@example.com");
    message->Send(true, false);
    EXPECT_TRUE(hv::test::All_Files(sent.Path()).empty());

    Set("SentItems", (sent.Path() / "Sent Items").string());
    // Logs the open session on again after the change of SentItems, before the message that should
    // be kept.
    session->Logon();
    auto kept = session->Outbox().Messages().Add("Kept", "3");
    kept->Recipients().Add("a@example.com");
    kept->Recipients().Add("b@example.com", "", mail::CdoBcc);
    kept->Send(true, false);
    // Three, since the two sends without a folder reached the server as well; "Kept" is therefore
    // Deliveries()[2] below.
    ASSERT_TRUE(sink.Wait_For(3));
    const auto files = hv::test::Mail_Files(sent.Path() / "Sent Items");
    ASSERT_EQ(files.size(), 1u);
    const auto copy = Read_Mail(hv::test::Read_File(files[0]));
    EXPECT_EQ(copy.Header("Subject"), "Kept");
    // The kept copy shows the Bcc recipient, unlike the text sent to the server.
    EXPECT_EQ(copy.Header("Bcc"), "b@example.com");
    // The same Message-ID ties the copy to the message delivered; a copy composed anew could carry
    // another.
    EXPECT_EQ(copy.Header("Message-ID"), Read_Mail(sink.Deliveries()[2].data).Header("Message-ID"));
}

}  // namespace

// The session with no server set: every message becomes one RFC 5322 file in
// the outbox folder, read back here as a mail reader would; and the
// session's refusals (not logged on, bad recipients, a second send).
#include <regex>
#include <set>
#include <thread>

#include "Mail_Fixture.h"

namespace {

using hv::test::Mail_Files;
using hv::test::Read_File;
using hv::test::Read_Mail;

class Outbox : public hv::test::Mail_Test {};

TEST_F(Outbox, ANoticeBecomesOneStandardMessageFileInTheDefaultOutbox) {
    Set("From", "Hourvane <timesheets@example.com>");
    auto session = Logged_On();
    Send_Notice(*session, "approver@example.com", "New timesheet for approval.",
                "A timesheet for Jane Smith has been submitted and added to your list for approval.");

    const auto files = Mail_Files(Default_Outbox());
    ASSERT_EQ(files.size(), 1u);
    const auto mail = Read_Mail(Read_File(files[0]));
    EXPECT_TRUE(mail.Crlf_Only());
    ASSERT_GE(mail.headers.size(), 8u);
    EXPECT_EQ(mail.headers[0].first, "Date");
    EXPECT_TRUE(std::regex_match(*mail.Header("Date"),
                                 std::regex(R"([A-Z][a-z]{2}, \d{2} [A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} [+-]\d{4})")))
        << *mail.Header("Date");
    EXPECT_EQ(mail.Header("From"), "\"Hourvane\" <timesheets@example.com>");
    EXPECT_EQ(mail.Header("To"), "approver@example.com");
    EXPECT_EQ(mail.Header("Subject"), "New timesheet for approval.");
    EXPECT_EQ(mail.Header("MIME-Version"), "1.0");
    EXPECT_EQ(mail.Header("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_TRUE(std::regex_match(*mail.Header("Message-ID"), std::regex(R"(<[^@<>\s]+@example\.com>)")));
    EXPECT_EQ(mail.Body(), "A timesheet for Jane Smith has been submitted and added to your list for approval.\r\n");
    // Nothing half-written is left beside it.
    EXPECT_EQ(hv::test::All_Files(Default_Outbox()).size(), 1u);
}

TEST_F(Outbox, TheOutboxSettingNamesTheFolderAndEachMessageGetsItsOwnFile) {
    hv::test::Temp_Folder other("hv-outbox");
    Set("Outbox", (other.Path() / "queue").string());
    auto session = Logged_On();
    for (int i = 0; i < 5; ++i)
        Send_Notice(*session, "user" + std::to_string(i) + "@example.com", "Log off request.", "Please.");

    const auto files = Mail_Files(other.Path() / "queue");
    ASSERT_EQ(files.size(), 5u);
    std::set<std::string> recipients;
    for (const auto& f : files) recipients.insert(*Read_Mail(Read_File(f)).Header("To"));
    EXPECT_EQ(recipients.size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(Default_Outbox()));
}

TEST_F(Outbox, TwoSessionsWritingAtOnceNeverShareAFileName) {
    auto first = Logged_On();
    auto second = Logged_On();
    std::thread other([&] {
        for (int i = 0; i < 40; ++i) Send_Notice(*second, "b@example.com", "B", "b");
    });
    for (int i = 0; i < 40; ++i) Send_Notice(*first, "a@example.com", "A", "a");
    other.join();
    EXPECT_EQ(Mail_Files(Default_Outbox()).size(), 80u);
    EXPECT_EQ(hv::test::All_Files(Default_Outbox()).size(), 80u);
}

TEST_F(Outbox, MessagesWrittenOneAfterAnotherSortInTheOrderTheyWereWritten) {
    // The delivery sends the oldest first by the files' names; across a
    // counter's tenth or hundredth message they still sort as written.
    auto session = Logged_On();
    for (int i = 0; i < 120; ++i) Send_Notice(*session, "a@example.com", "Notice " + std::to_string(i), "a");
    const auto files = Mail_Files(Default_Outbox());  // in name order
    ASSERT_EQ(files.size(), 120u);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(Read_Mail(Read_File(files[i])).Header("Subject"), "Notice " + std::to_string(i)) << files[i];
}

TEST_F(Outbox, CrOnlyLineBreaksAndNonAsciiTextArriveIntact) {
    auto session = Logged_On();
    const std::string logoff = "Could you please log off the Hourvane system.\r\rThanks. \rSystem Administrator";
    Send_Notice(*session, "user@example.com", "Log off request.", logoff);
    Send_Notice(*session, "user@example.com", "Arbeitszeit f\xC3\xBCr M\xC3\xA4rz genehmigt",
                "Ihre Zeiterfassung vom 05-M\xC3\xA4r-24 wurde genehmigt.");

    const auto files = Mail_Files(Default_Outbox());
    ASSERT_EQ(files.size(), 2u);
    std::vector<hv::test::Mail_Text> mails = {Read_Mail(Read_File(files[0])), Read_Mail(Read_File(files[1]))};
    if (mails[0].Header("Subject") != "Log off request.") std::swap(mails[0], mails[1]);
    EXPECT_EQ(mails[0].Body(),
              "Could you please log off the Hourvane system.\r\n\r\nThanks. \r\nSystem Administrator\r\n");
    EXPECT_EQ(mails[1].Header("Subject"), "Arbeitszeit f\xC3\xBCr M\xC3\xA4rz genehmigt");
    EXPECT_NE(mails[1].headers[3].second.find("=?UTF-8?B?"), std::string::npos);  // encoded on the wire
    EXPECT_EQ(mails[1].Body(), "Ihre Zeiterfassung vom 05-M\xC3\xA4r-24 wurde genehmigt.\r\n");
    for (const auto& m : mails) EXPECT_TRUE(m.Crlf_Only());
}

TEST_F(Outbox, ASubjectWithLineBreaksStaysOneHeaderAndAddsNoRecipient) {
    auto session = Logged_On();
    Send_Notice(*session, "user@example.com", "Timesheet approved.\r\nBcc: everyone@example.com", "x");
    const auto mail = Read_Mail(Read_File(Mail_Files(Default_Outbox()).at(0)));
    EXPECT_EQ(mail.Header("Subject"), "Timesheet approved. Bcc: everyone@example.com");
    EXPECT_EQ(mail.Header_Count("Bcc"), 0);
    EXPECT_EQ(mail.Header("To"), "user@example.com");
}

TEST_F(Outbox, RecipientTypesGoToTheirHeadersAndBccOnlyIntoTheFile) {
    auto session = Logged_On();
    auto message = session->Outbox().Messages().Add("Hourvane Notification", "Please submit.");
    message->Recipients().Add("to@example.com");
    message->Recipients().Add("", "SMTP:cc@example.com", mail::CdoCc);
    message->Recipients().Add("Boss", "boss@example.com", mail::CdoBcc);
    message->Recipients().Add("   ");  // blank: left out
    message->Send();
    const auto mail = Read_Mail(Read_File(Mail_Files(Default_Outbox()).at(0)));
    EXPECT_EQ(mail.Header("To"), "to@example.com");
    EXPECT_EQ(mail.Header("Cc"), "cc@example.com");
    EXPECT_EQ(mail.Header("Bcc"), "\"Boss\" <boss@example.com>");
}

TEST_F(Outbox, BadRecipientsAreRefusedWithTheMailNumbersAndNothingIsWritten) {
    auto session = Logged_On();
    struct Case {
        const char* name;
        long number;
    } cases[] = {
        {"jane@example.com\r\nBcc: all@example.com", mail::MAPI_E_NOT_FOUND},
        {"jane@example.com; john@example.com", mail::MAPI_E_AMBIGUOUS_RECIP},
        {"Jane Smith", mail::MAPI_E_NOT_FOUND},
    };
    for (const auto& c : cases) {
        auto message = session->Outbox().Messages().Add("s", "t");
        auto& recipient = message->Recipients().Add();
        recipient.Name(c.name);
        EXPECT_EQ(Raised([&] { recipient.Resolve(); }), c.number) << c.name;
        EXPECT_EQ(last_source_, "MAPI.Session");
        // Send resolves what was not resolved, and refuses the same way.
        EXPECT_EQ(Raised([&] { message->Send(false, false); }), c.number) << c.name;
        EXPECT_FALSE(message->Sent());
    }
    EXPECT_NE(last_error_.find("MAPI_E_NOT_FOUND(8004010F)"), std::string::npos) << last_error_;
    EXPECT_TRUE(Mail_Files(Default_Outbox()).empty());
}

TEST_F(Outbox, AMessageWithoutRecipientsOrSentTwiceIsRefused) {
    auto session = Logged_On();
    auto message = session->Outbox().Messages().Add("s", "t");
    EXPECT_EQ(Raised([&] { message->Send(false, false); }), mail::MAPI_E_NO_RECIPIENTS);
    message->Recipients().Add("   ");
    EXPECT_EQ(Raised([&] { message->Send(false, false); }), mail::MAPI_E_NO_RECIPIENTS);
    message->Recipients().Add("a@example.com");
    EXPECT_EQ(Raised([&] { message->Send(false, true); }), mail::MAPI_E_NO_SUPPORT);
    message->Send(false, false);
    EXPECT_EQ(Raised([&] { message->Send(false, false); }), mail::MAPI_E_SUBMITTED);
    EXPECT_EQ(Raised([&] { message->Update(); }), mail::MAPI_E_SUBMITTED);
    EXPECT_EQ(Mail_Files(Default_Outbox()).size(), 1u);
}

TEST_F(Outbox, RenamingAResolvedRecipientResolvesTheNewName) {
    // A message reused for a second notice must not keep the first address.
    auto session = Logged_On();
    auto message = session->Outbox().Messages().Add("Expense approved.", "x");
    auto& recipient = message->Recipients().Add();
    recipient.Name("next.approver@example.com");
    recipient.Resolve();
    EXPECT_EQ(recipient.Address(), "next.approver@example.com");
    recipient.Name("claimant@example.com");
    EXPECT_FALSE(recipient.Resolved());
    message->Send(false, false);
    EXPECT_EQ(Read_Mail(Read_File(Mail_Files(Default_Outbox()).at(0))).Header("To"), "claimant@example.com");
}

TEST_F(Outbox, NothingCanBeSentOutsideALogon) {
    auto session = mail::Create_Session();
    EXPECT_FALSE(session->Logged_On());
    EXPECT_EQ(Raised([&] { session->Outbox(); }), mail::MAPI_E_NOT_INITIALIZED);

    session->Logon();
    auto made_before = session->Outbox().Messages().Add("s", "t");
    made_before->Recipients().Add("a@example.com");
    session->Logoff();
    EXPECT_FALSE(session->Logged_On());
    EXPECT_EQ(Raised([&] { session->Outbox(); }), mail::MAPI_E_NOT_INITIALIZED);
    EXPECT_EQ(Raised([&] { made_before->Send(false, false); }), mail::MAPI_E_NOT_INITIALIZED);
    EXPECT_EQ(Raised([&] { session->Logoff(); }), 0);
    EXPECT_TRUE(Mail_Files(Default_Outbox()).empty());
}

TEST_F(Outbox, AnOutboxThatCannotBeWrittenFailsTheLogon) {
    hv::test::Temp_Folder other("hv-outbox");
    other.Write("a-file", "not a folder");
    Set("Outbox", (other.Path() / "a-file" / "outbox").string());
    auto session = mail::Create_Session();
    EXPECT_EQ(Raised([&] { session->Logon(); }), mail::MAPI_E_LOGON_FAILED);
    EXPECT_NE(last_error_.find("a-file/outbox"), std::string::npos) << last_error_;
    EXPECT_FALSE(session->Logged_On());
}

TEST_F(Outbox, AFolderThatGoesAwayAfterTheLogonFailsTheSendAsADiskError) {
    hv::test::Temp_Folder other("hv-outbox");
    Set("Outbox", (other.Path() / "box").string());
    auto session = Logged_On();
    std::filesystem::remove_all(other.Path() / "box");
    other.Write("box", "now a file");
    auto message = session->Outbox().Messages().Add("s", "t");
    message->Recipients().Add("a@example.com");
    EXPECT_EQ(Raised([&] { message->Send(false, false); }), mail::MAPI_E_DISK_ERROR);
    EXPECT_FALSE(message->Sent());
}

}  // namespace

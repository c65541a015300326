// The shared e-mail session: the logon and its three kinds of failure with
// their exact messages, the retry by the next sending window, the logoff at
// close, the CDO message of the expense approval window, and notices that
// reach an SMTP server or the outbox through the shared session.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "Mail_Reader.h"
#include "Smtp_Sink.h"
#include "mail/Mail_Errors.h"
#include "mail/Mail_Settings.h"
#include "mail/Session.h"
#include "modGeneral_EMail.h"
#include "registry/Registry.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "ui/App.h"
#include "ui/Error_Window_Log.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "vb/MsgBox.h"

namespace {

using ui::Shown_Error;

// A session whose logon or logoff fails with a chosen number, as the
// workstation's mail system would when its user cancels.
class Refusing_Session : public mail::Session {
public:
    // Zero for either number means that step does not fail and goes through to the real session.
    Refusing_Session(long logon_error, long logoff_error) : logon_error_(logon_error), logoff_error_(logoff_error) {}
    void Logon(std::string_view, std::string_view, bool, bool, bool) override {
        // Raised before the base logon runs, so the session object exists but is not logged on,
        // the state a cancelled logon leaves behind.
        if (logon_error_) vb::Raise(logon_error_, mail::kMail_Source, "Refused by the test");
        mail::Session::Logon();
    }
    void Logoff() override {
        if (logoff_error_) vb::Raise(logoff_error_, mail::kMail_Source, "Logoff refused by the test");
        mail::Session::Logoff();
    }

private:
    long logon_error_;
    long logoff_error_;
};

// The shared session, its flag and the session factory belong to the whole process, so the fixture
// resets them around each test. Settings and the data folder are replaced for the test's duration,
// and message boxes and error windows are recorded instead of waiting for a user.
class EMail_Session : public ::testing::Test {
protected:
    EMail_Session() {
        ui::App::Title("Hourvane");
        ui::Log_Error_Windows(driver_, errors_);
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
    }
    ~EMail_Session() override {
        // Takes out the factory set by Refuse_With; otherwise later tests would keep getting
        // sessions that refuse.
        mail::Set_Session_Factory({});
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
    }

    static void Set(std::string_view name, std::string_view value) {
        // A failed ASSERT returns from this helper only, so the calling test would still run on.
        ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, mail::kMail_Key, name, value));
    }
    static void Refuse_With(long logon_error, long logoff_error = 0) {
        // The numbers are captured by copy because the factory is called long after this function
        // has returned.
        mail::Set_Session_Factory(
            [=] { return std::make_shared<Refusing_Session>(logon_error, logoff_error); });
    }
    std::filesystem::path Outbox() const { return data_.Path() / "hourvane" / "outbox"; }

    hv::test::Settings_Scope settings_;
    hv::test::Temp_Folder data_{"hv-email-data"};
    // Must follow data_, whose path it takes. Members are destroyed in reverse, so the data home
    // is put back before the folder goes.
    hv::test::Data_Home_Scope data_home_{data_.Path()};
    ui::Modal_Driver driver_;
    vb::MsgBox_Responder boxes_;
    std::vector<Shown_Error> errors_;
};

TEST_F(EMail_Session, ALogonOpensTheSharedSessionAndSetsTheFlag) {
    EXPECT_FALSE(modGeneral::EMail_Logged_On());
    EXPECT_TRUE(modGeneral::Login_EMail());
    EXPECT_TRUE(modGeneral::EMail_Logged_On());
    ASSERT_NE(gobjMAPISession, nullptr);
    EXPECT_TRUE(gobjMAPISession->Logged_On());
    EXPECT_EQ(boxes_.Count(), 0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(EMail_Session, WithoutTheMailComponentsEveryAttemptSaysSoAndTriesAgain) {
    // With this transport the creation itself fails, so the assignment to gobjMAPISession never
    // happens and the pointer stays null.
    Set("Transport", "none");
    // The second round shows that a failure is not remembered: the next attempt tries again and
    // tells the user again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(modGeneral::Login_EMail());
        EXPECT_FALSE(modGeneral::EMail_Logged_On());
        EXPECT_EQ(gobjMAPISession, nullptr);
    }
    ASSERT_EQ(boxes_.Count(), 2);
    for (const auto& box : boxes_.Boxes()) {
        EXPECT_EQ(box.prompt,
                  "The required files for email are not installed on your computer.\r\n\r\n"
                  "             Please contact a system administrator.");
        EXPECT_EQ(box.buttons, vb::vbExclamation);
        EXPECT_EQ(box.title, "Hourvane");
    }
    EXPECT_TRUE(errors_.empty());
    // The window's own mail calls then fail for its trap to report.
    try {
        // With no session the call raises error 91 before it makes any message.
        modGeneral::Send_EMail_Notice("a@example.com", "s", "t");
        ADD_FAILURE() << "sent without a session";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::vbErrObjectNotSet);
    }
}

TEST_F(EMail_Session, ACancelledLogonShowsNothingAndKeepsTheSessionObject) {
    for (const long number : {mail::MAPI_E_USER_CANCEL, mail::MAPI_E_AMBIGUOUS_RECIP}) {
        Refuse_With(number);
        // Emptied in each round, so the non-null check below proves that this round's session was
        // stored and is not left from the last one.
        gobjMAPISession.reset();
        EXPECT_FALSE(modGeneral::Login_EMail()) << number;
        EXPECT_FALSE(modGeneral::EMail_Logged_On());
        // Creation succeeded and only the logon failed, after the assignment, so the object stays.
        ASSERT_NE(gobjMAPISession, nullptr);
        EXPECT_FALSE(gobjMAPISession->Logged_On());
        try {
            modGeneral::Send_EMail_Notice("a@example.com", "s", "t");
            ADD_FAILURE() << "sent without a logon";
        } catch (const vb::Error& e) {
            // A session object exists this time, so the error is the session's own "not logged on"
            // and not 91.
            EXPECT_EQ(e.number, mail::MAPI_E_NOT_INITIALIZED);
        }
    }
    // Pins the signed 32-bit forms of 0x80040113 and 0x80040700, since Login_EMail picks its
    // silent cases by these numbers.
    EXPECT_EQ(mail::MAPI_E_USER_CANCEL, -2147221229);
    EXPECT_EQ(mail::MAPI_E_AMBIGUOUS_RECIP, -2147219712);
    EXPECT_EQ(boxes_.Count(), 0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(EMail_Session, AnyOtherLogonFailureGoesToTheErrorWindow) {
    hv::test::Temp_Folder folder("hv-email-box");
    // An ordinary file stands where the outbox path needs a folder, so "box" cannot be created
    // below it and the logon fails.
    folder.Write("file", "x");
    Set("Outbox", (folder.Path() / "file" / "box").string());
    EXPECT_FALSE(modGeneral::Login_EMail());
    EXPECT_FALSE(modGeneral::EMail_Logged_On());
    EXPECT_NE(gobjMAPISession, nullptr);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].number, std::to_string(mail::MAPI_E_LOGON_FAILED));
    // The session's own source comes first, and the error window helper appends the routine's
    // name.
    EXPECT_EQ(errors_[0].source, "MAPI.Session.modGeneral.Login_EMail");
    EXPECT_NE(errors_[0].description.find("outbox folder"), std::string::npos) << errors_[0].description;
    EXPECT_EQ(boxes_.Count(), 0);

    // Mended settings: the next window's logon replaces the object and works.
    Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, mail::kMail_Key, "Outbox");
    // Holding the failed session keeps its memory in use, so the new one cannot get the same
    // address and make the comparison below misleading.
    const auto failed = gobjMAPISession;
    EXPECT_TRUE(modGeneral::Login_EMail());
    EXPECT_NE(gobjMAPISession, failed);
    EXPECT_TRUE(modGeneral::EMail_Logged_On());
}

TEST_F(EMail_Session, LoggingOffReleasesTheSessionAndLeavesTheFlag) {
    ASSERT_TRUE(modGeneral::Login_EMail());
    // A second owner keeps the session alive after the shared pointer is released, so its
    // logged-off state can still be read.
    const auto session = gobjMAPISession;
    modGeneral::Logoff_EMail();
    EXPECT_EQ(gobjMAPISession, nullptr);
    EXPECT_FALSE(session->Logged_On());
    EXPECT_TRUE(modGeneral::EMail_Logged_On());

    modGeneral::Logoff_EMail();  // no object: ignored
    EXPECT_TRUE(errors_.empty());
}

TEST_F(EMail_Session, AFailingLogoffGoesToTheErrorWindow) {
    // The logon passes with 0 and only the logoff fails.
    Refuse_With(0, mail::MAPI_E_CALL_FAILED);
    ASSERT_TRUE(modGeneral::Login_EMail());
    modGeneral::Logoff_EMail();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].number, std::to_string(mail::MAPI_E_CALL_FAILED));
    EXPECT_EQ(errors_[0].source, "MAPI.Session.modGeneral.Logoff_EMail");
    // The release stands after the catch block in Logoff_EMail, so it happens on failure as well.
    EXPECT_EQ(gobjMAPISession, nullptr);
}

TEST_F(EMail_Session, TheCdoMessageIsShownFor429Only) {
    modGeneral::EMail_DLL_Registered(91);
    modGeneral::EMail_DLL_Registered(mail::MAPI_E_NETWORK_ERROR);
    EXPECT_EQ(boxes_.Count(), 0);
    // Written as a plain number to tie the constant that the routine compares with to 429.
    modGeneral::EMail_DLL_Registered(429);
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt,
              "To use the email function, the CDO DLL needs to \r\nbe registered on the client machine.\r\n\r\n"
              "Please contact a system adminstrator.");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation);
    EXPECT_EQ(boxes_.Last().title, "Hourvane");
}

TEST_F(EMail_Session, ASubmissionNoticeReachesTheMailServerThroughTheSharedSession) {
    hv::test::Smtp_Sink sink;
    Set("SmtpServer", sink.Server());
    Set("From", "hourvane@example.com");
    Set("Timeout", "10");
    // The flag decides whether a logon is needed; the fixture cleared it, so this one takes place.
    if (!modGeneral::EMail_Logged_On()) modGeneral::Login_EMail();
    ASSERT_TRUE(modGeneral::EMail_Logged_On());

    const std::string subject = "New timesheet for approval.";
    const std::string text =
        "A timesheet for Jane Smith has been submitted and added to your list for approval.";
    EXPECT_TRUE(modGeneral::Send_EMail_Notice("approver@example.com", subject, text));
    // Returns before the message is saved or sent, so the sink must still count a single delivery
    // below.
    EXPECT_FALSE(modGeneral::Send_EMail_Notice("   ", subject, text));  // a blank address: nothing sent

    ASSERT_TRUE(sink.Wait_For(1));
    const auto deliveries = sink.Deliveries();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].rcpt, std::vector<std::string>{"approver@example.com"});
    const auto mail = hv::test::Read_Mail(deliveries[0].data);
    EXPECT_EQ(mail.Header("Subject"), subject);
    EXPECT_EQ(mail.Header("To"), "approver@example.com");
    EXPECT_EQ(mail.Body(), text + "\r\n");
}

TEST_F(EMail_Session, WithoutAServerTheNoticesGoToTheOutbox) {
    ASSERT_TRUE(modGeneral::Login_EMail());
    EXPECT_TRUE(modGeneral::Send_EMail_Notice(
        "jane@example.com", "Unlock Timesheet Request",
        "Please unlock the timesheet for resource Jane Smith dated 03-Mar-24.\rThe reason given is forgot a day"));
    const auto files = hv::test::Mail_Files(Outbox());
    ASSERT_EQ(files.size(), 1u);
    const auto mail = hv::test::Read_Mail(hv::test::Read_File(files[0]));
    EXPECT_EQ(mail.Header("Subject"), "Unlock Timesheet Request");
    // The lone carriage return in the text becomes a full CRLF in the stored mail, and the last
    // line gets one too.
    EXPECT_EQ(mail.Body(),
              "Please unlock the timesheet for resource Jane Smith dated 03-Mar-24.\r\n"
              "The reason given is forgot a day\r\n");
}

TEST_F(EMail_Session, AnAddressThatIsNotOneFailsForTheWindowsTrap) {
    ASSERT_TRUE(modGeneral::Login_EMail());
    try {
        // Written out as it stands, the line break would start a Bcc header of its own, so the
        // address must be refused as not found.
        modGeneral::Send_EMail_Notice("jane@example.com\r\nBcc: all@example.com", "s", "t");
        ADD_FAILURE() << "sent to a forged address";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, mail::MAPI_E_NOT_FOUND);
    }
    // The error has to come before the send, so no file may have reached the outbox.
    EXPECT_TRUE(hv::test::Mail_Files(Outbox()).empty());
}

}  // namespace

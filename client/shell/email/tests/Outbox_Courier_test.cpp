// The client's courier of the outbox: at start-up it sends what waits once a
// server is set, and says in one line how many went and how many wait.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Mail_Reader.h"
#include "Outbox_Courier.h"
#include "Smtp_Sink.h"
#include "mail/Mail_Settings.h"
#include "mail/Session.h"
#include "registry/Registry.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"

namespace {

class Courier : public ::testing::Test {
protected:
    static void Set(std::string_view name, std::string_view value) {
        ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, mail::kMail_Key, name, value));
    }
    static void Write_Notice(const std::string& address) {
        auto session = mail::Create_Session();
        session->Logon("", "", true, false, true);
        auto message = session->Outbox().Messages().Add("New timesheet for approval.", "Waiting.");
        message->Recipients().Add(address);
        message->Send(false, false);
    }
    // One courier's first run, and what it told the user.
    std::vector<QString> Run_Once() {
        std::vector<QString> told;
        Outbox_Courier courier(nullptr, [&](const QString& text) { told.push_back(text); });
        QSignalSpy done(&courier, &Outbox_Courier::Delivered);
        EXPECT_TRUE(done.wait(20000));
        return told;
    }

    hv::test::Settings_Scope settings_;
    hv::test::Temp_Folder data_{"hv-courier-data"};
    hv::test::Data_Home_Scope data_home_{data_.Path()};
};

TEST_F(Courier, WaitingNoticesAreCountedThenSentOnceAServerIsSet) {
    Set("From", "hourvane@example.com");
    Write_Notice("approver@example.com");
    Write_Notice("boss@example.com");
    EXPECT_EQ(Run_Once(), std::vector<QString>{"2 e-mail notices wait in the outbox: no mail server is set"});

    hv::test::Smtp_Sink sink;
    Set("SmtpServer", sink.Server());
    Set("Timeout", "10");
    EXPECT_EQ(Run_Once(), std::vector<QString>{"2 e-mail notices sent from the outbox"});
    ASSERT_TRUE(sink.Wait_For(2));
    EXPECT_EQ(Run_Once(), std::vector<QString>{""}) << "nothing left: the line is cleared";
    EXPECT_EQ(sink.Deliveries().size(), 2u);
}

}  // namespace

// The machine's mail settings: which transport a session logs on with, how
// the server text is read, when TLS is required, the profiles, the
// password sources, and that no refusal ever shows the password.
#include "Mail_Fixture.h"

namespace {

using mail::Tls_Mode;
using mail::Transport_Kind;

class Mail_Settings_Test : public hv::test::Mail_Test {};

TEST_F(Mail_Settings_Test, WithNothingSetTheSessionWritesToTheDefaultOutbox) {
    const auto s = mail::Read_Mail_Settings();
    EXPECT_EQ(s.transport, Transport_Kind::Outbox);
    EXPECT_EQ(s.outbox, Default_Outbox());
    EXPECT_TRUE(std::filesystem::is_directory(Default_Outbox()));
    EXPECT_TRUE(mail::Valid_Address(s.from.address)) << s.from.address;
}

struct Server_Case {
    const char* server;
    const char* use_tls;
    const char* url;
    const char* host;
    Tls_Mode tls;
};

TEST_F(Mail_Settings_Test, TheServerSettingTakesANameAPortOrAnAddress) {
    const Server_Case cases[] = {
        {"mail.example.com", "", "smtp://mail.example.com/", "mail.example.com", Tls_Mode::Try},
        {"mail.example.com:587", "require", "smtp://mail.example.com:587/", "mail.example.com:587",
         Tls_Mode::Required},
        {"smtp://mail.example.com:2525", "try", "smtp://mail.example.com:2525/", "mail.example.com:2525",
         Tls_Mode::Try},
        {"smtps://mail.example.com", "", "smtps://mail.example.com/", "mail.example.com", Tls_Mode::Implicit},
        {"mail.example.com:465", "smtps", "smtps://mail.example.com:465/", "mail.example.com:465",
         Tls_Mode::Implicit},
        {"[::1]:2525", "0", "smtp://[::1]:2525/", "[::1]:2525", Tls_Mode::Off},
        {"SMTP://Mail.Example.com", "", "smtp://Mail.Example.com/", "Mail.Example.com", Tls_Mode::Try},
    };
    for (const auto& c : cases) {
        Set("SmtpServer", c.server);
        Set("UseTLS", c.use_tls);
        const auto s = mail::Read_Mail_Settings();
        EXPECT_EQ(s.transport, Transport_Kind::Smtp) << c.server;
        EXPECT_EQ(s.smtp_url, c.url) << c.server;
        EXPECT_EQ(s.smtp_host, c.host) << c.server;
        EXPECT_EQ(s.tls, c.tls) << c.server;
    }
}

TEST_F(Mail_Settings_Test, ServerTextsThatAreNotAnSmtpServerFailTheLogon) {
    for (const char* server : {"http://mail.example.com", "file:///etc/passwd", "mail example.com",
                               "mail.example.com\r\nRCPT TO:<x@y>", "smtp://", "imap://mail.example.com"}) {
        Set("SmtpServer", server);
        EXPECT_EQ(Raised([] { mail::Read_Mail_Settings(); }), mail::MAPI_E_LOGON_FAILED) << server;
    }
}

TEST_F(Mail_Settings_Test, TheTransportSettingSwitchesBetweenServerOutboxAndNone) {
    Set("SmtpServer", "mail.example.com");
    EXPECT_EQ(mail::Read_Mail_Settings().transport, Transport_Kind::Smtp);
    Set("Transport", "Outbox");  // a server named and still the outbox: the setting decides
    EXPECT_EQ(mail::Read_Mail_Settings().transport, Transport_Kind::Outbox);
    Set("Transport", "smtp");
    EXPECT_EQ(mail::Read_Mail_Settings().transport, Transport_Kind::Smtp);
    Unset("SmtpServer");
    EXPECT_EQ(Raised([] { mail::Read_Mail_Settings(); }), mail::MAPI_E_LOGON_FAILED);  // smtp to nowhere
    Set("Transport", "carrier pigeon");
    EXPECT_EQ(Raised([] { mail::Read_Mail_Settings(); }), mail::MAPI_E_LOGON_FAILED);
    Set("Transport", "none");
    EXPECT_TRUE(mail::Mail_Switched_Off());
    EXPECT_EQ(Raised([] { mail::Create_Session(); }), mail::kErr_Cannot_Create);
    Set("Transport", "");
    EXPECT_FALSE(mail::Mail_Switched_Off());
    EXPECT_NE(mail::Create_Session(), nullptr);
}

TEST_F(Mail_Settings_Test, ALoginNeverGoesOutWithoutTlsUnlessTheSettingsSaySo) {
    Set("SmtpServer", "mail.example.com");
    Set("SmtpUser", "hourvane");
    Set("SmtpPassword", "s3cret-pw");
    EXPECT_EQ(mail::Read_Mail_Settings().tls, Tls_Mode::Required);
    Set("UseTLS", "0");
    EXPECT_EQ(mail::Read_Mail_Settings().tls, Tls_Mode::Off);
    Set("UseTLS", "smtps");
    EXPECT_EQ(mail::Read_Mail_Settings().tls, Tls_Mode::Implicit);
    Set("UseTLS", "sometimes");
    EXPECT_EQ(Raised([] { mail::Read_Mail_Settings(); }), mail::MAPI_E_LOGON_FAILED);
    EXPECT_EQ(last_error_.find("s3cret-pw"), std::string::npos);
}

TEST_F(Mail_Settings_Test, CredentialsWrittenIntoTheServerAddressAreTakenOutOfIt) {
    Set("SmtpServer", "smtp://relay%40site:p%40ss@mail.example.com:587");
    const auto s = mail::Read_Mail_Settings();
    EXPECT_EQ(s.user, "relay@site");
    EXPECT_EQ(s.password, "p@ss");
    EXPECT_EQ(s.smtp_url, "smtp://mail.example.com:587/");
    EXPECT_EQ(s.tls, Tls_Mode::Required);
}

TEST_F(Mail_Settings_Test, ThePasswordComesFromTheLogonTheFileOrTheSetting) {
    hv::test::Temp_Folder folder("hv-mail-pw");
    Set("SmtpServer", "mail.example.com");
    Set("SmtpUser", "hourvane");
    Set("SmtpPassword", " from setting ");
    EXPECT_EQ(mail::Read_Mail_Settings().password, " from setting ");
    Set("SmtpPasswordFile", folder.Write("pw", "from file\n").string());
    EXPECT_EQ(mail::Read_Mail_Settings().password, "from file");
    EXPECT_EQ(mail::Read_Mail_Settings("", "from logon").password, "from logon");
    Set("SmtpPasswordFile", (folder.Path() / "missing").string());
    EXPECT_EQ(Raised([] { mail::Read_Mail_Settings(); }), mail::MAPI_E_LOGON_FAILED);
    EXPECT_NE(last_error_.find("SmtpPasswordFile"), std::string::npos);
}

TEST_F(Mail_Settings_Test, ANamedProfileReadsItsOwnKeyAndAnUnknownOneFailsTheLogon) {
    const std::string key = std::string(mail::kMail_Key) + "\\Profiles\\Office";
    Set("SmtpServer", "office-mail.example.com", key);
    Set("From", "office@example.com", key);
    const auto s = mail::Read_Mail_Settings("Office");
    EXPECT_EQ(s.smtp_host, "office-mail.example.com");
    EXPECT_EQ(s.from.address, "office@example.com");
    EXPECT_EQ(mail::Read_Mail_Settings().transport, Transport_Kind::Outbox);  // the default is untouched

    auto session = mail::Create_Session();
    EXPECT_EQ(Raised([&] { session->Logon("Home"); }), mail::MAPI_E_LOGON_FAILED);
    EXPECT_NE(last_error_.find("\"Home\""), std::string::npos) << last_error_;
    EXPECT_EQ(Raised([&] { session->Logon("..\\Mail"); }), mail::MAPI_E_LOGON_FAILED);
}

TEST_F(Mail_Settings_Test, AnInvalidSenderFailsTheLogon) {
    for (const char* from : {"not an address", "a@example.com, b@example.com"}) {
        Set("From", from);
        EXPECT_EQ(Raised([] { mail::Read_Mail_Settings(); }), mail::MAPI_E_LOGON_FAILED) << from;
    }
}

}  // namespace

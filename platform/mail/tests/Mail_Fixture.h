// The fixture of the session tests: private registry stores, a private data
// folder (so the default outbox is the test's own), and a short way to set
// the machine's mail settings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Mail_Reader.h"
#include "mail/Mail_Errors.h"
#include "mail/Mail_Settings.h"
#include "mail/Session.h"
#include "registry/Registry.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"

namespace hv::test {

class Mail_Test : public ::testing::Test {
protected:
    static void Set(std::string_view name, std::string_view value, std::string_view key = mail::kMail_Key) {
        ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, key, name, value));
    }
    static void Unset(std::string_view name) {
        Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, mail::kMail_Key, name);
    }
    std::filesystem::path Default_Outbox() const { return data_.Path() / "hourvane" / "outbox"; }

    // A logged-on session as the client opens it.
    static std::shared_ptr<mail::Session> Logged_On() {
        auto session = mail::Create_Session();
        session->Logon("", "", true, false, true);
        return session;
    }

    // One notice the way the windows send it: a To recipient named by the
    // address, resolved, saved, sent without a dialog.
    static void Send_Notice(mail::Session& session, const std::string& address, const std::string& subject,
                            const std::string& text) {
        auto message = session.Outbox().Messages().Add();
        message->Subject(subject);
        message->Text(text);
        auto& recipient = message->Recipients().Add();
        recipient.Name(address);
        recipient.Type(mail::CdoTo);
        recipient.Resolve();
        message->Update();
        message->Send(false, false);
    }

    // The number a call raised (0 when it raised nothing), its text kept.
    template <class F>
    long Raised(F&& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            last_error_ = e.description;
            last_source_ = e.source;
            return e.number;
        }
        return 0;
    }

    Settings_Scope settings_;
    Temp_Folder data_{"hv-mail-data"};
    Data_Home_Scope data_home_{data_.Path()};
    std::string last_error_;
    std::string last_source_;
};

}  // namespace hv::test

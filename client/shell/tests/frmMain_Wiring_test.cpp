// The main window's ties to the client's other libraries, on both engines:
// once the program has registered them, Tools > View Audit Trail and Audit
// Control open the trail viewer and the options window; closing the window
// logs the shared e-mail session off, only when it is logged on.
#include <gtest/gtest.h>

#include "Audit_Windows.h"
#include "Main_Window_Fixture.h"
#include "mail/Session.h"
#include "modGeneral_EMail.h"

namespace {

using shell_test::Main_Window_Test;

class Main_Window_Ties : public Main_Window_Test {
protected:
    void TearDown() override {
        Main_Window_Test::TearDown();
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
    }
};

TEST_P(Main_Window_Ties, ToolsOpensTheAuditTrailAndTheAuditOptions) {
    Grant(7, "frmAuditTrail", 2);
    Grant(7, "frmAuditMaint", 2);
    Audit_Windows::Register();
    ASSERT_TRUE(Start());
    driver_.Clear();
    main_->Menus().Click("mnuViewAudit");
    main_->Menus().Click("mnuToolsAuditControl");
    EXPECT_EQ(driver_.Shown(), (QStringList{"frmAuditTrail", "frmAuditMaint"}));
    EXPECT_EQ(ui::Loaded_Form::Find("frmAuditTrail"), nullptr) << "released when it closed";
    for (const std::string& prompt : shell_test::Prompts(boxes_))
        EXPECT_EQ(prompt.find("not available"), std::string::npos) << prompt;
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(Main_Window_Ties, ClosingLogsTheEMailSessionOffOnlyWhenLoggedOn) {
    for (const bool logged_on : {true, false}) {
        SCOPED_TRACE(logged_on);
        ASSERT_TRUE(main_ ? Restart() : Start());
        gobjMAPISession = std::make_shared<mail::Session>();
        modGeneral::EMail_Logged_On(logged_on);
        main_->Unload();
        EXPECT_EQ(gobjMAPISession == nullptr, logged_on) << "released by the logoff";
        EXPECT_EQ(modGeneral::EMail_Logged_On(), logged_on) << "the flag stays as it was";
        EXPECT_TRUE(errors_.shown.empty());
        gobjMAPISession.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Main_Window_Ties, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

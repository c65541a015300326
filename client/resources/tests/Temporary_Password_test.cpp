// The logon of a user whose password an administrator set: the message,
// the password dialog, and the logon ended as a cancelled one when the
// dialog is left without a change.
#include <QPushButton>

#include "Main_Window_Fixture.h"
#include "Resources_Windows.h"
#include "services/core/General.h"
#include "ui/TextBox.h"

namespace {

// User 7 is marked as owing a password change, then Start() runs the logon with the dialog inside
// it. The dialog's answer is therefore given to driver_ beforehand, and the results are read
// afterwards from the main window, the prompts and the user's row.
class Temporary_Password : public shell_test::Main_Window_Test {
protected:
    void SetUp() override {
        Main_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Resources_Windows::Register();
        Cn().Execute("UPDATE tblUsers SET PasswordChangeRequired = '1' WHERE UserId = 7");
    }
    // Change required comes first, logged in second: "0/1" is a finished logon, "1/0" a user who
    // still owes the change and is not logged in.
    std::string Flags() {
        ado::Recordset rs = Cn().Execute("SELECT PasswordChangeRequired, LoggedIn FROM tblUsers WHERE UserId = 7");
        return vb::Text(rs[0]) + "/" + vb::Text(rs[1]);
    }
};

TEST_P(Temporary_Password, TheLogonAsksForANewPasswordFirst) {
    // The new password and its confirmation must match, and the old one is the password user 7 has
    // before the change.
    driver_.On("frmNewpassword", [](ui::Form& f) {
        f.findChild<ui::TextBox*>("txtOldPassword")->Text("secret");
        f.findChild<ui::TextBox*>("txtNewpassword")->Text("fresh");
        f.findChild<ui::TextBox*>("txtConfirmPassword")->Text("fresh");
        f.findChild<QPushButton*>("cmdOK")->click();
    });
    ASSERT_TRUE(Start());
    EXPECT_EQ(shell_test::Prompts(boxes_),
              (std::vector<std::string>{"You must change your password before you can continue.",
                                        "Your password has been changed."}));
    EXPECT_EQ(main_->UserId(), 7);
    EXPECT_EQ(Flags(), "0/1");
    // Asks the service, so the test proves the new password was stored and not just announced.
    EXPECT_TRUE(gobjSystemManager->User_VerifyPassword(7, "fresh"));
}

TEST_P(Temporary_Password, LeavingTheDialogWithoutAChangeEndsTheLogon) {
    driver_.On("frmNewpassword", [](ui::Form& f) { f.findChild<QPushButton*>("cmdCancel")->click(); });
    EXPECT_FALSE(Start());
    EXPECT_TRUE(modGeneral::Program_Ended());
    // The flag stays set, so the change is still owed, and the user is not left marked as logged
    // in.
    EXPECT_EQ(Flags(), "1/0");
}

INSTANTIATE_TEST_SUITE_P(Engines, Temporary_Password, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

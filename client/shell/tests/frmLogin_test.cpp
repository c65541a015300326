// The logon dialog on both engines: finding HourMill (the user's first,
// then the machine's) and its kind, the refusals with their exact texts, a
// user already logged in left untouched, a failing service keeping the
// dialog open, and the last user name.
#include <QPushButton>
#include <gtest/gtest.h>

#include "Shell_Fixture.h"
#include "frmLogin.h"
#include "registry/Settings.h"
#include "ui/ImageCombo.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using shell_test::Shell_Db_Test;

class Logon : public Shell_Db_Test {
protected:
    void SetUp() override {
        Shell_Db_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(7, "Admin", "secret");
    }

    static void Attempt(ui::Form& login, const QString& user, const QString& password) {
        login.findChild<ui::TextBox*>("txtUserName")->Text(user);
        login.findChild<ui::TextBox*>("txtPassword")->Text(password);
        login.findChild<QPushButton*>("cmdOK")->click();
    }

    // Shows the dialog and runs `steps` as the user.
    void Run(frmLogin& login, std::function<void(ui::Form&)> steps) {
        driver_.On("frmLogin", std::move(steps));
        login.Show_Modal();
    }

    std::string Expected_Kind() { return Db().Engine() == "file" ? "Access" : "Oracle"; }
};

TEST_P(Logon, WithoutADataSourceItSaysSoAndCancels) {
    ASSERT_TRUE(odbcconfig::Remove_Data_Source("HourMill", true));
    frmLogin login(session_);
    bool shown_to_user = false;
    Run(login, [&](ui::Form&) { shown_to_user = true; });
    EXPECT_FALSE(shown_to_user);
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "No DSN found. Please contact your system administrator.");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation | vb::vbOKOnly);
    EXPECT_EQ(boxes_.Last().title, "Hourvane");
    EXPECT_TRUE(login.Cancelled());
    EXPECT_EQ(login.UserId(), NO_USER_ID);
}

TEST_P(Logon, FindsTheUsersDataSourceFirstThenTheMachines) {
    {
        frmLogin login(session_);
        login.Load();
        auto* combo = login.findChild<ui::ImageCombo*>("imgcboPlatform");
        ASSERT_EQ(combo->Count(), 1);
        EXPECT_EQ(combo->SelectedIndex(), 1);
        EXPECT_EQ(combo->SelectedItem().Key.toStdString(), Expected_Kind());
        EXPECT_TRUE(combo->SelectedItem().Text.startsWith("(HourMill) "));
        login.Unload();
    }
    // Only the machine has it: found at the second try.
    ASSERT_TRUE(odbcconfig::Remove_Data_Source("HourMill", true));
    Write_HourMill(false);
    frmLogin login(session_);
    Run(login, [&](ui::Form& f) { Attempt(f, "Admin", "secret"); });
    EXPECT_FALSE(login.Cancelled());
    EXPECT_EQ(login.UserId(), 7);
}

TEST_P(Logon, EmptyBoxesAreAskedForBeforeAnyServiceCall) {
    frmLogin login(session_);
    Run(login, [&](ui::Form& f) {
        Attempt(f, "", "secret");
        Attempt(f, "Admin", "");
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_EQ(shell_test::Prompts(boxes_),
              (std::vector<std::string>{"Please enter your user name.", "Please enter your password."}));
    EXPECT_EQ(General::Get_Connection(), nullptr) << "no connection was opened";
}

TEST_P(Logon, UnknownUsersAndWrongPasswordsAreRefusedWithTheirTexts) {
    frmLogin login(session_);
    Run(login, [&](ui::Form& f) {
        Attempt(f, "bob", "secret");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(login.UserId(), 0);
        Attempt(f, "Admin", "wrong");
        EXPECT_TRUE(f.isVisible());
        // Any number of tries; the name in another case is the same user.
        Attempt(f, "ADMIN", "secret");
    });
    EXPECT_EQ(shell_test::Prompts(boxes_),
              (std::vector<std::string>{"The user name 'bob' could not be verified by the system. Please try again.",
                                        "Your password is incorrect. Please try again."}));
    for (const auto& box : boxes_.Boxes()) EXPECT_EQ(box.buttons, vb::vbExclamation | vb::vbOKOnly);
    EXPECT_FALSE(login.Cancelled());
    EXPECT_EQ(login.UserId(), 7);
    EXPECT_EQ(Logged_In(7), "1");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Logon", "UserName"), "ADMIN") << "as typed";
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(Logon, AUserAlreadyLoggedInIsRefusedAndLeftUntouched) {
    Add_User(8, "Carol", "pw", "1");
    Cn().Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, StatusID, Locked, UserID) VALUES (1, 3, 0, '1', 8)");
    frmLogin login(session_);
    Run(login, [&](ui::Form& f) {
        Attempt(f, "carol", "pw");
        EXPECT_TRUE(f.isVisible());
    });
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt,
              "This user is already logged into the system.\r\rIf this problems persists contact a system "
              "administrator.");
    EXPECT_EQ(Logged_In(8), "1");
    EXPECT_EQ(Value("SELECT Locked FROM tblTimesheets WHERE TimesheetID = 1"), "1");
    EXPECT_EQ(login.UserId(), 0);
}

// A failing Login must not fall through to "logged in": only the focus
// calls may skip an invalid-call error.
TEST_P(Logon, AFailingServiceIsReportedAndKeepsTheDialogOpen) {
    // The weeks' table without the lock flag that Login clears: the
    // database is still Hourvane's, so the failure itself is reported.
    Cn().Execute("DROP TABLE tblTimesheets");
    Cn().Execute("CREATE TABLE tblTimesheets (TimesheetID INTEGER)");
    frmLogin login(session_);
    Run(login, [&](ui::Form& f) {
        Attempt(f, "Admin", "secret");
        EXPECT_TRUE(f.isVisible());
    });
    ASSERT_EQ(errors_.shown.size(), 1u);
    EXPECT_NE(errors_.shown[0].source.indexOf("Login"), -1) << errors_.shown[0].source.toStdString();
    EXPECT_TRUE(login.Cancelled()) << "closed by the driver afterwards, as by the close box";
    EXPECT_EQ(login.UserId(), 0);
    EXPECT_EQ(Logged_In(7), "0");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Logon", "UserName"), "");
}

TEST_P(Logon, TheLastUserNameIsFilledIn) {
    vb::SaveSetting("Hourvane", "Logon", "UserName", "Admin");
    frmLogin login(session_);
    Run(login, [&](ui::Form& f) {
        EXPECT_EQ(f.findChild<ui::TextBox*>("txtUserName")->Text(), "Admin");
        f.findChild<ui::TextBox*>("txtPassword")->Text("secret");
        f.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(login.UserId(), 7);
}

TEST_P(Logon, CancelAndTheCloseBoxBothCancel) {
    {
        frmLogin login(session_);
        Run(login, [&](ui::Form& f) { f.findChild<QPushButton*>("cmdCancel")->click(); });
        EXPECT_TRUE(login.Cancelled());
        EXPECT_FALSE(login.Loaded());
    }
    frmLogin login(session_);
    Run(login, [&](ui::Form& f) { f.close(); });
    EXPECT_TRUE(login.Cancelled());
}

// Typed as a user types, key by key, with Enter for OK; the progress texts
// go to the session's status line, which is empty again at the end.
TEST_P(Logon, TypingTheNameAndPasswordAndPressingEnterLogsOn) {
    using namespace ui::test;
    ui::StatusBar status;
    status.Add_Panel("User", "before");
    session_.Status_Bar(&status);
    frmLogin login(session_);
    Run(login, [&](ui::Form& f) {
        auto& name = Control<ui::TextBox>(f, "txtUserName");
        auto& password = Control<ui::TextBox>(f, "txtPassword");
        Type(name, "admin");
        Type(password, "secre");
        Press(password, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "a wrong password keeps the dialog open";
        Retype(password, "secret");
        Press(password, Qt::Key_Return);
    });
    EXPECT_EQ(shell_test::Prompts(boxes_), std::vector<std::string>{"Your password is incorrect. Please try again."});
    EXPECT_FALSE(login.Cancelled());
    EXPECT_EQ(login.UserId(), 7);
    EXPECT_EQ(Logged_In(7), "1");
    EXPECT_EQ(status.Panel_Text(1), "");
    EXPECT_EQ(vb::GetSetting("Hourvane", "Logon", "UserName"), "admin");
}

INSTANTIATE_TEST_SUITE_P(Engines, Logon, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// A desktop whose HourMill names a database nobody has set up: the logon
// says which database, what is wrong with it and what to run, instead of
// the first failing read's SQL error.
class Logon_Before_Set_Up : public Shell_Db_Test {
protected:
    Logon_Before_Set_Up() : Shell_Db_Test(/*with_schema=*/false) {}

    // The one box the attempt showed.
    std::string Attempt_Shows() {
        boxes_.Clear();
        frmLogin login(session_);
        driver_.On("frmLogin", [](ui::Form& f) {
            f.findChild<ui::TextBox*>("txtUserName")->Text("Admin");
            f.findChild<ui::TextBox*>("txtPassword")->Text("secret");
            f.findChild<QPushButton*>("cmdOK")->click();
            EXPECT_TRUE(f.isVisible());
        });
        login.Show_Modal();
        EXPECT_EQ(login.UserId(), 0);
        EXPECT_TRUE(errors_.shown.empty()) << errors_.shown.front().description.toStdString();
        EXPECT_EQ(boxes_.Count(), 1);
        return boxes_.Count() == 0 ? std::string() : boxes_.Last().prompt;
    }
};

TEST_P(Logon_Before_Set_Up, SaysTheDatabaseIsEmptyAndWhatToRun) {
    const std::string empty = Attempt_Shows();
    EXPECT_EQ(empty.rfind("Nobody can log on yet: ", 0), 0u) << empty;
    for (const char* part : {"(data source HourMill) is empty; it holds no Hourvane tables", "hv_first_run"})
        EXPECT_NE(empty.find(part), std::string::npos) << empty;
    EXPECT_EQ(empty.find("tblusers"), std::string::npos) << empty;

    // Its tables but nobody in them: the unknown user is the set-up's business.
    hvdb::Create_Database(Cn(), Kind(), QX_Schema());
    const std::string no_user = Attempt_Shows();
    EXPECT_NE(no_user.find("holds Hourvane's tables but no user"), std::string::npos) << no_user;

    // Someone else's database.
    Cn().Execute("CREATE TABLE orders (id INTEGER)");
    const std::string foreign = Attempt_Shows();
    EXPECT_NE(foreign.find("not Hourvane's (orders)"), std::string::npos) << foreign;
}

// Another program's table of users, with a user in it: once taken for
// Hourvane's, so the logon showed the first failing read's
// 'column "loggedin" does not exist'.
TEST_P(Logon_Before_Set_Up, NamesAnotherProgramsTableOfUsers) {
    Cn().Execute("CREATE TABLE tblusers (id INTEGER, username VARCHAR(50), password VARCHAR(50))");
    Cn().Execute("INSERT INTO tblusers (id, username, password) VALUES (1, 'Admin', 'secret')");
    const std::string foreign = Attempt_Shows();
    EXPECT_EQ(foreign.rfind("Hourvane cannot log on to ", 0), 0u) << foreign;
    EXPECT_NE(foreign.find("not Hourvane's (tblusers); tblusers is not Hourvane's table of users"),
              std::string::npos)
        << foreign;
    EXPECT_EQ(foreign.find("loggedin"), std::string::npos) << foreign;
}

INSTANTIATE_TEST_SUITE_P(Engines, Logon_Before_Set_Up, hv::test::All_Engines(), hv::test::Engine_Test_Name);

TEST(LogonKinds, TheDriverDecidesTheKind) {
    EXPECT_EQ(frmLogin::Kind_Text("SQLite3"), "Access");
    EXPECT_EQ(frmLogin::Kind_Text("PostgreSQL Unicode"), "Oracle");
    EXPECT_EQ(frmLogin::Kind_Text("no such driver"), "");
    EXPECT_EQ(frmLogin::Database_Kind("Access"), 2);
    EXPECT_EQ(frmLogin::Database_Kind("Oracle"), 1);
    EXPECT_EQ(frmLogin::Database_Kind("SQL Server"), 0);
    EXPECT_EQ(frmLogin::Database_Kind(""), 0);
}

}  // namespace

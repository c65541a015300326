// The user window, the password dialog and the logged-in users window on
// both engines: the record lock and the logged-in refusal, a new user's
// temporary password and default permissions, a refused password that
// saves nothing, the four checks of the password dialog, and the reset and
// mail of the logged-in users.
#include <QPushButton>

#include "Mail_Reader.h"
#include "Resources_Fixture.h"
#include "frmLoggedIn.h"
#include "frmNewpassword.h"
#include "frmUserMaintenance.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/colAuditTrailEvents.h"
#include "ui/CheckBox.h"
#include "testkit/Temp_Folder.h"
#include "ui/ListView.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"

namespace resources_test {
namespace {

using ui::test::Click;
using ui::test::Control;
using ui::test::Retype;
using ui::test::Type;

// The prompt carries the login name of the lock's holder, not his number. It is compared as a
// whole, so the line breaks and the blank line between the sentences count too.
constexpr const char* kLocked_By_Bob =
    "The requested record is currently locked by user 'bob'.\r\n\r\nYou unable to edit this record until it is "
    "released.";

// The window is opened by each test and not by SetUp, so a test can first put locks, flags and
// resources in the database. A search is then driven in two steps: Queue_User names the user to be
// found, and the click on cmdSearch loads him.
class User_Window : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, so without this
        // check the code below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        Permit(kAdmin, "frmUserMaintenance", 2);
    }
    void TearDown() override {
        // Closing the window lets go of its record lock, as the first test checks, so it comes
        // before the base class takes down what the window works with.
        Close(window_);
        Resources_Test::TearDown();
    }
    // Button and Box dereference window_, so a test has to call this before either of them.
    frmUserMaintenance& Open() {
        window_ = Open_Window<frmUserMaintenance>();
        return *window_;
    }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    ui::TextBox& Box(const char* name) { return Control<ui::TextBox>(*window_, name); }
    // Rows ends each row with a semicolon: "3;" means that user 3 holds the lock and "0;" that
    // nobody does.
    std::string Lock_Of(long user) {
        return Rows("SELECT Lock_UserId FROM tblUsers WHERE UserId = " + std::to_string(user));
    }

    std::unique_ptr<frmUserMaintenance> window_;
};

TEST_P(User_Window, AUserLockedByAnotherAdministratorOrLoggedInIsShownReadOnly) {
    std::string holder;
    // Bob's lock is asked of the system manager directly, as another client would do it, before
    // the window exists. The window then has to find the lock in the database.
    ASSERT_TRUE(gobjSystemManager->Request_Lock(ltUserRecord, kAnn, vb::Variant(kBob), holder));
    Cn().Execute("UPDATE tblUsers SET LoggedIn = '1' WHERE UserId = 1");
    Open();
    Queue_User(kAnn, "ann");
    Click(Button("cmdSearch"));
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, kLocked_By_Bob);
    EXPECT_TRUE(window_->ReadOnlyMode());
    EXPECT_EQ(window_->Caption(), "User Maintenance (Read Only)");
    EXPECT_TRUE(Box("txtSurname").isReadOnly());
    // Still Bob's number: the refused request has not overwritten the lock with the
    // administrator's.
    EXPECT_EQ(Lock_Of(kAnn), "3;");

    // One's own user is logged in: no lock asked.
    Queue_User(kAdmin, "admin");
    Click(Button("cmdSearch"));
    EXPECT_EQ(boxes_.Last().prompt,
              "User 'admin' is currently logged in.\r\n\r\nYou will not be able to make any changes until they log out.");
    EXPECT_EQ(Lock_Of(kAdmin), "0;");

    // A free user makes the window editable again, and is locked.
    Queue_User(kReader, "reader");
    Click(Button("cmdSearch"));
    EXPECT_FALSE(window_->ReadOnlyMode());
    EXPECT_EQ(window_->Caption(), "User Maintenance");
    EXPECT_FALSE(Box("txtSurname").isReadOnly());
    // User 1 is the administrator the window works for, so the lock is in his name.
    EXPECT_EQ(Lock_Of(kReader), "1;");

    // From an editable window, a logged-in user's message carries the mark
    // the window has just taken.
    Queue_User(kAdmin, "admin");
    Click(Button("cmdSearch"));
    EXPECT_EQ(window_->Caption(), "User Maintenance (Read Only)");
    EXPECT_EQ(boxes_.Last().title, "User Maintenance (Read Only)");
    Close(window_);
    // Reader was locked by the search before last. The lock is read after the window has closed,
    // so this shows that none is left behind, not which step released it.
    EXPECT_EQ(Lock_Of(kReader), "0;");

    // The lock a crashed client left is let go at its holder's next logon.
    ASSERT_TRUE(gobjSystemManager->User_ChangePassword(kBob, "pw"));
    long id = 0;
    EXPECT_EQ(gobjSystemManager->Login("bob", "pw", id), kBob);
    EXPECT_EQ(Lock_Of(kAnn), "0;");
    // The logon has cleared the lock, so it is taken again to show that logging out clears it as
    // well.
    ASSERT_TRUE(gobjSystemManager->Request_Lock(ltUserRecord, kAnn, vb::Variant(kBob), holder));
    gobjSystemManager->LogOut(kBob, 0);
    EXPECT_EQ(Lock_Of(kAnn), "0;");
}

TEST_P(User_Window, ANewUserGetsHisLoginNameAsATemporaryPasswordAndTheDefaultPermissions) {
    Open();
    Click(Button("cmdNewUser"));
    // The mask stays in the box untouched, which tells the save that no password was typed. The
    // login name is then used in its place.
    EXPECT_EQ(Box("txtPassword").text(), frmUserMaintenance::kPassword_Mask);
    Type(Box("txtLoginName"), "jsmith");
    Type(Box("txtForename"), "John");
    Type(Box("txtSurname"), "Smith");
    Click(Button("cmdApply"));
    // The message after the assertion is evaluated on failure alone, so Last() is not called while
    // there are no boxes.
    ASSERT_EQ(boxes_.Count(), 0) << boxes_.Last().prompt;
    const long id = window_->Held_User()->UserID;
    // The fixture has four users, so the new one gets number 5. This is an assertion that stops
    // the test because the queries below have the 5 written into them.
    ASSERT_EQ(id, 5);
    // Verified in capitals although "jsmith" was typed: the case of a password does not count
    // here.
    EXPECT_TRUE(gobjSystemManager->User_VerifyPassword(id, "JSMITH"));
    // The two counts belong together. Nine rows at level 2 and nine rows in all mean that no form
    // was given another level.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblFormPermissions WHERE UserId = 5 AND PermissionLevel = 2"), "9;");
    EXPECT_EQ(Count("tblFormPermissions WHERE UserId = 5"), 9);
    EXPECT_TRUE(gobjSystemManager->User_Get(id)->PasswordChangeRequired);
    // The event names the number the user got on saving, so its text can't have been settled
    // before that number was known.
    EXPECT_EQ(Audit::Pending_Events()->Item(1)->Description, "User ID:5");
}

TEST_P(User_Window, ARefusedPasswordSavesNothing) {
    Open();
    // The window stores passwords through this replaceable function. One that returns false stands
    // for a failing store without touching the database.
    window_->Password_Changer([](long, const std::string&) { return false; });
    Click(Button("cmdNewUser"));
    Type(Box("txtLoginName"), "kjones");
    Type(Box("txtForename"), "Kim");
    Type(Box("txtSurname"), "Jones");
    // The password box is on page 3 of the tabs and the name boxes are on page 0, so the page is
    // changed before typing.
    Control<ui::SSTab>(*window_, "tabUser").Tab(3);
    Retype(Box("txtPassword"), "secret");
    Click(Button("cmdApply"));
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "The new password could not be stored.  No changes have been saved.");
    EXPECT_EQ(Count("tblUsers WHERE UserName = 'kjones'"), 0);
    EXPECT_EQ(Count("tblFormPermissions WHERE UserId = 5"), 0);
    // The held user goes back to number 0, that of an unsaved record, so the next save adds him
    // instead of updating a row that was rolled back. The refused attempt uses up no number
    // either: the retry below gets 5 again.
    EXPECT_EQ(window_->Held_User()->UserID, 0);
    EXPECT_TRUE(window_->DataChanged());

    // With the store working again the same record lands whole.
    window_->Password_Changer(
        [](long id, const std::string& password) { return gobjSystemManager->User_ChangePassword(id, password); });
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(gobjSystemManager->User_VerifyPassword(5, "secret"));
    EXPECT_TRUE(gobjSystemManager->User_Get(5)->PasswordChangeRequired);
}

TEST_P(User_Window, ResetSetsTheLoginNameAsATemporaryPasswordOfAnExistingUser) {
    Open();
    Queue_User(kBob, "bob");
    Click(Button("cmdSearch"));
    Control<ui::SSTab>(*window_, "tabUser").Tab(3);
    // The reset asks for confirmation, so the answer has to be waiting before the click.
    boxes_.Queue(vb::vbYes);
    Click(Button("cmdResetPWD"));
    // The reset puts the login name in the box and marks the record as changed. The stored
    // password is checked after cmdOK has saved it.
    EXPECT_EQ(Box("txtPassword").text(), "bob");
    EXPECT_TRUE(window_->DataChanged());
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(gobjSystemManager->User_VerifyPassword(kBob, "bob"));
    EXPECT_TRUE(gobjSystemManager->User_Get(kBob)->PasswordChangeRequired);
}

TEST_P(User_Window, ValidationRefusesInOrder) {
    // This resource gives the fifth case its clash. The earlier cases use the same name with the
    // resource box unticked, where it is no obstacle.
    Add_Resource(3, "jdoe");
    Open();
    Click(Button("cmdNewUser"));
    // Each case breaks one rule and keeps the others. A null password means that the mask is left
    // in place, and focus names the box the user is sent back to. The login " ANN " clashes with
    // "ann", so blanks round it and its case are ignored.
    struct Case {
        const char* login;
        const char* forename;
        const char* surname;
        const char* password;
        bool resource;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {" ", "J", "D", nullptr, false, "Please type in a login name for this user.", "txtLoginName"},
        {"jdoe", "J", " ", nullptr, false, "Please type in a Surname for this user.", "txtSurname"},
        {"jdoe", "", "D", nullptr, false, "Please type in a Forename for this user.", "txtForename"},
        {"jdoe", "J", "D", "  ", false, "Passwords can't be blank. Please re-enter the user password.", "txtPassword"},
        {"jdoe", "J", "D", nullptr, true,
         "A Resource with this name already exists in the system.  Please type in a unique name or do not create "
         "the user as a resource.",
         "txtLoginName"},
        {" ANN ", "J", "D", nullptr, false,
         "This user login already exists in the system.  Please type in a unique login.", "txtLoginName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Control<ui::SSTab>(*window_, "tabUser").Tab(3);
        // All cases share one window, so the mask is put back each time. Otherwise the blank
        // password of the fourth case would still be there in the fifth.
        Retype(Box("txtPassword"), c.password ? c.password : frmUserMaintenance::kPassword_Mask);
        Control<ui::SSTab>(*window_, "tabUser").Tab(0);
        Retype(Box("txtLoginName"), c.login);
        Retype(Box("txtForename"), c.forename);
        Retype(Box("txtSurname"), c.surname);
        Control<ui::CheckBox>(*window_, "chkResource").Value(c.resource ? ui::vbChecked : ui::vbUnchecked);
        // The count has to rise by exactly one: the first refusal ends the checks, and no second
        // message follows.
        const int before = boxes_.Count();
        Click(Button("cmdApply"));
        ASSERT_EQ(boxes_.Count(), before + 1);
        EXPECT_EQ(boxes_.Last().prompt, c.message);
        EXPECT_TRUE(Box(c.focus).hasFocus());
    }
    // Still the fixture's four users: none of the refused saves has added a row.
    EXPECT_EQ(Count("tblUsers"), 4);
}

// The tests above are parameterised and run through this line, once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, User_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

class Password_Dialog : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(gobjSystemManager->User_ChangePassword(kAdmin, "Old Pass"));
        // The mark for a temporary password is set here so that the tests can see a successful
        // change clear it and an abandoned dialog keep it.
        ASSERT_TRUE(gobjSystemManager->User_Password_Change_Required(kAdmin, true));
        window_ = std::make_unique<frmNewpassword>(session_);
        window_->Load();
        // Shown modeless, so SetUp returns and the test can work the controls itself.
        window_->Show_Modeless();
    }
    void TearDown() override {
        Close(window_);
        Resources_Test::TearDown();
    }
    ui::TextBox& Box(const char* name) { return Control<ui::TextBox>(*window_, name); }

    std::unique_ptr<frmNewpassword> window_;
};

TEST_P(Password_Dialog, TheFourChecksInTheirOrder) {
    // The last three fields are what the boxes hold after the refusal. A refusal empties the boxes
    // at fault and leaves the rest: in the first case "wrong" goes and "x" stays, although the new
    // password is blank and unconfirmed too, so the old password is checked first. In the third,
    // "OLD PASS" is accepted for "Old Pass", while in the fourth "abc" and "ABC" do not match:
    // case counts in the confirmation but not in the old password.
    struct Case {
        const char* old_password;
        const char* fresh;
        const char* confirm;
        const char* message;
        const char* old_after;
        const char* fresh_after;
        const char* confirm_after;
    };
    const Case cases[] = {
        {"wrong", "", "x", "Your old password does not match. Please try again.", "", "", "x"},
        {"", "", "", "Your old password does not match. Please try again.", "", "", ""},
        {"OLD PASS", "   ", "abc", "Passwords can't be blank. Please try again.", "OLD PASS", "", "abc"},
        {"Old Pass", "abc", "ABC",
         "The passwords you typed do not match.  Please type the new password and confirm it.", "Old Pass", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Retype(Box("txtOldPassword"), c.old_password);
        Retype(Box("txtNewpassword"), c.fresh);
        Retype(Box("txtConfirmPassword"), c.confirm);
        Click(Control<QPushButton>(*window_, "cmdOK"));
        EXPECT_EQ(boxes_.Last().prompt, c.message);
        EXPECT_EQ(Box("txtOldPassword").text(), c.old_after);
        EXPECT_EQ(Box("txtNewpassword").text(), c.fresh_after);
        EXPECT_EQ(Box("txtConfirmPassword").text(), c.confirm_after);
        EXPECT_TRUE(window_->Loaded());
    }
    EXPECT_TRUE(gobjSystemManager->User_VerifyPassword(kAdmin, "Old Pass"));

    // A new password with blanks round it is stored as typed; the dialog
    // closes at once, and the password is no longer a temporary one.
    Retype(Box("txtNewpassword"), " new one ");
    Retype(Box("txtConfirmPassword"), " new one ");
    const int before = boxes_.Count();
    Click(Control<QPushButton>(*window_, "cmdOK"));
    ASSERT_EQ(boxes_.Count(), before + 1);
    EXPECT_EQ(boxes_.Last().prompt, "Your password has been changed.");
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(gobjSystemManager->User_VerifyPassword(kAdmin, " new one "));
    EXPECT_FALSE(gobjSystemManager->User_Get(kAdmin)->PasswordChangeRequired);
}

TEST_P(Password_Dialog, ClosingAfterTypingAsks) {
    Type(Box("txtOldPassword"), "x");
    // Each answer serves one question. No keeps the dialog open with its text, so the second
    // Unload asks again and needs an answer of its own.
    boxes_.Queue(vb::vbNo);
    window_->Unload();
    EXPECT_TRUE(window_->Loaded());
    EXPECT_EQ(boxes_.Last().prompt, "You have made changes. Are you sure you want to continue?");
    boxes_.Queue(vb::vbYes);
    window_->Unload();
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(gobjSystemManager->User_Get(kAdmin)->PasswordChangeRequired);
}

INSTANTIATE_TEST_SUITE_P(Engines, Password_Dialog, hv::test::All_Engines(), hv::test::Engine_Test_Name);

class Logged_In_Window : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Level 2 lets the administrator use the buttons, while level 1 opens the window read
        // only, which the last test relies on.
        Permit(kAdmin, "frmLoggedIn", 2);
        Permit(kReader, "frmLoggedIn", 1);
        Add_User(5, "carl", "Carl", "Cole", vb::Null, "0", "1");
        Cn().Execute("UPDATE tblUsers SET LoggedIn = '1', Email = 'admin@example.com' WHERE UserId = 1");
        Cn().Execute("UPDATE tblUsers SET LoggedIn = '1', Email = 'ann@example.com' WHERE UserId = 2");
        // An address of blanks counts as none: user 3 is listed, but the mail test expects no
        // message for him.
        Cn().Execute("UPDATE tblUsers SET LoggedIn = '1', Email = '  ' WHERE UserId = 3");
        gobjSystemOptions->UseEmail = "1";
        // The mail session and its logged-on flag are globals that outlive a test, so both are
        // reset together here and again in TearDown.
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
    }
    void TearDown() override {
        Close(window_);
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
        Resources_Test::TearDown();
    }
    frmLoggedIn& Open() {
        window_ = std::make_unique<frmLoggedIn>(session_);
        window_->Load();
        window_->Show_Modeless();
        return *window_;
    }
    // Gives the keys in the order shown, each an X and the user's number, as in "X1;X2;X3;". The
    // list counts from 1.
    std::string Listed() {
        std::string out;
        ui::ListItems& items = Control<ui::ListView>(*window_, "lvwUsers").ListItems();
        for (int i = 1; i <= items.Count(); ++i) out += items.Item(i).Key().toStdString() + ";";
        return out;
    }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }

    // The order of these members matters: the folder has to exist before the scope points the data
    // home at it, and it is destroyed after the scope has ended. The outbox read in the mail test
    // lies in this folder.
    hv::test::Temp_Folder data_{"hv-loggedin-data"};
    hv::test::Data_Home_Scope data_home_{data_.Path()};
    std::unique_ptr<frmLoggedIn> window_;
};

TEST_P(Logged_In_Window, ResetClearsAnothersFlagButNeverOnesOwn) {
    Open();
    EXPECT_EQ(Listed(), "X1;X2;X3;");  // carl is logged in but inactive
    // Nothing has been selected by the test yet, so the click acts on the row selected at opening,
    // the administrator's own.
    Click(Button("cmdResetLogin"));
    EXPECT_EQ(boxes_.Last().prompt, "You can't reset your own login status.");
    EXPECT_EQ(Listed(), "X1;X2;X3;");
    auto& list = Control<ui::ListView>(*window_, "lvwUsers");
    list.SelectedItem(&list.ListItems().Item(QStringLiteral("X2")));
    Click(Button("cmdResetLogin"));
    EXPECT_EQ(Listed(), "X1;X3;");
    EXPECT_EQ(Rows("SELECT LoggedIn FROM tblUsers WHERE UserId = 2"), "0;");
}

TEST_P(Logged_In_Window, MailUsersWritesOneMessagePerListedUserWithAnAddress) {
    Open();
    ASSERT_TRUE(Button("cmdMailUsers").isEnabled());
    Click(Button("cmdMailUsers"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    std::vector<std::string> to;
    for (const auto& file : hv::test::Mail_Files(data_.Path() / "hourvane" / "outbox")) {
        const auto mail = hv::test::Read_Mail(hv::test::Read_File(file));
        EXPECT_EQ(mail.Header("Subject"), "Log off request.");
        EXPECT_EQ(mail.Body(),
                  "Could you please log off the Hourvane system.\r\n\r\nThanks. \r\nSystem Administrator\r\n")
            << "a blank line before the thanks";
        // A message without a recipient adds an empty string, so it fails the comparison below
        // instead of going unnoticed.
        to.push_back(mail.Header("To").value_or(""));
    }
    // The order of the files need not be that of the users, so the addresses are sorted before
    // they are compared.
    std::sort(to.begin(), to.end());
    EXPECT_EQ(to, (std::vector<std::string>{"admin@example.com", "ann@example.com"}));
}

TEST_P(Logged_In_Window, ReadOnlyOrWithoutMailTheButtonsAreOff) {
    gobjSystemOptions->UseEmail = "0";
    Open();
    EXPECT_FALSE(Button("cmdMailUsers").isEnabled());
    EXPECT_TRUE(Button("cmdResetLogin").isEnabled());
    Close(window_);
    // Mail is switched on again, so that the read-only permission is the one reason left for the
    // mail button to be off.
    gobjSystemOptions->UseEmail = "1";
    Act_As(kReader, "reader");
    Open();
    EXPECT_EQ(window_->Caption(), "Logged In Users (Read Only)");
    EXPECT_FALSE(Button("cmdMailUsers").isEnabled());
    EXPECT_FALSE(Button("cmdResetLogin").isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, Logged_In_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace resources_test

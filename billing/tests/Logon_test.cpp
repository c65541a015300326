// The module's own logon: the database file Hourvane.mdb in a shared
// folder named by the machine's setting, three attempts in the logon
// window, the last user name under "QX_Billing", and one password for the
// client's logon and this one.  The module always opens the file database
// here, so these run on it; the user look-up itself runs on both engines
// in Records_test.cpp.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>

#include "Billing_Fixture.h"
#include "ado/Connection.h"
#include "billing/Billing_Host.h"
#include "billing/Schema_Billing.h"
#include "billing/clsBillingServices.h"
#include "billing/colChargeCodes.h"
#include "billing/colTaxRates.h"
#include "billing/mdHVBilling.h"
#include "registry/Registry.h"
#include "registry/Settings.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "sys/Shared_Folder.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "ui/TextBox.h"
#include "vb/MsgBox.h"

namespace {

using QX_Billing::clsBillingServices;
namespace md = QX_Billing::mdHVBilling;

// Compared whole with the box's prompt, so the space before the first CR LF and every line break
// count. It is expected after a first or second failure.
const std::string kRetry =
    "Unable to login using supplied information. \r\n\r\nPlease try again or contact the system administrator for "
    "assistance.";
// Expected on the third failure in one logon window. The comparison is character for character, so
// this text and the window's have to change together.
const std::string kLast =
    "Unable to login using supplied information. \r\n\r\nThe system will now exit after 3 failed logon attepmts."
    "\r\n\r\nPlease contact the system administrator for assistance.";

// Each test gets its own folder and database file, and works the logon window through the modal
// driver while Logon waits for it to close.
class Billing_Logon : public ::testing::Test {
protected:
    // The cost override comes before Make_Database, which hashes Carol's password. Unloading first
    // clears any user id, name or lists that an earlier test left in the module's shared
    // variables.
    void SetUp() override {
        Password_Hash::Override_Cost(Password_Hash::Minimum_Cost());
        md::Unload_Module();
        Make_Database();
        // The module learns where Hourvane.mdb lies from this setting alone, so it must name the
        // folder in which Make_Database has just put the file.
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key, sys::kShared_Folder_Value,
                            share_.Path().string());
    }
    // Runs before the members are destroyed, so the module and the thread let go of the database
    // before its temporary folder goes. The cost override is process-wide state and must not reach
    // other tests.
    void TearDown() override {
        md::Unload_Module();
        General::Drop_Connection();
        Password_Hash::Clear_Cost_Override();
    }

    std::filesystem::path Database_File() const { return share_.File("Hourvane.mdb"); }

    // The file with the whole schema, a user Carol made by the core
    // services with the password "Secret1", a charge code and a tax rate.
    void Make_Database() {
        // Create=1 appears only here. Opens without it are expected to leave a missing file
        // missing, as the missing-file test checks.
        auto cn = std::make_shared<ado::Connection>();
        cn->Open("Provider=HVFile;Data Source=" + Database_File().string() + ";Create=1");
        hvdb::Create_Database(*cn, 2, QX_Billing::Billing_Schema());
        // The core services work on the thread's connection, so it has to be in place before the
        // manager makes Carol. The kind, 2, is the one the schema was created with.
        General::Use_Connection(cn, 2);
        clsSystemManager manager;
        carol_ = billing_test::Make_Carol(manager);
        // A failure here leaves only this function, not SetUp, but the fatal failure still keeps
        // the test body from running. TearDown then drops the connection that the skipped lines
        // leave behind.
        ASSERT_NE(carol_, 0);
        // One charge code and, below, one tax rate: the counts of 1 checked after a successful
        // logon come from these two rows.
        cn->Execute("INSERT INTO tblChargeCodes (ChargeCode, LiveDate, Value, Description, Active) "
                    "VALUES ('STD', #01/01/2024#, 80, 'Standard', -1)");
        cn->Execute("INSERT INTO tblBillingTaxRates (ID, TaxCode, Description, LiveDate, Rate) "
                    "VALUES (1, 'VAT', 'Value added tax', #01/01/2024#, 0.2)");
        // Takes the set-up's connection off the thread, so that the logon under test has to open
        // the file for itself.
        General::Drop_Connection();
    }

    // click() runs the button's handler before it returns, so a caller can look at the window or
    // make another attempt straight afterwards. The controls are found by object name, and a
    // renamed one would give a null pointer here.
    static void Attempt(ui::Form& login, const QString& user, const QString& password) {
        login.findChild<ui::TextBox*>("txtUserName")->Text(user);
        login.findChild<ui::TextBox*>("txtPassword")->Text(password);
        login.findChild<QPushButton*>("cmdLogon")->click();
    }

    // The steps are registered first because Logon does not return until the window has closed;
    // they run while it is open. If the window never opens they never run, which is why some tests
    // record that they did.
    bool Logon(std::function<void(ui::Form&)> steps) {
        driver_.On("frmLogin", std::move(steps));
        return clsBillingServices().Logon();
    }

    // Constructed before SetUp runs, so the shared folder setting is written inside the scope.
    // Members are destroyed in reverse order, so the scope ends after the folder, driver and
    // responder.
    hv::test::Settings_Scope settings_;
    hv::test::Temp_Folder share_{"hv-billing-share"};
    ui::Modal_Driver driver_;
    vb::MsgBox_Responder boxes_;
    long carol_ = 0;
};

// SetUp has written the setting, so its key is removed again here. The error must be reported
// before any window opens.
TEST_F(Billing_Logon, WithoutTheSharedFolderSettingItReports1001ShowsNothingAndCreatesNoKey) {
    ASSERT_TRUE(Registry::Delete_Key(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key));
    bool shown = false;
    EXPECT_FALSE(Logon([&](ui::Form&) { shown = true; }));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(driver_.Shown().isEmpty());
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().title, "Application Error");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbCritical);
    // Only the source and number are matched, which leaves the rest of the description free to
    // change.
    EXPECT_NE(boxes_.Last().prompt.find("clsBillingServices Logon: 1001 - "), std::string::npos)
        << boxes_.Last().prompt;
    // Looking for the setting must not create the key as a side effect.
    EXPECT_FALSE(Registry::Key_Exists(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key));
    EXPECT_EQ(md::glngUserID, 0);
}

TEST_F(Billing_Logon, AKeyWithoutThePathValueReadsAsNoSetting) {
    // The key stays and only its value goes. The literal has to match sys::kShared_Folder_Value,
    // the name SetUp wrote it under.
    ASSERT_TRUE(Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key, "Path"));
    EXPECT_FALSE(Logon([](ui::Form&) { ADD_FAILURE() << "no logon window"; }));
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_NE(boxes_.Last().prompt.find(": 1001 - "), std::string::npos);
}

TEST_F(Billing_Logon, AUserWhoMayNotWriteTheMachineSettingsStillReadsTheSharedFolder) {
    // Every write of the machine's store now fails, for root too: a folder
    // stands where its lock file goes.
    const std::string lock = settings_.Machine_File() + ".lock";
    // An existing lock file has to go first, as a directory cannot be created where a plain file
    // stands.
    std::filesystem::remove(lock);
    std::filesystem::create_directories(lock);
    // Proves that writes really fail now; without this check the logon below would pass without
    // showing anything.
    ASSERT_FALSE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Other", "x", "y"));
    EXPECT_TRUE(Logon([](ui::Form& f) { Attempt(f, "carol", "Secret1"); }));
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_F(Billing_Logon, TheFolderOpensTheSameFileWithOrWithoutATrailingSeparator) {
    // The second round logs on again without unloading the module, so the setting must be read
    // afresh each time. The folder is kept exactly as written, separator included.
    for (const std::string& folder : {share_.Path().string(), share_.Path().string() + "/"}) {
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kShared_Folder_Key, sys::kShared_Folder_Value, folder);
        EXPECT_TRUE(Logon([](ui::Form& f) { Attempt(f, "carol", "Secret1"); })) << folder;
        EXPECT_EQ(md::gstrSharedFolder, folder);
    }
    EXPECT_EQ(boxes_.Count(), 0);
}

// Four presses give three boxes: the request for a name, then two failures. If the empty name
// counted, "wrong again" would be the third failure and the window would have closed before the
// right password.
TEST_F(Billing_Logon, AnEmptyNameIsAskedForAndCountsNoAttempt) {
    bool open_after_two_failures = false;
    EXPECT_TRUE(Logon([&](ui::Form& f) {
        Attempt(f, "", "x");
        Attempt(f, "carol", "wrong");
        Attempt(f, "carol", "wrong again");
        // Read inside the steps, because the window has closed by the time Logon returns.
        open_after_two_failures = f.isVisible();
        Attempt(f, "carol", "Secret1");
    }));
    EXPECT_TRUE(open_after_two_failures);
    ASSERT_EQ(boxes_.Count(), 3);
    EXPECT_EQ(boxes_.Boxes()[0].prompt, "Please enter your user name.");
    EXPECT_EQ(boxes_.Boxes()[0].buttons, vb::vbExclamation);
    EXPECT_EQ(boxes_.Boxes()[0].title, "QX_Billing");
    EXPECT_EQ(boxes_.Boxes()[1].prompt, kRetry);
    EXPECT_EQ(boxes_.Boxes()[1].title, "Login");
}

TEST_F(Billing_Logon, ThreeFailuresCloseTheWindowWithTheLongerMessageAndANewLogonAllowsThreeAgain) {
    // Starts as true so that the check below also fails if the steps never run.
    bool open_after_third = true;
    EXPECT_FALSE(Logon([&](ui::Form& f) {
        for (int i = 0; i < 3; ++i) Attempt(f, "carol", "wrong");
        open_after_third = f.isVisible();
    }));
    EXPECT_FALSE(open_after_third);
    ASSERT_EQ(boxes_.Count(), 3);
    EXPECT_EQ(boxes_.Boxes()[0].prompt, kRetry);
    EXPECT_EQ(boxes_.Boxes()[1].prompt, kRetry);
    EXPECT_EQ(boxes_.Boxes()[2].prompt, kLast);
    EXPECT_EQ(boxes_.Boxes()[2].buttons, vb::vbExclamation);
    EXPECT_EQ(md::glngUserID, 0);
    EXPECT_EQ(md::gstrUserName, "");
    EXPECT_EQ(md::gcolChargeCodes, nullptr) << "nothing loaded after a failed logon";

    // The module is not unloaded between the two logons. Two failures and a success pass only if
    // the count starts again at zero; carried over, the first wrong password would already be the
    // fourth. An unknown user counts like a wrong password.
    boxes_.Clear();
    EXPECT_TRUE(Logon([](ui::Form& f) {
        Attempt(f, "carol", "wrong");
        Attempt(f, "bob", "Secret1");
        Attempt(f, "carol", "Secret1");
    }));
    EXPECT_EQ(boxes_.Count(), 2);
}

TEST_F(Billing_Logon, TwoFailuresThenASuccessLogOnAndKeepTheNameAsTyped) {
    // An earlier name to be offered in the window; with the name filled in, the focus is expected
    // on the password.
    vb::SaveSetting("QX_Billing", "Logon", "UserName", "someone");
    QString loaded_name;
    bool password_had_focus = false;
    EXPECT_TRUE(Logon([&](ui::Form& f) {
        loaded_name = f.findChild<ui::TextBox*>("txtUserName")->Text();
        password_had_focus = f.focusWidget() == f.findChild<ui::TextBox*>("txtPassword");
        Attempt(f, "CaRoL", "nope");
        Attempt(f, "CaRoL", "Secret2");
        Attempt(f, "CaRoL", "secret1");  // the hash is over the upper-cased password
    }));
    EXPECT_EQ(loaded_name, "someone");
    EXPECT_TRUE(password_had_focus);
    // The setting keeps the typed "CaRoL" in place of "someone", while the module's user name
    // below is the stored "Carol".
    EXPECT_EQ(vb::GetSetting("QX_Billing", "Logon", "UserName"), "CaRoL");
    EXPECT_EQ(md::glngUserID, carol_);
    EXPECT_EQ(md::gstrUserName, "Carol");
    // The shared objects are built after the logon.
    ASSERT_NE(md::gcolChargeCodes, nullptr);
    EXPECT_EQ(md::gcolChargeCodes->Count(), 1);
    ASSERT_NE(md::gcolTaxRates, nullptr);
    EXPECT_EQ(md::gcolTaxRates->Count(), 1);
    EXPECT_NE(md::gobjDataServices, nullptr);
    EXPECT_NE(md::gobjBillingServices, nullptr);
}

TEST_F(Billing_Logon, TheCoreServicesUserLogsOnWithTheSamePasswordInBoth) {
    EXPECT_TRUE(Logon([](ui::Form& f) { Attempt(f, "carol", "Secret1"); }));
    EXPECT_EQ(md::glngUserID, carol_);

    // A second connection, opened without Create=1 on the same file, so the core services check
    // the same stored password. TearDown takes it off the thread.
    auto cn = std::make_shared<ado::Connection>();
    cn->Open("Provider=HVFile;Data Source=" + Database_File().string());
    General::Use_Connection(cn, 2);
    long returned = 0;
    EXPECT_EQ(clsSystemManager().Login("carol", "Secret1", returned), carol_);
}

TEST_F(Billing_Logon, CancelOrClosingTheWindowReturnsFalse) {
    // Cancel at once, cancel after one failure, and steps that leave the window open.
    const std::function<void(ui::Form&)> ways[] = {
        [](ui::Form& f) { f.findChild<QPushButton*>("cmdCancel")->click(); },
        [](ui::Form& f) {
            Attempt(f, "carol", "wrong");
            f.findChild<QPushButton*>("cmdCancel")->click();
        },
        [](ui::Form&) {},  // the driver closes it as the user would
    };
    for (const auto& way : ways) EXPECT_FALSE(Logon(way));
    EXPECT_EQ(md::glngUserID, 0);
}

// The window still opens, since the lost file is noticed only on an attempt. One attempt brings
// the connection error first and the ordinary retry message last; the number of boxes between is
// left open.
TEST_F(Billing_Logon, AMissingDatabaseFileIsReportedAndEveryAttemptFails) {
    std::filesystem::remove(Database_File());
    bool shown = false;
    EXPECT_FALSE(Logon([&](ui::Form& f) {
        shown = true;
        Attempt(f, "carol", "Secret1");
        f.findChild<QPushButton*>("cmdCancel")->click();
    }));
    EXPECT_TRUE(shown);
    ASSERT_GE(boxes_.Count(), 3);
    EXPECT_NE(boxes_.Boxes()[0].prompt.find("modHVBilling gCreateDBConnection: "), std::string::npos)
        << boxes_.Boxes()[0].prompt;
    EXPECT_EQ(boxes_.Last().prompt, kRetry);
    EXPECT_FALSE(std::filesystem::exists(Database_File())) << "no empty database is made";
}

// SetUp has unloaded the module and nobody has logged on, so each entry point must return false
// without a window or a message.
TEST_F(Billing_Logon, TheWindowEntryPointsOpenNothingBeforeALogon) {
    clsBillingServices services;
    std::int32_t client = 5;
    auto chosen = std::make_shared<QX_Billing::clsChargeCode>();
    EXPECT_FALSE(services.Client_Maintenace(&client));
    EXPECT_FALSE(services.Charge_Code_Maintenace());
    EXPECT_FALSE(services.Charge_Code_Find(chosen));
    EXPECT_FALSE(services.Tax_Rate_Maintenace());
    EXPECT_TRUE(driver_.Shown().isEmpty());
    EXPECT_EQ(boxes_.Count(), 0);
}

// The host program: a logon, then the window its argument names.
TEST_F(Billing_Logon, TheHostLogsOnAndOpensTheWindowItsArgumentNames) {
    const struct {
        const char* argument;
        const char* window;
    } cases[] = {{"clients", "frmClients"}, {"charge-codes", "frmChargeCodes"}, {"tax-rates", "frmTaxRateSetup"}};
    for (const auto& c : cases) {
        // Shown() gathers names across runs, so it is emptied for each case; the comparison below
        // needs this run's two windows only, in order.
        driver_.Clear();
        driver_.On("frmLogin", [](ui::Form& f) { Attempt(f, "carol", "Secret1"); });
        driver_.On(c.window, [](ui::Form& f) { f.findChild<QPushButton*>("cmdCancel")->click(); });
        EXPECT_EQ(QX_Billing::Billing_Host::Run({QString::fromLatin1(c.argument)}), QX_Billing::Billing_Host::kOK);
        EXPECT_EQ(driver_.Shown(), (QStringList{"frmLogin", c.window})) << c.argument;
    }
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_F(Billing_Logon, TheHostAsksWhichWindowWhenNoneIsNamed) {
    driver_.On("frmLogin", [](ui::Form& f) { Attempt(f, "carol", "Secret1"); });
    driver_.On("frmEntryChoice", [](ui::Form& f) {
        // The option chosen here decides the third window. No steps are registered for that one,
        // so the driver has to close it for Run to return.
        f.findChild<QAbstractButton*>("optTaxRates")->click();
        f.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(QX_Billing::Billing_Host::Run({}), QX_Billing::Billing_Host::kOK);
    EXPECT_EQ(driver_.Shown(), (QStringList{"frmLogin", "frmEntryChoice", "frmTaxRateSetup"}));
}

TEST_F(Billing_Logon, AFailedOrCancelledLogonEndsTheHostWithStatusOne) {
    driver_.On("frmLogin", [](ui::Form& f) {
        for (int i = 0; i < 3; ++i) Attempt(f, "carol", "wrong");
    });
    EXPECT_EQ(QX_Billing::Billing_Host::Run({"clients"}), QX_Billing::Billing_Host::kNo_Logon);
    EXPECT_EQ(boxes_.Last().prompt, kLast);
    driver_.On("frmLogin", [](ui::Form& f) { f.findChild<QPushButton*>("cmdCancel")->click(); });
    EXPECT_EQ(QX_Billing::Billing_Host::Run({"clients"}), QX_Billing::Billing_Host::kNo_Logon);
    // Covers both runs, as the driver is not cleared between them.
    EXPECT_FALSE(driver_.Shown().contains("frmClients"));
}

// "invoices" is none of the accepted names. No window at all, not even frmLogin, shows that the
// argument is checked first.
TEST_F(Billing_Logon, TheHostRefusesAnUnknownWindowBeforeAnyLogon) {
    EXPECT_EQ(QX_Billing::Billing_Host::Run({"invoices"}), QX_Billing::Billing_Host::kUsage);
    EXPECT_TRUE(driver_.Shown().isEmpty());
}

}  // namespace

// The approval windows' tests, on each engine: resources 1 "Rita Rowe" and
// 2 "Sam Stone", each with timesheet and expense approvers A (user 1 "amy",
// level 1) and B (user 2 "bob", level 2), and C (user 3 "cat") as their
// timesheet administrator; every user and resource has an address.  The
// service objects in a client session, a fixed clock, the message-box
// responder, the modal driver (the error window recorded) and an outbox of
// the test's own.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Mail_Reader.h"
#include "Shell_Fixture.h"
#include "Signoff_Windows.h"
#include "Window_Catalog.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/clsResource.h"
#include "services/testing/Services_Fixture.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "testkit/Clock_Scope.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "ui/App.h"
#include "ui/Form.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Modal_Driver.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/TextBox.h"
#include "ui/DTPicker.h"
#include "ui/Menus.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"

namespace signoff_test {

using services_test::Date_Param;
using services_test::Double_Param;
using services_test::Long_Param;
using services_test::Text_Param;

// Builds the database, the process-wide services and a logged-in client session that the approval
// windows need, and offers helpers to open windows, act on lists and read back weeks, prompts and
// mail. SetUp seeds users and resources before the rows that refer to them, then creates the
// services and logs Amy in. Windows opened through Open belong to the fixture, and TearDown
// unloads them before it drops the services they use. The services and several globals outlive a
// test, so whatever SetUp puts there TearDown must take out.
class Signoff_Test : public services_test::Services_Test {
protected:
    // Users and resources are numbered separately, so kAmy and kRita are both 1; take care which
    // kind of id a call expects.
    static constexpr long kAmy = 1;   // level 1
    static constexpr long kBob = 2;   // level 2
    static constexpr long kCat = 3;   // timesheet administrator
    static constexpr long kRita = 1;
    static constexpr long kSam = 2;

    Signoff_Test() {
        ui::App::Title("Hourvane");
        // Records the error window as "source: description" and closes it at once, so a test does
        // not hang on a modal window. Tests then check that errors_ is empty.
        driver_.On("frmVBError", [this](ui::Form& f) {
            errors_.push_back(f.findChild<QLineEdit*>("txtSource")->text().toStdString() + ": " +
                              f.findChild<QPlainTextEdit*>("txtDescription")->toPlainText().toStdString());
            f.Unload();
        });
    }

    void SetUp() override {
        Services_Test::SetUp();
        // Needed in each derived SetUp as well, because a skip here only ends this function.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(kAmy, "amy", "Amy", "Able");
        Add_User(kBob, "bob", "Bob", "Best");
        Add_User(kCat, "cat", "Cat", "Chief");
        for (const auto& [id, mail] : {std::pair{kAmy, "amy@example.com"}, {kBob, "bob@example.com"},
                                       {kCat, "cat@example.com"}})
            Cn().Execute("UPDATE tblUsers SET Email = ? WHERE UserId = ?", {Text_Param(mail), Long_Param(id)});
        Add_Resource(kRita, "Rita Rowe");
        Add_Resource(kSam, "Sam Stone");
        // Without a WHERE this reaches the resources that exist now, Rita and Sam. One that a test
        // adds later needs its own approvers. A 0 leaves the level without an approver.
        Cn().Execute("UPDATE tblResources SET TimeSheetSignOff1 = 1, TimeSheetSignOff2 = 2, TimeSheetSignOff3 = 0, "
                     "TimeSheetSignOff4 = 0, TimeSheetSignOffAdmin = 3, ExpenseSignOff1 = 1, ExpenseSignOff2 = 2, "
                     "ExpenseSignOff3 = 0, ExpenseSignOff4 = 0, ExpenseClaimsPermitted = '1'");
        Cn().Execute("UPDATE tblResources SET Email = 'rita@example.com' WHERE ResourceId = 1");
        Cn().Execute("UPDATE tblResources SET Email = 'sam@example.com' WHERE ResourceId = 2");
        // Links each of the three users to both resources, six rows in all.
        for (long user : {kAmy, kBob, kCat})
            for (long r : {kRita, kSam}) Insert("tblUserResources", {{"UserId", user}, {"ResourceId", r}});
        // Each row names its parent: task 1000 under phase 100, under project 10, under client 1.
        // Derived fixtures and tests use these ids directly.
        Add_Client(1, "Acme");
        Add_Project(10, 1, "Alpha");
        Add_Phase(100, 10, "Design");
        Add_Task(1000, 100, "Build");
        Insert("tblExpenseGroups", {{"GroupId", 1L}, {"GroupName", std::string("Travel")}});
        Insert("tblExpenseCategory", {{"CategoryId", 10L}, {"Name", std::string("Train")}, {"NominalCodeId", 1L},
                                      {"UnitRate", 12.5}, {"IncludeTax", std::string("1")}, {"TaxRate", 17.5},
                                      {"Active", std::string("1")}, {"GroupId", 1L}});
        for (long user : {kAmy, kBob, kCat}) {
            Grant(user, "frmApproveTimesheets", 2);
            Grant(user, "frmApproveExpenses", 2);
        }

        Client_Services& services = Client_Services::Process();
        // The global and the service entry share one object, so both must be reset before it goes
        // away.
        services.SystemManager = gobjSystemManager = std::make_shared<clsSystemManager>();
        // Kept in a member as well, so that a test can change an option, such as switching mail
        // off, while the services use the same object.
        options_ = std::make_shared<clsSystemOptions>();
        options_->UseEmail = "1";
        services.SystemOptions = options_;
        services.ExpenseComponent = std::make_shared<clsExpenseComponent>();
        services.TSGeneralManager = std::make_shared<clsTS_General_Manager>();
        services.TSGridManager = std::make_shared<clsTS_Grid_Manager>();
        services.TimeSheetNew = std::make_shared<clsTimeSheetNew>();
        // Comes last, when Amy's user row, her rights and the services are all in place.
        As(kAmy);
    }

    void TearDown() override {
        // Windows go first, while the session and services still exist. A test may have unloaded
        // one itself, hence the check.
        for (auto& w : windows_)
            if (w && w->Loaded()) w->Unload();
        windows_.clear();
        // Clears the registered windows; Open registers them again each time.
        Window_Catalog::Clear();
        // The mail session and the logged-on flag are global, so a logon left over here would
        // reach the next test.
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
        Client_Services& services = Client_Services::Process();
        services.TimeSheetNew.reset();
        services.TSGridManager.reset();
        services.TSGeneralManager.reset();
        services.ExpenseComponent.reset();
        services.SystemOptions.reset();
        services.SystemManager.reset();
        gobjSystemManager.reset();
        Services_Test::TearDown();
    }

    // The user at the desk from now on.
    void As(long user) {
        // Indexed by user id with a blank at 0, so it serves ids 1 to 3 only. A fixture with a
        // further user calls Log_In and sets the client's user itself.
        static const char* const names[] = {"", "amy", "bob", "cat"};
        Log_In(user);
        client_.User(user, names[user]);
    }
    // Deletes an earlier grant first, so calling it again replaces the level and does not add a
    // second row.
    void Grant(long user, const std::string& form, long level) {
        Cn().Execute("DELETE FROM tblFormPermissions WHERE UserId = ? AND FormId = ?",
                     {Long_Param(user), Text_Param(form)});
        Insert("tblFormPermissions", {{"UserId", user}, {"FormId", form}, {"PermissionLevel", level}});
    }

    // A window as the main window opens it, loaded.
    template <class W>
    W& Open(const char* name) {
        Signoff_Windows::Register();
        // The cast is not checked, so W must be the class registered under that name. The form
        // moves into windows_ before it loads; moving the pointer leaves the form where it is, so
        // the returned reference holds until TearDown.
        std::unique_ptr<ui::Form> form = Window_Catalog::Create(name, client_);
        auto* window = static_cast<W*>(form.get());
        windows_.push_back(std::move(form));
        window->Load();
        return *window;
    }

    static ui::ListItems& Items(ui::ListView& list) { return list.ListItems(); }
    // A user's click on a row (ctrl adds it to the selection).
    static void Click(ui::ListView& list, int index, bool add = false) {
        ui::ListItems& items = list.ListItems();
        // A plain click drops the earlier selection, while add keeps it. Rows count from 1.
        if (!add)
            for (int i = 1; i <= items.Count(); ++i) items.Item(i).Selected(false);
        list.SelectedItem(&items.Item(index));
        // The signals are sent by hand, in the order a real click gives them, because setting the
        // selected item is not a mouse event.
        emit list.ItemClick(items.Item(index));
        emit list.MouseUp(1, 0, 0, 0);
    }
    // The row whose key holds that text, or 0.
    static int Row_Of(ui::ListView& list, const QString& key) {
        // Compares the whole key. Rows count from 1, so 0 cannot be mistaken for a row.
        ui::ListItems& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Key() == key) return i;
        return 0;
    }
    static void Type_Notes(ui::MultiLine_TextBox& box, const QString& text) {
        // A shown window must be active before it receives keys; one that is not shown would never
        // become active, so the wait is left out for it.
        if (box.window()->isVisible()) {
            box.window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(box.window()));
        }
        box.setFocus();
        // Selecting everything makes the typed text replace the old. An empty text types nothing
        // and so leaves the old one in place.
        box.selectAll();
        QTest::keyClicks(&box, text);
    }

    // Reads the state from the database, not from the window, so it shows what was really saved.
    long Week_State(long id) {
        return vb::CLng(vb::Variant(Value("SELECT StatusID FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)})));
    }
    // Moves a row as another desktop would, on its own connection.
    void Elsewhere(const std::string& sql) { Db().New_Connection()->Execute(sql); }

    std::vector<std::string> Prompts() const { return shell_test::Prompts(boxes_); }
    std::filesystem::path Outbox() const { return data_.Path() / "hourvane" / "outbox"; }
    // Every message sent, as "to | subject | text", in text order (the
    // outbox's file names say nothing of the order of sending).
    std::vector<std::string> Mails() const {
        std::vector<std::string> mails;
        for (const auto& file : hv::test::Mail_Files(Outbox())) {
            const auto mail = hv::test::Read_Mail(hv::test::Read_File(file));
            std::string to = mail.Header("To").value_or("");
            if (const auto open = to.find('<'); open != std::string::npos)
                to = to.substr(open + 1, to.find('>') - open - 1);
            std::string body = mail.Body();
            while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
            mails.push_back(to + " | " + mail.Header("Subject").value_or("") + " | " + body);
        }
        std::sort(mails.begin(), mails.end());
        return mails;
    }

    hv::test::Settings_Scope settings_;
    // The order of these members matters: the data home is built from the folder's path, and as
    // members are destroyed in reverse, it is given up before the folder goes.
    hv::test::Temp_Folder data_{"hv-signoff-data"};
    hv::test::Data_Home_Scope data_home_{data_.Path()};
    hv::test::Clock_Scope clock_{vb::DateTime(2024, 3, 6, 10, 0, 0)};
    ui::Modal_Driver driver_;
    vb::MsgBox_Responder boxes_;
    std::vector<std::string> errors_;
    Client_Session client_;
    std::shared_ptr<clsSystemOptions> options_;
    std::vector<std::unique_ptr<ui::Form>> windows_;
};

// Shows the window and, with HV_SCREENSHOTS naming a folder, saves its
// picture there under `name`.
inline void Save_Picture(QWidget& w, const char* name) {
    // The window is shown even when no folder is named, so each run still tests that it can
    // appear.
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    // An empty variable counts as not set.
    if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder) {
        // Lets pending paint and layout events finish, so the picture shows the final state.
        QCoreApplication::processEvents();
        // Saving fails if the folder does not exist, and that fails the test.
        EXPECT_TRUE(w.grab().save(QString::fromUtf8(folder) + "/" + name));
    }
}

}  // namespace signoff_test

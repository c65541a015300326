// The expense windows' tests, on each engine: user 1 "ann" (with an
// address) working on resource 1 "Ann Archer" (level-1 approver user 2
// "bo"), resource 2 "Ben Baker" who may not claim and resource 3 "Cy
// Cole" without approvers, all three assigned to ann; one client with a
// project, phase and task; expense group 1 "Travel" whose category 10
// "Train" defaults to nominal code 4000, 12.50 each and 17.5 % tax; the
// service objects in a client session; a fixed clock; the message-box
// responder, the modal driver (the error window recorded) and an outbox of
// the test's own.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Mail_Reader.h"
#include "Shell_Fixture.h"
#include "modGeneral_EMail.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/clsResource.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Clock_Scope.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "ui/App.h"
#include "ui/Error_Window_Log.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "vb/MsgBox.h"

namespace expense_window_test {

using services_test::Date_Param;
using services_test::Double_Param;
using services_test::Long_Param;
using services_test::Text_Param;

// Each test starts from the same small database and a logged-in client session. SetUp fills the
// tables first, then puts the service objects into the process-wide slots and the global that the
// client code reads, and last gives the session its user and resource. Tests add claims with
// Add_Claim, work the windows, and check the outcome through State, Prompts, Mails and errors_.
// TearDown empties the process-wide slots again, so nothing carries over to the next test.
class Expense_Window_Test : public services_test::Services_Test {
protected:
    // The SQL in SetUp writes these ids as literal numbers, so changing a constant means changing
    // those statements too.
    static constexpr long kUser = 1;
    static constexpr long kApprover = 2;
    static constexpr long kAnn = 1;
    static constexpr long kBen = 2;  // claims not permitted
    static constexpr long kCy = 3;   // no approver

    Expense_Window_Test() {
        ui::App::Title("Hourvane");
        ui::Log_Error_Windows(driver_, errors_);
    }

    void SetUp() override {
        Services_Test::SetUp();
        // The base SetUp may skip or fail the test, and then nothing below may touch the database.
        // GoogleTest still calls TearDown in that case, which works because resetting an empty
        // pointer does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(kUser, "ann", "Ann", "Archer");
        Add_User(kApprover, "bo", "Bo", "Boss");
        Cn().Execute("UPDATE tblUsers SET Email = 'ann@example.com' WHERE UserId = 1");
        Cn().Execute("UPDATE tblUsers SET Email = 'bo@example.com' WHERE UserId = 2");
        Add_Resource(kAnn, "Ann Archer");
        Add_Resource(kBen, "Ben Baker");
        Add_Resource(kCy, "Cy Cole");
        // The first statement sets all three resources alike and the next two make the exceptions,
        // so the order matters: run last, it would permit Ben's claims and take away Ann's
        // approver. Cy keeps the values set here.
        Cn().Execute("UPDATE tblResources SET ExpenseClaimsPermitted = '1', ExpenseSignOff1 = 0");
        Cn().Execute("UPDATE tblResources SET ExpenseClaimsPermitted = '0' WHERE ResourceId = 2");
        Cn().Execute("UPDATE tblResources SET ExpenseSignOff1 = 2, Email = 'ann.archer@example.com' WHERE ResourceId = 1");
        for (long r : {kAnn, kBen, kCy}) Insert("tblUserResources", {{"UserId", kUser}, {"ResourceId", r}});
        // Parents go in before children, each row naming the one above: client 1, project 10,
        // phase 100, task 1000. Claim uses the same four ids as its defaults.
        Add_Client(1, "Acme");
        Add_Project(10, 1, "Alpha");
        Add_Phase(100, 10, "Design");
        Add_Task(1000, 100, "Build");
        // The nominal code and the group come before the category, which refers to both by id 1.
        Insert("tblNominalCodes", {{"ID", 1L}, {"Code", std::string("4000")}, {"Description", std::string("Travel")}});
        Insert("tblExpenseGroups", {{"GroupId", 1L}, {"GroupName", std::string("Travel")}});
        Add_Category(10, 1, "Train", 12.5, "1", 17.5);
        Grant("frmAddExpense", 2);
        Grant("frmViewExpenses", 2);
        Log_In(kUser);

        Client_Services& services = Client_Services::Process();
        // The service slot and the global share one manager, so code that goes through either sees
        // the same object.
        services.SystemManager = gobjSystemManager = std::make_shared<clsSystemManager>();
        options_ = std::make_shared<clsSystemOptions>();
        options_->UseEmail = "1";
        services.SystemOptions = options_;
        services.ExpenseComponent = std::make_shared<clsExpenseComponent>();
        client_.User(kUser, "ann");
        // The resource is read through the manager just created, so this has to follow both the
        // table rows and the manager.
        client_.Resource(kAnn, gobjSystemManager->Resource_Get(kAnn));
    }

    void TearDown() override {
        // The mail session and the logged-on flag outlive the fixture object, so a test that
        // logged on to e-mail would otherwise leave the next one logged on.
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
        Client_Services& services = Client_Services::Process();
        services.ExpenseComponent.reset();
        services.SystemOptions.reset();
        services.SystemManager.reset();
        gobjSystemManager.reset();
        Services_Test::TearDown();
    }

    // The nominal code is fixed at id 1, the row SetUp inserts. Passing "0" for active gives a
    // category that is switched off.
    void Add_Category(long id, long group, const std::string& name, double unit_rate, const std::string& tax,
                      double tax_rate, const std::string& active = "1") {
        Insert("tblExpenseCategory", {{"CategoryId", id}, {"Name", name}, {"NominalCodeId", 1L}, {"UnitRate", unit_rate},
                                      {"IncludeTax", tax}, {"TaxRate", tax_rate}, {"Active", active}, {"GroupId", group}});
    }
    // The old row is deleted first, so a test can change a level SetUp has already granted:
    // Grant("frmAddExpense", 0) leaves one row with level 0, not two rows that disagree.
    void Grant(const std::string& form, long level) {
        Cn().Execute("DELETE FROM tblFormPermissions WHERE UserId = ? AND FormId = ?",
                     {Long_Param(kUser), Text_Param(form)});
        Insert("tblFormPermissions", {{"UserId", kUser}, {"FormId", form}, {"PermissionLevel", level}});
    }

    // One stored claim.
    struct Claim {
        // The id has no default and must be given by the test. Claim{7} is then Ann's claim number
        // 7 in state 0, dated the day before the fixed clock.
        long id;
        long resource = kAnn;
        long state = 0;
        double value = 12.5;
        double tax = 0;
        vb::Date date = vb::DateSerial(2024, 3, 5);
        long client = 1, project = 10, phase = 100, task = 1000;
        const char* description = "Train fare";
    };
    // The value includes the tax, and quantity is 1, so CostEach and Amount are both value less
    // tax: a value of 11.75 with tax 1.75 stores 10.00 in each. Nothing is worked out from the
    // rate, which stays 17.5 even when tax is left at 0. The parameters must keep the order of the
    // question marks.
    void Add_Claim(const Claim& c) {
        Cn().Execute(
            "INSERT INTO tblExpenses (ExpenseID, NominalCode, Quantity, ExpenseCategoryID, ExpenseGroupID, IncludeTax, "
            "TaxRate, CostEach, ClientId, ProjectId, PhaseId, TaskId, Description, ExpDate, StatusID, ExpenseValue, "
            "Amount, TaxAmount, ResourceID) VALUES (?, '4000', 1, 10, 1, '1', 17.5, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Long_Param(c.id), Double_Param(c.value - c.tax), Long_Param(c.client), Long_Param(c.project),
             Long_Param(c.phase), Long_Param(c.task), Text_Param(c.description), Date_Param(c.date),
             Long_Param(c.state), Double_Param(c.value), Double_Param(c.value - c.tax), Double_Param(c.tax),
             Long_Param(c.resource)});
    }
    // Reads the stored row, so a test checks what reached the database and not what a window
    // shows.
    long State(long claim) {
        return vb::CLng(vb::Variant(Value("SELECT StatusID FROM tblExpenses WHERE ExpenseID = ?", {Long_Param(claim)})));
    }
    // Moves a claim as another desktop would, on its own connection.
    void Elsewhere(const std::string& sql) { Db().New_Connection()->Execute(sql); }

    std::vector<std::string> Prompts() const { return shell_test::Prompts(boxes_); }
    std::filesystem::path Outbox() const { return data_.Path() / "hourvane" / "outbox"; }
    // The outbox is read afresh on each call, so call it after the step that sends.
    std::vector<hv::test::Mail_Text> Mails() const {
        std::vector<hv::test::Mail_Text> mails;
        for (const auto& file : hv::test::Mail_Files(Outbox()))
            mails.push_back(hv::test::Read_Mail(hv::test::Read_File(file)));
        return mails;
    }

    hv::test::Settings_Scope settings_;
    // The folder must be declared before data_home_, which takes its path when constructed;
    // destruction runs in reverse, so the scope ends before the folder goes.
    hv::test::Temp_Folder data_{"hv-exp-data"};
    hv::test::Data_Home_Scope data_home_{data_.Path()};
    hv::test::Clock_Scope clock_{vb::DateTime(2024, 3, 6, 10, 0, 0)};
    ui::Modal_Driver driver_;
    vb::MsgBox_Responder boxes_;
    std::vector<std::string> errors_;
    Client_Session client_;
    std::shared_ptr<clsSystemOptions> options_;
};

}  // namespace expense_window_test

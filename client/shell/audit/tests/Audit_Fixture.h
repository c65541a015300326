// The fixture of the audit windows' tests: a fresh database with the whole
// schema on each engine, handed to the services as the connection, the
// client's system manager, private settings, a fixed clock, a modal driver
// that records what the error window showed, a message-box responder, and
// helpers to seed users, forms, controls and trail events.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "services/core/clsSystemManager.h"
#include "testkit/Clock_Scope.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "ui/App.h"
#include "ui/Error_Window_Log.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace audit_test {

using General::Long_Param;
using General::Text_Param;

using ui::Shown_Error;

// Every test starts from a fresh schema that SetUp fills with two users and their window
// permissions, once the connection has been handed to General and the system manager created.
// Tests then seed rows through the Add_ helpers, which write to the tables directly with bound
// parameters and do not pass through the windows being tested. What those windows report is
// recorded: message boxes in boxes_, which also gives the queued answers, and error windows in
// errors_. TearDown puts the shared globals back before the base class finishes. In the helpers a
// null text pointer becomes a database NULL, while an empty string is still passed as text.
inline ado::Parameter Text_Or_Null(const char* text) {
    return text ? Text_Param(text) : ado::CreateParameter("", ado::adVarWChar, vb::Null);
}

class Audit_Window_Test : public hv::test::Database_Test {
protected:
    static constexpr long kAdmin = 1;
    static constexpr long kReader = 2;  // read only on the audit windows

    // 5 March 2024, 14:07:09: "today" for every test.
    static vb::Date Now_At() { return vb::DateTime(2024, 3, 5, 14, 7, 9); }

    // SetUp hashes two passwords for every test, so the hash cost is lowered first to keep the
    // suite quick. The schema creator is registered here because the constructor runs before
    // SetUp.
    Audit_Window_Test() : Database_Test(/*with_schema=*/true) {
        Password_Hash::Override_Cost(Password_Hash::Minimum_Cost());
        hv::test::Set_Schema_Creator(
            [](ado::Connection& cn, int kind) { hvdb::Create_Database(cn, kind, QX_Schema()); });
        ui::App::Title("Hourvane");
        ui::Log_Error_Windows(driver_, errors_);
    }

    void SetUp() override {
        Database_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        General::Use_Connection(Connection(), Kind());
        General::Set_Current_User_Id(0);
        gobjSystemManager = std::make_shared<clsSystemManager>();
        Add_User(kAdmin, "Admin", "pw");
        Add_User(kReader, "Reader", "pw");
        // Level 2 lets the administrator change things; level 1 opens the same windows read only,
        // which the tests for kReader rely on.
        for (const char* form : {"frmAuditMaint", "frmAuditTrail"}) {
            Grant(kAdmin, form, 2);
            Grant(kReader, form, 1);
        }
    }

    // These globals outlive the test object, so anything left set would reach the next test. The
    // system manager goes first, while the connection is still in place.
    void TearDown() override {
        gobjSystemManager.reset();
        General::Drop_Connection();
        General::Set_Database_Kind(0);
        General::Set_Current_User_Id(0);
        Database_Test::TearDown();
    }

    ado::Connection& Cn() { return *Connection(); }

    void Add_User(long id, const std::string& name, const std::string& password) {
        Cn().Execute(
            "INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Password, Active, LoggedIn, SignOffUser, "
            "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (?, ?, 'F', 'S', ?, '1', '0', '0', 0, 0, 0)",
            {Long_Param(id), Text_Param(name), Text_Param(Password_Hash::Hash(password))});
    }

    void Grant(long user, const std::string& form, long level) {
        Cn().Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (?, ?, ?)",
                     {Long_Param(user), Text_Param(form), Long_Param(level)});
    }

    // The five switches take "Y" for on, "N" for off and "X" for not offered; a null pointer
    // stores NULL.
    void Add_Form(const char* name, const char* description, const char* enable, const char* add,
                  const char* amend, const char* del, const char* view) {
        Cn().Execute("INSERT INTO tblForms (FormName, Description, AllowReadOnly, AuditEnable, AuditNew, AuditAmend, "
                     "AuditDelete, AuditView) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                     {Text_Param(name), Text_Param(description), Text_Or_Null(enable), Text_Or_Null(add),
                      Text_Or_Null(amend), Text_Or_Null(del), Text_Or_Null(view)});
    }

    void Add_Control(long id, const char* form, const char* control, const char* description) {
        Cn().Execute("INSERT INTO tblControls (ControlId, FormName, ControlName, Description, Audit) "
                     "VALUES (?, ?, ?, ?, 'Y')",
                     {Long_Param(id), Text_Param(form), Text_Param(control), Text_Param(description)});
    }

    // One trail row; the seeded form "frmClientMaintenance" ("Client
    // Maintenance") and actions 1 "Amended", 2 "Created", 3 "Deleted".
    struct Event {
        // Tests name just the fields that matter to them, as in {.id = 1, .when = ...}. Designated
        // initialisers must follow declaration order, so moving a field here breaks those calls.
        long id;
        vb::Date when;
        long user = kAdmin;
        const char* form = "frmClientMaintenance";
        const char* control = "txtName";
        // Both values may be null, which stores NULL; the other text fields must point to a
        // string.
        const char* old_value = "old";
        const char* new_value = "new";
        long action = 1;
        const char* detail = "detail";
    };
    void Add_Event(const Event& e) {
        Cn().Execute("INSERT INTO tblAuditTrail (EventID, Event_DateTime, UserID, FormName, ControlName, "
                     "Original_Value, New_Value, ActionID, ActionDetail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {Long_Param(e.id), ado::CreateParameter("", ado::adDate, vb::Variant(e.when)), Long_Param(e.user),
                      Text_Param(e.form), Text_Param(e.control), Text_Or_Null(e.old_value), Text_Or_Null(e.new_value),
                      Long_Param(e.action), Text_Param(e.detail)});
    }

    // The ids left in the trail, in id order, joined by ",".
    std::string Event_Ids() {
        std::string ids;
        // An empty trail gives "", and a trail holding events 2 and 3 gives "2,3", so one
        // comparison shows both what was deleted and what stayed.
        for (ado::Recordset rs = Cn().Execute("SELECT EventID FROM tblAuditTrail ORDER BY EventID"); !rs.EOF_();
             rs.MoveNext())
            ids += (ids.empty() ? "" : ",") + vb::Text(rs[0]);
        return ids;
    }

    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& box : boxes_.Boxes()) prompts.push_back(box.prompt);
        return prompts;
    }

    hv::test::Settings_Scope settings_;
    // Fixed before a test opens its window, so defaults taken from the clock can be compared
    // exactly, down to the second.
    hv::test::Clock_Scope clock_{Now_At()};
    ui::Modal_Driver driver_;
    std::vector<Shown_Error> errors_;
    vb::MsgBox_Responder boxes_;
};

}  // namespace audit_test

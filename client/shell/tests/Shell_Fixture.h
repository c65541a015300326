// The fixtures of the shell's window tests: private settings stores and
// ODBC files, a modal driver that records what the error window showed, a
// message-box responder, and (for the database tests) a fresh database on
// each engine behind the user data source HourMill, with a few helpers to
// seed users and permissions.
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
#include "Window_Catalog.h"
#include "database/Schema.h"
#include "modGeneral.h"
#include "odbcconfig/DataSources.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "services/core/clsSystemManager.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Settings_Scope.h"
#include "ui/App.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace shell_test {

// What the error window showed, each time it was shown.
struct Shown_Error {
    QString number;
    QString source;
    QString description;
};

class Error_Log {
public:
    explicit Error_Log(ui::Modal_Driver& driver) {
        driver.On("frmVBError", [this](ui::Form& f) {
            shown.push_back({f.findChild<QLineEdit*>("txtNumber")->text(), f.findChild<QLineEdit*>("txtSource")->text(),
                             f.findChild<QPlainTextEdit*>("txtDescription")->toPlainText()});
            f.Unload();
        });
    }
    std::vector<Shown_Error> shown;
};

// The prompts of the boxes a responder recorded.
inline std::vector<std::string> Prompts(const vb::MsgBox_Responder& boxes) {
    std::vector<std::string> prompts;
    for (const auto& box : boxes.Boxes()) prompts.push_back(box.prompt);
    return prompts;
}

// Windows without a database: private stores, the driver, the responder
// and a session of the test's own (nobody logged on, no status line).
class Window_Test : public ::testing::Test {
protected:
    Window_Test() { ui::App::Title("Hourvane"); }
    void TearDown() override {
        modGeneral::Reset_Program_Ended();
        Window_Catalog::Clear();
    }

    hv::test::Settings_Scope settings_;
    hv::test::Odbc_Config_Scope odbc_;
    ui::Modal_Driver driver_;
    Error_Log errors_{driver_};
    vb::MsgBox_Responder boxes_;
    Client_Session session_;
};

inline void Install_Schema() {
    hv::test::Set_Schema_Creator([](ado::Connection& cn, int kind) { hvdb::Create_Database(cn, kind, QX_Schema()); });
}

// The database tests: Window_Test's set-up plus a database with the whole
// schema on each engine, reached by the client through HourMill, and a
// session of the test's own.
class Shell_Db_Test : public hv::test::Database_Test {
protected:
    explicit Shell_Db_Test(bool with_schema = true) : Database_Test(with_schema) {
        Password_Hash::Override_Cost(Password_Hash::Minimum_Cost());
        Install_Schema();
        ui::App::Title("Hourvane");
    }

    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Write_HourMill(true);
        gobjSystemManager = std::make_shared<clsSystemManager>();
    }

    void TearDown() override {
        modGeneral::Close_Application();
        gobjSystemManager.reset();
        General::Drop_Connection();
        General::Set_Database_Kind(0);
        General::Set_Current_User_Id(0);
        modGeneral::Reset_Program_Ended();
        Window_Catalog::Clear();
        Database_Test::TearDown();
    }

    // The data source HourMill (or another name) on this test's database.
    void Write_HourMill(bool user_scope, const std::string& name = "HourMill") {
        std::string error;
        ASSERT_TRUE(odbcconfig::Write_Data_Source(Db().Data_Source(name, user_scope), true, &error)) << error;
    }

    ado::Connection& Cn() { return *Connection(); }

    void Add_User(long id, const std::string& name, const std::string& password, const std::string& logged_in = "0",
                  long last_resource = 0) {
        Cn().Execute(
            "INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Password, Active, LoggedIn, SignOffUser, "
            "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (?, ?, 'F', 'S', ?, '1', ?, '0', ?, 0, 0)",
            {General::Long_Param(id), General::Text_Param(name), General::Text_Param(Password_Hash::Hash(password)),
             General::Text_Param(logged_in), General::Long_Param(last_resource)});
    }

    void Grant(long user, const std::string& form, long level) {
        Cn().Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (?, ?, ?)",
                     {General::Long_Param(user), General::Text_Param(form), General::Long_Param(level)});
    }

    void Add_Resource(long id, const std::string& name, const std::string& active = "1") {
        std::string reference = "R";
        reference += std::to_string(id);
        Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, Id, Active) VALUES (?, ?, ?, ?)",
                     {General::Long_Param(id), General::Text_Param(name), General::Text_Param(reference),
                      General::Text_Param(active)});
    }

    void Assign_Resource(long user, long resource) {
        Cn().Execute("INSERT INTO tblUserResources (UserId, ResourceId) VALUES (?, ?)",
                     {General::Long_Param(user), General::Long_Param(resource)});
    }

    // The first column of the first row, as text.
    std::string Value(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        ado::Recordset rs = Cn().Execute(sql, params);
        if (rs.EOF_()) return "<no row>";
        return vb::Text(rs.Fields(0).Value());
    }

    std::string Logged_In(long user) {
        return Value("SELECT LoggedIn FROM tblUsers WHERE UserId = ?", {General::Long_Param(user)});
    }

    hv::test::Settings_Scope settings_;
    hv::test::Odbc_Config_Scope odbc_;
    ui::Modal_Driver driver_;
    Error_Log errors_{driver_};
    vb::MsgBox_Responder boxes_;
    Client_Session session_;
};

}  // namespace shell_test

// The fixture of the core services' database tests: a fresh database with
// the whole schema on each engine, handed to module General as the thread's
// connection, private registry stores, the cheapest password hash, and a
// few helpers to seed and read rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Settings_Scope.h"
#include "vb/Convert.h"

namespace core_test {

inline void Install_Schema() {
    hv::test::Set_Schema_Creator(
        [](ado::Connection& cn, int kind) { hvdb::Create_Database(cn, kind, QX_Schema()); });
}

class Core_Test : public hv::test::Database_Test {
protected:
    Core_Test() : Database_Test(/*with_schema=*/true) {
        setenv("HOURVANE_PWHASH_MIN", "1", 1);
        Install_Schema();
    }

    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        General::Use_Connection(Connection(), Kind());
        General::Set_Current_User_Id(0);
    }

    void TearDown() override {
        General::Drop_Connection();
        General::Set_Database_Kind(0);
        General::Set_Current_User_Id(0);
        Database_Test::TearDown();
    }

    ado::Connection& Cn() { return *Connection(); }

    void Add_User(long id, const std::string& name, const std::string& password, const std::string& active = "1",
                  const std::string& logged_in = "0") {
        Cn().Execute(
            "INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Password, Active, LoggedIn, SignOffUser, "
            "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (?, ?, 'F', 'S', ?, ?, ?, '0', 0, 0, 0)",
            {General::Long_Param(id), General::Text_Param(name), General::Text_Param(Password_Hash::Hash(password)),
             General::Text_Param(active), General::Text_Param(logged_in)});
    }

    void Add_Timesheet(long id, long resource, const std::string& locked, const vb::Variant& user) {
        Cn().Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, StatusID, Locked, UserID) "
                     "VALUES (?, ?, 0, ?, ?)",
                     {General::Long_Param(id), General::Long_Param(resource), General::Text_Param(locked),
                      ado::CreateParameter("", ado::adInteger, user)});
    }

    // The first column of the first row, as text ("" for Null).
    std::string Value(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        ado::Recordset rs = Cn().Execute(sql, params);
        if (rs.EOF_()) return "<no row>";
        return vb::Text(rs.Fields(0).Value());
    }

    long Count(const std::string& table) { return vb::CLng(vb::Variant(Value("SELECT COUNT(*) FROM " + table))); }

    hv::test::Settings_Scope settings_;
};

}  // namespace core_test

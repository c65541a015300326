// The fixture of the core services' database tests: the services fixture
// (a fresh database with the whole schema on each engine, handed to module
// General) with private registry stores, users seeded with a password and
// timesheets with a lock.
#pragma once

#include <string>

#include "services/core/Password_Hash.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Settings_Scope.h"

namespace core_test {

using services_test::Install_Schema;

class Core_Test : public services_test::Services_Test {
protected:
    // A user whose password is stored hashed, as the user save writes it.
    void Add_User(long id, const std::string& name, const std::string& password, const std::string& active = "1",
                  const std::string& logged_in = "0") {
        Services_Test::Add_User(id, name, "F", "S", Password_Hash::Hash(password), active, logged_in);
    }

    void Add_Timesheet(long id, long resource, const std::string& locked, const vb::Variant& user) {
        Cn().Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, StatusID, Locked, UserID) "
                     "VALUES (?, ?, 0, ?, ?)",
                     {General::Long_Param(id), General::Long_Param(resource), General::Text_Param(locked),
                      services_test::Any_Long(user)});
    }

    hv::test::Settings_Scope settings_;
};

}  // namespace core_test

// The fixture of the rate, list and permission tests: the hierarchy
// fixture's fresh database per engine, plus helpers that seed codes,
// overrides and timesheets directly.
#pragma once

#include <string>

#include "Masterdata_Fixture.h"
#include "vb/Date.h"

namespace rates_test {

using services_test::Date_Param;
using services_test::Double_Param;
using services_test::Long_Param;
using services_test::Text_Param;

class Rates_Test : public masterdata_test::Hierarchy_Test {
protected:
    void Add_Code(const std::string& table, const std::string& code, double rate, const std::string& description = "") {
        const std::string rate_column = table == "tblDefaultChargeCodes" ? "Charge" : "Cost";
        Cn().Execute("INSERT INTO " + table + " (Code, Description, " + rate_column + ") VALUES (?, ?, ?)",
                     {Text_Param(code), Text_Param(description), Double_Param(rate)});
    }
    void Add_Charge_Override(const std::string& code, long resource, long group, double rate) {
        Cn().Execute("INSERT INTO tblResourceCharges (ChargeCode, ResourceID, ResourceGroupID, Charge)"
                     " VALUES (?, ?, ?, ?)",
                     {Text_Param(code), Long_Param(resource), Long_Param(group), Double_Param(rate)});
    }
    void Add_Cost_Override(const std::string& code, long resource, long group, double rate) {
        Cn().Execute("INSERT INTO tblResourceCosts (CostCode, ResourceID, ResourceGroupID, Cost) VALUES (?, ?, ?, ?)",
                     {Text_Param(code), Long_Param(resource), Long_Param(group), Double_Param(rate)});
    }
    // Sets one code column of a hierarchy row ("tblTasks", "TaskID", 5, ...).
    void Set_Code(const std::string& table, const std::string& key, long id, const std::string& column,
                  const std::string& code) {
        Cn().Execute("UPDATE " + table + " SET " + column + " = ? WHERE " + key + " = ?",
                     {Text_Param(code), Long_Param(id)});
    }
    // An open week, unlocked.
    void Add_Timesheet(long id, long resource, vb::Date week) { Add_Week(id, resource, week); }
    // A user whose surname follows the name, with a placeholder password.
    void Add_User(long id, const std::string& name, const std::string& active = "1") {
        Hierarchy_Test::Add_User(id, name, "F", "S" + name, "x", active);
    }
};

}  // namespace rates_test

// The fixture of the rate, list and permission tests: the hierarchy
// fixture's fresh database per engine, plus helpers that seed groups,
// codes, overrides, grants and timesheets directly.
#pragma once

#include <cstdlib>
#include <string>

#include "Masterdata_Fixture.h"
#include "vb/Date.h"

namespace rates_test {

using masterdata_test::Long_Param;
using masterdata_test::Text_Param;

inline ado::Parameter Date_Param(vb::Date d) { return ado::CreateParameter("", ado::adDate, vb::Variant(d)); }
inline ado::Parameter Double_Param(double v) { return ado::CreateParameter("", ado::adDouble, vb::Variant(v)); }

class Rates_Test : public masterdata_test::Hierarchy_Test {
protected:
    Rates_Test() { setenv("HOURVANE_PWHASH_MIN", "1", 1); }

    void Add_Group(long id, const std::string& name, const std::string& active = "1",
                   const std::string& description = "") {
        Cn().Execute("INSERT INTO tblResourceGroups (GroupId, Name, Description, Active) VALUES (?, ?, ?, ?)",
                     {Long_Param(id), Text_Param(name), Text_Param(description), Text_Param(active)});
    }
    void Add_Resource_In(long id, const std::string& name, long group, const std::string& active = "1") {
        Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId, Active) VALUES (?, ?, ?, ?)",
                     {Long_Param(id), Text_Param(name), Long_Param(group), Text_Param(active)});
    }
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
    void Grant(const std::string& table, const std::string& owner_column, long owner, const std::string& column,
               long id) {
        Cn().Execute("INSERT INTO " + table + " (" + owner_column + ", " + column + ") VALUES (?, ?)",
                     {Long_Param(owner), Long_Param(id)});
    }
    void Add_Timesheet(long id, long resource, vb::Date week) {
        Cn().Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked)"
                     " VALUES (?, ?, ?, 0, '0')",
                     {Long_Param(id), Long_Param(resource), Date_Param(week)});
    }
    void Add_User(long id, const std::string& name, const std::string& active = "1") {
        Cn().Execute("INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Password, Active, LoggedIn)"
                     " VALUES (?, ?, 'F', ?, 'x', ?, '0')",
                     {Long_Param(id), Text_Param(name), Text_Param("S" + name), Text_Param(active)});
    }
};

}  // namespace rates_test

// The fixture of the timesheet services' database tests: the services
// fixture (a fresh database with the whole schema on each engine, handed to
// module General) with a fixed clock, and helpers that seed resources with
// their sign-off chain, a hierarchy per client and entries.
#pragma once

#include <string>
#include <vector>

#include "services/testing/Services_Fixture.h"
#include "testkit/Clock_Scope.h"
#include "vb/Convert.h"
#include "vb/Date.h"

namespace timesheet_test {

using services_test::Any_Long;
using services_test::Date_Param;
using services_test::Ends_With;
using services_test::Error_Of;
using services_test::Long_Param;
using services_test::Text_Param;

// Wednesday 12 March 2003, 10:00: the week of Monday 10 March.
inline vb::Date Test_Now() { return vb::DateTime(2003, 3, 12, 10, 0, 0); }
inline vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// The sign-off chain of a resource: user ids, 0 for none, Null allowed.
struct Chain {
    vb::Variant level1 = 0, level2 = 0, level3 = 0, level4 = 0, admin = 0;
};

class Timesheet_Test : public services_test::Services_Test {
protected:
    Timesheet_Test() : clock_(Test_Now()) {}

    hv::test::Clock_Scope& Clock() { return clock_; }

    // ---- seeds ----
    // A resource with its timesheet sign-off chain (hides the plain one).
    void Add_Resource(long id, const std::string& name, const Chain& chain = {},
                      const vb::Variant& first_timesheet = vb::Null) {
        Cn().Execute(
            "INSERT INTO tblResources (ResourceId, ResourceName, TimeSheetSignOff1, TimeSheetSignOff2, "
            "TimeSheetSignOff3, TimeSheetSignOff4, TimeSheetSignOffAdmin, First_Timesheet) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {Long_Param(id), Text_Param(name), Any_Long(chain.level1), Any_Long(chain.level2), Any_Long(chain.level3),
             Any_Long(chain.level4), Any_Long(chain.admin), ado::CreateParameter("", ado::adDate, first_timesheet)});
    }
    // Client c, project c*10, phase c*100, task c*1000, names from `tag`.
    void Add_Hierarchy(long client, const std::string& tag) {
        Add_Client(client, "Client " + tag);
        Add_Project(client * 10, client, "Project " + tag, "1", "About " + tag);
        Add_Phase(client * 100, client * 10, "Phase " + tag, "1", "0", "Phase text " + tag);
        Add_Task(client * 1000, client * 100, "Task " + tag);
    }
    // One day of one line, booked to the hierarchy of `client`.
    void Add_Entry(long timesheet, long resource, vb::Date day, long line, long client, long minutes,
                   const std::string& description = "") {
        Cn().Execute("INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, "
                     "TaskID, OverTime, Description, TimeInMins, LineNum) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?)",
                     {Long_Param(timesheet), Date_Param(day), Long_Param(resource), Long_Param(client),
                      Long_Param(client * 10), Long_Param(client * 100), Long_Param(client * 1000),
                      Text_Param(description), Long_Param(minutes), Long_Param(line)});
    }

    // ---- reads ----
    long Number(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        return static_cast<long>(vb::Val(Value(sql, params)));
    }
    long State(long timesheet) {
        return Number("SELECT StatusID FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(timesheet)});
    }
    vb::Date Date_Value(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        ado::Recordset rs = Cn().Execute(sql, params);
        return vb::CDate(rs.Fields(0).Value());
    }

private:
    hv::test::Clock_Scope clock_;
};

}  // namespace timesheet_test

// The fixture of the timesheet services' database tests: a fresh database
// with the whole schema on each engine, handed to module General as the
// thread's connection, a fixed clock, and helpers that seed users,
// resources, the hierarchy, weeks, entries and working-time periods.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "testkit/Clock_Scope.h"
#include "testkit/Database_Fixture.h"
#include "vb/Convert.h"
#include "vb/Date.h"

namespace timesheet_test {

using General::Long_Param;
using General::Text_Param;

inline ado::Parameter Date_Param(vb::Date d) { return ado::CreateParameter("", ado::adDate, vb::Variant(d)); }
inline ado::Parameter Any_Long(const vb::Variant& v) { return ado::CreateParameter("", ado::adInteger, v); }

// Wednesday 12 March 2003, 10:00: the week of Monday 10 March.
inline vb::Date Test_Now() { return vb::DateTime(2003, 3, 12, 10, 0, 0); }
inline vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// The sign-off chain of a resource: user ids, 0 for none, Null allowed.
struct Chain {
    vb::Variant level1 = 0, level2 = 0, level3 = 0, level4 = 0, admin = 0;
};

class Timesheet_Test : public hv::test::Database_Test {
protected:
    Timesheet_Test() : Database_Test(/*with_schema=*/true), clock_(Test_Now()) {
        hv::test::Set_Schema_Creator(
            [](ado::Connection& cn, int kind) { hvdb::Create_Database(cn, kind, QX_Schema()); });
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
    hv::test::Clock_Scope& Clock() { return clock_; }
    void Log_In(long user) { General::Set_Current_User_Id(user); }

    // ---- seeds ----
    void Add_User(long id, const std::string& name, const std::string& forename = "F",
                  const std::string& surname = "S") {
        Cn().Execute("INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Active, LoggedIn, SignOffUser, "
                     "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (?, ?, ?, ?, '1', '0', '0', 0, 0, 0)",
                     {Long_Param(id), Text_Param(name), Text_Param(forename), Text_Param(surname)});
    }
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
        Cn().Execute("INSERT INTO tblClients (ClientID, ClientName) VALUES (?, ?)",
                     {Long_Param(client), Text_Param("Client " + tag)});
        Cn().Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Description) VALUES (?, ?, ?, ?)",
                     {Long_Param(client * 10), Long_Param(client), Text_Param("Project " + tag),
                      Text_Param("About " + tag)});
        Cn().Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Description) VALUES (?, ?, ?, ?)",
                     {Long_Param(client * 100), Long_Param(client * 10), Text_Param("Phase " + tag),
                      Text_Param("Phase text " + tag)});
        Cn().Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName) VALUES (?, ?, ?)",
                     {Long_Param(client * 1000), Long_Param(client * 100), Text_Param("Task " + tag)});
    }
    void Add_Week(long id, long resource, vb::Date date, long state = 0, const vb::Variant& submitted = vb::Null) {
        Cn().Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked, SubmitDate) "
                     "VALUES (?, ?, ?, ?, '0', ?)",
                     {Long_Param(id), Long_Param(resource), Date_Param(date), Long_Param(state),
                      ado::CreateParameter("", ado::adDate, submitted)});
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
    // The first column of the first row, as text ("" for Null).
    std::string Value(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        ado::Recordset rs = Cn().Execute(sql, params);
        if (rs.EOF_()) return "<no row>";
        return vb::Text(rs.Fields(0).Value());
    }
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

    // The error a call raises (number 0 when it raises none).
    template <class F>
    static vb::Error Error_Of(F&& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return e;
        }
        return vb::Error(0, "", "");
    }
    static bool Ends_With(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

private:
    hv::test::Clock_Scope clock_;
};

}  // namespace timesheet_test

// The base of every services database fixture: a fresh database with the
// whole schema on each engine, handed to module General as the thread's
// connection, the cheapest password hash, and the seeds and reads the
// subsystems' tests share.  A subsystem fixture adds only what is its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "testkit/Database_Fixture.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace services_test {

using General::Date_Param;
using General::Double_Param;
using General::Long_Param;
using General::Text_Param;

// A whole number that may be Null.
inline ado::Parameter Any_Long(const vb::Variant& v) { return ado::CreateParameter("", ado::adInteger, v); }

// Column name and value of one row to insert.
using Row = std::vector<std::pair<std::string, vb::Variant>>;

// The error a call raises (number 0 when it raises none).
template <class F>
vb::Error Error_Of(F&& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e;
    }
    return vb::Error(0, "", "");
}
inline bool Ends_With(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

inline void Install_Schema() {
    hv::test::Set_Schema_Creator(
        [](ado::Connection& cn, int kind) { hvdb::Create_Database(cn, kind, QX_Schema()); });
}

class Services_Test : public hv::test::Database_Test {
protected:
    Services_Test() : Database_Test(/*with_schema=*/true) {
        Password_Hash::Override_Cost(Password_Hash::Minimum_Cost());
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
    bool File_Database() const { return Kind() == ado::dbAccess; }
    void Log_In(long user) { General::Set_Current_User_Id(user); }

    // ---- seeds ----
    // One row; a Null value is written as NULL so that it fits any column.
    void Insert(const std::string& table, const Row& row) {
        std::string columns, values;
        std::vector<ado::Parameter> params;
        for (const auto& [name, value] : row) {
            columns += (columns.empty() ? "" : ", ") + name;
            values += values.empty() ? "" : ", ";
            if (value.IsNull()) {
                values += "NULL";
            } else {
                values += "?";
                params.push_back(General::Value_Param(value));
            }
        }
        Cn().Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")", params);
    }

    // A user with no password unless one is given (already hashed).
    void Add_User(long id, const std::string& name, const std::string& forename = "F",
                  const std::string& surname = "S", const vb::Variant& password = vb::Null,
                  const std::string& active = "1", const std::string& logged_in = "0") {
        Insert("tblUsers", {{"UserId", id}, {"UserName", name}, {"Forename", forename}, {"Surname", surname},
                            {"Password", password}, {"Active", active}, {"LoggedIn", logged_in},
                            {"SignOffUser", "0"}, {"LastLoggedInResourceId", 0L}, {"UserResourceId", 0L},
                            {"Lock_UserId", 0L}});
    }
    void Add_Resource(long id, const std::string& name, long group = 0, const std::string& active = "1") {
        Insert("tblResources", {{"ResourceId", id}, {"ResourceName", name}, {"ResourceGroupId", group},
                                {"Active", active}});
    }
    void Add_Group(long id, const std::string& name, const std::string& active = "1",
                   const std::string& description = "") {
        Insert("tblResourceGroups", {{"GroupId", id}, {"Name", name}, {"Description", description}, {"Active", active}});
    }
    void Add_Client(long id, const std::string& name, const std::string& active = "1") {
        Insert("tblClients", {{"ClientID", id}, {"ClientName", name}, {"Active", active}});
    }
    void Add_Project(long id, long client, const std::string& name, const std::string& active = "1",
                     const vb::Variant& description = vb::Null) {
        Insert("tblProjects", {{"ProjectID", id}, {"ClientID", client}, {"ProjectName", name}, {"Active", active},
                               {"Description", description}});
    }
    void Add_Phase(long id, long project, const std::string& name, const std::string& active = "1",
                   const std::string& global = "0", const vb::Variant& description = vb::Null) {
        Insert("tblPhases", {{"PhaseID", id}, {"ProjectID", project}, {"PhaseName", name}, {"Active", active},
                             {"Global", global}, {"Description", description}});
    }
    void Add_Task(long id, long phase, const std::string& name, const std::string& active = "1",
                  const std::string& global = "0") {
        Insert("tblTasks", {{"TaskID", id}, {"PhaseId", phase}, {"TaskName", name}, {"Active", active},
                            {"Global", global}});
    }
    // A week of a resource, unlocked.
    void Add_Week(long id, long resource, vb::Date date, long state = 0, const vb::Variant& submitted = vb::Null) {
        Cn().Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked, SubmitDate) "
                     "VALUES (?, ?, ?, ?, '0', ?)",
                     {Long_Param(id), Long_Param(resource), Date_Param(date), Long_Param(state),
                      ado::CreateParameter("", ado::adDate, submitted)});
    }
    // A data permission: `owner` in `owner_column` may see `id` in `column`.
    void Grant(const std::string& table, const std::string& owner_column, long owner, const std::string& column,
               long id) {
        Insert(table, {{owner_column, owner}, {column, id}});
    }
    // The same, the columns read from the table's name (group or resource,
    // client or project).
    void Grant(const std::string& table, long owner, long id) {
        const bool group = table.find("Grp") != std::string::npos;
        const bool client = table.find("Client") != std::string::npos;
        Grant(table, group ? "ResourceGroupId" : "ResourceId", owner, client ? "ClientID" : "ProjectID", id);
    }

    // ---- reads ----
    // The first column of the first row, as text ("" for Null).
    std::string Value(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        ado::Recordset rs = Cn().Execute(sql, params);
        if (rs.EOF_()) return "<no row>";
        return vb::Text(rs.Fields(0).Value());
    }
    long Count(const std::string& table_and_condition, const std::vector<ado::Parameter>& params = {}) {
        return vb::CLng(vb::Variant(Value("SELECT COUNT(*) FROM " + table_and_condition, params)));
    }
    // Every row of a select, its columns joined by "/", rows by ";".
    std::string Rows(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        std::string all;
        ado::Recordset rs = Cn().Execute(sql, params);
        for (; !rs.EOF_(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i) {
                if (i) all += '/';
                all += vb::Text(rs[i]);
            }
            all += ";";
        }
        return all;
    }

    template <class F>
    static vb::Error Error_Of(F&& call) {
        return services_test::Error_Of(std::forward<F>(call));
    }
    static bool Ends_With(const std::string& text, const std::string& tail) {
        return services_test::Ends_With(text, tail);
    }
};

}  // namespace services_test

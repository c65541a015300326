// The fixture of the hierarchy services' database tests: a fresh database
// with the whole schema on each engine, handed to module General as the
// thread's connection, and helpers that seed hierarchy rows directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "testkit/Database_Fixture.h"
#include "vb/Convert.h"

namespace masterdata_test {

using General::Long_Param;
using General::Text_Param;

class Hierarchy_Test : public hv::test::Database_Test {
protected:
    Hierarchy_Test() : Database_Test(/*with_schema=*/true) {
        hv::test::Set_Schema_Creator(
            [](ado::Connection& cn, int kind) { hvdb::Create_Database(cn, kind, QX_Schema()); });
    }

    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        General::Use_Connection(Connection(), Kind());
    }

    void TearDown() override {
        General::Drop_Connection();
        General::Set_Database_Kind(0);
        Database_Test::TearDown();
    }

    ado::Connection& Cn() { return *Connection(); }

    void Add_Client(long id, const std::string& name) {
        Cn().Execute("INSERT INTO tblClients (ClientID, ClientName, Active) VALUES (?, ?, '1')",
                     {Long_Param(id), Text_Param(name)});
    }
    void Add_Project(long id, long client, const std::string& name) {
        Cn().Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active) VALUES (?, ?, ?, '1')",
                     {Long_Param(id), Long_Param(client), Text_Param(name)});
    }
    void Add_Phase(long id, long project, const std::string& name, const std::string& global = "0") {
        Cn().Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName, Global, Active) VALUES (?, ?, ?, ?, '1')",
                     {Long_Param(id), Long_Param(project), Text_Param(name), Text_Param(global)});
    }
    void Add_Task(long id, long phase, const std::string& name, const std::string& global = "0") {
        Cn().Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName, Global, Active) VALUES (?, ?, ?, ?, '1')",
                     {Long_Param(id), Long_Param(phase), Text_Param(name), Text_Param(global)});
    }
    void Add_Resource(long id, const std::string& name) {
        Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName) VALUES (?, ?)",
                     {Long_Param(id), Text_Param(name)});
    }
    void Set_Auto_Add_Permissions(bool on) {
        Sm().SystemOptions_Get();  // makes sure the row is there
        Cn().Execute("UPDATE tblSystemOptions SET AutoAddPerms = ?", {Text_Param(on ? "1" : "0")});
    }

    // The first column of the first row, as text ("" for Null).
    std::string Value(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        ado::Recordset rs = Cn().Execute(sql, params);
        if (rs.EOF_()) return "<no row>";
        return vb::Text(rs.Fields(0).Value());
    }
    long Count(const std::string& table_and_condition, const std::vector<ado::Parameter>& params = {}) {
        return vb::CLng(vb::Variant(Value("SELECT COUNT(*) FROM " + table_and_condition, params)));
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

    // Ending a system manager drops the thread's connection, so each test
    // keeps one for its whole run, as the client does.
    clsSystemManager& Sm() { return manager_; }
    clsSystemManager manager_;
};

}  // namespace masterdata_test

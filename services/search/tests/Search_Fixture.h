// The fixture of the search service's tests: a fresh database with the
// whole schema on each engine, handed to module General as the thread's
// connection, a finder, and helpers that seed rows directly.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/search/clsFindComponent.h"
#include "testkit/Database_Fixture.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace search_test {

using Row = std::vector<std::pair<std::string, vb::Variant>>;

class Search_Test : public hv::test::Database_Test {
protected:
    Search_Test() : Database_Test(/*with_schema=*/true) {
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

    bool File_Database() const { return Kind() == ado::dbAccess; }
    ado::Connection& Cn() { return *Connection(); }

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

    void Add_Client(long id, const std::string& name, const std::string& active = "1") {
        Insert("tblClients", {{"ClientID", id}, {"ClientName", name}, {"Active", active}});
    }
    void Add_Project(long id, long client, const std::string& name, const std::string& active = "1") {
        Insert("tblProjects", {{"ProjectID", id}, {"ClientID", client}, {"ProjectName", name}, {"Active", active}});
    }
    void Add_Phase(long id, long project, const std::string& name, const std::string& active = "1",
                   const std::string& global = "0") {
        Insert("tblPhases", {{"PhaseID", id}, {"ProjectID", project}, {"PhaseName", name}, {"Active", active},
                             {"Global", global}});
    }
    void Add_Task(long id, long phase, const std::string& name, const std::string& active = "1",
                  const std::string& global = "0") {
        Insert("tblTasks", {{"TaskID", id}, {"PhaseId", phase}, {"TaskName", name}, {"Active", active},
                            {"Global", global}});
    }
    void Add_Resource(long id, const std::string& name, long group = 0, const std::string& active = "1") {
        Insert("tblResources", {{"ResourceId", id}, {"ResourceName", name}, {"ResourceGroupId", group},
                                {"Active", active}});
    }
    void Grant(const std::string& table, long owner, long id) {
        const bool group = table.find("Grp") != std::string::npos;
        const bool client = table.find("Client") != std::string::npos;
        Insert(table, {{group ? "ResourceGroupId" : "ResourceId", owner}, {client ? "ClientID" : "ProjectID", id}});
    }

    void Set(const std::string& update) { Cn().Execute(update); }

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

    // The Value (or another field) of each member, in order.
    template <class List, class Field>
    static std::vector<std::string> Each(const std::shared_ptr<List>& list, Field field) {
        std::vector<std::string> out;
        for (const auto& member : *list) out.push_back(field(*member));
        return out;
    }
    static std::vector<std::string> Values(const std::shared_ptr<colItems>& items) {
        return Each(items, [](const clsItem& i) { return vb::Text(i.Value); });
    }
    static std::vector<std::string> Keys(const std::shared_ptr<colItems>& items) {
        return Each(items, [](const clsItem& i) { return vb::Text(i.Key); });
    }

    clsFindComponent find_;
};

using Names = std::vector<std::string>;

}  // namespace search_test

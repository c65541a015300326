// The fixture of the administration services' tests: the core fixture
// (a fresh database with the whole schema on each engine) with helpers to
// seed resources, groups, clients and projects, to read rows back as text,
// and a system manager.
#pragma once

#include <string>
#include <vector>

#include "Core_Fixture.h"
#include "services/core/clsSystemManager.h"

namespace admin_test {

class Admin_Test : public core_test::Core_Test {
protected:
    void Add_Resource(long id, const std::string& name, long group = 0, const std::string& active = "1") {
        Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId, Active) VALUES (?, ?, ?, ?)",
                     {General::Long_Param(id), General::Text_Param(name), General::Long_Param(group),
                      General::Text_Param(active)});
    }
    void Add_Group(long id, const std::string& name, const std::string& active = "1") {
        Cn().Execute("INSERT INTO tblResourceGroups (GroupId, Name, Active, Description) VALUES (?, ?, ?, ?)",
                     {General::Long_Param(id), General::Text_Param(name), General::Text_Param(active),
                      General::Text_Param(name + " group")});
    }
    void Add_Client(long id, const std::string& name) {
        Cn().Execute("INSERT INTO tblClients (ClientID, ClientName) VALUES (?, ?)",
                     {General::Long_Param(id), General::Text_Param(name)});
    }
    void Add_Project(long id, long client, const std::string& name) {
        Cn().Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName) VALUES (?, ?, ?)",
                     {General::Long_Param(id), General::Long_Param(client), General::Text_Param(name)});
    }

    // Every row of a select, its columns joined by "/", rows by ";".
    std::string Rows(const std::string& sql, const std::vector<ado::Parameter>& params = {}) {
        std::string all;
        ado::Recordset rs = Cn().Execute(sql, params);
        for (; !rs.EOF_(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i) all += (i ? "/" : "") + vb::Text(rs[i]);
            all += ";";
        }
        return all;
    }

    clsSystemManager sm_;
};

}  // namespace admin_test

// The fixture of the hierarchy services' database tests: the services
// fixture (a fresh database with the whole schema on each engine, handed
// to module General) with phases and tasks seeded by their global flag,
// and one system manager for the whole test.
#pragma once

#include <string>

#include "services/core/clsSystemManager.h"
#include "services/testing/Services_Fixture.h"

namespace masterdata_test {

using services_test::Long_Param;
using services_test::Text_Param;

class Hierarchy_Test : public services_test::Services_Test {
protected:
    // Active rows; the fourth argument is the global flag.
    void Add_Phase(long id, long project, const std::string& name, const std::string& global = "0") {
        Services_Test::Add_Phase(id, project, name, "1", global);
    }
    void Add_Task(long id, long phase, const std::string& name, const std::string& global = "0") {
        Services_Test::Add_Task(id, phase, name, "1", global);
    }
    void Set_Auto_Add_Permissions(bool on) {
        Sm().SystemOptions_Get();  // makes sure the row is there
        Cn().Execute("UPDATE tblSystemOptions SET AutoAddPerms = ?", {Text_Param(on ? "1" : "0")});
    }

    // Ending a system manager drops the thread's connection, so each test
    // keeps one for its whole run, as the client does.
    clsSystemManager& Sm() { return manager_; }
    clsSystemManager manager_;
};

}  // namespace masterdata_test
